// Message boxes ("Notice by App") and opening web pages, behind small
// interfaces so tests can answer and record them.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kv::platform {

inline const QString kNoticeCaption = QStringLiteral("Notice by App");

// The window a notice is centred on: the top-level window that owns the active one, else the
// program's shown main window; null before there is one.
QWidget* notice_owner();

class Notices {
  public:
    virtual ~Notices() = default;
    // A modal box with one OK button and the caption "Notice by App".
    virtual void inform(const QString& text) = 0;
    // The same with a warning sign: something that keeps part of the program from working.
    virtual void warn(const QString& text) { inform(text); }
};

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // Hands the address to the desktop's handler; never through a shell.
    virtual bool open(const QString& address) = 0;
};

class DesktopNotices final : public Notices {
  public:
    void inform(const QString& text) override;
    void warn(const QString& text) override;
};

// For runs nobody watches (screenshots): each notice is drawn as the desktop would show it,
// saved as <folder>/notice_<n>.png, written to standard error and answered at once, so the
// run goes on.
class PictureNotices final : public Notices {
  public:
    explicit PictureNotices(QString folder) : m_folder(std::move(folder)) {}
    void inform(const QString& text) override;
    void warn(const QString& text) override;
    // The pictures written so far.
    const QStringList& pictures() const { return m_pictures; }

  private:
    void show(int icon, const QString& text);
    QString m_folder;
    QStringList m_pictures;
};

class DesktopLinkOpener final : public LinkOpener {
  public:
    bool open(const QString& address) override;
};

// Test doubles: remember what was shown or opened.
class RecordedNotices final : public Notices {
  public:
    void inform(const QString& text) override { shown << text; }
    QStringList shown;
};

class RecordedLinks final : public LinkOpener {
  public:
    bool open(const QString& address) override {
        opened << address;
        return true;
    }
    QStringList opened;
};

}  // namespace kv::platform
