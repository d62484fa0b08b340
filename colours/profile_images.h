// The profile pictures in the LED colour: every skin folder holds its own copy of each
// profile's pictures, and a mask picture marks the area that takes the colour. The recoloured
// pictures are the user's: they go to the user's picture folder (the skin folder itself beside
// the program; an installed skin cannot be written), each through a temporary file, so a
// picture that cannot be written keeps its old content. The painting is file and QImage work
// only: the program hands it to its job runner, and the window only shows the result.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <filesystem>

#include "texts/localized_text.h"

namespace kv::platform {
class Notices;
}
namespace kv::host {
class DeviceAccess;
}

namespace kv::colours {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The five language skins beside the program, by skin index (the language's index).
inline constexpr std::array<const char*, texts::kLanguageCount> kSkinFolders = [] {
    std::array<const char*, texts::kLanguageCount> folders{};
    for (size_t i = 0; i < folders.size(); ++i) folders[i] = texts::Languages[i].skin_folder.data();
    return folders;
}();
inline constexpr const char* kMaskPicture = "ProfileSetting.png";
inline constexpr const char* kMaskLoadFailed = "profile-mask-file load failed\uFF01";
inline constexpr const char* kPictureLoadFailed = "profile-file load failed\uFF01";

// Where the pictures come from and go. Both hold folders named as the skins; a picture is read
// from the user's copy when there is one, else from the skin.
struct PictureFolders {
    std::filesystem::path skins;  // as shipped
    std::filesystem::path user;   // the recoloured copies; may be `skins`
};

// "Profile0N-S.png" for profile index 0..4 and picture number 1..7.
QString profile_picture_name(int profile, int picture);

// What painting a profile's pictures has to tell the windows.
struct Recoloured {
    QStringList failures;  // the texts of the notices to show, in order
    QStringList pictures;  // the file names of the pictures rewritten, each once
};

// Paints `colour` into the two pictures of state 1..3 (the factory-settings picture and the
// changed-set picture, state + 4) of profile `profile` in skin folder `skin`. A mask or picture
// that cannot be loaded is reported through `notices` and ends the call.
void RecolourImage(const PictureFolders& folders, platform::Notices& notices, int profile,
                   int state, int skin, Rgb colour);

// All six recoloured pictures of the profile in all five skin folders, the skins painted side by
// side; a picture the colour leaves as it was is not written again. Files and QImage only: any
// thread may run it.
Recoloured recolour_profile_pictures(const PictureFolders& folders, int profile, Rgb colour);
// On the user-interface thread: the notices, then every window draws the rewritten pictures.
void show_recoloured(const Recoloured& recoloured, platform::Notices& notices);

// The pictures painted as a file job of `jobs`, shown once done; the window goes on meanwhile,
// and compositions follow each other in the order started.
void start_composing(host::DeviceAccess& jobs, platform::Notices& notices, PictureFolders folders,
                     int profile, Rgb colour);
// The same, done before it returns (tools and tests).
void ComposeProfileImages(const PictureFolders& folders, platform::Notices& notices, int profile,
                          Rgb colour);

}  // namespace kv::colours
