#include "buttons/keys_message_wnd.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <utility>

#include "texts/text_tables.h"
#include "ui/edit.h"

namespace kv::buttons {

namespace {

const QString kNameEdit = QStringLiteral("keyspopup_name_edit");
const QString kOk = QStringLiteral("keyspopup_ok_btn");
const QString kCancel = QStringLiteral("keyspopup_cancel_btn");
constexpr quint32 kLabelOff = 0x00000000, kLabelOn = 0x00FFFFFF;
constexpr int kVkLeftShift = 0xA0;

const struct {
    const char* label;
    const char* text;
    uint8_t flags;
} kModifierLabels[] = {
    {"singlekeyshiftlabel", "Shift", profiles::modifier::kShift},
    {"singlekeyctrllabel", " Ctrl", profiles::modifier::kCtrl},
    {"singlekeyaltlabel", " Alt ", profiles::modifier::kAlt},
};

// The length goes along because a string_view need not end in a null.
QString text_of(const texts::LocalizedText& row) {
    const std::string_view text = texts::localized(row);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

CKeysMessageWnd::CKeysMessageWnd(host::AppContext& app, ui::Control* owner, Chosen chosen)
    : PopupFrame(app, owner, 0, kLayoutId), m_chosen(std::move(chosen)) {
    setObjectName(QStringLiteral("KeysPopupWnd"));
}

void CKeysMessageWnd::set_up() {
    ui::PaintManager& pm = manager();
    if (ui::Control* edit = pm.find(kNameEdit)) {
        edit->setAttribute("font", "1");
        edit->setBkColor(0xFF000000);
        edit->setAttribute("nativebkcolor", "#FF000000");
        edit->setAttribute("textcolor", "#00FFFFFF");
        edit->setAttribute("textpadding", "200,0,0,-2");
    }
    if (ui::Control* title = pm.find("keysmessagetitlelabel"))
        title->setText(text_of(texts::kSingleKeyPopup[texts::kPopupTitle]));
    if (ui::Control* prompt = pm.find("inputmessagelabel")) {
        prompt->setAttribute("font", "0");
        prompt->setText(text_of(texts::kSingleKeyPopup[texts::kPopupPrompt]));
    }
    for (const auto& label : kModifierLabels)
        if (ui::Control* c = pm.find(label.label)) c->setText(label.text);
    // The field is read-only (typed text never reaches it), yet the keyboard can come back to it
    // to capture again: it comes first in the order, then OK, then Cancel.
    auto* field = pm.find<ui::Edit>(kNameEdit);
    auto* ok = pm.find(kOk);
    auto* cancel = pm.find(kCancel);
    if (field) field->lineEdit()->setFocusPolicy(Qt::StrongFocus);
    if (field && ok && cancel) {
        setTabOrder(field->lineEdit(), ok);
        setTabOrder(ok, cancel);
    }
    m_app.popup_open = 1;
    // Under a window manager a new window does not take the keyboard by itself.
    takeKeyboard();
    capture_again(Qt::OtherFocusReason);
}

void CKeysMessageWnd::capture_again(Qt::FocusReason reason) {
    m_capturing = true;
    if (auto* field = manager().find<ui::Edit>(kNameEdit)) field->lineEdit()->setFocus(reason);
}

// The window's focus, whether or not it is the active window now.
bool CKeysMessageWnd::field_has_keyboard() {
    auto* field = manager().find<ui::Edit>(kNameEdit);
    return field && focusWidget() == field->lineEdit();
}

// One common bit is enough to light a label, so left and right Ctrl look the same here. An unlit
// label stays in place and only its text colour changes.
void CKeysMessageWnd::show_modifier_labels() {
    for (const auto& label : kModifierLabels)
        if (ui::Control* c = manager().find(label.label))
            c->setTextColor(m_capture.modifiers() & label.flags ? kLabelOn : kLabelOff);
}

// While capturing, keys never reach the controls: the name field shows only what the key table
// names. Otherwise they work the popup (route_key).
bool CKeysMessageWnd::onMessage(const ui::Message& m) {
    using T = ui::Message::Type;
    if (m.type == T::LeftDown) {
        auto* field = manager().find(kNameEdit);
        if (field && QRect(field->mapTo(this, QPoint()), field->size()).contains(m.point))
            capture_again(Qt::MouseFocusReason);
        return false;
    }
    if (m.type == T::KeyUp) return m_capturing;
    if (m.type != T::KeyDown) return false;
    switch (route_key(m_capturing, m.virtualKey, m.autoRepeat, field_has_keyboard())) {
        case KeyRoute::capture:
            capture(m);
            return true;
        case KeyRoute::cancel:
            finish(false);
            return true;
        case KeyRoute::capture_again:
            capture_again(Qt::TabFocusReason);
            return true;
        case KeyRoute::ignore:
            return true;
        case KeyRoute::to_controls:
            return false;
    }
    return false;
}

void CKeysMessageWnd::capture(const ui::Message& m) {
    const KeyCapture::Outcome outcome =
        m_capture.key_down(m.virtualKey, m.extendedKey, isKeyDown(kVkLeftShift));
    show_modifier_labels();
    auto* edit = manager().find<ui::Edit>(kNameEdit);
    if (edit && outcome.name == KeyCapture::NameChange::shown)
        edit->setText(QString::fromLatin1(outcome.text.data(), qsizetype(outcome.text.size())));
    if (edit && outcome.name == KeyCapture::NameChange::cleared) {
        edit->focusText();
        edit->setText({});
        m_capturing = true;  // the field waits for a key of the table again
    }
    if (outcome.name != KeyCapture::NameChange::shown) return;
    // The key is chosen: the keyboard goes to OK, marked, so Enter answers and Tab moves on.
    m_capturing = false;
    if (ui::Control* ok = manager().find(kOk)) ok->setFocus(Qt::TabFocusReason);
}

void CKeysMessageWnd::onNotify(const ui::Notification& n) {
    if (n.type != QLatin1String("click") || !n.sender) return;
    const QString name = n.sender->name();
    if (name == kOk) {
        if (!owner() || !manager().find(kNameEdit)) return;
        finish(true);
    } else if (name == kCancel) {
        finish(false);
    }
}

void CKeysMessageWnd::finish(bool ok) {
    if (m_answered) return;
    // Set before the callback and the answer, so that a close they bring about finds the popup
    // answered and sends no cancel after an OK.
    m_answered = true;
    m_app.popup_open = 0;
    if (ok && m_chosen) m_chosen(m_capture.choice());
    answer(ok ? QStringLiteral("button_singlekey") : QStringLiteral("button_singlekey_cancel"));
}

// Closed by the window manager (Alt+F4): the main window must not stay blocked.
void CKeysMessageWnd::closeEvent(QCloseEvent* event) {
    finish(false);
    event->accept();
}

}  // namespace kv::buttons
