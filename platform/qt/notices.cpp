#include "platform/qt/notices.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace kv::platform {

void DesktopNotices::inform(const QString& text) {
    QMessageBox box(QMessageBox::Information, kNoticeCaption, text, QMessageBox::Ok);
    box.exec();
}

void DesktopNotices::warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, kNoticeCaption, text, QMessageBox::Ok);
    box.exec();
}

bool DesktopLinkOpener::open(const QString& address) {
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    // Only web pages: an address from the settings must not start other programs.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace kv::platform
