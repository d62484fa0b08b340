// The texts of the pad selection and calibration windows, in language order (English,
// traditional Chinese, simplified Chinese, German, Russian).
#pragma once

#include <array>

#include "texts/localized_text.h"

namespace kv::calibration {

// The maker pads as the pad list shows them, in table order.
extern const std::array<texts::LocalizedText, 4> kMakerPadNames;
// On the custom pad button when there is no custom pad yet.
extern const texts::LocalizedText kCalibrationWord;

// The calibration window's status texts.
extern const texts::LocalizedText kStatusOpening;
extern const texts::LocalizedText kStatusArmed;
extern const texts::LocalizedText kStatusRunning;
extern const texts::LocalizedText kStatusAfterRun;
// A new pad is named after this prefix, a blank and its number.
extern const texts::LocalizedText kNewPadPrefix;
// OK with a custom pad that has no measurement yet.
extern const texts::LocalizedText kPadNotMeasured;

}  // namespace kv::calibration
