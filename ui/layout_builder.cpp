// Building control trees from XML layouts.
#include "ui/layout_builder.h"

#include <QFile>
#include <QHash>

#include "ui/button.h"
#include "ui/combo.h"
#include "ui/container.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/layout_read_ahead.h"
#include "ui/list.h"
#include "ui/paint_manager.h"
#include "ui/picture_log.h"
#include "ui/scroll_bar.h"
#include "ui/slider.h"

namespace kv::ui {

using namespace Qt::Literals::StringLiterals;

namespace {
using Creator = Control* (*)();

// Maps a layout tag to a function that creates its control; the table is built on first use.
// Option and CheckBox create the same class, yet readControl() looks up default attributes by tag,
// so each can have its own.
const QHash<QString, Creator>& registry() {
    static const QHash<QString, Creator> tags = {
        {"Control", []() -> Control* { return new Control; }},
        {"Container", []() -> Control* { return new Container; }},
        {"VerticalLayout", []() -> Control* { return new VerticalLayout; }},
        {"HorizontalLayout", []() -> Control* { return new HorizontalLayout; }},
        {"TabLayout", []() -> Control* { return new TabLayout; }},
        {"Button", []() -> Control* { return new Button; }},
        {"Option", []() -> Control* { return new Option; }},
        {"CheckBox", []() -> Control* { return new Option; }},
        {"Label", []() -> Control* { return new Label; }},
        {"Text", []() -> Control* { return new Text; }},
        {"Edit", []() -> Control* { return new Edit; }},
        {"Combo", []() -> Control* { return new Combo; }},
        {"Slider", []() -> Control* { return new Slider; }},
        {"List", []() -> Control* { return new List; }},
        {"ListContainerElement", []() -> Control* { return new ListElement; }},
        {"ListLabelElement", []() -> Control* { return new ListLabelElement; }},
    };
    return tags;
}
}  // namespace

QStringList LayoutBuilder::knownTags() {
    // The tags come in QHash order, which is arbitrary, so sort them where the order matters.
    return registry().keys();
}

// Marks the root with its layout id so that it can be traced back to the resource; a failed build
// returns null and marks nothing.
Control* LayoutBuilder::buildResource(int id, const Factory& factory) {
    Control* built = buildFile(resourcePath(id), factory);
    if (built) built->setProperty(kLayoutIdProperty, id);
    return built;
}

// Prefers a tree that LayoutReadAhead already holds, which avoids both reading and parsing the
// file. Otherwise the file is read and goes through buildText(); both ways end in buildTree().
Control* LayoutBuilder::buildFile(const QString& path, const Factory& factory) {
    // Set before anything can fail, as the messages from error() and buildTree() name this source.
    m_source = path;
    if (const LayoutTree* read = LayoutReadAhead::find(path)) return buildTree(*read, factory);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errors << QString("%1: cannot open layout").arg(path);
        return nullptr;
    }
    return buildText(QString::fromUtf8(file.readAll()), factory);
}

void LayoutBuilder::error(qint64 line, const QString& message) {
    m_errors << QString("%1 line %2: %3")
                    .arg(m_source.isEmpty() ? "layout" : m_source)
                    .arg(line)
                    .arg(message);
}

Control* LayoutBuilder::buildText(const QString& text, const Factory& factory) {
    return buildTree(parse_layout(text), factory);
}

// An XML error ends the build at once. A Window element only wraps the root control, while any
// other top element is the root itself. A null result always leaves a message; an unknown top tag
// leaves two, one from readControl() and one from the check at the end. The root gets no parent
// here, so the caller has to take charge of it.
Control* LayoutBuilder::buildTree(const LayoutTree& tree, const Factory& factory) {
    if (!tree.error.isEmpty()) {
        error(tree.error_line, QString("XML error: %1").arg(tree.error));
        return nullptr;
    }
    Control* root = nullptr;
    if (tree.root) {
        if (tree.root->tag == QLatin1String("Window"))
            readWindow(*tree.root, root, factory);
        else
            root = readControl(*tree.root, factory);
    }
    if (!root)
        m_errors
            << QString("%1: no control in layout").arg(m_source.isEmpty() ? "layout" : m_source);
    return root;
}

void LayoutBuilder::readWindow(const LayoutElement& window, Control*& root,
                               const Factory& factory) {
    for (const auto& [name, value] : window.attributes) {
        // Without a manager there is nothing to configure, so the attributes are passed over,
        // unknown ones included.
        if (!m_manager) continue;
        bool ok = true;
        if (name == "size") {
            const auto size = parseSize(value);
            // The assignment inside the condition is intended: it keeps the parse result in ok for
            // the shared message after the chain.
            if ((ok = size.has_value())) m_manager->setInitialSize(*size);
        } else if (name == "caption") {
            const auto caption = parseEdges(value);
            if ((ok = caption.has_value())) m_manager->setCaption(*caption);
        } else if (name == "roundcorner") {
            const auto corner = parseSize(value);
            if ((ok = corner.has_value())) m_manager->setRoundCorner(*corner);
        } else if (name == "sizebox" || name == "mininfo" || name == "maxinfo") {
            // Windows keep their layout size: no resizing borders, no size limits to apply.
            ok = name == "sizebox" ? parseEdges(value).has_value() : parseSize(value).has_value();
        } else {
            error(window.line, QString("unknown window attribute \"%1\"").arg(name));
            continue;
        }
        if (!ok)
            error(window.line,
                  QString("bad value \"%1\" for window attribute \"%2\"").arg(value, name));
    }
    int nextFont = 0;
    // Children are handled in document order, and readControl() looks up defaults while it builds.
    // A Default element therefore affects the root control only when it stands before it.
    for (const LayoutElement& element : window.children) {
        if (element.tag == QLatin1String("Font")) {
            readFont(element, nextFont);
        } else if (element.tag == QLatin1String("Default")) {
            if (m_manager)
                m_manager->setDefaultAttributes(element.value("name"_L1), element.value("value"_L1));
        } else if (element.tag == QLatin1String("Image")) {
            // pictures are read when first drawn
        } else if (!root) {
            // An unknown tag leaves root null, so the next control element gets its chance to
            // become the root.
            root = readControl(element, factory);
        } else {
            error(element.line, QString("second root control <%1> ignored").arg(element.tag));
        }
    }
}

// Registers a font under its id, or under the running index when the id is absent or malformed. An
// explicit id also moves the counter: fonts with no id, id 5 and no id get 0, 5 and 6. A size or
// flag that does not parse falls back silently; only a bad id is reported.
void LayoutBuilder::readFont(const LayoutElement& font, int& nextIndex) {
    FontSpec spec;
    spec.face = font.value("name"_L1);
    spec.pixelSize = parseInt(font.value("size"_L1)).value_or(12);
    spec.bold = parseBool(font.value("bold"_L1)).value_or(false);
    spec.underline = parseBool(font.value("underline"_L1)).value_or(false);
    spec.italic = parseBool(font.value("italic"_L1)).value_or(false);
    int index = nextIndex;
    if (font.has("id"_L1)) {
        const auto id = parseInt(font.value("id"_L1));
        if (!id)
            error(font.line, QString("bad font id \"%1\"").arg(font.value("id"_L1)));
        else
            index = *id;
    }
    nextIndex = index + 1;
    if (m_manager) {
        m_manager->setFont(index, spec);
        if (parseBool(font.value("default"_L1)).value_or(false)) m_manager->setDefaultFont(spec);
    }
}

// Builds one element and, by recursion, everything below it. Built-in tags win; the factory is
// asked only about tags the registry lacks.
Control* LayoutBuilder::readControl(const LayoutElement& element, const Factory& factory) {
    const QString& tag = element.tag;
    Control* control = nullptr;
    if (const auto it = registry().find(tag); it != registry().end())
        control = (*it)();
    else if (factory)
        control = factory(tag);
    // Drops the element together with its children, which are not visited. The loop in the parent
    // call skips the null and goes on with the next sibling.
    if (!control) {
        error(element.line, QString("unknown tag <%1>").arg(tag));
        return nullptr;
    }
    // Defaults go in before the element's own attributes, so that a value written on the element
    // overrides the default.
    if (m_manager) {
        const QString defaults = m_manager->defaultAttributes(tag);
        if (!defaults.isEmpty()) control->applyAttributeList(defaults);
    }
    for (const auto& [name, value] : element.attributes) {
        // A refused attribute is reported, but the control is kept and the remaining attributes
        // are still applied.
        if (!control->setAttribute(name, value))
            error(element.line,
                  QString("<%1>: attribute %2=\"%3\" not accepted").arg(tag, name, value));
    }
    for (const LayoutElement& inner : element.children) {
        Control* child = readControl(inner, factory);
        if (child && !control->addChild(child)) {
            // The message needs className(), so it is written before the delete. A refused child
            // belongs to nobody else and would leak without it.
            error(inner.line, QString("<%1> cannot hold <%2>").arg(tag, child->className()));
            delete child;
        }
    }
    // Scroll bars are not read from elements of their own here, so their defaults are applied
    // through the container. This comes after attributes and children, so a bar that appears
    // during those steps is covered too.
    if (auto* container = qobject_cast<Container*>(control); container && m_manager) {
        const QString barDefaults = m_manager->defaultAttributes("VScrollBar");
        if (container->verticalScrollBar() && !barDefaults.isEmpty())
            container->verticalScrollBar()->applyAttributeList(barDefaults);
        const QString hDefaults = m_manager->defaultAttributes("HScrollBar");
        if (container->horizontalScrollBar() && !hDefaults.isEmpty())
            container->horizontalScrollBar()->applyAttributeList(hDefaults);
    }
    return control;
}

}  // namespace kv::ui
