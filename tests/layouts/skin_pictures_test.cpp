// The generated skins: every picture that a layout or the program names is in all five
// skin folders at the size it is used at, and the pictures the program reads or
// rewrites have the properties it relies on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include "texts/localized_text.h"
#include "ui/button.h"
#include "ui/paint_manager.h"
#include "ui/skin_file_names.h"
#include "ui/window.h"

namespace {

// The skin folder of each language, in language order.
std::string skin_folder_of(int language) {
    return std::string(kv::texts::Languages[size_t(language)].skin_folder);
}
const int kLayoutIds[] = {219, 213, 214, 211, 234, 235, 236, 237,
                          220, 221, 177, 179, 216, 212, 222, 238};

// Pictures with the size they are drawn at; a few are wider in German and Russian, where
// the program widens their controls.
struct Expected {
    // The exact name, with its case and any inner space, as in "MessageBox_Dialog .png". A file
    // system that tells case apart needs "Calibration_manual.PNG" spelled this way.
    const char* file;
    int width, height;
    // 0 means the common width applies. The height is the same in every language.
    int widthGerman = 0, widthRussian = 0;
};

// Used in two ways: the names must cover what the layouts mention, and each file must exist with
// its size in each skin folder. Pictures named only by the program belong here too. The numbered
// profile pictures are generated separately below.
const Expected kPictures[] = {
    // Window-sized: backgrounds sliced by the tab buttons and the pages, the hover picture, the
    // outline.
    {"MCBox.bmp", 1025, 701},
    {"MCBox2.bmp", 1025, 701},
    {"PMBox.bmp", 1025, 701},
    {"MMBox.bmp", 1025, 701},
    {"SUPBox.bmp", 1025, 701},
    {"SUPBoxHot.bmp", 1025, 701},
    {"Background_mask.bmp", 1025, 701},
    // Main window bars.
    {"BlackOut_On.bmp", 87, 34},
    {"BlackOut_Off.bmp", 87, 34},
    {"CloseWindow.bmp", 18, 18},
    {"CloseWindow2.bmp", 18, 18},
    {"LanguageCombo.png", 115, 18},
    {"LanguageComboHot.png", 115, 18},
    {"MasterResetButton1.png", 253, 42},
    {"MasterResetButton3.png", 253, 42},
    {"QuitButton1.png", 154, 42},
    {"QuitButton3.png", 154, 42},
    {"HomeLink1.png", 36, 40},
    {"HomeLink2.png", 36, 40},
    {"SocialLink1.png", 28, 29},
    {"SocialLink2.png", 28, 29},
    {"SupportLink1.png", 107, 17},
    {"SupportLink2.png", 107, 17},
    {"vscrollbar.png", 36, 24},
    {"scrollbar.bmp", 24, 36},
    // Pages and panels.
    {"FunctionBox1.png", 200, 28},
    {"FunctionBox2.png", 200, 28},
    {"ValueBox.png", 50, 22},
    {"DpiUp1.png", 20, 20},
    {"DpiUp2.png", 20, 20},
    {"DpiDown1.png", 20, 20},
    {"DpiDown2.png", 20, 20},
    {"SliderTrack.png", 100, 20},
    {"SliderFore.png", 100, 20},
    {"SliderThumb.png", 14, 20},
    {"SliderThumbHot.png", 14, 20},
    {"CheckBox.png", 18, 18},
    {"CheckBoxHot.png", 18, 18},
    {"CheckBoxOn.png", 18, 18},
    {"Radio.png", 18, 18},
    {"RadioHot.png", 18, 18},
    {"RadioOn.png", 18, 18},
    {"DpiPanel.png", 293, 348},
    {"SensorPanel.png", 310, 380},
    {"SensorPanel98.png", 310, 380},
    {"LiftOffButton1.png", 274, 36, 290, 290},
    {"LiftOffButton2.png", 274, 36, 290, 290},
    {"ColorSettingbutton1.png", 30, 88},
    {"ColorSettingbutton2.png", 30, 88},
    {"ProfileSavebutton1.png", 71, 32},
    {"ProfileSavebutton2.png", 71, 32},
    {"ProfileDefaultbutton1.png", 71, 32, 96, 96},
    {"ProfileDefaultbutton2.png", 71, 32, 96, 96},
    {"ProfileSetting.png", 112, 88},
    {"ProfileUnsaved.png", 12, 12},
    {"SavedNotice.png", 180, 56},
    // Macro page and its event rows.
    {"MacroNew1.png", 108, 30},
    {"MacroNew2.png", 108, 30},
    {"MacroRename1.png", 108, 30},
    {"MacroRename2.png", 108, 30},
    {"MacroDelete1.png", 108, 30},
    {"MacroDelete2.png", 108, 30},
    {"MacroImport1.png", 165, 30},
    {"MacroImport2.png", 165, 30},
    {"MacroExport1.png", 165, 30},
    {"MacroExport2.png", 165, 30},
    {"MacroStop1.png", 100, 34},
    {"MacroStop2.png", 100, 34},
    {"MacroRecord1.png", 114, 34, 143, 143},
    {"MacroRecord2.png", 114, 34, 143, 143},
    {"MacroRecordHot.png", 114, 34, 143, 143},
    {"InsertDelay1.png", 169, 30, 222, 241},
    {"InsertDelay2.png", 169, 30, 222, 241},
    {"EditDelay1.png", 169, 30, 234, 240},
    {"EditDelay2.png", 169, 30, 234, 240},
    {"InsertMouseEvent1.png", 220, 30},
    {"InsertMouseEvent2.png", 220, 30},
    {"DeleteEvent1.png", 220, 30},
    {"DeleteEvent2.png", 220, 30},
    {"MacroName_hot.png", 318, 18},
    {"MacroSignTimer.bmp", 14, 14},
    {"MacroSignDown.bmp", 14, 14},
    {"MacroSignUp.bmp", 14, 14},
    {"MacroSignMouse2.bmp", 14, 14},
    // Popups.
    {"ApplySetting_Dialog.bmp", 660, 294},
    {"MasterReset_Dialog.bmp", 660, 294},
    {"ExitProgram_Dialog.bmp", 660, 294},
    {"APDetection_Dialog.bmp", 660, 294},
    {"DialogOKButton1.png", 131, 34},
    {"DialogOKButton3.png", 131, 34},
    {"DialogCancelButton1.png", 131, 34},
    {"DialogCancelButton3.png", 131, 34},
    {"DialogSaveButton1.png", 131, 34},
    {"DialogSaveButton3.png", 131, 34},
    {"DialogDiscardButton1.png", 131, 34},
    {"DialogDiscardButton3.png", 131, 34},
    {"UnsavedProfile1_Dialog.png", 660, 294},
    {"UnsavedProfile2_Dialog.png", 660, 294},
    {"UnsavedProfile3_Dialog.png", 660, 294},
    {"UnsavedProfile4_Dialog.png", 660, 294},
    {"UnsavedProfile5_Dialog.png", 660, 294},
    {"MessageBox_Dialog .png", 305, 206},
    {"MacroOverMax_box.png", 305, 206},
    {"MacroRepeat1_99_box.png", 305, 206},
    {"KeysPopup_Dialog.png", 627, 296},
    {"KeyCap.png", 90, 30},
    {"MacroPlayOption_Dialog.png", 658, 294},
    {"MacroPlayTitle.png", 580, 26},
    {"PlayModeCombo.png", 400, 30},
    {"PlayModeComboHot.png", 400, 30},
    {"ColorSettingPanel.png", 935, 373},
    {"ColorSettingSel.png", 74, 74},
    {"ColorSettingTarget.png", 13, 13},
    {"ColorUp1.png", 22, 24},
    {"ColorUp2.png", 22, 24},
    {"ColorDown1.png", 22, 24},
    {"ColorDown2.png", 22, 24},
    {"Calibration_surface.png", 936, 373},
    {"PadCombo.png", 220, 30},
    {"PadComboHot.png", 220, 30},
    {"PadComboDisabled.png", 220, 30},
    {"OtherPad1.png", 216, 30},
    {"OtherPad2.png", 216, 30},
    {"OtherPadDisabled.png", 216, 30},
    {"Calibration_manual.PNG", 936, 373},
    {"AddPad1.png", 120, 30},
    {"AddPad2.png", 120, 30},
    {"DeletePad1.png", 120, 30},
    {"DeletePad2.png", 120, 30},
    {"Calibrate1.png", 150, 36},
    {"Calibrate2.png", 150, 36},
    {"Recalibrate1.png", 150, 36},
    {"Recalibrate2.png", 150, 36},
    // The calibration steps shown in H_Animate_Rect.
    {"Calibration-0.png", 446, 286},
    {"Calibration-1.png", 446, 286},
    {"Calibration-2.png", 446, 286},
    {"Calibration_Ing.png", 446, 286},
    {"Calibration_Ing1.png", 446, 286},
    {"Calibration_Ing2.png", 446, 286},
    {"Calibration_Ing3.png", 446, 286},
    {"Calibration_Ing4.png", 446, 286},
    {"Calibration_Ing5.png", 446, 286},
    {"Calibration_Timeout.png", 446, 286},
    {"Calibration_Error.png", 446, 286},
};

QString folderPath(int folder) {
    return QDir(KV_SKIN_ROOT).filePath(QString::fromStdString(skin_folder_of(folder)));
}

// Where the picture a layout names as `file` is stored (a bitmap's name gives a PNG).
QString skinPath(int folder, const QString& file) {
    return folderPath(folder) + "/" + kv::ui::storedPictureName(file);
}

// The profile pictures: three states of the factory set, the switched-off picture, three changed.
QStringList profilePictures() {
    // Five profiles with seven states give 35 names, Profile01-1.png to Profile05-7.png. State 4
    // is the switched-off one, which the recolouring test relies on.
    QStringList names;
    for (int n = 1; n <= 5; ++n)
        for (int state = 1; state <= 7; ++state)
            names << QString("Profile0%1-%2.png").arg(n).arg(state);
    return names;
}

// Indexes 3 and 4 are German and Russian in language order, so reordering the languages means
// changing these numbers. InsertDelay1.png is expected at 222 by 30 in folder 3, 241 by 30 in
// folder 4 and 169 by 30 in the others.
QSize expectedSize(const Expected& e, int folder) {
    if (folder == 3 && e.widthGerman) return {e.widthGerman, e.height};
    if (folder == 4 && e.widthRussian) return {e.widthRussian, e.height};
    return {e.width, e.height};
}

// Every file a layout names: in image texts (file='…') and as bare image attributes.
QSet<QString> picturesNamedByLayouts() {
    // A set, because the same picture is often named by several controls or layouts.
    QSet<QString> names;
    // Takes the text between the single quotes, so file='KeyCap.png' yields KeyCap.png.
    const QRegularExpression quoted("file='([^']+)'");
    // Refusing an equals sign inside the value leaves out image texts with file='…', which the
    // first expression handles. The match is not tied to the start of the attribute name, so names
    // that merely end in image are found as well.
    const QRegularExpression bare("(?:image|bkimage)=\"([^\"=]+)\"");
    for (int id : kLayoutIds) {
        QFile file(QString(":/layouts/%1.xml").arg(id));
        // A fatal assertion is not possible in a function that returns a value. A layout that
        // cannot be opened marks the test as failed, adds no names, and the loop goes on.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << id;
        const QString text = QString::fromUtf8(file.readAll());
        // Each text is searched once with each expression, and the first capture, trimmed at both
        // ends, is the file name.
        for (const auto& re : {quoted, bare})
            for (auto it = re.globalMatch(text); it.hasNext();)
                names.insert(it.next().captured(1).trimmed());
    }
    return names;
}

// Works in one direction only: a layout may not name an unlisted picture, but a listed picture
// need not appear in a layout, since some are named by the program. A new picture in a layout
// therefore needs a row in kPictures, which in turn gets its size checked.
TEST(Skins, EveryPictureALayoutNamesIsListedHere) {
    QSet<QString> listed;
    for (const Expected& e : kPictures) listed.insert(e.file);
    for (const QString& name : profilePictures()) listed.insert(name);
    for (const QString& name : picturesNamedByLayouts())
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
}

// Loads every listed picture from each language folder, so a file that is missing or wrongly sized
// in a single language is reported with its folder.
TEST(Skins, EveryPictureIsInEveryFolderAtItsSize) {
    for (int folder = 0; folder < int(kv::texts::kLanguageCount); ++folder) {
        for (const Expected& e : kPictures) {
            const QImage picture(skinPath(folder, e.file));
            // A missing or undecodable file gives a null image. The check is fatal, so the first
            // such file ends the test.
            ASSERT_FALSE(picture.isNull()) << skin_folder_of(folder) << "/" << e.file;
            EXPECT_EQ(picture.size(), expectedSize(e, folder))
                << skin_folder_of(folder) << "/" << e.file;
        }
        for (const QString& name : profilePictures()) {
            const QImage picture(skinPath(folder, name));
            // No separate null check is needed here, as a picture that failed to load has size 0
            // by 0 and fails this comparison.
            EXPECT_EQ(picture.size(), QSize(112, 88))
                << skin_folder_of(folder) << "/" << name.toStdString();
        }
    }
}

// What the toolkit reads for each name is what the generator wrote: every picture at 1x, and
// at 2x twice the size, the recoloured profile pictures included, but for the outline, which
// is read as a mask. No skin keeps an uncompressed bitmap but the outline, which is
// read before the toolkit is up.
TEST(Skins, TheToolkitReadsEveryPictureAtBothScalesFromCompressedFiles) {
    const auto one_scale = [](const QString& name) { return name == "Background_mask.bmp"; };
    const QString saved = kv::ui::PaintManager::skinFolder();
    for (int folder = 0; folder < int(kv::texts::kLanguageCount); ++folder) {
        EXPECT_EQ(QDir(folderPath(folder)).entryList({"*.bmp", "*.BMP"}, QDir::Files),
                  QStringList{"Background_mask.bmp"})
            << skin_folder_of(folder);
        kv::ui::PaintManager::setSkinFolder(folderPath(folder));
        kv::ui::Window window;
        std::vector<std::pair<QString, QSize>> names;
        for (const Expected& e : kPictures) names.emplace_back(e.file, expectedSize(e, folder));
        for (const QString& name : profilePictures()) names.emplace_back(name, QSize(112, 88));
        for (const auto& [name, size] : names) {
            const QImage& once = window.manager().image(name, std::nullopt, 1);
            EXPECT_EQ(once.size(), size) << skin_folder_of(folder) << "/" << name.toStdString();
            const QImage& twice = window.manager().image(name, std::nullopt, 2);
            const int scale = one_scale(name) ? 1 : 2;
            EXPECT_EQ(twice.size(), size * scale) << name.toStdString() << " at 2x";
            EXPECT_EQ(twice.devicePixelRatio(), scale) << name.toStdString();
        }
        EXPECT_TRUE(window.manager().errors().isEmpty())
            << window.manager().errors().join("\n").toStdString();
    }
    kv::ui::PaintManager::setSkinFolder(saved);
}

// The hover highlight shows MCBox2's slice of a button area: it must light that button and
// nothing else, so the two pictures differ inside each area and nowhere outside them.
TEST(Skins, HoverPictureDiffersFromTheMouseOnlyInsideTheSevenButtonAreas) {
    // Each entry is x, y, width and height in pixels of the window-sized picture. The areas do not
    // overlap, so a pixel counts for one button at most.
    const QRect areas[] = {{393, 233, 46, 93}, {457, 233, 46, 93}, {439, 256, 18, 38},
                           {440, 306, 15, 18}, {438, 330, 19, 18}, {593, 331, 17, 32},
                           {593, 363, 17, 33}};
    for (int folder = 0; folder < int(kv::texts::kLanguageCount); ++folder) {
        // Both pictures are brought to the same format without alpha, so only a difference in
        // colour counts as a difference.
        const QImage normal =
            QImage(skinPath(folder, "MCBox.bmp")).convertToFormat(QImage::Format_RGB32);
        const QImage lit =
            QImage(skinPath(folder, "MCBox2.bmp")).convertToFormat(QImage::Format_RGB32);
        // The loops take their bounds from the first picture and read the second at the same
        // positions, so unequal sizes must stop the test here.
        ASSERT_EQ(normal.size(), lit.size());
        // Declared inside the folder loop so that each language starts from zero.
        int differentInside[7] = {}, differentOutside = 0;
        for (int y = 0; y < normal.height(); ++y) {
            for (int x = 0; x < normal.width(); ++x) {
                if (normal.pixel(x, y) == lit.pixel(x, y)) continue;
                bool inside = false;
                for (int i = 0; i < 7; ++i)
                    if (areas[i].contains(x, y)) ++differentInside[i], inside = true;
                if (!inside) ++differentOutside;
            }
        }
        // More than a quarter of each area has to change, so a few stray pixels do not pass as a
        // highlight. The first area has 46 * 93 = 4278 pixels and needs more than 1069 different
        // ones, the fourth has 270 and needs more than 67.
        for (int i = 0; i < 7; ++i)
            EXPECT_GT(differentInside[i], areas[i].width() * areas[i].height() / 4) << i;
        // Even one differing pixel outside the areas fails, since nothing beyond the buttons may
        // light up.
        EXPECT_EQ(differentOutside, 0) << skin_folder_of(folder);
    }
}

// Turns the mask of the first skin folder into a window region and samples points in it. The other
// folders' masks are only checked for size, in the test above.
TEST(Skins, OutlineMaskCutsTheCornersOnly) {
    kv::ui::Window window;
    ASSERT_TRUE(window.setMaskBitmap(skinPath(0, "Background_mask.bmp")));
    const QRegion shape = window.region();
    // The centre, the middle of the left and top edges, and a point on the right edge 12 pixels
    // above the bottom. They show that the edges stay whole and that the cut at the corner is
    // small.
    for (const QPoint inside :
         {QPoint(512, 350), QPoint(0, 350), QPoint(512, 0), QPoint(1024, 700 - 12)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
    // The last pixel of a 1025 by 701 picture is at 1024, 700, so these are the four extreme
    // corners.
    for (const QPoint corner : {QPoint(0, 0), QPoint(1024, 0), QPoint(0, 700), QPoint(1024, 700)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
}

// The program recolours the profile pictures through the mask and saves them as 32-bit PNG, at
// both scales, each through the mask of its own scale.
TEST(Skins, ProfilePicturesHaveAlphaAndTheMaskMarksTheirLedArea) {
    for (int folder = 0; folder < int(kv::texts::kLanguageCount); ++folder) {
        for (int scale : kv::ui::kArtScales) {
            const auto at_scale = [&](const QString& name) {
                return QImage(folderPath(folder) + "/" + kv::ui::storedPictureName(name, scale));
            };
            const QImage mask = at_scale("ProfileSetting.png");
            ASSERT_EQ(mask.size(), QSize(112, 88) * scale) << skin_folder_of(folder);
            ASSERT_EQ(mask.depth(), 32);
            QList<QPoint> led;
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x)
                    if ((mask.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) led << QPoint(x, y);
            ASSERT_FALSE(led.isEmpty());
            for (const QString& name : profilePictures()) {
                const QImage picture = at_scale(name);
                EXPECT_EQ(picture.size(), mask.size()) << name.toStdString();
                EXPECT_TRUE(picture.hasAlphaChannel()) << name.toStdString();
                EXPECT_EQ(picture.depth(), 32) << name.toStdString();
                EXPECT_LE(picture.width(), mask.width());
                EXPECT_LE(picture.height(), mask.height());
                EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0)
                    << "rounded corner " << name.toStdString();
                if (name.endsWith("-4.png")) continue;  // switched off: not recoloured
                // One flat, opaque colour under the mask, so a recolouring paints a clean area.
                const QRgb first = picture.pixel(led.first());
                for (const QPoint& p : led) {
                    ASSERT_EQ(picture.pixel(p), first) << name.toStdString();
                    ASSERT_EQ(qAlpha(picture.pixel(p)), 255) << name.toStdString();
                }
            }
        }
    }
}

// A preset's colour is read from the window's pixel under the swatch, so each swatch
// area must be one distinct colour of its own.
TEST(Skins, SevenPresetSwatchesLieUnderTheSwatchOptions) {
    // Takes the swatch positions from layout 216 and looks at the same places in each language's
    // panel picture, which ties the picture to the layout.
    kv::ui::Window window;
    // Plain controls are enough for the program's own tags, because only the position and size of
    // the swatch options are read. One load serves all folders, as only the picture changes.
    ASSERT_TRUE(window.loadLayout(
        216, [](const QString&) -> kv::ui::Control* { return new kv::ui::Control; }));
    for (int folder = 0; folder < int(kv::texts::kLanguageCount); ++folder) {
        const QImage panel(skinPath(folder, "ColorSettingPanel.png"));
        QSet<QRgb> colours;
        for (int i = 1; i <= 7; ++i) {
            const auto* swatch = window.manager().find(QString("default_color0%1_option").arg(i));
            ASSERT_NE(swatch, nullptr);
            // The panel picture is 935 by 373, the size of the window in layout 216, so a swatch's
            // position in the window is used directly as a position in the picture.
            const QRect area(swatch->floatPos(),
                             QSize(swatch->fixedWidth(), swatch->fixedHeight()));
            const QRgb colour = panel.pixel(area.topLeft());
            // Together with the top left pixel this samples the centre and all four corners. The
            // corners of a QRect are its last pixels inside, so no sample falls outside the
            // swatch.
            for (const QPoint p :
                 {area.center(), area.bottomRight(), area.topRight(), area.bottomLeft()})
                EXPECT_EQ(panel.pixel(p), colour) << "swatch " << i;
            EXPECT_EQ(qAlpha(colour), 255);
            // Equal colours collapse in the set, so two presets that look the same leave fewer
            // than 7 entries.
            colours.insert(colour);
        }
        EXPECT_EQ(colours.size(), 7) << skin_folder_of(folder);
    }
}

// The questions and notices are words in the pictures: each language draws its own.
TEST(Skins, WordsDifferBetweenTheLanguages) {
    // Each rectangle limits the comparison to the part where the words are expected. The button,
    // notice and page background entries cover the full picture.
    const std::pair<const char*, QRect> worded[] = {
        {"ExitProgram_Dialog.bmp", {0, 81, 640, 49}},
        {"APDetection_Dialog.bmp", {0, 40, 652, 75}},
        {"MacroOverMax_box.png", {22, 42, 260, 56}},
        {"DialogCancelButton1.png", {0, 0, 131, 34}},
        {"DialogDiscardButton1.png", {0, 0, 131, 34}},
        {"UnsavedProfile3_Dialog.png", {0, 40, 652, 75}},
        {"SavedNotice.png", {0, 0, 180, 56}},
        {"MMBox.bmp", {0, 0, 1025, 701}},
    };
    for (const auto& [file, area] : worded) {
        // Begins anew for each picture and gathers one entry per language.
        QSet<QByteArray> seen;
        for (int folder = 0; folder < int(kv::texts::kLanguageCount); ++folder) {
            // Cuts out the area first, so differences elsewhere in the picture cannot make two
            // languages count as different.
            const QImage part = QImage(skinPath(folder, file)).copy(area);
            // The byte array copies the pixels, which it must, since the cut-out image is gone at
            // the end of this pass.
            seen.insert(
                QByteArray(reinterpret_cast<const char*>(part.constBits()), part.sizeInBytes()));
        }
        // Five entries mean that no two languages share the same pixels; one matching pair would
        // leave 4. The number has to follow the count of languages.
        EXPECT_EQ(seen.size(), 5) << file;
    }
}

}  // namespace
