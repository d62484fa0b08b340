// Button (pictures for normal, hot, pushed, focused and disabled states; "click")
// and Option (a button that stays selected, alone or in a group; "selectchanged").
#pragma once

#include "ui/label.h"

namespace kv::ui {

class Button : public Label {
    Q_OBJECT
  public:
    explicit Button(QWidget* parent = nullptr);
    QString className() const override { return "Button"; }
    bool blocksCaptionDrag() const override { return true; }
    bool isHot() const { return m_hot; }
    bool isPushed() const { return m_pushed; }

    // What a click does, as if the user clicked: "click" for buttons, selection for options.
    virtual void activate();

    // The push button (not an option) of `window` that the user moved the keyboard onto, or
    // null. Enter presses that button; a window that answers Enter itself leaves it the key.
    static Button* withKeyboard(const QWidget* window);

  protected:
    Applied applyAttribute(const QString& name, const QString& value) override;
    void paintStatusImage(QPainter& painter) override;
    QColor stateTextColour() const;
    void paintText(QPainter& painter) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    ImageSpec m_normalImage, m_hotImage, m_pushedImage, m_focusedImage, m_disabledImage,
        m_foreImage, m_hotForeImage;
    std::optional<quint32> m_hotTextColor, m_pushedTextColor, m_focusedTextColor, m_hotBkColor;
    bool m_hot = false;
    bool m_pushed = false;
};

class Option : public Button {
    Q_OBJECT
  public:
    explicit Option(QWidget* parent = nullptr);
    QString className() const override { return "Option"; }

    bool isSelected() const { return m_selected; }
    // Selects or clears; selecting clears the other options of the group in the same
    // window without notifying them. Sends "selectchanged" when asked and changed.
    void setSelected(bool selected, bool notify = true);
    QString group() const { return m_group; }
    void activate() override;

  protected:
    Applied applyAttribute(const QString& name, const QString& value) override;
    void paintStatusImage(QPainter& painter) override;
    void paintText(QPainter& painter) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString m_group;
    bool m_selected = false;
    ImageSpec m_selectedImage, m_selectedHotImage, m_selectedDisabledImage, m_selectedForeImage;
    std::optional<quint32> m_selectedTextColor, m_selectedBkColor;
};

}  // namespace kv::ui
