/*
 * Replaces a window's WM_CLASS property directly over the X connection that Qt already holds.
 */
#include "platform/qt/window_class.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

namespace kv::platform {

void set_window_class(QWidget& window, const QString& class_name) {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    // Two strings, each ended by a zero byte: the instance, then the class.
    const QByteArray instance =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
    // The length sent counts both zero bytes: instance "app" with class "PopupWnd" makes 3 + 1 + 8
    // + 1 = 13 bytes.
    const QByteArray value = instance + '\0' + class_name.toLatin1() + '\0';
    xcb_connection_t* connection = x11->connection();
    // winId() creates the native window if there is none yet, which is why this works before the
    // window is shown.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
                        XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, uint32_t(value.size()),
                        value.constData());
    xcb_flush(connection);
}

}  // namespace kv::platform
