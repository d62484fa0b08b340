// The yardstick of the start-up benchmark: a bare Qt window of the main window's size, shown
// at once. What Qt and the X server cost before any window can be on the screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.resize(1025, 701);  // the main window's layout size
    window.show();
    return QApplication::exec();
}
