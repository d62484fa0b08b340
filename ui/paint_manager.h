// PaintManager: one per top-level window. Finds controls by name, delivers
// notifications (sent now or posted for later), runs the window's timers, holds
// the fonts by index, the default attributes, the layout's window attributes and
// the image cache. The skin folder images are read from is process-wide.
#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ui/attribute_text.h"
#include "ui/fonts.h"
#include "ui/image_spec.h"
#include "ui/notification.h"

class QTimer;

namespace kv::ui {

class Control;
class Window;

class PaintManager {
  public:
    explicit PaintManager(Window& window);
    ~PaintManager();
    PaintManager(const PaintManager&) = delete;
    PaintManager& operator=(const PaintManager&) = delete;

    Window& window() const { return m_window; }
    Control* root() const;
    Control* find(const QString& name) const;
    template <class T>
    T* find(const QString& name) const {
        return qobject_cast<T*>(find(name));
    }

    // Delivers now: first to the sender's own handler, then to the window.
    void send(Notification notification);
    // Delivers after the current event handler has returned, in the order posted.
    void post(Notification notification);
    QPoint lastPointer() const { return m_lastPointer; }
    void setLastPointer(const QPoint& p) { m_lastPointer = p; }

    // Window timers: ticks reach the window's onTimer(id). Setting an id again restarts it.
    void setTimer(int id, int intervalMs);
    bool killTimer(int id);
    bool hasTimer(int id) const { return m_timers.count(id) > 0; }

    // Fonts by index; index -1 or an unknown index gives the default font.
    void setFont(int index, const FontSpec& spec);
    void setDefaultFont(const FontSpec& spec);
    QFont font(int index) const;
    std::optional<FontSpec> fontSpec(int index) const;
    FontSpec defaultFontSpec() const { return m_defaultFont; }

    // Attribute lists applied to every control of a class ("VScrollBar", "Button", ...).
    void setDefaultAttributes(const QString& className, const QString& list);
    QString defaultAttributes(const QString& className) const {
        return m_defaults.value(className);
    }

    // Window attributes from the layout.
    QSize initialSize() const { return m_initialSize; }
    void setInitialSize(const QSize& size) { m_initialSize = size; }
    // Insets of the caption band: x from left to width - right, y from top to bottom.
    Edges caption() const { return m_caption; }
    void setCaption(const Edges& caption) { m_caption = caption; }
    QSize roundCorner() const { return m_roundCorner; }
    void setRoundCorner(const QSize& corner) { m_roundCorner = corner; }

    // A picture of the skin folder with the colour key applied; a null image when missing.
    // `scale` chooses the art (1 or 2, see artScaleFor); a picture without 2x art comes at 1x.
    // The image's device pixel ratio is the scale of its art (drawImage reads it); without a
    // scale, the one of this window's screen.
    const QImage& image(const QString& file, std::optional<quint32> mask);
    const QImage& image(const QString& file, std::optional<quint32> mask, int scale);
    // The same, to draw its `source` from. Of a large plain BMP only a strip may be drawn: while
    // the whole picture has not been read, that part alone is read and returned, and `source`
    // becomes the whole of it.
    const QImage& image(const QString& file, std::optional<quint32> mask,
                        std::optional<QRect>& source, int scale);
    // Starts reading `pictures` (each with its own colour key and source) on a thread of their
    // own, while the window is mapped and its first paint prepared; the first picture asked
    // for afterwards waits for them. Pictures already here, or missing, are left to be asked.
    void readAhead(const std::vector<ImageSpec>& pictures);
    void reloadImages();
    void reloadImages(const QStringList& fileNames);
    static void setSkinFolder(const QString& folder);
    static QString skinFolder();
    // Where a picture missing from the skin folder is taken from instead (the English skin),
    // said once per picture on standard error; empty for none.
    static void setFallbackSkinFolder(const QString& folder);
    static QString fallbackSkinFolder();
    // Where the user's own copies of the skin's pictures are (recoloured ones, when the skin
    // folder cannot be written): looked in before the skin folder; empty for none.
    static void setUserSkinFolder(const QString& folder);
    static QString userSkinFolder();
    // Drops the images of every window and redraws them from the current skin folder.
    static void reloadAllImages();
    // The same for the pictures of these file names alone (any folder, any letter case).
    static void reloadAllImages(const QStringList& fileNames);

    // Problems found at run time (missing pictures, rejected attributes), also logged.
    static void reportError(PaintManager* manager, const QString& message);
    QStringList errors() const { return m_errors; }
    void clearErrors() { m_errors.clear(); }

  private:
    QString picturePath(const QString& file) const;  // empty when the file is nowhere
    struct PictureFile {
        QString path;  // empty when the file is nowhere
        int scale = 1;
        // A part of a 1x bitmap can be read where it lies (see readPlainBmpPart); every other
        // file is decoded whole.
        bool partsReadAlone() const {
            return scale == 1 && path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
        }
    };
    // The file of `file`'s art at `scale`, or of its 1x art when it has none at that scale.
    PictureFile pictureFile(const QString& file, int scale) const;
    int windowArtScale() const;
    void takeReadAhead();  // what was read ahead joins the rest

    void deliver(const Notification& notification);
    void flushPosted();

    Window& m_window;
    std::deque<Notification> m_posted;
    bool m_flushScheduled = false;
    QPoint m_lastPointer;
    std::map<int, std::unique_ptr<QTimer>> m_timers;
    std::map<int, FontSpec> m_fonts;
    FontSpec m_defaultFont{"Verdana", 12};
    mutable QHash<int, QFont> m_fontCache;
    QHash<QString, QString> m_defaults;
    QSize m_initialSize;
    Edges m_caption;
    QSize m_roundCorner;

    class PictureReadAhead;
    std::unique_ptr<PictureReadAhead> m_readAhead;

    QHash<QString, QImage> m_images;
    QStringList m_errors;
};

}  // namespace kv::ui
