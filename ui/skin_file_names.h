// The names the skin's pictures are stored under, for the skin generator that writes them and
// the toolkit that reads them. Layouts name some pictures as Windows bitmaps ("MCBox.bmp");
// the skins store every picture compressed, a bitmap as a PNG of the same stem ("MCBox.png").
// Each picture also comes drawn at twice the size for screens at a scale above 1, stored with
// "@2x" before its suffix ("MCBox@2x.png").
// Header only and Qt Core only: the skin generator uses it without the toolkit.
#pragma once

#include <QString>
#include <algorithm>

namespace kv::ui {

// The scales the skins are drawn at.
inline constexpr int kArtScales[] = {1, 2};

// The art a screen at `device_scale` (its device pixel ratio) is drawn from: 2x above 1, as
// 2x art drawn smaller at 1.25 or 1.5 stays sharp where 1x art drawn larger blurs.
inline int artScaleFor(double device_scale) {
    return device_scale > 1.0 ? 2 : 1;
}

// The file a picture named `name` is stored under at `scale` (1 or 2). A name that is no
// bitmap keeps its own suffix, letter case included.
// The window's outline stays a plain bitmap: it is read from its bytes on a thread of its own
// before the toolkit is up, where the toolkit's picture readers may not run yet.
inline QString storedPictureName(const QString& name, int scale = 1) {
    if (scale == 1 && name.compare(QLatin1String("Background_mask.bmp"), Qt::CaseInsensitive) == 0)
        return name;
    const qsizetype dot = name.lastIndexOf('.');
    const qsizetype slash = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    const bool has_suffix = dot > slash + 1;
    QString stem = has_suffix ? name.left(dot) : name;
    QString suffix = has_suffix ? name.mid(dot) : QString();
    if (suffix.compare(QLatin1String(".bmp"), Qt::CaseInsensitive) == 0)
        suffix = QStringLiteral(".png");
    if (scale > 1) stem += QStringLiteral("@%1x").arg(scale);
    return stem + suffix;
}

}  // namespace kv::ui
