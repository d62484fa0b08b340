/*
 * Shows Qt's file dialog and blocks until it is answered; opening and saving share one helper and
 * differ only in the accept mode, from which the file mode follows.
 */
#include "platform/qt/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace kv::platform {

namespace {

std::optional<QString> run(QFileDialog::AcceptMode mode, const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), request.folder, request.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.default_suffix);
    // A cancelled dialog and an accepted one with nothing selected both give nullopt, so first()
    // below does not run on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

}  // namespace

std::optional<QString> DesktopFileDialogs::open_file(const FileDialogRequest& request) {
    return run(QFileDialog::AcceptOpen, request);
}

std::optional<QString> DesktopFileDialogs::save_file(const FileDialogRequest& request) {
    return run(QFileDialog::AcceptSave, request);
}

}  // namespace kv::platform
