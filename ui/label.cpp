// Label and Text: their defaults differ, drawing is the base control's.
#include "ui/label.h"

namespace kv::ui {

Label::Label(QWidget* parent) : Control(parent) {
    m_align = Qt::AlignLeft | Qt::AlignVCenter;
}

Text::Text(QWidget* parent) : Label(parent) {
    m_align = Qt::AlignLeft | Qt::AlignTop;
    m_wrap = true;
    m_markup = true;
}

}  // namespace kv::ui
