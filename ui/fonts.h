// Choosing font families: the face a layout names where it exists, otherwise a
// stand-in, with a CJK-capable family behind it for Chinese text.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace kv::ui {

// The families to try, in order, for `face`, given the families installed.
QStringList fontFamiliesFor(const QString& face, const QStringList& installed);

struct FontSpec {
    QString face;
    int pixelSize = 12;
    bool bold = false;
    bool underline = false;
    bool italic = false;
};

// A QFont for `spec` using the families installed on this machine.
QFont makeFont(const FontSpec& spec);

}  // namespace kv::ui
