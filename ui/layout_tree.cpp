/*
 * Turns layout text into a tree in one recursive pass over a single stream reader. Each
 * read_element call consumes its element up to the end tag, so the caller's loop goes on with the
 * next sibling. Text between tags is dropped, and nothing after the root's end tag is read.
 */
#include "ui/layout_tree.h"

#include <QXmlStreamReader>

namespace kv::ui {

namespace {

// Reads the element the reader stands on, with everything inside it.
LayoutElement read_element(QXmlStreamReader& xml) {
    LayoutElement element;
    element.tag = xml.name().toString();
    element.line = xml.lineNumber();
    // Copied out now because the child loop moves the reader on, and the attributes belong to the
    // current start tag only.
    const QXmlStreamAttributes attributes = xml.attributes();
    element.attributes.reserve(attributes.size());
    for (const QXmlStreamAttribute& a : attributes)
        element.attributes.append({a.name().toString(), a.value().toString()});
    while (xml.readNextStartElement()) element.children.push_back(read_element(xml));
    return element;
}

}  // namespace

QString LayoutElement::value(QLatin1String name) const {
    for (const auto& [key, text] : attributes)
        if (key == name) return text;
    return {};
}

// Tells an attribute written as empty from one left out; value() gives an empty string for both.
bool LayoutElement::has(QLatin1String name) const {
    for (const auto& attribute : attributes)
        if (attribute.first == name) return true;
    return false;
}

LayoutTree parse_layout(const QString& text) {
    QXmlStreamReader xml(text);
    LayoutTree tree;
    if (xml.readNextStartElement()) tree.root = read_element(xml);
    if (xml.hasError()) {
        tree.root.reset();  // a half-read tree is not a layout
        tree.error = xml.errorString();
        tree.error_line = xml.lineNumber();
    }
    return tree;
}

}  // namespace kv::ui
