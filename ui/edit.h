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
    QLineEdit* lineEdit() const;
    bool showsFocus() const override;
    // The text field takes the control's accessible name (on show, and after a rename).
    void nameLine();

  protected:
    Applied applyAttribute(const QString& name, const QString& value) override;
    void paintText(QPainter&) override {}
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void makeLine();
    void applyLook();
    // The text field is made when the control is first shown or used: layouts hold fields on
    // pages that may never be opened, and a field lays its text out as soon as it exists.
    QLineEdit* m_line = nullptr;
    bool m_readOnly = false;
    int m_maxChars = 32767;
    bool m_password = false;
};

}  // namespace kv::ui
