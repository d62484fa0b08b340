#include "platform/qt/notices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>

namespace kv::platform {

QWidget* notice_owner() {
    // The window the user works in, up to the window that owns it (popups are owned).
    if (QWidget* active = QApplication::activeWindow()) {
        QWidget* top = active->window();
        while (top->parentWidget()) top = top->parentWidget()->window();
        if (!qobject_cast<QMessageBox*>(top)) return top;
    }
    // A compositor may give no window the keyboard (none has been clicked yet).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->parentWidget() && w->windowType() == Qt::Window &&
            !qobject_cast<QMessageBox*>(w))
            return w;
    return nullptr;
}

namespace {

// Owned by the main window: a transient child, which the window manager or compositor centres
// over it (a Wayland client cannot place a window itself).
void show_notice(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, kNoticeCaption, text, QMessageBox::Ok, notice_owner());
    box.exec();
}

}  // namespace

void DesktopNotices::inform(const QString& text) {
    show_notice(QMessageBox::Information, text);
}

void DesktopNotices::warn(const QString& text) {
    show_notice(QMessageBox::Warning, text);
}

void PictureNotices::inform(const QString& text) {
    show(QMessageBox::Information, text);
}

void PictureNotices::warn(const QString& text) {
    show(QMessageBox::Warning, text);
}

void PictureNotices::show(int icon, const QString& text) {
    std::fprintf(stderr, "notice: %s\n", qPrintable(text.trimmed()));
    QMessageBox box(QMessageBox::Icon(icon), kNoticeCaption, text, QMessageBox::Ok);
    box.show();  // drawn, not waited for: the OK is given here
    QDir().mkpath(m_folder);
    // The number follows the pictures saved so far: after two, the next is notice_3.png. A failed
    // save adds nothing to the list, so the next notice takes the same number again.
    const QString file =
        QDir(m_folder).filePath(QStringLiteral("notice_%1.png").arg(m_pictures.size() + 1));
    if (box.grab().save(file, "PNG")) m_pictures << file;
    box.done(QMessageBox::Ok);
}

bool DesktopLinkOpener::open(const QString& address) {
    // An ordinary host name without a scheme gets http here and passes the check below, while an
    // absolute file path becomes a file URL and is refused.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    // Only web pages: an address from the settings must not start other programs.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace kv::platform
