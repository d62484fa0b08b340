// The edit control over QLineEdit.
#include "ui/edit.h"

#include <QEvent>
#include <QLineEdit>

namespace kv::ui {

Edit::Edit(QWidget* parent) : Label(parent), m_line(new QLineEdit(this)) {
    m_line->setFrame(false);
    m_line->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_line->installEventFilter(this);
    connect(m_line, &QLineEdit::editingFinished, this, [this] { notify("edit_return"); });
    connect(m_line, &QLineEdit::textChanged, this, [this](const QString& t) { m_text = t; });
    setFocusProxy(m_line);
    applyLook();
}

QString Edit::text() const {
    return m_line->text();
}

void Edit::setText(const QString& text) {
    m_line->setText(text);
    m_text = text;
}

void Edit::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    m_line->setReadOnly(readOnly);
    // A read-only field lets clicks through to the control and its list row.
    m_line->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    m_line->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void Edit::setMaxChars(int count) {
    m_line->setMaxLength(count > 0 ? count : 32767);
}

void Edit::focusText() {
    m_line->setFocus(Qt::OtherFocusReason);
    m_line->selectAll();
}

Control::Applied Edit::applyAttribute(const QString& name, const QString& value) {
    if (name == "text") return setText(value), Applied::Yes;
    if (name == "readonly") {
        const auto v = parseBool(value);
        if (!v) return Applied::BadValue;
        setReadOnly(*v);
        return Applied::Yes;
    }
    if (name == "maxchar") {
        const auto v = parseInt(value);
        if (!v || *v < 0) return Applied::BadValue;
        setMaxChars(*v);
        return Applied::Yes;
    }
    if (name == "password") {
        const auto v = parseBool(value);
        if (!v) return Applied::BadValue;
        m_line->setEchoMode(*v ? QLineEdit::Password : QLineEdit::Normal);
        return Applied::Yes;
    }
    const Applied applied = Label::applyAttribute(name, value);
    if (applied == Applied::Yes) applyLook();
    return applied;
}

// The field is transparent over the control's own background, except while it has the
// focus: then it shows the native background colour, as an open editor does.
void Edit::applyLook() {
    QPalette palette = m_line->palette();
    const QColor base = m_line->hasFocus() && m_nativeBkColor
                            ? QColor::fromRgb(*m_nativeBkColor | 0xFF000000u)
                            : QColor(Qt::transparent);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, textColour());
    // Each attribute of a layout comes here: only what changed is set, as a new font or
    // palette lays the text out again.
    if (palette != m_line->palette()) m_line->setPalette(palette);
    if (const QFont font = controlFont(); font != m_line->font()) m_line->setFont(font);
    if (m_line->alignment() != m_align) m_line->setAlignment(m_align);
    m_line->setGeometry(textRect());
}

void Edit::resizeEvent(QResizeEvent*) {
    applyLook();
}

bool Edit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_line &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
         event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
        applyLook();
    return Label::eventFilter(watched, event);
}

}  // namespace kv::ui
