// Font family choice and font construction.
#include "ui/fonts.h"

#include <QFontDatabase>

namespace kv::ui {

namespace {
// Turns the face named in a layout into an ordered list of installed families, and that list into
// a QFont. The named face comes first, then a family for the script it was drawn for, then general
// fallbacks, so Qt can look further down the list for missing characters.
const char* const kTraditional = "Noto Sans CJK TC";
const char* const kSimplified = "Noto Sans CJK SC";
const char* const kLatinFallback = "DejaVu Sans";

// Faces that layouts name for Chinese text, and the script they are drawn for.
bool isTraditionalChineseFace(const QString& face) {
    return face.contains("JhengHei", Qt::CaseInsensitive) ||
           face == QString::fromUtf8("微軟正黑體") ||
           face.contains("MingLiU", Qt::CaseInsensitive) || face == QString::fromUtf8("新細明體");
}
bool isSimplifiedChineseFace(const QString& face) {
    return face.contains("YaHei", Qt::CaseInsensitive) || face == QString::fromUtf8("微软雅黑") ||
           face.contains("SimSun", Qt::CaseInsensitive) || face == QString::fromUtf8("宋体") ||
           face.contains("SimHei", Qt::CaseInsensitive) || face == QString::fromUtf8("黑体");
}
}  // namespace

QStringList fontFamiliesFor(const QString& face, const QStringList& installed) {
    QStringList families;
    auto addIfInstalled = [&](const QString& family) {
        if (installed.contains(family, Qt::CaseInsensitive) && !families.contains(family))
            families << family;
    };
    addIfInstalled(face);
    if (isTraditionalChineseFace(face)) addIfInstalled(kTraditional);
    if (isSimplifiedChineseFace(face)) addIfInstalled(kSimplified);
    addIfInstalled(kLatinFallback);
    // Added last for any face; the lambda skips it if it is already listed. With both fallbacks
    // installed but not "SimSun", that face gives "Noto Sans CJK SC", then "DejaVu Sans".
    addIfInstalled(kSimplified);
    if (families.isEmpty()) families << face;  // let Qt pick its own substitute
    return families;
}

QFont makeFont(const FontSpec& spec) {
    // Read once, on the first call; families installed later are not noticed.
    static const QStringList installed = QFontDatabase::families();
    QFont font;
    font.setFamilies(fontFamiliesFor(spec.face, installed));
    font.setPixelSize(spec.pixelSize > 0 ? spec.pixelSize : 12);
    font.setBold(spec.bold);
    font.setUnderline(spec.underline);
    font.setItalic(spec.italic);
    return font;
}

}  // namespace kv::ui
