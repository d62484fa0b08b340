// Building control trees from XML layouts.
#include "ui/layout_builder.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include "ui/button.h"
#include "ui/combo.h"
#include "ui/container.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/paint_manager.h"
#include "ui/scroll_bar.h"
#include "ui/slider.h"

namespace kv::ui {

namespace {
using Creator = Control* (*)();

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
    return registry().keys();
}

Control* LayoutBuilder::buildResource(int id, const Factory& factory) {
    return buildFile(resourcePath(id), factory);
}

Control* LayoutBuilder::buildFile(const QString& path, const Factory& factory) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errors << QString("%1: cannot open layout").arg(path);
        return nullptr;
    }
    m_source = path;
    return buildText(QString::fromUtf8(file.readAll()), factory);
}

void LayoutBuilder::error(const QXmlStreamReader& xml, const QString& message) {
    m_errors << QString("%1 line %2: %3")
                    .arg(m_source.isEmpty() ? "layout" : m_source)
                    .arg(xml.lineNumber())
                    .arg(message);
}

Control* LayoutBuilder::buildText(const QString& text, const Factory& factory) {
    QXmlStreamReader xml(text);
    Control* root = nullptr;
    if (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Window"))
            readWindow(xml, root, factory);
        else
            root = readControl(xml, factory);
    }
    if (xml.hasError()) {
        error(xml, QString("XML error: %1").arg(xml.errorString()));
        delete root;  // a half-read tree is not a layout
        return nullptr;
    }
    if (!root)
        m_errors
            << QString("%1: no control in layout").arg(m_source.isEmpty() ? "layout" : m_source);
    return root;
}

void LayoutBuilder::readWindow(QXmlStreamReader& xml, Control*& root, const Factory& factory) {
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        const QString name = a.name().toString(), value = a.value().toString();
        if (!m_manager) continue;
        bool ok = true;
        if (name == "size") {
            const auto size = parseSize(value);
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
            error(xml, QString("unknown window attribute \"%1\"").arg(name));
            continue;
        }
        if (!ok)
            error(xml, QString("bad value \"%1\" for window attribute \"%2\"").arg(value, name));
    }
    int nextFont = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Font")) {
            readFont(xml, nextFont);
        } else if (xml.name() == QLatin1String("Default")) {
            const QString name = xml.attributes().value("name").toString();
            const QString value = xml.attributes().value("value").toString();
            if (m_manager) m_manager->setDefaultAttributes(name, value);
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("Image")) {
            xml.skipCurrentElement();  // pictures are read when first drawn
        } else if (!root) {
            root = readControl(xml, factory);
        } else {
            error(xml, QString("second root control <%1> ignored").arg(xml.name()));
            xml.skipCurrentElement();
        }
    }
}

void LayoutBuilder::readFont(QXmlStreamReader& xml, int& nextIndex) {
    const QXmlStreamAttributes a = xml.attributes();
    FontSpec spec;
    spec.face = a.value("name").toString();
    spec.pixelSize = parseInt(a.value("size").toString()).value_or(12);
    spec.bold = parseBool(a.value("bold").toString()).value_or(false);
    spec.underline = parseBool(a.value("underline").toString()).value_or(false);
    spec.italic = parseBool(a.value("italic").toString()).value_or(false);
    int index = nextIndex;
    if (a.hasAttribute("id")) {
        const auto id = parseInt(a.value("id").toString());
        if (!id)
            error(xml, QString("bad font id \"%1\"").arg(a.value("id")));
        else
            index = *id;
    }
    nextIndex = index + 1;
    if (m_manager) {
        m_manager->setFont(index, spec);
        if (parseBool(a.value("default").toString()).value_or(false))
            m_manager->setDefaultFont(spec);
    }
    xml.skipCurrentElement();
}

Control* LayoutBuilder::readControl(QXmlStreamReader& xml, const Factory& factory) {
    const QString tag = xml.name().toString();
    Control* control = nullptr;
    if (const auto it = registry().find(tag); it != registry().end())
        control = (*it)();
    else if (factory)
        control = factory(tag);
    if (!control) {
        error(xml, QString("unknown tag <%1>").arg(tag));
        xml.skipCurrentElement();
        return nullptr;
    }
    if (m_manager) {
        const QString defaults = m_manager->defaultAttributes(tag);
        if (!defaults.isEmpty()) control->applyAttributeList(defaults);
    }
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (!control->setAttribute(a.name().toString(), a.value().toString()))
            error(xml,
                  QString("<%1>: attribute %2=\"%3\" not accepted").arg(tag, a.name(), a.value()));
    }
    while (xml.readNextStartElement()) {
        Control* child = readControl(xml, factory);
        if (child && !control->addChild(child)) {
            error(xml, QString("<%1> cannot hold <%2>").arg(tag, child->className()));
            delete child;
        }
    }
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
