// Which layouts each picture of a screenshot run shows: a run lists them beside its pictures,
// so that it can be checked to show every window and page the program has.
#pragma once

#include <QString>

class QWidget;

namespace kv::ui {

// The property a control built from a layout resource carries: the layout's id.
inline constexpr char kLayoutIdProperty[] = "kvLayoutId";

// Lists into `file` from now on, one line a picture; an empty name stops listing.
void set_picture_log(const QString& file);

// Appends "<picture's file name>: <id> <id> ..." with the layouts shown in `shown` (the widget
// and its visible children), when listing.
void log_picture(const QString& picture, const QWidget& shown);

}  // namespace kv::ui
