/*
 * Defines the wording used around pad selection and calibration. Each text holds one string per
 * language in a fixed position, and the calibration window passes it to texts::localized for
 * display. That window also keeps the addresses of its status texts, to put them back after a
 * disarm, so they have to be objects that outlast it.
 */
#include "calibration/calibration_texts.h"

namespace kv::calibration {

// clang-format off
const std::array<texts::LocalizedText, 4> kMakerPadNames = {{
    {" ORNITHAX ",    " 奧尼薩克斯 ", " 奥尼萨克斯 ", " Ornithax ",   " ORNITHAX "},
    {" BRAXITE ",     " 布拉賽特 ",   " 布拉赛特 ",   " Braxite ",    " BRAXITE "},
    {" TESSEL PAD ",  " 泰瑟爾墊 ",   " 泰瑟尔垫 ",   " TESSEL Pad ", " TESSEL PAD "},
    {" VARGA      ",  " 瓦爾加 ",     " 瓦尔加 ",     " Varga ",      " VARGA "},
}};

const texts::LocalizedText kCalibrationWord =
    {"Calibration", "校準", "校准", "Kalibrierung", "Калибровка"};

// Also what disarm() falls back to when no earlier status was recorded.
const texts::LocalizedText kStatusOpening = {
    "Click on \"Calibrate\" to start",
    "按下校準鍵啟動",
    "按下校准键启动",
    "Zum starten, klicke \"Kalibrieren\" ",
    "Надмите Калибровать для начала.",
};

// Adjacent literals without a comma form one string: a comma added at a line break, or one lost
// between languages, would shift the later translations into the wrong position.
const texts::LocalizedText kStatusArmed = {
    "Hold the left mouse button and move the mouse in a zigzag pattern.\r\n"
    "Release the button once you've covered the entire mouse mat.",
    "按下滑鼠左鍵並以Z字型由左至右向下移動,\r\n當已覆蓋整面滑鼠墊後放開左鍵",
    "按下鼠标左键并以Z字型由左至右向下移动,\r\n当已覆盖整面鼠标垫后放开左键",
    "Linken Maustaste gedrückt halten und Maus im Zick-Zack-Muster bewegen.\r\n"
    "Die Maustaste loslassen, sobald das komplette Mauspad abgefahren wurde. ",
    "Зажмите ЛКМ и нарисуйте курсором зигзаг. Отпустите клавишу, когда вы покроете весь коврик "
    "для мыши.",
};

const texts::LocalizedText kStatusRunning = {
    "Detecting surface quality...\r\nrelease mouse button when you are done.",
    "表面校準進行中…完成時請放開按鍵",
    "表面校准进行中…完成时请放开按键",
    "Kestro stellt Oberflächenstruktur fest. \r\n"
    "Maustaste loslassen, sobald die Identifizierung abgeschlossenist.",
    "Определяется качество поверхности… Отпустите клавишу, когда вы закончите.",
};

// Shown after a time-out or an error too; the picture, not this text, tells the outcomes apart.
const texts::LocalizedText kStatusAfterRun = {
    "Calibration compeleted.", "校準完成", "校准完成", "Kalibrierung abgeschlossen.",
    "Калибровка закончена.",
};

const texts::LocalizedText kNewPadPrefix =
    {"Calibration", "表面測試", "表面测试", "Kalibrierung", "Калибровка"};

const texts::LocalizedText kPadNotMeasured = {
    "This pad has not been measured yet. "
    "Measure it in the calibration window first, or choose another pad.",
    "此滑鼠墊尚未校準。請先在校準視窗中校準，或選擇其他滑鼠墊。",
    "此鼠标垫尚未校准。请先在校准窗口中校准，或选择其他鼠标垫。",
    "Dieses Mauspad wurde noch nicht vermessen. "
    "Bitte zuerst im Kalibrierungsfenster kalibrieren oder ein anderes Mauspad wählen.",
    "Этот коврик ещё не откалиброван. "
    "Сначала откалибруйте его в окне калибровки или выберите другой коврик.",
};
// clang-format on

}  // namespace kv::calibration
