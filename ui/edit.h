// Edit: a one-line text field. Qt does the text editing; the control paints its
// background and reports "edit_return" when editing ends (Enter or leaving it).
#pragma once

#include "ui/label.h"

class QLineEdit;

namespace kv::ui {

class Edit : public Label {
    Q_OBJECT
  public:
    explicit Edit(QWidget* parent = nullptr);
    QString className() const override { return "Edit"; }
    bool blocksCaptionDrag() const override { return true; }

    QString text() const override;
    void setText(const QString& text) override;
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    void setMaxChars(int count);
    // Gives the keyboard focus to the text field.
    void focusText();
    QLineEdit* lineEdit() const { return m_line; }

  protected:
    Applied applyAttribute(const QString& name, const QString& value) override;
    void paintText(QPainter&) override {}
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyLook();
    QLineEdit* m_line;
    bool m_readOnly = false;
};

}  // namespace kv::ui
