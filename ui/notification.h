// A toolkit notification: what happened ("click", "selectchanged", an answer a
// popup chose, ...), which control it concerns, when, where, and two parameters.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <chrono>

namespace kv::ui {

class Control;

struct Notification {
    QString type;
    QPointer<Control> sender;  // becomes null if the control is deleted before delivery
    std::chrono::steady_clock::time_point time{};
    QPoint point;  // pointer position in the sender's window, client coordinates
    qintptr wparam = 0;
    qintptr lparam = 0;
};

}  // namespace kv::ui
