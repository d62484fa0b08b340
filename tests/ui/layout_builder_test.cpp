// Building windows from fixture layouts: names, kinds, positions, fonts,
// defaults, run-time attributes, the program's own tags and broken layouts.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "ui/button.h"
#include "ui/combo.h"
#include "ui/container.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/layout_read_ahead.h"
#include "ui/list.h"
#include "ui/scroll_bar.h"
#include "ui/slider.h"
#include "ui_test_support.h"

namespace kv::ui {
namespace {

using test::RecordingWindow;

// Each test gets a fresh window built from layout 101, so attributes changed in one test don't
// reach the next.
class UiLayoutFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failure here keeps the test body from running, so the tests may look up controls
        // without first checking the load. The layout's own errors are printed as the reason.
        ASSERT_TRUE(window.loadLayout(101)) << window.layoutErrors().join("\n").toStdString();
        window.show();
    }
    PaintManager& pm() { return window.manager(); }
    RecordingWindow window;
};

TEST_F(UiLayoutFixture, BuildsTheTreeWithNamesKindsAndPositions) {
    EXPECT_TRUE(window.layoutErrors().isEmpty()) << window.layoutErrors().join("\n").toStdString();
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_TRUE(pm().find<Button>("closebtn"));
    EXPECT_TRUE(pm().find<Option>("ledoption"));
    EXPECT_TRUE(pm().find<Edit>("name_edit"));
    EXPECT_TRUE(pm().find<Combo>("lang_combo"));
    EXPECT_TRUE(pm().find<List>("macro_list"));
    EXPECT_EQ(pm().find("no_such_control"), nullptr);
    EXPECT_EQ(pm().find<Label>("closebtn")->className(), "Button");  // a button is a label too

    // Floating controls sit at their pos inside their bar; flowing ones follow the layout.
    EXPECT_EQ(pm().find("closebtn")->position(), QRect(370, 10, 18, 18));
    // Positions are in window coordinates and stack downwards: the row ends at 40 + 30 = 70, where
    // Tabs begins, and Tabs ends at 70 + 230 = 300, the window's bottom edge.
    EXPECT_EQ(pm().find("tabrow")->position(), QRect(0, 40, 400, 30));
    EXPECT_EQ(pm().find("tab2")->position(), QRect(100, 40, 100, 30));
    EXPECT_EQ(pm().find("Tabs")->position(), QRect(0, 70, 400, 230));
    EXPECT_EQ(pm().find("level_slider")->position(), QRect(0, 94, 400, 20));
    // The filler takes what is left below the slider: 94 + 20 = 114 is its top, and 300 - 114 =
    // 186 its height.
    EXPECT_EQ(pm().find("filler")->position(), QRect(0, 114, 400, 186));
}

TEST_F(UiLayoutFixture, FontsByIndexWithFallbacks) {
    const QFont title = pm().font(2);
    EXPECT_EQ(title.pixelSize(), 18);
    EXPECT_TRUE(title.bold());
    EXPECT_EQ(title.families().first(), "Noto Sans CJK TC");
    const QFont small = pm().font(6);  // explicit id, face not installed
    // Only the face is replaced; the size and the italic style asked for are kept.
    EXPECT_EQ(small.pixelSize(), 9);
    EXPECT_TRUE(small.italic());
    EXPECT_NE(small.families().first(), "NoSuchFace");
    EXPECT_EQ(pm().font(42), pm().font(-1));  // unknown index: default font
    ASSERT_TRUE(pm().fontSpec(1));
    EXPECT_EQ(pm().fontSpec(1)->face, "Verdana");
}

TEST_F(UiLayoutFixture, DefaultAttributesReachScrollBars) {
    ScrollBar* bar = pm().find<List>("macro_list")->verticalScrollBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->thickness(), 9);
}

TEST_F(UiLayoutFixture, AttributesFromTextAtRunTime) {
    Control* close = pm().find("closebtn");
    // pos moves; a right and bottom of 0 keep the size.
    EXPECT_TRUE(close->setAttribute("pos", "350,5,0,0"));
    EXPECT_EQ(close->position(), QRect(350, 5, 18, 18));
    // The four numbers are edges, not a size: 291 - 17 = 274 wide and 81 - 45 = 36 high.
    EXPECT_TRUE(close->setAttribute("pos", "17,45,291,81"));
    EXPECT_EQ(close->position(), QRect(17, 45, 274, 36));
    EXPECT_TRUE(close->setAttribute("width", "100"));
    EXPECT_EQ(close->width(), 100);

    Control* tab1 = pm().find("tab1");
    EXPECT_TRUE(tab1->setAttribute("visible", "false"));
    EXPECT_FALSE(tab1->isVisible());
    // The position is read without running the event loop, so it must already be up to date when
    // asked for.
    EXPECT_EQ(pm().find("tab2")->position().left(), 0);  // hidden controls take no room
    EXPECT_TRUE(tab1->setAttribute("visible", "true"));
    EXPECT_EQ(pm().find("tab2")->position().left(), 100);

    EXPECT_TRUE(close->applyAttributeList("text=\"Quit\" enabled=\"false\" tooltip=\"bye\""));
    EXPECT_EQ(close->text(), "Quit");
    EXPECT_FALSE(close->isEnabled());
    EXPECT_EQ(close->toolTip(), "bye");

    auto* edit = pm().find<Edit>("name_edit");
    EXPECT_TRUE(edit->setAttribute("text", "Macro_1234"));
    EXPECT_EQ(edit->text(), "Macro");  // maxchar 5
    EXPECT_TRUE(edit->setAttribute("readonly", "true"));
    EXPECT_TRUE(edit->isReadOnly());

    // Earlier messages are dropped so that the count below covers just the rejected settings.
    pm().clearErrors();
    const struct {
        const char* name;
        const char* value;
    } rejected[] = {{"width", "wide"},    {"textcolor", "#XYZ"},
                    {"pos", "1,2"},       {"bkimage", "file='a.png' source='1'"},
                    {"visible", "maybe"}, {"no_such_attribute", "1"},
                    {"align", "middle"}};
    for (const auto& r : rejected) EXPECT_FALSE(close->setAttribute(r.name, r.value)) << r.name;
    // Each refusal must leave one message: one that was silent, or reported twice, would upset
    // this count.
    EXPECT_EQ(pm().errors().size(), qsizetype(std::size(rejected)));
    EXPECT_TRUE(pm().errors().join("\n").contains("unknown attribute \"no_such_attribute\""));
}

// The program's own page: a container that loads layout 103, with the factory passed on.
class Page : public Container {
  public:
    // The factory is handed to the nested builder, so the program's own tags also work inside
    // layout 103. A layout that fails to build gives null and leaves the page empty.
    explicit Page(const Factory& factory) {
        LayoutBuilder builder;
        if (Control* root = builder.buildResource(103, factory)) add(root);
    }
};

TEST(UiLayoutBuilder, ProgramTagsThroughTheFactory) {
    // Declared before it is assigned because the lambda captures it by reference to pass it to
    // Page. It and the list of asked tags also come before the window, so they outlive it.
    std::function<Control*(const QString&)> factory;
    QStringList asked;
    factory = [&](const QString& tag) -> Control* {
        asked << tag;
        if (tag == "Page") return new Page(factory);
        if (tag == "Panel") return new Label;
        return nullptr;
    };
    RecordingWindow window;
    ASSERT_TRUE(window.loadLayout(102, factory));
    // The page's button and list are missing from this list: the builder makes the tags it knows
    // without asking the factory.
    EXPECT_EQ(asked, (QStringList{"Page", "Panel", "Mystery"}));
    EXPECT_TRUE(window.manager().find<Label>("panel"));
    EXPECT_TRUE(window.manager().find<Button>("page_btn"));
    EXPECT_EQ(window.manager().find("nobody_knows_me"), nullptr);
    // The page was built without the window's manager; the window's scroll-bar style still
    // reaches its list.
    EXPECT_EQ(window.manager().find<List>("page_list")->verticalScrollBar()->thickness(), 7);
    // A null from the factory costs one error and that one control; the rest of the layout is
    // still built and the load succeeds.
    ASSERT_EQ(window.layoutErrors().size(), 1);
    EXPECT_TRUE(window.layoutErrors()[0].contains("unknown tag <Mystery>"));
    EXPECT_TRUE(window.layoutErrors()[0].contains("line 7"));
}

TEST(UiLayoutBuilder, BrokenLayoutsGiveErrorsNotCrashes) {
    LayoutBuilder builder;
    EXPECT_EQ(builder.buildResource(104), nullptr);
    ASSERT_FALSE(builder.errors().isEmpty());
    EXPECT_TRUE(builder.errors().last().contains("XML error"));

    LayoutBuilder missing;
    EXPECT_EQ(missing.buildResource(999), nullptr);
    EXPECT_TRUE(missing.errors().first().contains(":/layouts/999.xml"));

    LayoutBuilder odd;
    // Mistakes in well-formed XML don't stop the build: the button loses its bad width but keeps
    // the name that follows it, and the label refuses its child. The errors come in document
    // order.
    Control* root = odd.buildText(
        "<VerticalLayout><Button width=\"abc\" "
        "name=\"b\"/><Label><Button/></Label></VerticalLayout>");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->find("b"));
    EXPECT_EQ(odd.errors().size(), 2);
    EXPECT_TRUE(odd.errors()[0].contains("width=\"abc\""));
    EXPECT_TRUE(odd.errors()[1].contains("<Label> cannot hold <Button>"));
    // The tree was never given to a window, so the test has to delete it.
    delete root;

    RecordingWindow window;
    EXPECT_FALSE(window.loadLayout(104));
    EXPECT_EQ(window.root(), nullptr);
}

// A layout read ahead is built as it was read, once the reading is done; others, and all of
// them once the read-ahead is gone, are read when built.
TEST(UiLayoutBuilder, LayoutsReadAheadAreBuiltFromWhatWasRead) {
    QTemporaryDir dir;
    const QString ahead = dir.filePath("ahead.xml"), later = dir.filePath("later.xml");
    // A failed assertion returns from the lambda alone, not from the test. The file is closed when
    // the lambda ends, so the text is on disk before the next build.
    const auto write = [](const QString& path, const char* xml) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
    };
    write(ahead, "<VerticalLayout><Button name=\"read_ahead\"/></VerticalLayout>");
    write(later, "<VerticalLayout><Button name=\"read_later\"/></VerticalLayout>");
    // Builds the file anew on each call and returns the name of a control under the root. If the
    // build fails it returns the errors in brackets, so a failed comparison shows the cause.
    const auto built_name = [](const QString& path) {
        LayoutBuilder builder;
        std::unique_ptr<Control> root(builder.buildFile(path));
        if (!root) return QString("(%1)").arg(builder.errors().join(" "));
        return root->findChildren<Control*>().value(0)->name();
    };
    {
        LayoutReadAhead read_ahead({ahead, dir.filePath("missing.xml")});
        EXPECT_EQ(built_name(ahead), "read_ahead");  // waits for the reading
        // The build above has waited for the reading, so this overwrite cannot slip into what was
        // read ahead.
        write(ahead, "<VerticalLayout><Button name=\"changed\"/></VerticalLayout>");
        write(later, "<VerticalLayout><Button name=\"changed_later\"/></VerticalLayout>");
        // Building once does not use up what was read: the second build gets the old text too.
        EXPECT_EQ(built_name(ahead), "read_ahead");
        // This path was not given to the read-ahead, so the build takes the text now on disk.
        EXPECT_EQ(built_name(later), "changed_later");
        EXPECT_TRUE(built_name(dir.filePath("missing.xml")).contains("cannot open layout"));
    }
    // The read-ahead ended with the block, so the same path is now read from disk.
    EXPECT_EQ(built_name(ahead), "changed");
}

}  // namespace
}  // namespace kv::ui
