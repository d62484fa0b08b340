// Windows: notification order, windowinit, timers, popup menus, the message
// hook, caption dragging, key state, popups and screenshots.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "ui/button.h"
#include "ui/popup_menu.h"
#include "ui_test_support.h"

namespace kv::ui {
namespace {

using test::RecordingWindow;

// Drives live windows through Qt's event loop and checks what a RecordingWindow has stored:
// notifications, hook messages, timer ids and menu commands. The fixture loads layout 101, shows
// it and returns only once a first notification is in, so its tests begin with "windowinit"
// already in `notes`. Input is injected with QTest or sendEvent, and results that arrive through
// the event queue are awaited with qWaitFor before the vectors are read. To show that something
// does not arrive, a test lets a later notification or a second timer come through first. Tests
// that need another window class, another layout or an unshown window build their own.
class UiWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(window.loadLayout(101));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.notes.empty(); }));
    }
    Control* find(const char* name) { return window.manager().find(name); }
    RecordingWindow window;
};

// Counts the paints a widget gets.
struct PaintCounter : QObject {
    // Qt drops an event filter by itself when the filter object is destroyed, so a counter may
    // live on the stack of a test and go before the widget it watches.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        // False lets the event travel on, so a counted paint is still carried out by the widget.
        return false;
    }
    int count = 0;
};

TEST_F(UiWindow, WindowInitComesOnceAfterTheFirstPaint) {
    EXPECT_EQ(window.types(), QStringList{"windowinit"});
    PaintCounter painted(&window);
    // repaint() paints before it returns while update() only queues a paint, so both routes are
    // covered and the second needs the event loop. The wait takes two or more, since the window
    // system may ask for further paints.
    window.repaint();
    window.update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.count >= 2; }));
    // A notification posted after both paints arrives after anything they posted.
    window.manager().post({"after_paint", nullptr, {}, {}, 0, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.types().contains("after_paint"); }));
    EXPECT_EQ(window.types(), (QStringList{"windowinit", "after_paint"}));
}

// A window whose handler sends and posts more notifications while handling one.
class ChainWindow : public RecordingWindow {
  public:
    // Each notification is recorded before it is acted on, so "start" stands ahead of the "direct"
    // that is sent from inside its own handling.
    void onNotify(const Notification& n) override {
        RecordingWindow::onNotify(n);
        // send() comes back into this handler before it returns. Only "start" passes this line, so
        // the nested "direct" is recorded and the recursion ends one level down.
        if (n.type != "start") return;
        manager().post({"posted1", n.sender, {}, {}, 1, 0});
        manager().send({"direct", n.sender, {}, {}, 0, 0});
        manager().post({"posted2", n.sender, {}, {}, 2, 0});
        handlerReturned = true;
    }
    bool handlerReturned = false;
};

TEST(UiNotifications, QueuedArriveInOrderAfterTheHandlerReturns) {
    ChainWindow window;
    // The window is loaded but not shown, so no first paint adds a "windowinit" to the exact lists
    // compared below.
    window.loadLayout(101);
    Control* close = window.manager().find("closebtn");
    window.manager().send({"start", close, {}, {}, 0, 0});
    EXPECT_TRUE(window.handlerReturned);
    // Nothing has run the event loop yet: "direct" is here because it was sent, and "posted1",
    // though queued before it, is still waiting.
    EXPECT_EQ(window.types(), (QStringList{"start", "direct"}));
    // Queued after everything the handler posted: once it arrives, nothing more is on its way.
    window.manager().post({"last", close, {}, {}, 0, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.types().contains("last"); }));
    EXPECT_EQ(window.types(), (QStringList{"start", "direct", "posted1", "posted2", "last"}));
    // By index the notes are 0 start, 1 direct, 2 posted1, 3 posted2, so the payload checked is
    // that of the second post and the sender that of the first.
    EXPECT_EQ(window.notes[3].wparam, 2);
    EXPECT_EQ(window.notes[2].sender, close);
}

TEST(UiNotifications, PostedSenderDeletedBeforeDeliveryBecomesNull) {
    RecordingWindow window;
    window.loadLayout(101);
    auto* close = window.manager().find<Button>("closebtn");
    close->post("late");
    // The notification is still queued here, as delivery waits for the event loop below. The
    // button is therefore gone first, and the handler must get a null sender instead of a dangling
    // pointer.
    delete close;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.notes.empty(); }));
    EXPECT_EQ(window.notes[0].type, "late");
    EXPECT_EQ(window.notes[0].sender, nullptr);
}

TEST_F(UiWindow, TimersTickByIdUntilKilled) {
    window.manager().setTimer(13, 5);
    window.manager().setTimer(14, 3600000);  // never due while the test runs
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.timers.size() >= 3; }));
    EXPECT_TRUE(
        std::all_of(window.timers.begin(), window.timers.end(), [](int id) { return id == 13; }));
    // killTimer tells whether there was a timer to stop: true for the running 13, false when the
    // same id is killed again.
    EXPECT_TRUE(window.manager().killTimer(13));
    EXPECT_FALSE(window.manager().killTimer(13));
    EXPECT_FALSE(window.manager().hasTimer(13));
    // No events are processed between the kill and this line, so the count is final unless the
    // killed timer still fires.
    const size_t ticks = window.timers.size();
    // A timer of the same interval started now ticks three times; a killed 13 would have too.
    window.manager().setTimer(15, 5);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::count(window.timers.begin(), window.timers.end(), 15) >= 3; }));
    // std::count gives a signed number, so the tick count is converted to keep the comparison
    // between signed values.
    EXPECT_EQ(std::count(window.timers.begin(), window.timers.end(), 13), long(ticks));
    EXPECT_TRUE(window.manager().hasTimer(14));
}

// Builds a menu with a sub-menu (id 2000, holding 2010 and 2011), a line and a plain item 2040.
// The menu deletes itself after closing, so callers do not delete it, and one that looks at it
// afterwards must hold it in a QPointer.
PopupMenu* functionMenu(Window* owner) {
    auto* menu = new PopupMenu(owner);
    menu->setMenuWidth(240);
    menu->setBkColor(0xFF202020);
    PopupMenu* mouse = menu->addSubMenu(" Mouse Function >> ", 2000);
    mouse->addItem("Left Click", 2010);
    mouse->addItem("Right Click", 2011);
    menu->addLine();
    menu->addItem("Disable", 2040);
    return menu;
}

// Compares the whole text, spaces at both ends included, and looks at this menu's own entries
// only; an entry of a sub-menu is found by passing that sub-menu. Gives null when nothing matches.
QAction* actionNamed(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

TEST_F(UiWindow, MenuReportsTheChosenIdThenItsClosing) {
    PopupMenu* menu = functionMenu(&window);
    menu->open(window.mapToGlobal(QPoint(20, 60)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(menu->width(), 240);
    QAction* sub = actionNamed(menu, " Mouse Function >> ");
    ASSERT_TRUE(sub && sub->menu());
    // Open the sub-menu from the keyboard, as hovering does after a delay.
    menu->setActiveAction(sub);
    QTest::keyClick(menu, Qt::Key_Right);
    QMenu* subMenu = sub->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return subMenu->isVisible(); }));
    QAction* right = actionNamed(subMenu, "Right Click");
    // The click goes to the middle of the entry's rectangle, which is why the sub-menu has to be
    // visible first: its entries are laid out by then.
    QTest::mouseClick(subMenu, Qt::LeftButton, {}, subMenu->actionGeometry(right).center());
    // Waiting for two commands, not one, lets the closing id arrive as well, so the comparison
    // checks the order of the pair.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.commands.size() >= 2; }));
    EXPECT_EQ(window.commands, (std::vector<int>{2011, PopupMenu::kClosedId}));
}

TEST_F(UiWindow, MenuClosedWithoutChoiceReportsOnlyItsClosing) {
    // A QPointer turns null when its object is destroyed, which lets the last check see the menu
    // go without touching freed memory.
    QPointer<PopupMenu> menu = functionMenu(&window);
    menu->open(window.mapToGlobal(QPoint(20, 60)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.commands.empty(); }));
    EXPECT_EQ(window.commands, std::vector<int>{PopupMenu::kClosedId});
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }));  // deleted itself
}

TEST_F(UiWindow, MessageHookSeesInputFirstAndMaySwallowIt) {
    // The fixture leaves "windowinit" in the list; with that removed, an empty list means that no
    // "click" came.
    window.notes.clear();
    Control* close = find("closebtn");
    // Only the press is swallowed. RecordingWindow stores a message before it asks `swallow`, so
    // the press is still found in `messages`, followed by the release.
    window.swallow = [](const Message& m) { return m.type == Message::Type::LeftDown; };
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_TRUE(window.notes.empty());  // the press never reached the button
    ASSERT_GE(window.messages.size(), 2u);
    EXPECT_EQ(window.messages[0].type, Message::Type::LeftDown);
    // The click is at (4,6) inside the button, whose corner lies at (370,10) in the window: 370 +
    // 4 = 374 and 10 + 6 = 16.
    EXPECT_EQ(window.messages[0].point, QPoint(374, 16));  // client coordinates
    EXPECT_EQ(window.messages[1].type, Message::Type::LeftUp);

    // An empty function makes onMessage return false, so every message passes from here on. The
    // messages are cleared so that the counts below start from zero.
    window.swallow = nullptr;
    window.messages.clear();
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_EQ(window.types(), QStringList{"click"});
    // Qt passes an ignored press on to the parents; the hook sees it once.
    QTest::mouseClick(find("title"), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseDClick(find("title"), Qt::LeftButton, {}, QPoint(1, 1));
    const auto count = [&](Message::Type t) {
        return std::count_if(window.messages.begin(), window.messages.end(),
                             [t](auto& m) { return m.type == t; });
    };
    // The two presses are the click on the button and the one on the title; the double click is
    // counted under its own type. A press reported again for each parent would raise the number.
    EXPECT_EQ(count(Message::Type::LeftDown), 2);
    EXPECT_EQ(count(Message::Type::LeftDoubleClick), 1);
    EXPECT_EQ(window.messages.back().point, QPoint(11, 6));
}

// A control lights up when the pointer enters it, unless the hook swallows the pointer there.
TEST_F(UiWindow, NoHoverPictureWhereTheHookSwallowsThePointer) {
    Control* close = find("closebtn");
    ASSERT_TRUE(close->applyAttributeList("hotbkcolor=\"#FFFF0000\""));
    const QPoint corner(1, 1);
    const QPoint inside = close->mapTo(&window, corner);
    // Events are delivered straight to the control, so the result does not hang on where the real
    // pointer is. Entering needs a QEnterEvent because it carries positions, while leaving is a
    // plain QEvent.
    const auto send = [&](QEvent::Type type) {
        if (type == QEvent::Enter) {
            QEnterEvent event(corner, inside, close->mapToGlobal(corner));
            QApplication::sendEvent(close, &event);
        } else {
            QEvent event(type);
            QApplication::sendEvent(close, &event);
        }
    };
    const QColor normal = window.pixelColour(inside);
    window.swallow = [](const Message& m) { return m.type == Message::Type::MouseMove; };
    window.entered.clear();
    send(QEvent::Enter);
    // The entry goes to `entered`, not `messages`, because its `entering` flag is set; the hook
    // still sees it as a MouseMove and swallows it.
    ASSERT_EQ(window.entered.size(), 1u);
    EXPECT_EQ(window.entered[0].point, inside);
    EXPECT_EQ(window.pixelColour(inside), normal);
    // The pointer has to leave before it can enter a second time. That second entry, with no hook,
    // proves that the colour does change, so the unchanged colour above was due to the hook.
    send(QEvent::Leave);
    window.swallow = nullptr;
    send(QEvent::Enter);
    EXPECT_EQ(window.pixelColour(inside), QColor(0xFF, 0, 0)) << "no hover picture at all";
}

TEST_F(UiWindow, CaptionBandExceptOverButtonsAndOptions) {
    // The window is 400 wide, so its right 80 pixels start at x = 320: (330,20) is ruled out by
    // that margin, whereas (310,10) lies left of it and is ruled out by the option alone.
    const struct {
        QPoint p;
        bool caption;
    } cases[] = {
        {{150, 20}, true},   // bar background
        {{15, 10}, true},    // a label
        {{310, 10}, false},  // the LED option
        {{150, 45}, false},  // below the band
        {{330, 20}, false},  // in the right 80 pixels
        {{30, 50}, false},   // tab option below
    };
    for (const auto& c : cases)
        EXPECT_EQ(window.isCaptionPoint(c.p), c.caption) << c.p.x() << "," << c.p.y();

    // Dragging the bar from (150,20) to (170,30) must move the window by the difference, (20,10).
    // The second drag starts on an option, so the position must stay where the first one left it.
    const QPoint start = window.pos();
    QTest::mousePress(find("topbar"), Qt::LeftButton, {}, QPoint(150, 20));
    QTest::mouseMove(find("topbar"), QPoint(170, 30));
    QTest::mouseRelease(find("topbar"), Qt::LeftButton, {}, QPoint(170, 30));
    EXPECT_EQ(window.pos(), start + QPoint(20, 10));
    QTest::mousePress(find("ledoption"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(find("ledoption"), QPoint(25, 25));
    QTest::mouseRelease(find("ledoption"), Qt::LeftButton, {}, QPoint(25, 25));
    EXPECT_EQ(window.pos(), start + QPoint(20, 10));
}

// Sends the key straight to `target`, so no keyboard focus is needed. The keysym travels as the
// native virtual key, which tells left from right where Qt has one key for both; the scan code is
// left at 0.
void sendKey(QWidget* target, QEvent::Type type, int key, quint32 nativeKeysym) {
    QKeyEvent event(type, key, Qt::NoModifier, 0, nativeKeysym, 0);
    QApplication::sendEvent(target, &event);
}

TEST_F(UiWindow, KeyDownsCarryVirtualKeysAndKeyStateIsTracked) {
    auto* popup = new RecordingWindow(&window);
    popup->resize(100, 50);
    popup->showCentred();
    sendKey(popup, QEvent::KeyPress, Qt::Key_Control, 0xffe4);  // right Ctrl
    ASSERT_EQ(popup->messages.size(), 1u);
    EXPECT_EQ(popup->messages[0].type, Message::Type::KeyDown);
    EXPECT_EQ(popup->messages[0].virtualKey, 0x11);
    EXPECT_TRUE(popup->messages[0].extendedKey);
    // One press marks two codes as down: 0x11 for Ctrl on either side and 0xA3 for the right one.
    // The left one, 0xA2, must stay up.
    EXPECT_TRUE(popup->isKeyDown(0x11));
    EXPECT_TRUE(popup->isKeyDown(0xA3));
    EXPECT_FALSE(popup->isKeyDown(0xA2));

    sendKey(popup, QEvent::KeyPress, Qt::Key_Shift, 0xffe1);  // left Shift
    sendKey(popup, QEvent::KeyPress, Qt::Key_A, 0);
    EXPECT_EQ(popup->keyState(0xA0), 0x80);
    EXPECT_EQ(popup->keyState(0x41), 0x80);
    EXPECT_EQ(popup->messages.back().virtualKey, 0x41);
    EXPECT_FALSE(popup->messages.back().extendedKey);
    // Shift is still held while Ctrl and A are let go, so 0x10 must stay down: a release clears
    // its own key and no other.
    sendKey(popup, QEvent::KeyRelease, Qt::Key_Control, 0xffe4);
    sendKey(popup, QEvent::KeyRelease, Qt::Key_A, 0);
    EXPECT_FALSE(popup->isKeyDown(0x11));
    EXPECT_FALSE(popup->isKeyDown(0x41));
    EXPECT_TRUE(popup->isKeyDown(0x10));
    EXPECT_FALSE(window.isKeyDown(0x10));  // each window tracks its own keys
    popup->close();
}

// X11 gives both Ctrl keys one Qt key and one millisecond when they are let go together: both
// releases still arrive, and Ctrl is up afterwards.
TEST_F(UiWindow, TwoKeysOfOneQtKeyReleasedInOneMillisecondAreTwoReleases) {
    auto* popup = new RecordingWindow(&window);
    popup->resize(100, 50);
    popup->showCentred();
    // The two releases share Qt key and time (170) and differ only in scan code and keysym, so
    // those are all that sets the second apart from a repeat of the first.
    const struct {
        QEvent::Type type;
        quint32 scan, keysym;
        ulong time;
    } events[] = {
        {QEvent::KeyPress, 37, 0xffe3, 100},
        {QEvent::KeyPress, 105, 0xffe4, 140},
        {QEvent::KeyRelease, 37, 0xffe3, 170},
        {QEvent::KeyRelease, 105, 0xffe4, 170},
    };
    for (const auto& e : events) {
        QKeyEvent event(e.type, Qt::Key_Control, Qt::NoModifier, e.scan, e.keysym, 0);
        event.setTimestamp(e.time);
        QApplication::sendEvent(popup, &event);
    }
    // One message for each event sent. Were the second release taken for a duplicate there would
    // be three, and the right Ctrl (0xA3) would stay down.
    ASSERT_EQ(popup->messages.size(), 4u);
    EXPECT_EQ(popup->messages[3].type, Message::Type::KeyUp);
    EXPECT_TRUE(popup->messages[3].extendedKey);
    EXPECT_FALSE(popup->isKeyDown(0x11));
    EXPECT_FALSE(popup->isKeyDown(0xA2));
    EXPECT_FALSE(popup->isKeyDown(0xA3));
    popup->close();
}

TEST_F(UiWindow, PopupsAreOwnedToolWindowsCentredOverTheirOwner) {
    QPointer<RecordingWindow> popup = new RecordingWindow(&window);
    popup->resize(100, 60);
    popup->showCentred();
    EXPECT_TRUE(popup->isPopup());
    EXPECT_EQ(popup->parentWidget(), &window);
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Tool));  // no taskbar entry
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(popup->geometry().center(), window.geometry().center());
    popup->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isNull(); }));  // deleted on close
}

TEST_F(UiWindow, ScreenshotToPng) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shot.png");
    ASSERT_TRUE(window.saveScreenshot(path));
    // The picture is read back from the file, so the checks cover what was written; a file that
    // cannot be read gives a null image, whose size fails the next line.
    const QImage shot(path);
    ASSERT_EQ(shot.size(), QSize(400, 300));
    EXPECT_EQ(shot.pixelColor(200, 5), QColor(0x10, 0x20, 0x30));  // the root's background
}

// Run at scale 1 with the rest and again at 1.5 and 2: a colour is picked where the point is,
// not where its coordinates fall in the screen's larger picture.
TEST(ScreenScale, ColoursArePickedWhereThePointIs) {
    Window window;
    ASSERT_TRUE(window.loadLayout(105));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QColor red(0xFF, 0, 0), black(0, 0, 0);
    // The swatch covers x 150 to 189 and y 60 to 89, so (149,59) and (190,90) lie just outside
    // opposite corners. At scale 2 the point (170,75) is pixel (340,150) of the larger picture;
    // reading pixel (170,75) there would show what is near (85,37), outside the swatch, and give
    // black.
    const struct {
        QPoint point;
        QColor colour;
    } cases[] = {
        {{170, 75}, red}, {{150, 60}, red}, {{189, 89}, red},  // the swatch, edges included
        {{149, 59}, black}, {{190, 90}, black}, {{10, 10}, black},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window.pixelColour(c.point), c.colour) << c.point.x() << "," << c.point.y();
}

}  // namespace
}  // namespace kv::ui
