#include "platform/pointer_settings_gio.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/pointer_settings_lazy.h"

namespace kv::platform {

namespace {

constexpr const char* kSchema = "org.gnome.desktop.peripherals.mouse";
constexpr const char* kDoubleClick = "double-click";
constexpr const char* kSpeed = "speed";
constexpr const char* kAccelProfile = "accel-profile";

// Settings kept only in this process's memory never reach the desktop; writing them would
// pretend success.
bool backend_persists() {
    GSettingsBackend* backend = g_settings_backend_get_default();
    const bool memory = std::strcmp(G_OBJECT_TYPE_NAME(backend), "GMemorySettingsBackend") == 0;
    g_object_unref(backend);
    return !memory;
}

GSettings* open_mouse_settings(std::string& why_not) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    if (!schema) {
        why_not = "the desktop has no mouse settings (schema " + std::string(kSchema) + ")";
        return nullptr;
    }
    const bool has_keys = g_settings_schema_has_key(schema, kDoubleClick) &&
                          g_settings_schema_has_key(schema, kSpeed) &&
                          g_settings_schema_has_key(schema, kAccelProfile);
    g_settings_schema_unref(schema);
    if (!has_keys) {
        why_not = "the desktop's mouse settings lack the double-click, speed or acceleration keys";
        return nullptr;
    }
    if (!backend_persists()) {
        why_not = "the desktop keeps no settings store here; changes would be lost";
        return nullptr;
    }
    return g_settings_new(kSchema);
}

class GioPointerSettings : public PointerSettings {
  public:
    GioPointerSettings() : settings_(open_mouse_settings(why_not_)) {}
    ~GioPointerSettings() override {
        if (settings_) g_object_unref(settings_);
    }
    GioPointerSettings(const GioPointerSettings&) = delete;
    GioPointerSettings& operator=(const GioPointerSettings&) = delete;

    std::optional<int> double_click_time_ms() const override {
        if (!settings_) return std::nullopt;
        return g_settings_get_int(settings_, kDoubleClick);
    }

    std::optional<int> wheel_scroll_lines() const override { return std::nullopt; }

    std::optional<int> mouse_speed() const override {
        if (!settings_) return std::nullopt;
        return windows_speed_from_desktop(g_settings_get_double(settings_, kSpeed));
    }

    // 'default' leaves the choice to the input driver, which we cannot see: unknown.
    std::optional<MouseAcceleration> mouse_acceleration() const override {
        if (!settings_) return std::nullopt;
        gchar* profile = g_settings_get_string(settings_, kAccelProfile);
        std::optional<MouseAcceleration> out;
        if (std::strcmp(profile, "adaptive") == 0) out = MouseAcceleration{0, 0, 1};
        if (std::strcmp(profile, "flat") == 0) out = MouseAcceleration{0, 0, 0};
        g_free(profile);
        return out;
    }

    bool set_double_click_time_ms(int ms) override {
        return settings_ && written(g_settings_set_int(settings_, kDoubleClick, ms));
    }

    bool set_wheel_scroll_lines(int) override { return false; }

    bool set_mouse_speed(int speed) override {
        return settings_ &&
               written(g_settings_set_double(settings_, kSpeed, desktop_speed_from_windows(speed)));
    }

    bool set_mouse_acceleration(const MouseAcceleration& value) override {
        const char* profile = value.acceleration > 0 ? "adaptive" : "flat";
        return settings_ && written(g_settings_set_string(settings_, kAccelProfile, profile));
    }

    std::vector<std::string> limits() const override {
        if (!settings_) return {"pointer settings cannot be applied: " + why_not_};
        return {"wheel scroll lines: the desktop has no such setting",
                "acceleration thresholds: the desktop has only acceleration on or off"};
    }

  private:
    static bool written(gboolean ok) {
        if (ok) g_settings_sync();
        return ok;
    }

    std::string why_not_;
    GSettings* settings_;
};

}  // namespace

double desktop_speed_from_windows(int speed) {
    return std::clamp((speed - 10) / 10.0, -1.0, 1.0);
}

int windows_speed_from_desktop(double speed) {
    return std::clamp(static_cast<int>(std::lround(speed * 10.0 + 10.0)), 1, 20);
}

std::unique_ptr<PointerSettings> make_gio_pointer_settings() {
    return std::make_unique<GioPointerSettings>();
}

std::unique_ptr<PointerSettings> make_desktop_pointer_settings() {
    return std::make_unique<LazyPointerSettings>(make_gio_pointer_settings);
}

}  // namespace kv::platform
