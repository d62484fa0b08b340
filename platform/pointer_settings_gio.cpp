/*
 * Reads and writes the desktop's mouse settings through a library opened at run time. The
 * library's functions are resolved once for the process; the backend's constructor then checks
 * library, schema, keys and store in that order, and keeps either an open settings object or the
 * reason there is none. Reads and writes that have a desktop counterpart test that object first,
 * so a failed setup turns them into nullopt and false. Two conversion functions translate speed
 * between the two scales.
 */
#include "platform/pointer_settings_gio.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <dlfcn.h>
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/pointer_settings_lazy.h"

namespace kv::platform {

namespace {

// The desktop's settings library is loaded when the settings are first used, not with the
// program: it and the libraries it brings take a few milliseconds to load and set up, and the
// program's window should not wait for them.
// clang-format off
#define KV_GIO_FUNCTIONS(F)                                                                     \
    F(g_settings_backend_get_default) F(g_type_name) F(g_object_unref)                          \
    F(g_settings_schema_source_get_default) F(g_settings_schema_source_lookup)                  \
    F(g_settings_schema_has_key) F(g_settings_schema_unref) F(g_settings_new)                   \
    F(g_settings_get_int) F(g_settings_get_double) F(g_settings_get_string) F(g_free)           \
    F(g_settings_set_int) F(g_settings_set_double) F(g_settings_set_string) F(g_settings_sync)
// clang-format on

struct Gio {
#define KV_GIO_POINTER(name) decltype(&::name) name = nullptr;
    KV_GIO_FUNCTIONS(KV_GIO_POINTER)
#undef KV_GIO_POINTER
};

// The library's functions, or null when it cannot be loaded whole. Kept for the process's life.
const Gio* load_gio() {
    // A static's initializer runs once, so a failed load is remembered as null and not tried
    // again.
    static const Gio* loaded = []() -> const Gio* {
        void* library = dlopen(kDesktopSettingsLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static Gio gio;
        bool whole = true;
// `&=` does not short-circuit: every name is looked up, and a single missing one makes the whole
// table unusable.
#define KV_GIO_RESOLVE(name) \
    whole &= (gio.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name))) != nullptr;
        KV_GIO_FUNCTIONS(KV_GIO_RESOLVE)
#undef KV_GIO_RESOLVE
        return whole ? &gio : nullptr;
    }();
    return loaded;
}

constexpr const char* kSchema = "org.gnome.desktop.peripherals.mouse";
constexpr const char* kDoubleClick = "double-click";
constexpr const char* kSpeed = "speed";
constexpr const char* kAccelProfile = "accel-profile";

// Settings kept only in this process's memory never reach the desktop; writing them would
// pretend success.
bool backend_persists(const Gio& gio) {
    GSettingsBackend* backend = gio.g_settings_backend_get_default();
    const char* type = gio.g_type_name(G_TYPE_FROM_INSTANCE(backend));
    const bool memory = std::strcmp(type, "GMemorySettingsBackend") == 0;
    // The default backend comes with a reference of our own, given back here; the type name
    // belongs to the type system and is not freed.
    gio.g_object_unref(backend);
    return !memory;
}

// g_settings_new aborts the process when the schema is not installed, and so does reading a key
// the schema lacks, so both are checked before a settings object exists. On the null returns here,
// `why_not` holds the reason limits() shows.
GSettings* open_mouse_settings(const Gio* api, std::string& why_not) {
    if (!api) {
        why_not = std::string("the desktop's settings library (") + kDesktopSettingsLibrary +
                  ") cannot be loaded";
        return nullptr;
    }
    const Gio& gio = *api;
    GSettingsSchemaSource* source = gio.g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source ? gio.g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    if (!schema) {
        why_not = "the desktop has no mouse settings (schema " + std::string(kSchema) + ")";
        return nullptr;
    }
    const bool has_keys = gio.g_settings_schema_has_key(schema, kDoubleClick) &&
                          gio.g_settings_schema_has_key(schema, kSpeed) &&
                          gio.g_settings_schema_has_key(schema, kAccelProfile);
    gio.g_settings_schema_unref(schema);
    if (!has_keys) {
        why_not = "the desktop's mouse settings lack the double-click, speed or acceleration keys";
        return nullptr;
    }
    if (!backend_persists(gio)) {
        why_not = "the desktop keeps no settings store here; changes would be lost";
        return nullptr;
    }
    return gio.g_settings_new(kSchema);
}

class GioPointerSettings : public PointerSettings {
  public:
    GioPointerSettings() : gio_(load_gio()), settings_(open_mouse_settings(gio_, why_not_)) {}
    ~GioPointerSettings() override {
        if (settings_) gio_->g_object_unref(settings_);
    }
    GioPointerSettings(const GioPointerSettings&) = delete;
    GioPointerSettings& operator=(const GioPointerSettings&) = delete;

    std::optional<int> double_click_time_ms() const override {
        if (!settings_) return std::nullopt;
        return gio_->g_settings_get_int(settings_, kDoubleClick);
    }

    std::optional<int> wheel_scroll_lines() const override { return std::nullopt; }

    std::optional<int> mouse_speed() const override {
        if (!settings_) return std::nullopt;
        return windows_speed_from_desktop(gio_->g_settings_get_double(settings_, kSpeed));
    }

    // 'default' leaves the choice to the input driver, which we cannot see: unknown.
    std::optional<MouseAcceleration> mouse_acceleration() const override {
        if (!settings_) return std::nullopt;
        gchar* profile = gio_->g_settings_get_string(settings_, kAccelProfile);
        std::optional<MouseAcceleration> out;
        // Any other profile leaves `out` empty. Thresholds are reported as 0 since the desktop
        // stores none.
        if (std::strcmp(profile, "adaptive") == 0) out = MouseAcceleration{0, 0, 1};
        if (std::strcmp(profile, "flat") == 0) out = MouseAcceleration{0, 0, 0};
        gio_->g_free(profile);
        return out;
    }

    bool set_double_click_time_ms(int ms) override {
        return settings_ && written(gio_->g_settings_set_int(settings_, kDoubleClick, ms));
    }

    bool set_wheel_scroll_lines(int) override { return false; }

    bool set_mouse_speed(int speed) override {
        return settings_ && written(gio_->g_settings_set_double(settings_, kSpeed,
                                                                desktop_speed_from_windows(speed)));
    }

    bool set_mouse_acceleration(const MouseAcceleration& value) override {
        // Only on or off survives: {6, 10, 1} is stored as 'adaptive' and reads back as {0, 0, 1}.
        const char* profile = value.acceleration > 0 ? "adaptive" : "flat";
        return settings_ && written(gio_->g_settings_set_string(settings_, kAccelProfile, profile));
    }

    std::vector<std::string> limits() const override {
        if (!settings_) return {"pointer settings cannot be applied: " + why_not_};
        return {"wheel scroll lines: the desktop has no such setting",
                "acceleration thresholds: the desktop has only acceleration on or off"};
    }

  private:
    // A GSettings setter returns FALSE for a key that is not writable. An accepted write may still
    // be queued, so the sync waits for it to go out; without it, a process ending right after
    // could lose the change.
    bool written(gboolean ok) const {
        if (ok) gio_->g_settings_sync();
        return ok;
    }

    // The order matters: members are built as declared, and opening settings_ uses gio_ and writes
    // into why_not_.
    const Gio* gio_;
    std::string why_not_;
    GSettings* settings_;
};

}  // namespace

// 1 gives -0.9, 15 gives 0.5 and 20 gives 1.0. Dividing by 10.0 keeps the fraction; the clamp
// catches speeds too far out, such as 25, which gives 1.0.
double desktop_speed_from_windows(int speed) {
    return std::clamp((speed - 10) / 10.0, -1.0, 1.0);
}

// Rounds to the nearest step: 0.26 becomes 12.6, then 13. The desktop's slowest, -1.0, computes to
// 0 and is raised to 1, which would be written back as -0.9.
int windows_speed_from_desktop(double speed) {
    return std::clamp(static_cast<int>(std::lround(speed * 10.0 + 10.0)), 1, 20);
}

std::unique_ptr<PointerSettings> make_gio_pointer_settings() {
    return std::make_unique<GioPointerSettings>();
}

// Passes the maker itself, not its result, so nothing is loaded until a setting or limits() is
// first asked for.
std::unique_ptr<PointerSettings> make_desktop_pointer_settings() {
    return std::make_unique<LazyPointerSettings>(make_gio_pointer_settings);
}

}  // namespace kv::platform
