// The file dialogs: pick a file to open or a name to save under, behind a small interface so
// tests can answer them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kv::platform {

struct FileDialogRequest {
    QString filter;          // as Qt takes it, "Macro File (*.qvm)"
    QString default_suffix;  // added by the dialog when the name has none; empty: nothing added
    QString folder;          // where the dialog starts
};

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // The chosen existing file; nullopt when cancelled.
    virtual std::optional<QString> open_file(const FileDialogRequest& request) = 0;
    // The chosen name to save under (it may not exist yet); nullopt when cancelled.
    virtual std::optional<QString> save_file(const FileDialogRequest& request) = 0;
};

class DesktopFileDialogs final : public FileDialogs {
  public:
    std::optional<QString> open_file(const FileDialogRequest& request) override;
    std::optional<QString> save_file(const FileDialogRequest& request) override;
};

// Test double: answers with the queued paths in order (an empty text cancels) and remembers
// what each dialog was asked.
class ScriptedFileDialogs final : public FileDialogs {
  public:
    std::optional<QString> open_file(const FileDialogRequest& request) override {
        return answer(request);
    }
    std::optional<QString> save_file(const FileDialogRequest& request) override {
        return answer(request);
    }
    QStringList answers;
    std::vector<FileDialogRequest> asked;

  private:
    std::optional<QString> answer(const FileDialogRequest& request) {
        asked.push_back(request);
        if (answers.isEmpty()) return std::nullopt;
        const QString path = answers.takeFirst();
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
};

}  // namespace kv::platform
