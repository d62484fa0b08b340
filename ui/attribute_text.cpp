// Pure parsers for the text forms of attribute values.
#include "ui/attribute_text.h"

#include <QStringList>

namespace kv::ui {

// Turns attribute text into typed values, with an empty optional as the sign of failure, so a
// caller can tell bad text from a real zero or false. Edge lists and sizes share parseInts, which
// cuts at commas and hands each piece to parseInt, where blanks are trimmed. Alignments and
// attribute lists are walked by index instead. None of the functions keeps state between calls.
std::optional<quint32> parseColour(const QString& text) {
    QString digits = text.trimmed();
    if (digits.startsWith('#')) digits.remove(0, 1);
    // Runs after the '#' is gone, so "#0xFF102030" loses both prefixes and the length test below
    // counts digits alone.
    if (digits.startsWith("0x", Qt::CaseInsensitive)) digits.remove(0, 2);
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // Up to six digits leave the alpha byte unset, so it is filled in: "102030" gives 0xFF102030.
    // Seven or eight digits are taken as written, so "00102030" stays fully transparent.
    if (digits.size() <= 6) return value | 0xFF000000u;
    return value;
}

static std::optional<std::vector<int>> parseInts(const QString& text, int count) {
    const QStringList parts = text.split(',');
    // split() keeps empty pieces, so "1,2,,4" passes this count and fails in parseInt instead.
    if (parts.size() != count) return std::nullopt;
    std::vector<int> values;
    for (const QString& part : parts) {
        const auto value = parseInt(part);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::optional<Edges> parseEdges(const QString& text) {
    const auto v = parseInts(text, 4);
    if (!v) return std::nullopt;
    return Edges{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

std::optional<QSize> parseSize(const QString& text) {
    const auto v = parseInts(text, 2);
    if (!v) return std::nullopt;
    return QSize((*v)[0], (*v)[1]);
}

std::optional<int> parseInt(const QString& text) {
    bool ok = false;
    // The explicit base keeps leading zeros decimal: "010" is 10, not 8.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare("true", Qt::CaseInsensitive) == 0) return true;
    if (t.compare("false", Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

std::optional<Qt::Alignment> parseAlign(const QString& text) {
    Qt::Alignment align;
    // Words between blanks and commas; split by hand, as every label of a layout has one.
    bool any = false;
    for (qsizetype i = 0; i < text.size();) {
        while (i < text.size() && (text[i].isSpace() || text[i] == u',')) ++i;
        const qsizetype start = i;
        while (i < text.size() && !text[i].isSpace() && text[i] != u',') ++i;
        // Only separators were left, as after "left, "; without this exit the empty word would be
        // rejected as unknown.
        if (i == start) break;
        any = true;
        const QString w = text.mid(start, i - start).toLower();
        if (w == "left")
            align |= Qt::AlignLeft;
        else if (w == "center")
            align |= Qt::AlignHCenter;
        else if (w == "right")
            align |= Qt::AlignRight;
        else if (w == "top")
            align |= Qt::AlignTop;
        else if (w == "vcenter")
            align |= Qt::AlignVCenter;
        else if (w == "bottom")
            align |= Qt::AlignBottom;
        else
            return std::nullopt;
    }
    if (!any) return std::nullopt;
    return align;
}

std::optional<AttributeList> parseAttributeList(const QString& text) {
    AttributeList list;
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].isSpace()) ++i;
    };
    while (true) {
        skipBlanks();
        // The only successful exit. Blank text gives an empty list, not a failure.
        if (i >= n) return list;
        const int nameStart = i;
        while (i < n && text[i] != '=' && !text[i].isSpace()) ++i;
        const QString name = text.mid(nameStart, i - nameStart);
        skipBlanks();
        if (name.isEmpty() || i >= n || text[i] != '=') return std::nullopt;
        ++i;
        skipBlanks();
        if (i >= n || (text[i] != '"' && text[i] != '\'')) return std::nullopt;
        const QChar quote = text[i++];
        // The value runs to the next quote of the same kind, so an apostrophe may stand inside
        // double quotes. There is no escape for the opening quote itself.
        const int valueStart = i;
        while (i < n && text[i] != quote) ++i;
        if (i >= n) return std::nullopt;
        list.emplace_back(name, text.mid(valueStart, i - valueStart));
        ++i;
    }
}

}  // namespace kv::ui
