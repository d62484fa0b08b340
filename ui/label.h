// Label (single-line text, optional mark-up) and Text (wrapped text with the
// "{u}…{/u}" mark-up).
#pragma once

#include "ui/control.h"

namespace kv::ui {

class Label : public Control {
    Q_OBJECT
  public:
    explicit Label(QWidget* parent = nullptr);
    QString className() const override { return "Label"; }
};

class Text : public Label {
    Q_OBJECT
  public:
    explicit Text(QWidget* parent = nullptr);
    QString className() const override { return "Text"; }
    bool blocksCaptionDrag() const override { return true; }
};

}  // namespace kv::ui
