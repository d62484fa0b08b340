// LayoutBuilder: turns an XML layout into a control tree. Known tags come from a
// registry; other tags go to the program's factory. Layouts in the program's
// resources are found by number: layout N is the resource ":/layouts/N.xml".
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ui/layout_tree.h"

namespace kv::ui {

class Control;
class PaintManager;

// Creates the program's own control for `tag`, or returns null for tags it does not know.
using Factory = std::function<Control*(const QString& tag)>;

class LayoutBuilder {
  public:
    // With a manager, the layout's window attributes, fonts and default attributes go to it.
    explicit LayoutBuilder(PaintManager* manager = nullptr) : m_manager(manager) {}

    static QString resourcePath(int id) { return QString(":/layouts/%1.xml").arg(id); }
    // The tags the builder knows itself.
    static QStringList knownTags();

    // Each returns the root control, or null when there is none (the reasons in errors()).
    Control* buildResource(int id, const Factory& factory = {});
    Control* buildFile(const QString& path, const Factory& factory = {});
    Control* buildText(const QString& xml, const Factory& factory = {});
    Control* buildTree(const LayoutTree& tree, const Factory& factory = {});

    // Everything that went wrong, with line numbers; a built tree may still have some.
    const QStringList& errors() const { return m_errors; }

  private:
    void readWindow(const LayoutElement& window, Control*& root, const Factory& factory);
    void readFont(const LayoutElement& font, int& nextIndex);
    Control* readControl(const LayoutElement& element, const Factory& factory);
    void error(qint64 line, const QString& message);

    PaintManager* m_manager;
    QString m_source;
    QStringList m_errors;
};

}  // namespace kv::ui
