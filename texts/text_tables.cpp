// Blanks are part of the texts: many entries are padded, and the entries of one row are padded
// differently. Where a text has no translation the English entry stands in its column.
#include "texts/text_tables.h"

namespace kv::texts {

// clang-format off

const std::array<LocalizedText, 32> kFunctionNames = {{
    {"Left Click", " 左鍵 ", " 左键 ", " Linksklick ", " ЛКМ "},
    {"Right Click", " 右鍵 ", " 右键 ", " Rechtsklick ", " ПКМ "},
    {"Scroll Wheel Click", " 滾輪 ", " 滚轮 ", " Mausrad-Taste ", " СКМ "},
    {"Browser Forward ", " 下一頁 ", " 下一页 ", " Browser vor ", " Браузер: Вперед "},
    {"Browser Backward", " 上一頁 ", " 上一页 ", " Browser zurück ", " Браузер: Назад "},
    {"Scroll Up ", " 向上滾動 ", " 向上滚动 ", " Hochscrollen ", " Скролл вверх "},
    {"Scroll Down", " 向下滾動 ", " 向下滚动 ", " Runterscrollen ", " Скролл вниз "},
    {"DPI Up", " DPI 調升 ", " DPI 调升 ", " dpi erhöhen ", " Повысить DPI "},
    {"DPI Down", " DPI 調降 ", " DPI 调降 ", " dpi reduzieren ", " Понизить DPI "},
    {"DPI Level Switch", " DPI 切換 ", " DPI 切换 ", " dpi-Wechsel ", " Смена уровня DPI "},
    {"Profile Select", " 玩家配置切換 ", " 玩家配置切换 ", " Profilwechsel ", " Выбор профиля "},
    {"Double Click", " 左鍵雙擊 ", " 左键双击 ", " Doppelklick ", " Двойной клик "},
    {"Triple Click", " 左鍵三擊", " 左键三击", " Dreifachklick ", " Тройной клик "},
    {"Sniper Switch", " 狙擊者模式切換 ", " 狙击者模式切换 ", " Sniper-Taste ", " Режим Снайпер "},
    {"Single Key", " 單一按鍵 ", " 单一按键 ", " Einzelne Taste ", " Одна клавиша "},
    {"Disable", " 關閉 ", " 关闭 ", " Deaktivieren ", " Не выбрано "},
    {"Default", " 原廠設定 ", " 原厂设定 ", " Werkseinstellung ", " По умолчанию "},
    {"Macro_1", "Macro_1", "Macro_1", "Macro_1", "Macro_1"},
    {"Macro_2", "Macro_2", "Macro_2", "Macro_2", "Macro_2"},
    {"Macro_3", "Macro_3", "Macro_3", "Macro_3", "Macro_3"},
    {"Macro_4", "Macro_4", "Macro_4", "Macro_4", "Macro_4"},
    {"Macro_5", "Macro_5", "Macro_5", "Macro_5", "Macro_5"},
    {"Macro_6", "Macro_6", "Macro_6", "Macro_6", "Macro_6"},
    {"Macro_7", "Macro_7", "Macro_7", "Macro_7", "Macro_7"},
    {"Macro_8", "Macro_8", "Macro_8", "Macro_8", "Macro_8"},
    {"Macro_9", "Macro_9", "Macro_9", "Macro_9", "Macro_9"},
    {"Macro_10", "Macro_10", "Macro_10", "Macro_10", "Macro_10"},
    {"Macro_11", "Macro_11", "Macro_11", "Macro_11", "Macro_11"},
    {"Macro_12", "Macro_12", "Macro_12", "Macro_12", "Macro_12"},
    {"Macro_13", "Macro_13", "Macro_13", "Macro_13", "Macro_13"},
    {"Macro_14", "Macro_14", "Macro_14", "Macro_14", "Macro_14"},
    {"Macro_15", "Macro_15", "Macro_15", "Macro_15", "Macro_15"},
}};

// The blanks between the words and the ">>" are typed by hand and differ by row and by language,
// so a changed word may need its run of blanks adjusted. The row count is part of the type: a row
// too many does not compile, while a missing one would leave an empty row, for which localized()
// returns an empty text.
const std::array<LocalizedText, 3> kFunctionMenuTitles = {{
    {" Mouse Function      >> ", "  滑鼠功能             >> ", "  鼠标功能             >> ", "  Mausfunktion         >> ", "  Действие мыши >>"},
    {" Game Function       >> ", "  遊戲功能             >> ", "  游戏功能             >> ", "  Spielfunktion         >> ", "  Действие игры >>"},
    {" Macro                     >> ", "  巨集指派             >> ", "  宏指派                >> ", "  Makro                    >> ", "  Макрос              >> "},
}};

// A single row, not a table of rows. The blanks differ by column: English has one in front,
// Russian one on each side, the Chinese and German entries none, so text joined to this word is
// spaced differently in each language.
const LocalizedText kKeyWord = {
    " Key",
    "鍵",
    "键",
    "Maustaste",
    " Клавиша ",
};

// The {u} and {/u} marks are part of the text and stay paired in each column; the last blank
// stands outside them. The German and Russian columns repeat the English sentence, and since they
// are not empty, localized() returns them without falling back. A change to the English wording
// therefore has to be made in three places.
const LocalizedText kLeftButtonWarning = {
    "{u}At least one button is assigned to the left button!{/u} ",
    "{u}  至少一個按鍵被設置為鼠標左鍵!  {/u} ",
    "{u}  至少一个按键被设置为鼠标左键!  {/u} ",
    "{u}At least one button is assigned to the left button!{/u} ",
    "{u}At least one button is assigned to the left button!{/u} ",
};

// Row 0 names the setting and row 1 asks for the key. The words of row 0 are set apart by several
// blanks in English and Chinese, so a search for the title with single blanks does not find it.
const std::array<LocalizedText, 2> kSingleKeyPopup = {{
    {"Single    Key    Setting", " 單  一  鍵  設  定 ", " 单  一  键  设  定 ", "Einzelne Taste Einstellungen", " Настройки одной клавишей "},
    {"Input a single key", " 輸入一個單一鍵 ", " 输入一个单一键 ", "Verzögerungsdauer Einzelne Taste ", " Ввести одну клавишу "},
}};

// The five rows follow the order of the first five rows of kMouseEventNames: left, right, wheel,
// forward, backward. A button added or moved in one table has to be moved in the other to keep
// them matched. English and German entries end right at the ">>", the others have one more blank.
const std::array<LocalizedText, 5> kMouseEventMenuTitles = {{
    {" Left Button                >>", "  左鍵                    >> ", "  左键                    >> ", " Linke Maustaste       >>", " ЛКМ                           >> "},
    {" Right Button              >>", "  右鍵                    >> ", "  右键                    >> ", " Rechte Maustaste     >>", " ПКМ                           >> "},
    {" Wheel Button            >>", "  滾輪鍵                 >> ", "  滚轮鍵                 >> ", " Mausrad-Taste          >>", " СКМ                           >> "},
    {" Browser Forward      >>", "  下一頁按鍵          >> ", "  下一页按键          >> ", " Browser vor              >>", " Браузер: Вперед     >> "},
    {" Browser Backward    >>", "  上一頁按鍵          >> ", "  上一页按键          >> ", " Browser zurück         >>", " Браузер: Назад       >> "},
}};

// Each English entry is filled up to 18 characters, the length of "Scroll Wheel Click": "Left
// Click" has 10 and takes 8 blanks. The German entries instead end in three blanks whatever their
// length, and the Russian ones have one blank on each side. The last two rows, wheel up and down,
// have no row in kMouseEventMenuTitles.
const std::array<LocalizedText, 7> kMouseEventNames = {{
    {"Left Click        ", "左鍵   ", "左键   ", "Linke Maustaste   ", " ЛКМ "},
    {"Right Click       ", "右鍵   ", "右键   ", "Rechte Maustaste   ", " ПКМ "},
    {"Scroll Wheel Click", "滾輪鍵  ", "滚轮键  ", "Mausrad-Taste   ", " СКМ "},
    {"Browser Forward   ", "下一頁按鍵   ", "下一页按键   ", "Browser vor   ", " Браузер: Вперед "},
    {"Browser Backward  ", "上一頁按鍵   ", "上一页按键   ", "Browser zurück   ", " Браузер: Назад "},
    {"Scroll Wheel Up   ", "向上捲動滾輪鍵  ", "向上卷动滚轮键  ", "Einzeln hochscrollen   ", " Скролл вверх "},
    {"Scroll Wheel Down ", "向下捲動滾輪鍵  ", "向下卷动滚轮键  ", "Einzeln runterscrollen   ", " Скролл вниз "},
}};

// The first three English words are six characters long with their blanks, so " Up   ", " Down "
// and " Click" take equal room in characters. The fourth row is the unit and word of a delay and
// is longer.
const std::array<LocalizedText, 4> kMacroRowWords = {{
    {" Up   ", " 向上   ", " 向上   ", " Hoch   ", " Вверх "},
    {" Down ", " 向下   ", " 向下   ", " Runter   ", " Вниз "},
    {" Click", " 點擊   ", " 点击   ", " Klick   ", " Клик "},
    {" Sec Delay ", " 秒延時 ", " 秒延时 ", " Sec einfügen   ", " Время откика, в секундах "},
}};

// Rows 0 and 2 belong together: row 0 labels the number N that row 2 plays by. The colon after N
// is part of the text in English and both Chinese columns but absent in German and Russian, so a
// caller that adds its own would double it in three columns.
const std::array<LocalizedText, 5> kPlayOptions = {{
    {" Define N : ", " 定義N : ", " 定义N : ", " n definieren ", " Определить N "},
    {" Play once ", " 播放一次 ", " 播放一次 ", " Einmal abspielen ", " Играть сразу "},
    {" Play N times:", " 播放N次:", " 播放N次:", " n-mal abspielen ", " Играть N раз "},
    {" Play while pressed ", " 續壓恆播 ", " 续压恒播 ", " Abspielen, während Taste gedrückt wird ", " Врспроизведение пока нажата клавиша "},
    {" Toggle continuous play on/off ", " 單壓恆播/單壓取消 ", " 单压恒播/单压取消 ", " Ununterbrochenes Abspielen einschalten/ausschalten ", " Переключение непрерывного воспроизведения ВКЛ/ВЫКЛ "},
}};

// Row 0 is for a recording that reached the limit, row 1 for an insertion that does not fit. The
// 256 is written out in all ten strings, so a new limit means editing each of them. The texts also
// state what happens, held keys released at the end or nothing inserted, and have to change with
// that behaviour.
const std::array<LocalizedText, 2> kMacroFullNotices = {{
    {"The macro is full: a macro holds at most 256 events. Recording has stopped; keys and buttons still held are released at its end.",
     "巨集已滿：每個巨集最多 256 個事件。錄製已停止；仍按住的按鍵與鼠標鍵會在巨集結尾放開。",
     "宏已满：每个宏最多 256 个事件。录制已停止；仍按住的按键与鼠标键会在宏结尾松开。",
     "Das Makro ist voll: Ein Makro hat höchstens 256 Ereignisse. Die Aufnahme wurde beendet; noch gedrückte Tasten und Maustasten werden am Ende des Makros losgelassen.",
     "Макрос заполнен: в макросе не более 256 событий. Запись остановлена; всё ещё нажатые клавиши и кнопки отпускаются в конце макроса."},
    {"There is no room for this in the macro: a macro holds at most 256 events. Nothing was inserted.",
     "巨集中沒有足夠空間：每個巨集最多 256 個事件。未插入任何事件。",
     "宏中没有足够空间：每个宏最多 256 个事件。未插入任何事件。",
     "Dafür ist im Makro kein Platz: Ein Makro hat höchstens 256 Ereignisse. Es wurde nichts eingefügt.",
     "В макросе нет для этого места: в макросе не более 256 событий. Ничего не вставлено."},
}};

// Rows 0 and 5 hold a %1, the place marker QString::arg fills: "Profile %1" with 2 becomes
// "Profile 2". Each translation has to keep the marker, though it may move it. These entries have
// no outer blanks, unlike those of the menu tables above, so any spacing comes from where they are
// shown.
const std::array<LocalizedText, 16> kProfileSwitchingTexts = {{
    {"Profile %1", "設定檔 %1", "配置文件 %1", "Profil %1", "Профиль %1"},
    {"Switch profiles automatically", "自動切換設定檔", "自动切换配置文件", "Profile automatisch wechseln", "Переключать профили автоматически"},
    {"Profile switching rules…", "設定檔切換規則…", "配置文件切换规则…", "Regeln für den Profilwechsel…", "Правила переключения профилей…"},
    {"Open the window", "開啟視窗", "打开窗口", "Fenster öffnen", "Открыть окно"},
    {"Exit", "結束", "退出", "Beenden", "Выход"},
    {"Kestro V: %1", "Kestro V：%1", "Kestro V：%1", "Kestro V: %1", "Kestro V: %1"},
    {"Profiles that follow the program", "隨程式切換的設定檔", "随程序切换的配置文件", "Profile, die dem Programm folgen", "Профили по программе"},
    {"Program or executable:", "程式或執行檔：", "程序或可执行文件：", "Programm oder Datei:", "Программа или файл:"},
    {"Running programs", "執行中的程式", "正在运行的程序", "Laufende Programme", "Запущенные программы"},
    {"Add", "新增", "添加", "Hinzufügen", "Добавить"},
    {"Remove", "移除", "删除", "Entfernen", "Удалить"},
    {"Other programs:", "其他程式：", "其他程序：", "Andere Programme:", "Другие программы:"},
    {"No change", "不變", "不变", "Keine Änderung", "Без изменений"},
    {"Profile names:", "設定檔名稱：", "配置文件名称：", "Profilnamen:", "Имена профилей:"},
    {"OK", "確定", "确定", "OK", "ОК"},
    {"Cancel", "取消", "取消", "Abbrechen", "Отмена"},
}};

// Rows 1, 3 and 4 take two values: %1 is the file, program or profile concerned and %2 the reason.
// Row 2 takes one. Giving both values to a single QString::arg call matters when the first is free
// text: with chained calls, a name that itself contains "%2" would be filled in by the second. Row
// 3 brings each language's own quotation marks, so the name is passed without any.
const std::array<LocalizedText, 6> kRulesDialogTexts = {{
    {"Rules…", "規則…", "规则…", "Regeln…", "Правила…"},
    {"%1 cannot be read: %2. It is kept as it is and nothing is saved to it.",
     "無法讀取 %1：%2。檔案保持原樣，不會寫入任何內容。",
     "无法读取 %1：%2。文件保持原样，不会写入任何内容。",
     "%1 kann nicht gelesen werden: %2. Die Datei bleibt, wie sie ist, und es wird nichts hineingeschrieben.",
     "Не удаётся прочитать %1: %2. Файл остаётся как есть, в него ничего не записывается."},
    {"Not saved: %1", "未儲存：%1", "未保存：%1", "Nicht gespeichert: %1", "Не сохранено: %1"},
    {"\"%1\" cannot have a rule: %2", "「%1」無法設定規則：%2", "“%1”无法设置规则：%2", "„%1“ kann keine Regel haben: %2", "Для «%1» нельзя задать правило: %2"},
    {"Profile %1 cannot have this name: %2", "設定檔 %1 無法使用此名稱：%2", "配置文件 %1 无法使用此名称：%2", "Profil %1 kann diesen Namen nicht haben: %2", "Профилю %1 нельзя дать это имя: %2"},
    {"Names are kept per mouse: they can be given once the mouse is found.",
     "名稱依滑鼠分別保存：找到滑鼠後即可命名。",
     "名称按鼠标分别保存：找到鼠标后即可命名。",
     "Namen gelten je Maus: Sie können vergeben werden, sobald die Maus gefunden ist.",
     "Имена хранятся для каждой мыши: их можно задать, когда мышь найдена."},
}};
// clang-format on

}  // namespace kv::texts
