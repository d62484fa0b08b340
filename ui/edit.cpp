// The edit control over QLineEdit.
#include "ui/edit.h"

#include <QEvent>
#include <QLineEdit>

#include "ui/accessible_control.h"

namespace kv::ui {

// Lays a QLineEdit child over a Label and creates that child late, on first show or on the first
// lineEdit() call. Until then the text, read-only state, length limit and password flag exist only
// as members, which makeLine() copies into the new field. From then on the setters update both
// sides, and typing flows back into m_text through textChanged. applyLook() passes on colours,
// font, alignment and geometry, and does nothing while there is no field.
Edit::Edit(QWidget* parent) : Label(parent) {}

void Edit::makeLine() {
    m_line = new QLineEdit(this);
    m_line->setFrame(false);
    m_line->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The limit goes in before the text, so the field cuts a stored text that is too long: with a
    // limit of 3, "abcde" loads as "abc".
    m_line->setMaxLength(m_maxChars);
    m_line->setEchoMode(m_password ? QLineEdit::Password : QLineEdit::Normal);
    m_line->setText(m_text);
    m_line->installEventFilter(this);
    // Both signals are connected after setText(), so loading the stored text does not run the
    // handlers.
    connect(m_line, &QLineEdit::editingFinished, this, [this] { notify("edit_return"); });
    connect(m_line, &QLineEdit::textChanged, this, [this](const QString& t) { m_text = t; });
    setFocusProxy(m_line);
    setReadOnly(m_readOnly);
    applyLook();
    // Qt does not show a child that is created after its parent became visible, so it needs an
    // explicit show().
    if (isVisible()) m_line->show();
}

QLineEdit* Edit::lineEdit() const {
    if (!m_line) const_cast<Edit*>(this)->makeLine();
    return m_line;
}

QString Edit::text() const {
    // Without a field the limit is applied here, so the caller gets the text the field would hold.
    return m_line ? m_line->text() : m_text.left(m_maxChars);
}

void Edit::setText(const QString& text) {
    if (m_line) m_line->setText(text);
    m_text = text;
}

void Edit::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    if (!m_line) return;
    m_line->setReadOnly(readOnly);
    // A read-only field lets clicks through to the control and its list row.
    m_line->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    m_line->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void Edit::setMaxChars(int count) {
    // Zero removes the practical limit by selecting the default of 32767; applyAttribute() has
    // already refused negative values.
    m_maxChars = count > 0 ? count : 32767;
    if (m_line) m_line->setMaxLength(m_maxChars);
}

void Edit::focusText() {
    // lineEdit() creates the field when needed, which is why m_line can be used directly on the
    // next line.
    lineEdit()->setFocus(Qt::OtherFocusReason);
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
        m_password = *v;
        if (m_line) m_line->setEchoMode(*v ? QLineEdit::Password : QLineEdit::Normal);
        return Applied::Yes;
    }
    const Applied applied = Label::applyAttribute(name, value);
    // An attribute the base class accepted may have changed a colour, font or alignment that the
    // field has to mirror.
    if (applied == Applied::Yes) applyLook();
    return applied;
}

// The field is transparent over the control's own background, except while it has the
// focus: then it shows the native background colour, as an open editor does.
void Edit::applyLook() {
    if (!m_line) return;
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

void Edit::showEvent(QShowEvent* event) {
    if (!m_line) makeLine();
    nameLine();
    Label::showEvent(event);
}

// The text field is what a screen reader meets when the keyboard is in it: it carries the name.
void Edit::nameLine() {
    if (m_line) m_line->setAccessibleName(accessibleFacts(*this).name);
}

bool Edit::showsFocus() const {
    return keyboardNavigation() && m_line && m_line->hasFocus();
}

bool Edit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_line &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
         event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        applyLook();
        update();
    }
    return Label::eventFilter(watched, event);
}

}  // namespace kv::ui
