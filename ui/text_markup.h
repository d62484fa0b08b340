// The small text mark-up of labels and texts ("{u}underlined{/u}", "{b}", "{i}")
// and the one routine that draws a control's text.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <vector>

namespace kv::ui {

struct TextRun {
    QString text;
    bool underline = false;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs. Unknown or unbalanced tags stay literal text.
std::vector<TextRun> parseMarkup(const QString& text);

struct TextStyle {
    QFont font;
    QColor colour;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool markup = false;
};

void paintText(QPainter& painter, const QRect& rect, const QString& text, const TextStyle& style);

}  // namespace kv::ui
