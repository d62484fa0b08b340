#include "app/version_bar.h"

#include <QStringList>
#include <array>

#include "profiles/profile_defaults.h"
#include "texts/text_tables.h"
#include "ui/control.h"
#include "ui/paint_manager.h"
#include "ui/utf8_text.h"

// The addresses are settings of the build (app/CMakeLists.txt).
#if !defined(KV_SUPPORT_URLS) || !defined(KV_HOME_URLS) || !defined(KV_SOCIAL_URLS)
#error "KV_SUPPORT_URLS, KV_HOME_URLS and KV_SOCIAL_URLS must be defined by the build"
#endif

namespace kv::app {

namespace {

inline constexpr const char* kProgramLabel = "main_sf_version_label";
inline constexpr const char* kFirmwareLabel = "main_fw_version_label";
inline constexpr uint16_t kNoFirmwareAnswer = 100;  // shown as V1.00

// clang-format off
// Each list holds five addresses in language order, separated by '|'; blanks around an
// address are part of the setting and left for the link opener to trim.
struct LinkButton {
    const char* control;
    const char* addresses;
};
constexpr std::array<LinkButton, 3> kLinkButtons = {{
    {"main_web_link_btn", KV_SUPPORT_URLS},
    {"main_qv_link_btn",  KV_HOME_URLS},
    {"main_fw_link_btn",  KV_SOCIAL_URLS},
}};
// clang-format on

QString firmware_text(uint16_t version) {
    return QString("V%1.%2").arg(version / 100).arg(version % 100, 2, 10, QChar('0'));
}

void set_label(ui::PaintManager& main, const char* name, const QString& text) {
    if (ui::Control* label = main.find(name)) label->setText(text);
}

// The firmware label follows once the mouse has answered, or not: V1.00 then, while the last
// version read stays remembered.
void fill_labels(ui::PaintManager& main, host::AppContext& app) {
    set_label(main, kProgramLabel,
              ui::from_utf8(texts::localized(texts::kVersionPrefixes[texts::kProgramVersion])) +
                  QString::fromUtf8(profiles::kAppVersion));
    app.device_access.read_firmware(
        app.firmware_version, [&main](std::optional<uint16_t> firmware) {
            set_label(
                main, kFirmwareLabel,
                ui::from_utf8(texts::localized(texts::kVersionPrefixes[texts::kFirmwareVersion])) +
                    firmware_text(firmware.value_or(kNoFirmwareAnswer)));
        });
}

// The address of the current language in a '|'-separated list; English's (the first) for a
// language past the list's end.
QString address_for_language(const char* addresses) {
    const QStringList all = QString::fromUtf8(addresses).split('|');
    return all.value(texts::language_index, all.value(0));
}

}  // namespace

void set_up_version_bar(ui::PaintManager& main, host::AppContext& app) {
    fill_labels(main, app);
    for (const char* name : {kProgramLabel, kFirmwareLabel}) {
        if (ui::Control* label = main.find(name)) {
            label->setAttribute("align", "left");
            label->setAttribute("textcolor", "#00848484");
            label->setAttribute("font", "6");
        }
    }
    if (ui::Control* support = main.find("techsupportbtn"))
        support->setAttribute("enabled", "false");
}

void refresh_version_bar(ui::PaintManager& main, host::AppContext& app) {
    fill_labels(main, app);
}

bool open_support_link(const QString& sender_name, host::AppContext& app) {
    for (const LinkButton& link : kLinkButtons) {
        if (sender_name != QLatin1String(link.control)) continue;
        // Handed to the desktop's URL handler: the address never reaches a shell.
        app.links->open(address_for_language(link.addresses));
        return true;
    }
    return false;
}

}  // namespace kv::app
