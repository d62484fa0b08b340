// Text mark-up parsing and text drawing.
#include "ui/text_markup.h"

#include <QTextLayout>

namespace kv::ui {

// Goes through the text once. A recognised tag closes the current run and changes the style; any
// other character is added to the run.
std::vector<TextRun> parseMarkup(const QString& text) {
    std::vector<TextRun> runs;
    TextRun current;
    // Depths and not flags, so that tags of one kind can nest: in "{b}a{b}b{/b}c{/b}" the c is
    // still bold, at depth 1.
    int depthU = 0, depthB = 0, depthI = 0;
    auto flush = [&] {
        // Adjacent tags such as "{b}{i}" leave no empty run between them.
        if (!current.text.isEmpty()) runs.push_back(current);
        current.text.clear();
    };
    for (int i = 0; i < text.size();) {
        struct Tag {
            const char* text;
            int* depth;
            int change;
        };
        const Tag tags[] = {{"{u}", &depthU, 1},   {"{/u}", &depthU, -1}, {"{b}", &depthB, 1},
                            {"{/b}", &depthB, -1}, {"{i}", &depthI, 1},   {"{/i}", &depthI, -1}};
        bool matched = false;
        for (const Tag& tag : tags) {
            const QLatin1String name(tag.text);
            if (text.mid(i, name.size()) != name) continue;
            // Leaving with matched still false lets the code below add the brace as plain text,
            // and the tag's other characters follow one by one.
            if (tag.change < 0 && *tag.depth == 0) break;  // a closing tag with no opening one
            flush();
            *tag.depth += tag.change;
            i += name.size();
            matched = true;
            break;
        }
        if (matched) {
            current.underline = depthU > 0;
            current.bold = depthB > 0;
            current.italic = depthI > 0;
            continue;
        }
        current.text += text[i++];
    }
    flush();
    return runs;
}

// Joins the runs into one string with format ranges over it, so that wrapping and alignment treat
// them as a single paragraph.
static void paintRuns(QPainter& painter, const QRect& rect, const std::vector<TextRun>& runs,
                      const TextStyle& style) {
    QString plain;
    QList<QTextLayout::FormatRange> formats;
    for (const TextRun& run : runs) {
        QTextLayout::FormatRange range;
        // Measured before the run is appended: "ab" and "cde" get starts 0 and 2.
        range.start = plain.size();
        range.length = run.text.size();
        range.format.setFontUnderline(run.underline);
        if (run.bold) range.format.setFontWeight(QFont::Bold);
        range.format.setFontItalic(run.italic);
        formats.append(range);
        plain += run.text;
    }
    QTextLayout layout(plain, style.font);
    QTextOption option(style.align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(style.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    // Lines are stacked from 0, because the total height must be known before the block can be
    // placed vertically.
    qreal height = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // With a rectangle 40 high and text 16 high, centring adds 12 and bottom alignment 24.
    qreal top = rect.top();
    if (style.align & Qt::AlignVCenter) top += (rect.height() - height) / 2;
    if (style.align & Qt::AlignBottom) top += rect.height() - height;
    painter.save();
    painter.setPen(style.colour);
    // Text larger than the rectangle is cut off, and a clip already set on the painter stays in
    // force.
    painter.setClipRect(rect, Qt::IntersectClip);
    layout.draw(&painter, QPointF(rect.left(), top));
    painter.restore();
}

void paintText(QPainter& painter, const QRect& rect, const QString& text, const TextStyle& style) {
    if (text.isEmpty() || rect.isEmpty()) return;
    if (style.markup) {
        paintRuns(painter, rect, parseMarkup(text), style);
        return;
    }
    painter.save();
    painter.setFont(style.font);
    painter.setPen(style.colour);
    const int flags = int(style.align) | (style.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawText(rect, flags, text);
    painter.restore();
}

}  // namespace kv::ui
