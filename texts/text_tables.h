// The program's own texts in every language (UTF-8), table by table. Tables of choices are
// indexed by the choice's number.
#pragma once

#include <array>

#include "texts/localized_text.h"

namespace kv::texts {

// Function names, in the row order of the function catalogue (32 rows).
extern const std::array<LocalizedText, 32> kFunctionNames;
// Titles of the three sub-menus of the function menu.
extern const std::array<LocalizedText, 3> kFunctionMenuTitles;
// Word after a key name on a button assigned to a single key.
extern const LocalizedText kKeyWord;
// Warning when the last left-button assignment would be lost ({u} marks underline).
extern const LocalizedText kLeftButtonWarning;
// Single-key popup: title, then the prompt.
extern const std::array<LocalizedText, 2> kSingleKeyPopup;
// Titles of the five sub-menus of the mouse-event menu, in menu order.
extern const std::array<LocalizedText, 5> kMouseEventMenuTitles;
// Mouse-event names in the macro event list; the English entry is the name stored in events.
extern const std::array<LocalizedText, 7> kMouseEventNames;
// Mouse-event menu entries up, down and click (up and down are also row suffixes), then the delay
// word.
extern const std::array<LocalizedText, 4> kMacroRowWords;
// Macro play options: the label before the repeat count, then the four play modes.
extern const std::array<LocalizedText, 5> kPlayOptions;

// Notices of the macro page: a recording stopped because the macro is full, then an insert that
// does not fit.
extern const std::array<LocalizedText, 2> kMacroFullNotices;

// Profiles that follow the program in front, and names for profiles: the tray menu, then the
// rules and names dialog. "%1" stands for a number or a name.
extern const std::array<LocalizedText, 16> kProfileSwitchingTexts;
namespace switching {
inline constexpr size_t kProfileN = 0, kAutomatic = 1, kRulesEntry = 2, kOpenWindow = 3, kExit = 4,
                        kTooltip = 5, kDialogTitle = 6, kProgram = 7, kRunningPrograms = 8,
                        kAdd = 9, kRemove = 10, kDefault = 11, kNoDefault = 12, kNames = 13,
                        kOk = 14, kCancel = 15;
}  // namespace switching

// The rules dialog's own words beside the block above: what it says of a file it cannot read or
// write and of a program or name it cannot take (its button on the main page is a skin word).
// "%1" stands for a file's or program's name, "%2" for the reason.
extern const std::array<LocalizedText, 5> kRulesDialogTexts;
namespace rules_dialog {
inline constexpr size_t kUnreadable = 0, kUnsaved = 1, kBadProgram = 2, kBadName = 3, kNoMouse = 4;
}  // namespace rules_dialog

// The mouse pad and calibration windows: the maker pads as the pad list shows them (in table
// order), the custom pad button's word while there is no custom pad, the calibration window's
// status lines, the prefix a new pad is named with (then a blank and its number), and the
// notice on OK with a custom pad not measured yet.
extern const std::array<LocalizedText, 4> kMakerPadNames;
extern const LocalizedText kCalibrationWord;
extern const std::array<LocalizedText, 4> kCalibrationStatus;
namespace calibration_status {
inline constexpr size_t kOpening = 0, kArmed = 1, kRunning = 2, kDone = 3;
}  // namespace calibration_status
extern const LocalizedText kNewPadPrefix;
extern const LocalizedText kPadNotMeasured;

// The main window's version bar: before the program's version, then before the firmware's.
extern const std::array<LocalizedText, 2> kVersionPrefixes;
inline constexpr size_t kProgramVersion = 0, kFirmwareVersion = 1;

// Rows of kSingleKeyPopup, kMacroRowWords, kPlayOptions and kMacroFullNotices.
inline constexpr size_t kPopupTitle = 0, kPopupPrompt = 1;
inline constexpr size_t kUpSuffix = 0, kDownSuffix = 1, kClickWord = 2, kDelayWord = 3;
inline constexpr size_t kRepeatLabel = 0, kPlayOnce = 1, kPlayNTimes = 2, kPlayWhilePressed = 3,
                        kToggleContinuous = 4;
inline constexpr size_t kRecordingFull = 0, kNoRoomToInsert = 1;

}  // namespace kv::texts
