// Sample content for the screenshots, in the five languages, as the program writes it.
#include "sample_content.h"

#include "ui/button.h"
#include "ui/combo.h"
#include "ui/container.h"
#include "ui/edit.h"
#include "ui/list.h"
#include "ui/slider.h"

namespace kv::screenshots {

using namespace kv::ui;

namespace {

using Row = std::array<const char*, kLanguageCount>;

// The factory functions of the seven buttons, as the program names them.
const Row kFunctions[] = {
    {"Left Click", " 左鍵 ", " 左键 ", " Linksklick ", " ЛКМ "},
    {"Right Click", " 右鍵 ", " 右键 ", " Rechtsklick ", " ПКМ "},
    {"Scroll Wheel Click", " 滾輪 ", " 滚轮 ", " Mausrad-Taste ", " СКМ "},
    {"Profile Select", " 玩家配置切換 ", " 玩家配置切换 ", " Profilwechsel ", " Выбор профиля "},
    {"DPI Level Switch", " DPI 切換 ", " DPI 切换 ", " dpi-Wechsel ", " Смена уровня DPI "},
    {"Browser Forward ", " 下一頁 ", " 下一页 ", " Browser vor ", " Браузер: Вперед "},
    {"Browser Backward", " 上一頁 ", " 上一页 ", " Browser zurück ", " Браузер: Назад "},
};
// The last two columns repeat the English sentence, so the German and Russian screenshots show it
// in English.
const Row kWarning = {"{u}At least one button is assigned to the left button!{/u} ",
                      "{u}  至少一個按鍵被設置為鼠標左鍵!  {/u} ",
                      "{u}  至少一个按键被设置为鼠标左键!  {/u} ",
                      "{u}At least one button is assigned to the left button!{/u} ",
                      "{u}At least one button is assigned to the left button!{/u} "};
// The version number is appended directly, so the blank or colon at the end of each entry is the
// only separator.
const Row kSoftwarePrefix = {"Current GUI SoftWare Version : ", "目前GUI軟體版本 ： ",
                             "目前GUI软件版本 ： ",
                             "Aktuelle GUI-Software-Version: ", "GUI версия по умолчанию :  "};
const Row kFirmwarePrefix = {"Current FirmWare Version : ", "目前韌體版本 ： ", "目前固件版本 ： ",
                             "Aktuelle Firmware-Version : ", "Текущая версия прошивки :  "};
// Unlike the other rows, this one is read across: each entry is one item of the language combo,
// written in its own language, and the item's position is the language number.
const Row kLanguageItems = {" English ", " 繁體中文 ", " 简体中文 ", " Deutsch ", " Russia "};
const Row kKeyTitle = {"Single    Key    Setting", " 單  一  鍵  設  定 ", " 单  一  键  设  定 ",
                       "Einzelne Taste Einstellungen", " Настройки одной клавишей "};
const Row kKeyPrompt = {"Input a single key", " 輸入一個單一鍵 ", " 输入一个单一键 ",
                        "Verzögerungsdauer Einzelne Taste ", " Ввести одну клавишу "};
const Row kDefineN = {" Define N : ", " 定義N : ", " 定义N : ", " n definieren ", " Определить N "};
// The order is that of the combo items. fillPopup selects index 1, the second row, because that
// mode goes with the repeat count it shows.
const Row kPlayModes[] = {
    {" Play once ", " 播放一次 ", " 播放一次 ", " Einmal abspielen ", " Играть сразу "},
    {" Play N times:", " 播放N次:", " 播放N次:", " n-mal abspielen ", " Играть N раз "},
    {" Play while pressed ", " 續壓恆播 ", " 续压恒播 ", " Abspielen, während Taste gedrückt wird ",
     " Врспроизведение пока нажата клавиша "},
    {" Toggle continuous play on/off ", " 單壓恆播/單壓取消 ", " 单压恒播/单压取消 ",
     " Ununterbrochenes Abspielen einschalten/ausschalten ",
     " Переключение непрерывного воспроизведения ВКЛ/ВЫКЛ "},
};
const Row kCalibrationName = {"Calibration", "表面測試", "表面测试", "Kalibrierung", "Калибровка"};
const Row kCalibrationStart = {"Click on \"Calibrate\" to start", "按下校準鍵啟動",
                               "按下校准键启动", "Zum starten, klicke \"Kalibrieren\" ",
                               "Надмите Калибровать для начала."};
// Follows a number without a further separator, hence the leading blank.
const Row kDelayWord = {" Sec Delay ", " 秒延時 ", " 秒延时 ", " Sec einfügen   ",
                        " Время откика, в секундах "};
// The blanks at the end are kept as the macro list shows them; kDown is appended to this text.
const Row kLeftClickEvent = {"Left Click        ", "左鍵   ", "左键   ", "Linke Maustaste   ",
                             " ЛКМ "};
const Row kDown = {" Down ", " 向下   ", " 向下   ", " Runter   ", " Вниз "};

// Positions that follow the language: languages 0 to 2 share one set, then German, Russian.
struct LanguagePlace {
    const char* control;
    const char* attribute;
    std::array<const char*, 3> value;
};
// Values are attribute strings passed on unparsed. German takes the middle value and Russian the
// last: macro_record_btn is 114 wide for languages 0 to 2 and 143 for both others. The two rows
// for pad_liftofdistance_btn have to agree: a pos from 17 to 291 spans the width of 274, and one
// from 10 to 300 spans 290. Change them together.
const LanguagePlace kLanguagePlaces[] = {
    {"macro_record_btn", "width", {"114", "143", "143"}},
    {"insert_delay_time_btn", "width", {"169", "222", "241"}},
    {"edit_delay_time_btn", "width", {"169", "234", "240"}},
    {"default_delay_time_edit", "pos", {"221,68,0,0", "291,69,0,0", "296,67,0,0"}},
    {"insert_delay_time_edit", "pos", {"225,50,0,0", "276,50,0,0", "290,50,0,0"}},
    {"edit_delay_time_edit", "pos", {"225,88,0,0", "286,88,0,0", "290,88,0,0"}},
    {"pad_liftofdistance_btn", "width", {"274", "290", "290"}},
    {"pad_liftofdistance_btn", "pos", {"17,45,291,81", "10,45,300,81", "10,45,300,81"}},
};
// Positions of the five save buttons for languages 0 to 2, whatever the name suggests. Each is 71
// wide, for example 57 to 128, and its default button from kDefaultLatin begins 4 or 5 further
// right.
const char* const kSaveLatin[] = {" 57,100,128,132", "237,100,308,132", "418,100,489,132",
                                  "600,100,671,132", "781,100,852,132"};
const char* const kDefaultLatin[] = {"132,100,203,132", "313,100,384,132", "494,100,565,132",
                                     "676,100,747,132", "857,100,928,132"};
// Positions for German and Russian. The save buttons keep their width of 71 but move left, the
// first from 57 to 44, which makes room for the wider default buttons.
const char* const kSaveWide[] = {" 44,100,115,132", "225,100,296,132", "406,100,477,132",
                                 "587,100,658,132", "770,100,841,132"};
// Each default button is 96 wide here instead of 71: the first runs from 119 to 215, and its save
// button ends at 115. Moving an entry in one of the two arrays needs a look at the same entry in
// the other.
const char* const kDefaultWide[] = {"119,100,215,132", "300,100,396,132", "481,100,577,132",
                                    "662,100,758,132", "844,100,940,132"};

// The language is used as an index without a check and must be 0 to 4. The literals are decoded as
// UTF-8, so this source has to be saved and compiled as UTF-8.
QString text(const Row& row, int language) {
    return QString::fromUtf8(row[size_t(language)]);
}

// A name that is not found is skipped without a message here, as in setText and select. After a
// control is renamed in a layout, the sign to look for is a picture that lacks its sample content.
void set(Window& w, const QString& name, const QString& attribute, const QString& value) {
    if (Control* c = w.manager().find(name)) c->setAttribute(attribute, value);
}

void setText(Window& w, const QString& name, const QString& value) {
    if (Control* c = w.manager().find(name)) c->setText(value);
}

// Replaces positions from the layout with those of the language. A control can be written more
// than once, and the last write counts.
void applyLanguagePlaces(Window& w, int language) {
    // Maps 0, 1 and 2 to column 0, German (3) to 1 and Russian (4) to 2.
    const int column = language <= 2 ? 0 : language - 2;
    for (const LanguagePlace& place : kLanguagePlaces)
        set(w, place.control, place.attribute, place.value[size_t(column)]);
    // Must follow the loop, which has just given traditional Chinese the shared position
    // "17,45,291,81". This one lies 8 higher with the same size.
    if (language == 1) set(w, "pad_liftofdistance_btn", "pos", "17,37,291,73");
    const bool wide = language >= 3;
    // There are two sets of profile buttons, whose names differ by a leading "k". Names count from
    // 1 and the arrays from 0, so n = 0 places profile1savebtn and kprofile1savebtn from the first
    // entry.
    for (const char* prefix : {"", "k"}) {
        for (int n = 0; n < 5; ++n) {
            set(w, QString("%1profile%2savebtn").arg(prefix).arg(n + 1), "pos",
                wide ? kSaveWide[n] : kSaveLatin[n]);
            set(w, QString("%1profile%2defaultbtn").arg(prefix).arg(n + 1), "pos",
                wide ? kDefaultWide[n] : kDefaultLatin[n]);
        }
    }
}

// Builds two macro names and four events by hand, giving each control its attributes from code
// instead of a layout. Both lists are looked up before anything is allocated, so a window that
// lacks one of them is left unchanged and no control is left without a parent.
void addMacroRows(Window& w, int language) {
    auto* names = w.manager().find<List>("macro_name_list");
    auto* events = w.manager().find<List>("macro_item_list");
    if (!names || !events) return;
    for (int i = 0; i < 2; ++i) {
        auto* row = new ListElement;
        row->applyAttributeList("height=\"18\"");
        auto* line = new HorizontalLayout;
        line->applyAttributeList("width=\"318\" height=\"18\" inset=\"3,5,3,5\"");
        auto* name = new Edit;
        name->applyAttributeList(
            "float=\"true\" pos=\"3,-2,0,0\" width=\"120\" height=\"18\" bkcolor=\"#00000000\" "
            "textcolor=\"#00FFFFFF\" readonly=\"true\"");
        // Names count from 1, so the two rows become macro_file_name_1 and macro_file_name_2,
        // showing Macro_1 and Macro_2.
        name->setName(QString("macro_file_name_%1").arg(i + 1));
        name->setText(QString("Macro_%1").arg(i + 1));
        auto* hint = new Label;
        hint->applyAttributeList(
            "float=\"true\" pos=\"129,0,0,0\" width=\"190\" height=\"18\" bkcolor=\"#00000000\" "
            "textcolor=\"#00FFFFFF\" bkimage=\"file='MacroName_hot.png' source='123,0,318,18' \"");
        line->add(name);
        line->add(hint);
        row->add(line);
        names->add(row);
    }
    // icon is pasted between the quotes of bkimage and may therefore carry more than a file name;
    // shown is the finished text.
    struct Event {
        const char* icon;
        QString shown;
    };
    // A short recording: key down, delay, key up, mouse button down. The timer entry closes the
    // quote of bkimage itself and opens a new attribute, so the pasted list reads
    // bkimage="MacroSignTimer.bmp" mask="0xff000000". Its last quote is left out because the
    // template supplies it. The English delay row reads "0.125 Sec Delay ".
    const Event rows[] = {
        {"MacroSignDown.bmp", " A "},
        {"MacroSignTimer.bmp\" mask=\"0xff000000", QString("0.125") + text(kDelayWord, language)},
        {"MacroSignUp.bmp", " A "},
        {"MacroSignMouse2.bmp", text(kLeftClickEvent, language) + text(kDown, language)},
    };
    for (const Event& e : rows) {
        auto* row = new ListElement;
        row->applyAttributeList("height=\"20\"");
        auto* line = new HorizontalLayout;
        line->applyAttributeList("width=\"340\" height=\"17\" inset=\"3,5,3,5\"");
        auto* icon = new Label;
        icon->applyAttributeList(
            QString("name=\"macro_type_icon\" float=\"true\" pos=\"12,4,26,18\" bordersize=\"0\" "
                    "width=\"14\" height=\"14\" bkimage=\"%1\" bordercolor=\"#FF000000\" "
                    "textcolor=\"#FF000000\"")
                .arg(e.icon));
        auto* label = new Label;
        label->applyAttributeList(
            "name=\"macro_type_name\" float=\"true\" pos=\"76,4,0,0\" width=\"200\" height=\"14\" "
            "bkcolor=\"#00000000\" textcolor=\"#00FFFFFF\"");
        label->setText(e.shown);
        line->add(icon);
        line->add(label);
        row->add(line);
        events->add(row);
    }
    // Selection comes after the rows are added, since it goes by index: the first macro and, in
    // the event list, the delay.
    names->selectItem(0, false);
    events->selectItem(1, false);
}

// Appends the items and selects one by index. It does not clear the combo first, so a second call
// for the same window would list the items twice. The selection has to follow the loop because the
// item must exist by then.
void fillCombo(Window& w, const QString& name, const QStringList& items, int selected) {
    auto* combo = w.manager().find<Combo>(name);
    if (!combo) return;
    for (const QString& item : items) {
        auto* element = new ListLabelElement;
        element->setText(item);
        combo->add(element);
    }
    combo->selectItem(selected, false);
}

void select(Window& w, const QString& name) {
    if (auto* option = w.manager().find<Option>(name)) option->setSelected(true, false);
}

}  // namespace

// The order must match the language numbers used by the rows above. The suffix cannot be computed
// from the number: language 3 uses KestroVSkin3, but language 4 uses KestroVSkin6. The index is
// not checked.
QString skinFolder(int language) {
    const char* const folders[] = {"KestroVSkin", "KestroVSkin1", "KestroVSkin2", "KestroVSkin3",
                                   "KestroVSkin6"};
    return folders[language];
}

// Used as the output folder and as the prefix of problem messages, so the five codes must differ
// or one language overwrites another's pictures.
QString languageCode(int language) {
    const char* const codes[] = {"en", "zh-TW", "zh-CN", "de", "ru"};
    return codes[language];
}

// Needs a window whose layout is already loaded, because it works by looking up controls by name.
// takeShot selects the tab before calling it, and the content of all pages is filled whichever tab
// is shown.
void fillMainWindow(Window& w, int language) {
    PaintManager& pm = w.manager();
    // The language font becomes the default font; Russian keeps the toolkit's.
    const int fonts[] = {1, 2, 3, 1, -1};
    // The result of fontSpec is dereferenced directly, so fonts 1 to 3 must be defined by the time
    // this runs; takeShot loads the layout first. The -1 for Russian skips the call.
    if (fonts[language] >= 0) pm.setDefaultFont(*pm.fontSpec(fonts[language]));
    QStringList languages;
    // The loop variable serves as the language here, so each item appears in its own language.
    // Item order equals language order, which lets language also be the index to select.
    for (int i = 0; i < kLanguageCount; ++i) languages << text(kLanguageItems, i);
    fillCombo(w, "selectlanguagecmb", languages, language);
    // Buttons are numbered from 1 and kFunctions from 0: button_1_btn gets "Left Click" in
    // English. The bound of 7 has to match the number of rows in kFunctions.
    for (int i = 0; i < 7; ++i) {
        const QString name = QString("button_%1_btn").arg(i + 1);
        set(w, name, "nativebkcolor", "#FF000000");
        setText(w, name, text(kFunctions[i], language));
    }
    set(w, "atleastoneleftLabel1", "bkcolor", "#FF000000");
    setText(w, "atleastoneleftLabel1", text(kWarning, language));
    const int dpi[] = {400, 800, 1600, 3200};
    // Both sensor panels are filled with the same values, since the same window is used for shots
    // of either. X and Y are equal: level 3 shows 1600 on both axes.
    for (int level = 1; level <= 4; ++level) {
        for (const char* panel : {"laser", "laser2"}) {
            for (const char* axis : {"x", "y"}) {
                setText(w, QString("%1_level%2_%3_label").arg(panel).arg(level).arg(axis),
                        QString::number(dpi[level - 1]));
                // Spreads the four levels over the slider: with a maximum of 100 they stand at 20,
                // 40, 60 and 80. The position is only illustrative and is not computed from the
                // DPI value.
                if (auto* s = pm.find<Slider>(
                        QString("%1_level%2_%3_slider").arg(panel).arg(level).arg(axis)))
                    s->setValue(level * s->maximum() / 5);
            }
        }
    }
    // Sliders of both sensor variants are put in the middle, including those on the page that is
    // not shown.
    for (const char* name :
         {"scroll_wheel_speed_slider", "double_click_speed_slider", "pointer_acceleration_slider",
          "angle_snapping_slider", "mice_acceleration_slider", "angle_snapping_98_slider",
          "mice_acceleration_98_slider", "lift_off_distance_98_slider"})
        if (auto* s = pm.find<Slider>(name)) s->setValue(s->maximum() / 2);
    for (const char* name :
         {"usb_rate_1000_option", "power_save_60s_option", "ambient_light_20s_option",
          "power_save_60s_98_option", "ambient_light_20s_98_option", "ledlightonoffoption",
          "profile1option", "kprofile1option"})
        select(w, name);
    // Gives all three states of the fifth profile the same picture, so it looks alike whether it
    // is normal, hot or selected.
    for (const char* option : {"profile5option", "kprofile5option"})
        for (const char* state : {"normalimage", "hotimage", "selectedimage"})
            set(w, option, state, "file='Profile05-4.png' mask='0xffffffff' ");
    set(w, "profile2option", "normalimage", "file='Profile02-5.png' mask='0xffffffff' ");
    set(w, "kprofile2option", "normalimage", "file='Profile02-5.png' mask='0xffffffff' ");
    // Set from code for both labels, so that the prefix and version start at the left in the same
    // font.
    for (const char* name : {"main_sf_version_label", "main_fw_version_label"}) {
        set(w, name, "align", "left");
        set(w, name, "font", "6");
    }
    setText(w, "main_sf_version_label", text(kSoftwarePrefix, language) + "V1.20");
    setText(w, "main_fw_version_label", text(kFirmwarePrefix, language) + "V1.05");
    if (auto* support = pm.find<Button>("techsupportbtn")) support->setEnabled(false);
    addMacroRows(w, language);
    applyLanguagePlaces(w, language);
}

// Takes layout and kind packed in one number: 2214 splits into layout 221 and kind 4. A layout
// without a branch below is left as loaded.
void fillPopup(Window& w, int layoutAndKind, int language) {
    const int layout = layoutAndKind / 10, kind = layoutAndKind % 10;
    if (layout == 221) {
        const char* const labels[] = {"exitprogramlabel", "keyboardnotdetectedlabel",
                                      "applynewsettinglabel", "resetallsettinglabel"};
        // Kinds 2 to 5 map to labels 0 to 3. For kind 4 only applynewsettinglabel stays visible.
        // The others are hidden explicitly, so the result does not depend on what the layout shows
        // at first.
        for (int k = 2; k <= 5; ++k) set(w, labels[k - 2], "visible", k == kind ? "true" : "false");
    } else if (layout == 177) {
        set(w, "msgbox_macroovermax_label", "visible", kind == 0 ? "true" : "false");
        set(w, "msgbox_macrorepeat1_99_label", "visible", kind == 1 ? "true" : "false");
    } else if (layout == 220) {
        set(w, "keyspopup_name_edit", "textpadding", "200,0,0,-2");
        // The key field holds a sample key, so the picture shows the popup after a key was
        // pressed.
        setText(w, "keysmessagetitlelabel", text(kKeyTitle, language));
        setText(w, "inputmessagelabel", text(kKeyPrompt, language));
        setText(w, "keyspopup_name_edit", " A ");
        set(w, "singlekeyshiftlabel", "textcolor", "#00FFFFFF");
    } else if (layout == 179) {
        QStringList modes;
        for (const Row& row : kPlayModes) modes << text(row, language);
        // Index 1 is the mode that plays N times. The label and the edit for the count are made
        // visible to match it, with 5 as the sample count.
        fillCombo(w, "macro_playback_combo", modes, 1);
        set(w, "macro_repeattimes_label", "visible", "true");
        set(w, "macro_repeattimes_edit", "visible", "true");
        setText(w, "macro_repeattimes_label", text(kDefineN, language));
        setText(w, "macro_repeattimes_edit", "5");
    } else if (layout == 216) {
        // One option picks the default colours, the other the frame within them. The three colour
        // fields are then made read-only.
        select(w, "defaultcoloroption");
        select(w, "default_colorframe04_option");
        for (const char* name : {"color_r_edit", "color_g_edit", "color_b_edit"})
            set(w, name, "readonly", "true");
    } else if (layout == 212) {
        // The index counts from 0, so 2 selects the third of the four items.
        fillCombo(w, "qv_pad_combo", {" ORNITHAX ", " BRAXITE ", " TESSEL PAD ", " VARGA      "},
                  2);
        select(w, "calibration_enable_option");
        select(w, "use_qv_pad_option");
        setText(w, "other_pad_btn", text(kCalibrationName, language));
        if (auto* b = w.manager().find<Button>("other_pad_btn")) b->setEnabled(false);
        // Applies to both Chinese languages, 1 and 2; English keeps the positions of the layout.
        if (language <= 2 && language > 0) {
            set(w, "qv_pad_combo", "pos", "416,59,0,0");
            set(w, "other_pad_btn", "pos", "420,113,0,0");
        }
        if (language == 4) set(w, "calibration_enable_option", "pos", "53,65,71,83");
        if (auto* s = w.manager().find<Slider>("lift_off_distance_slider")) s->setValue(18);
    } else if (layout == 222) {
        setText(w, "Calibration_state_text", text(kCalibrationStart, language));
        // The first two rows get numbered names, in English "Calibration 1" and "Calibration 2",
        // and rows 3 to 5 are hidden, as if two calibrations had been stored.
        for (int i = 1; i <= 5; ++i) {
            const QString edit = QString("new_pad_%1_edit").arg(i);
            if (i <= 2)
                setText(w, edit, QString("%1 %2").arg(text(kCalibrationName, language)).arg(i));
            else
                set(w, edit, "visible", "false");
        }
        // The option and the background colour below mark the same row, the second; they are
        // independent settings and must name the same number.
        select(w, "new_pad_2_option");
        set(w, "new_pad_2_edit", "bkcolor", "#FF7BDBE6");
    }
}

}  // namespace kv::screenshots
