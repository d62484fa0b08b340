// Pure parsers for the text forms of attribute values: colours, edge lists
// ("l,t,r,b"), sizes, booleans, integers, alignments and attribute lists.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kv::ui {

// "#AARRGGBB", "0xAARRGGBB", "#0xAARRGGBB" or six digits (opaque). Returns ARGB.
std::optional<quint32> parseColour(const QString& text);

// Four comma-separated integers "l,t,r,b"; blanks around numbers are allowed.
struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Edges&) const = default;
    QMargins margins() const { return {left, top, right, bottom}; }
    // The rectangle spanned by (left, top) and (right, bottom), right and bottom exclusive.
    QRect rect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
};
std::optional<Edges> parseEdges(const QString& text);

std::optional<QSize> parseSize(const QString& text);  // "w,h"
std::optional<int> parseInt(const QString& text);     // decimal, blanks allowed
std::optional<bool> parseBool(const QString& text);   // "true"/"false"

// Alignment words separated by blanks or commas: left, center, right, top, vcenter, bottom.
std::optional<Qt::Alignment> parseAlign(const QString& text);

// 'name="x" height="18"' (double or single quotes) into ordered pairs.
// Returns nothing when the text is not a well-formed list.
using AttributeList = std::vector<std::pair<QString, QString>>;
std::optional<AttributeList> parseAttributeList(const QString& text);

}  // namespace kv::ui
