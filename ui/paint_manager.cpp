// Name lookup, notification delivery, timers, fonts and images of one window.
#include "ui/paint_manager.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "ui/bmp_file.h"
#include "ui/control.h"
#include "ui/skin_file_names.h"
#include "ui/window.h"

namespace kv::ui {

namespace {
// The folders are function-local statics, made on first use, so they are ready even if set during
// static initialisation. All windows share them.
QString& skinFolderSetting() {
    static QString folder;
    return folder;
}
QString& fallbackSkinFolderSetting() {
    static QString folder;
    return folder;
}
QString& userSkinFolderSetting() {
    static QString folder;
    return folder;
}
// Each manager adds itself when constructed and leaves when destroyed, which lets
// reloadAllImages() reach every window without dangling pointers.
std::vector<PaintManager*>& liveManagers() {
    static std::vector<PaintManager*> managers;
    return managers;
}

// Layouts name pictures with either slash and may differ in letter case from the files; a
// picture named as a bitmap is stored compressed (ui/skin_file_names.h).
QString resolvePicturePath(const QString& folder, QString file) {
    file.replace('\\', '/');
    if (QDir::isAbsolutePath(file) && QFileInfo::exists(file)) return file;
    while (file.startsWith('/')) file.remove(0, 1);
    const QString stored = storedPictureName(file);
    QStringList names{file};
    if (stored != file) names << stored;
    for (const QString& name : names) {
        const QString direct = QDir(folder).filePath(name);
        if (QFileInfo::exists(direct)) return direct;
    }
    const QFileInfo info(QDir(folder).filePath(file));
    const QDir dir = info.dir();
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& name : names) {
        const QString wanted = QFileInfo(name).fileName();
        for (const QString& entry : entries)
            if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return {};
}

// The 2x art of the picture at `path`, from the same folder (a recoloured copy in the user's
// folder from before the 2x copies were painted has none, and is drawn from its own pixels);
// empty when there is none.
QString doubleArtBeside(const QString& path) {
    const QFileInfo info(path);
    const QString twice = info.dir().filePath(storedPictureName(info.fileName(), 2));
    return QFileInfo::exists(twice) ? twice : QString();
}

// Pixels of the colour `mask` become transparent; the picture is made ready to draw. The
// conversions happen in place where the toolkit can: a skin's page background is a few
// megabytes, and fresh memory is slow to come by at start-up.
QImage applyColourKey(QImage picture, std::optional<quint32> mask) {
    // An opaque picture has the same pixel values premultiplied or not; one of 32 bits a
    // pixel (0xffRRGGBB) is one already.
    if (picture.format() == QImage::Format_RGB32)
        picture.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    else
        picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                    : QImage::Format_ARGB32_Premultiplied);
    // All 32 bits are compared, alpha included: a mask of 0xFFFF00FF clears opaque magenta but not
    // a half-transparent pixel of that colour. Pictures with alpha are still unpremultiplied here,
    // so the comparison sees their real colours.
    if (mask) {
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            std::replace(row, row + picture.width(), QRgb(*mask), QRgb(0));
        }
    }
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    return picture;
}

// The picture at `path` ready to draw; with `part`, that rectangle alone when the file is a
// plain BMP (null for any other file: its whole picture is read instead).
QImage readSkinPicture(const QString& path, std::optional<quint32> mask,
                       const std::optional<QRect>& part = std::nullopt) {
    QImage picture = part ? readPlainBmpPart(path, *part) : readPicture(path);
    // A null picture is passed on as it is; callers use it to fall back to the whole file or to
    // report the failure.
    return picture.isNull() ? picture : applyColourKey(std::move(picture), mask);
}

QString pictureKey(const QString& file, std::optional<quint32> mask, int scale) {
    return file + '|' + (mask ? QString::number(*mask, 16) : QString()) + '|' +
           QString::number(scale);
}

// Parts share the cache with whole pictures: the 10 by 4 corner of an unmasked "back.bmp" is kept
// as "back.bmp||0,0,10,4".
QString partKey(const QString& key, const QRect& part) {
    return QString("%1|%2,%3,%4,%5")
        .arg(key)
        .arg(part.x())
        .arg(part.y())
        .arg(part.width())
        .arg(part.height());
}

}  // namespace

// Pictures read on threads of their own, kept by their keys in the picture cache. A skin's
// window-sized pictures are compressed: decoding them one after another would hold up the
// first paint, so a few threads share them.
class PaintManager::PictureReadAhead {
  public:
    struct Request {
        QString key;
        QString path;
        std::optional<quint32> mask;
        std::optional<QRect> part;
        int scale = 1;  // of the art in the file
    };
    explicit PictureReadAhead(std::vector<Request> requests) : m_requests(std::move(requests)) {
        constexpr size_t kThreads = 3;
        const size_t threads = std::min(kThreads, m_requests.size());
        m_read.resize(threads);
        for (size_t t = 0; t < threads; ++t) {
            m_threads.emplace_back([this, t, threads] {
                for (size_t i = t; i < m_requests.size(); i += threads) {
                    const Request& request = m_requests[i];
                    QImage picture = readSkinPicture(request.path, request.mask, request.part);
                    picture.setDevicePixelRatio(request.scale);
                    if (!picture.isNull()) m_read[t].insert(request.key, std::move(picture));
                }
            });
        }
    }
    ~PictureReadAhead() { join(); }
    PictureReadAhead(const PictureReadAhead&) = delete;
    PictureReadAhead& operator=(const PictureReadAhead&) = delete;

    // Waits for the reading to end.
    QHash<QString, QImage> take() {
        join();
        QHash<QString, QImage> all;
        for (QHash<QString, QImage>& read : m_read) all.insert(std::move(read));
        return all;
    }

  private:
    void join() {
        for (std::thread& thread : m_threads)
            if (thread.joinable()) thread.join();
    }

    std::vector<Request> m_requests;
    std::vector<QHash<QString, QImage>> m_read;  // one a thread, theirs until they are joined
    std::vector<std::thread> m_threads;
};

PaintManager::PaintManager(Window& window) : m_window(window) {
    liveManagers().push_back(this);
}

PaintManager::~PaintManager() {
    std::erase(liveManagers(), this);
}

Control* PaintManager::root() const {
    return m_window.root();
}

Control* PaintManager::find(const QString& name) const {
    Control* top = root();
    return top && !name.isEmpty() ? top->find(name) : nullptr;
}

// Runs the handlers before returning; post() is the choice when the caller must finish first.
void PaintManager::send(Notification notification) {
    notification.time = std::chrono::steady_clock::now();
    deliver(notification);
}

void PaintManager::post(Notification notification) {
    notification.time = std::chrono::steady_clock::now();
    m_posted.push_back(std::move(notification));
    // One queued call empties the whole queue, so later posts only append. The time set above is
    // that of posting, not of delivery.
    if (m_flushScheduled) return;
    m_flushScheduled = true;
    // The window is the context object, so Qt drops the queued call if the window is destroyed
    // first.
    QMetaObject::invokeMethod(
        &m_window, [this] { flushPosted(); }, Qt::QueuedConnection);
}

void PaintManager::flushPosted() {
    // Cleared before delivery: if a handler opens an event loop of its own, notifications posted
    // there can schedule a fresh flush instead of waiting for this one.
    m_flushScheduled = false;
    // Notifications posted while delivering join the end of the queue.
    while (!m_posted.empty()) {
        // Taken off the queue before it is delivered, so a nested flush cannot deliver it a second
        // time.
        const Notification next = std::move(m_posted.front());
        m_posted.pop_front();
        deliver(next);
    }
}

void PaintManager::deliver(const Notification& notification) {
    // A handler that returns true keeps the notification from the window. Without a sender, or
    // once it has been deleted, the window gets it directly.
    if (notification.sender && notification.sender->notifyHandler() &&
        notification.sender->notifyHandler()(notification))
        return;
    m_window.onNotify(notification);
}

void PaintManager::setTimer(int id, int intervalMs) {
    // The lookup creates an empty entry for a new id. A known id keeps its timer and connection,
    // so setting it again cannot double the ticks.
    auto& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, &m_window,
                         [this, id] { m_window.onTimer(id); });
    }
    // Raises zero or negative intervals to 1 ms; Qt would fire a zero timer on every pass of the
    // event loop.
    timer->start(std::max(1, intervalMs));
}

bool PaintManager::killTimer(int id) {
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) return false;
    it->second->stop();
    // The timer may be the one whose tick is running now.
    it->second.release()->deleteLater();
    // The entry goes at once, although the timer object lives until the event loop deletes it, so
    // hasTimer() is false and the id can be set again straight away.
    m_timers.erase(it);
    return true;
}

void PaintManager::setFont(int index, const FontSpec& spec) {
    m_fonts[index] = spec;
    // The built font is dropped so that the next font() call makes it from the new spec.
    m_fontCache.remove(index);
}

void PaintManager::setDefaultFont(const FontSpec& spec) {
    m_defaultFont = spec;
    m_fontCache.remove(-1);
    if (Control* top = root()) top->update();
}

QFont PaintManager::font(int index) const {
    // Unknown indexes share the entry of -1 and are never cached under their own number. With
    // fonts 0 and 1 set, font(7) gives the default, and a later setFont(7) takes effect at the
    // next call.
    if (!m_fonts.count(index)) index = -1;
    auto it = m_fontCache.find(index);
    if (it == m_fontCache.end())
        it = m_fontCache.insert(index, makeFont(index < 0 ? m_defaultFont : m_fonts.at(index)));
    return *it;
}

// Unlike font(), this does not fall back to the default, so callers can tell whether an index was
// set.
std::optional<FontSpec> PaintManager::fontSpec(int index) const {
    const auto it = m_fonts.find(index);
    if (it == m_fonts.end()) return std::nullopt;
    return it->second;
}

void PaintManager::setDefaultAttributes(const QString& className, const QString& list) {
    m_defaults.insert(className, list);
}

// Looks in the user's folder, then the skin folder, then the fallback, and skips the first or last
// when it is the same as the skin folder.
QString PaintManager::picturePath(const QString& file) const {
    QString path;
    if (!userSkinFolder().isEmpty() && userSkinFolder() != skinFolder())
        path = resolvePicturePath(userSkinFolder(), file);
    if (path.isEmpty()) path = resolvePicturePath(skinFolder(), file);
    const QString fallback = fallbackSkinFolder();
    if (path.isEmpty() && !fallback.isEmpty() && fallback != skinFolder()) {
        path = resolvePicturePath(fallback, file);
        // Shared by all windows and keyed by skin folder and file, so the warning comes once per
        // picture and again only after a change of skin.
        static QSet<QString> said;
        if (!path.isEmpty() && !said.contains(skinFolder() + '|' + file)) {
            said.insert(skinFolder() + '|' + file);
            qWarning(
                "kv::ui: picture \"%s\" is missing from skin folder \"%s\"; the one of \"%s\" "
                "is shown",
                qUtf8Printable(file), qUtf8Printable(skinFolder()), qUtf8Printable(fallback));
        }
    }
    return path;
}

PaintManager::PictureFile PaintManager::pictureFile(const QString& file, int scale) const {
    const QString path = picturePath(file);
    if (path.isEmpty() || scale == 1) return {path, 1};
    const QString twice = doubleArtBeside(path);
    return twice.isEmpty() ? PictureFile{path, 1} : PictureFile{twice, 2};
}

int PaintManager::windowArtScale() const {
    return artScaleFor(m_window.devicePixelRatioF());
}

const QImage& PaintManager::image(const QString& file, std::optional<quint32> mask) {
    return image(file, mask, windowArtScale());
}

const QImage& PaintManager::image(const QString& file, std::optional<quint32> mask, int scale) {
    takeReadAhead();
    const QString key = pictureKey(file, mask, scale);
    auto it = m_images.find(key);
    if (it != m_images.end()) return *it;
    const PictureFile found = pictureFile(file, scale);
    QImage picture = found.path.isEmpty() ? QImage() : readSkinPicture(found.path, mask);
    if (picture.isNull()) {
        reportError(
            this,
            QString("cannot load picture \"%1\" from skin folder \"%2\"").arg(file, skinFolder()));
    }
    picture.setDevicePixelRatio(found.scale);
    return *m_images.insert(key, picture);  // a missing picture is remembered until the next reload
}

const QImage& PaintManager::image(const QString& file, std::optional<quint32> mask,
                                  std::optional<QRect>& source, int scale) {
    takeReadAhead();
    const QString key = pictureKey(file, mask, scale);
    if (!source || m_images.contains(key)) return image(file, mask, scale);
    const QString part = partKey(key, *source);
    auto it = m_images.find(part);
    if (it == m_images.end()) {
        const PictureFile found = pictureFile(file, scale);
        QImage picture =
            found.partsReadAlone() ? readSkinPicture(found.path, mask, *source) : QImage();
        if (picture.isNull()) return image(file, mask, scale);  // not a plain BMP: read whole
        it = m_images.insert(part, std::move(picture));
    }
    source = it->rect();
    return *it;
}

void PaintManager::readAhead(const std::vector<ImageSpec>& pictures) {
    takeReadAhead();  // one at a time
    std::vector<PictureReadAhead::Request> requests;
    QSet<QString> asked;
    const int scale = windowArtScale();
    const auto ask = [&](QString key, const QString& file, std::optional<quint32> mask,
                         std::optional<QRect> part) {
        const PictureFile found = pictureFile(file, scale);
        if (found.path.isEmpty()) return;       // said when it is drawn
        if (part && !found.partsReadAlone()) {  // drawn from the whole picture
            key = pictureKey(file, mask, scale);
            part.reset();
        }
        if (m_images.contains(key) || asked.contains(key)) return;
        asked.insert(key);
        requests.push_back({key, found.path, mask, part, found.scale});
    };
    // Whole pictures first: a part of a picture read whole is drawn from the whole.
    for (const ImageSpec& spec : pictures)
        if (!spec.empty() && !spec.source)
            ask(pictureKey(spec.file, spec.mask, scale), spec.file, spec.mask, {});
    for (const ImageSpec& spec : pictures) {
        if (spec.empty() || !spec.source) continue;
        const QString whole = pictureKey(spec.file, spec.mask, scale);
        if (!asked.contains(whole) && !m_images.contains(whole))
            ask(partKey(whole, *spec.source), spec.file, spec.mask, spec.source);
    }
    if (!requests.empty()) m_readAhead = std::make_unique<PictureReadAhead>(std::move(requests));
}

void PaintManager::takeReadAhead() {
    if (!m_readAhead) return;
    // take() joins the thread, so from here on the result belongs to this thread alone.
    const QHash<QString, QImage> read = m_readAhead->take();
    m_readAhead.reset();
    // Pictures already in the cache win; read-ahead results only fill gaps.
    for (auto it = read.begin(); it != read.end(); ++it)
        if (!m_images.contains(it.key())) m_images.insert(it.key(), it.value());
}

void PaintManager::reloadImages() {
    // Its destructor waits for the thread, and the results are thrown away rather than merged.
    // Clearing the cache also forgets remembered failures, so missing pictures are looked for
    // again.
    m_readAhead.reset();  // read from the folders as they were
    m_images.clear();
    m_window.update();
    if (Control* top = root()) {
        top->update();
        for (Control* control : top->findChildren<Control*>()) control->update();
    }
}

void PaintManager::reloadImages(const QStringList& fileNames) {
    takeReadAhead();  // what was read ahead may be among them
    bool dropped = false;
    for (auto it = m_images.begin(); it != m_images.end();) {
        // The key starts with the file as the layout names it, perhaps with a folder.
        QString file = it.key().section('|', 0, 0);
        file.replace('\\', '/');
        if (fileNames.contains(file.section('/', -1), Qt::CaseInsensitive)) {
            it = m_images.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    if (!dropped) return;
    m_window.update();
    if (Control* top = root()) {
        top->update();
        for (Control* control : top->findChildren<Control*>()) control->update();
    }
}

// Changes only where later reads look; pictures already cached stay until reloadAllImages() is
// called.
void PaintManager::setSkinFolder(const QString& folder) {
    skinFolderSetting() = folder;
}

QString PaintManager::skinFolder() {
    return skinFolderSetting();
}

void PaintManager::setFallbackSkinFolder(const QString& folder) {
    fallbackSkinFolderSetting() = folder;
}

QString PaintManager::fallbackSkinFolder() {
    return fallbackSkinFolderSetting();
}

void PaintManager::setUserSkinFolder(const QString& folder) {
    userSkinFolderSetting() = folder;
}

QString PaintManager::userSkinFolder() {
    return userSkinFolderSetting();
}

void PaintManager::reloadAllImages() {
    for (PaintManager* manager : liveManagers()) manager->reloadImages();
}

void PaintManager::reloadAllImages(const QStringList& fileNames) {
    for (PaintManager* manager : liveManagers()) manager->reloadImages(fileNames);
}

// With a null manager the message is only logged; otherwise it also joins that window's errors().
void PaintManager::reportError(PaintManager* manager, const QString& message) {
    qWarning("kv::ui: %s", qUtf8Printable(message));
    if (manager) manager->m_errors << message;
}

}  // namespace kv::ui
