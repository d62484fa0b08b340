/* The profile record exchanged between the program and the device library.
 *
 * 12,692 bytes, packed, little-endian, allocated by the caller. Read_profile
 * fills it in "read form", Write_profile consumes it in "write form"; the two
 * forms differ in four places, all inside macro events:
 *
 *   field           write form (input of Write_profile)   read form (output of Read_profile)
 *   key usage       byte 2 of code                        byte 3 of code
 *   action          0 = press, other = release            1 = press, 2 = release
 *   delay           u32 little-endian, milliseconds       24-bit big-endian in bytes 8..10
 *   browser codes   8 = forward, 16 = backward            8 = backward, 16 = forward
 *
 * Bytes not named here are reserved: zero when the program fills the record,
 * never read by the library.
 */
#ifndef KESTRO_V_DEVICE_PROFILE_H
#define KESTRO_V_DEVICE_PROFILE_H

#include <stddef.h>
#include <stdint.h>

/* The record's vocabulary. Every layer that builds or reads a DeviceProfile
 * uses these names; the values are fixed by the interface. */

/* Button entry types (DeviceButton.type). */
enum DeviceEntryType {
    DEVICE_ENTRY_MOUSE = 0x00,          /* value: one DeviceMouseButton */
    DEVICE_ENTRY_WHEEL = 0x01,          /* value: one DeviceWheelStep */
    DEVICE_ENTRY_KEY = 0x02,            /* value: HID usage; extra: DeviceModifier flags */
    DEVICE_ENTRY_MACRO = 0x03,          /* value: play mode; extra: macro number 1..15 */
    DEVICE_ENTRY_PROFILE_SELECT = 0x08, /* value 1 */
    DEVICE_ENTRY_DPI_SWITCH = 0x09,     /* value 0 */
    DEVICE_ENTRY_DPI_UP = 0x0A,         /* value 1 */
    DEVICE_ENTRY_DPI_DOWN = 0x0B,       /* value 1 */
    DEVICE_ENTRY_SNIPER = 0x0C,         /* value 1 */
    DEVICE_ENTRY_TRIPLE_CLICK = 0x0D,   /* value 1 */
    DEVICE_ENTRY_DOUBLE_CLICK = 0x0E,   /* value 1 */
    /* Write form: disabled, with value DEVICE_DISABLED_VALUE. Read form: a device code
     * without a row (disabled among them), with value 0. */
    DEVICE_ENTRY_DISABLED = 0xFF
};
enum { DEVICE_DISABLED_VALUE = 1 };

/* Values of a DEVICE_ENTRY_MOUSE entry, and the mouse codes of macro events in read form. */
enum DeviceMouseButton {
    DEVICE_MOUSE_LEFT = 1,
    DEVICE_MOUSE_RIGHT = 2,
    DEVICE_MOUSE_MIDDLE = 4,
    DEVICE_MOUSE_BACK = 8,
    DEVICE_MOUSE_FORWARD = 16
};
/* Macro events in write form give the two browser buttons the other way round. */
enum DeviceWriteBrowserCode { DEVICE_WRITE_FORWARD = 8, DEVICE_WRITE_BACK = 16 };

/* Values of a DEVICE_ENTRY_WHEEL entry and codes of wheel macro events. */
enum DeviceWheelStep { DEVICE_WHEEL_UP = 0x01, DEVICE_WHEEL_DOWN = 0xFF };

/* Modifier flags of a key entry (extra). Read form: these bits. Write form: these bits or the
 * same bits shifted up by 4 (the right-hand keys), either meaning the modifier. */
enum DeviceModifier {
    DEVICE_MODIFIER_CTRL = 0x01,
    DEVICE_MODIFIER_SHIFT = 0x02,
    DEVICE_MODIFIER_ALT = 0x04
};

/* Play modes of a macro entry (value): 1..DEVICE_PLAY_MAX_COUNT plays that many times. */
enum DevicePlayMode {
    DEVICE_PLAY_MAX_COUNT = 99,
    DEVICE_PLAY_WHILE_PRESSED = 0xF1,
    DEVICE_PLAY_TOGGLE = 0xF2
};

/* Macro event kinds (DeviceMacroEvent.kind). */
enum DeviceEventKind {
    DEVICE_EVENT_KEY = 0x01,   /* code: HID usage (byte 2 in write form, byte 3 in read form) */
    DEVICE_EVENT_MOUSE = 0x10, /* code: a DeviceMouseButton; DeviceWriteBrowserCode in write form */
    DEVICE_EVENT_WHEEL = 0x11  /* code: a DeviceWheelStep */
};

/* Macro event actions (DeviceMacroEvent.action), which differ between the forms. */
enum DeviceEventAction {
    DEVICE_WRITE_PRESS = 0, /* write form: any other value is a release */
    DEVICE_WRITE_RELEASE = 1,
    DEVICE_READ_PRESS = 1,
    DEVICE_READ_RELEASE = 2
};

/* calibration_on: the three calibration bytes apply (0: no surface calibration). */
enum { DEVICE_CALIBRATION_ON = 0x81 };

/* pad_selection: bit 7 set = a maker surface (its index in bits 0..6); otherwise a custom
 * surface 0..4, or DEVICE_PAD_NONE for no calibration. */
enum { DEVICE_PAD_MAKER = 0x80, DEVICE_PAD_NONE = 6 };

#pragma pack(push, 1)

/* One surface the user calibrated: three calibration bytes and a UTF-16 name
 * of up to 20 characters (unterminated when full). */
typedef struct DevicePad {
    uint8_t cal[3];
    uint8_t zero;
    uint16_t name[20];
} DevicePad;

/* A button entry: a DeviceEntryType, its value and extra. */
typedef struct DeviceButton {
    uint8_t type;
    uint8_t value;
    uint8_t reserved_2[4];
    uint8_t extra;
    uint8_t reserved_7;
} DeviceButton;

typedef struct DeviceMacroEvent {
    uint8_t kind; /* a DeviceEventKind */
    uint8_t reserved_1;
    uint16_t code;  /* see the form table above for where a key usage sits */
    uint8_t action; /* see the form table above */
    uint8_t reserved_5[3];
    uint32_t delay; /* pause after the event; byte order depends on the form */
} DeviceMacroEvent;

#define DEVICE_MACRO_MAX_EVENTS 128

typedef struct DeviceMacroBlock {
    uint16_t event_count; /* 0..128 */
    uint8_t reserved_2[6];
    DeviceMacroEvent events[DEVICE_MACRO_MAX_EVENTS];
} DeviceMacroBlock;

#define DEVICE_BUTTON_ENTRIES 9
#define DEVICE_MACRO_BLOCKS 8
#define DEVICE_PAD_COUNT 5

typedef struct DeviceProfile {
    uint8_t index;   /* 0x000 profile index 0..4 */
    uint8_t enabled; /* 0x001 1 = in use */
    uint8_t reserved_02[2];
    uint16_t fixed_0800; /* 0x004 the program writes 0x0800; the library ignores it */
    uint8_t reserved_06[2];
    uint8_t rate_code;     /* 0x008 1 = 1000 Hz, 2 = 500, 3 = 250, 5 = 125 */
    uint8_t power_save;    /* 0x009 seconds */
    uint8_t ambient_light; /* 0x00A seconds */
    uint8_t rgb[3];        /* 0x00B */
    uint8_t reserved_0e[2];
    int8_t angle_tuning; /* 0x010 degrees, -30..+30 */
    uint8_t reserved_11;
    uint16_t dpi[8];     /* 0x012 level 1 X, level 1 Y, ... level 4 Y */
    uint8_t lod;         /* 0x022 lift-off distance, device encoding */
    uint8_t angle_snap;  /* 0x023 0 = off */
    uint8_t reserved_24; /* 0x024 copied to and from the mouse */
    uint8_t reserved_25;
    uint8_t calibration_on;           /* 0x026 0x81 = calibration bytes apply */
    uint8_t calibration[3];           /* 0x027 */
    uint8_t acceleration;             /* 0x02A 0..10 */
    uint8_t pad_selection;            /* 0x02B */
    DevicePad pads[DEVICE_PAD_COUNT]; /* 0x02C */
    uint8_t colour_choice;            /* 0x108 */
    uint8_t reserved_109;
    DeviceButton buttons[DEVICE_BUTTON_ENTRIES]; /* 0x10A */
    uint8_t reserved_152[2];
    DeviceMacroBlock macro_blocks[DEVICE_MACRO_BLOCKS]; /* 0x154 */
} DeviceProfile;

#pragma pack(pop)

#ifdef __cplusplus
#define KV_STATIC_ASSERT static_assert
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define KV_STATIC_ASSERT _Static_assert
#else
/* C99 has no _Static_assert (a strict C99 build rejects it): an array of negative size stops
 * the build instead, one name a line. */
#define KV_STATIC_ASSERT_NAME(line) kv_static_assert_##line
#define KV_STATIC_ASSERT_AT(line) KV_STATIC_ASSERT_NAME(line)
#define KV_STATIC_ASSERT(condition, message) \
    typedef char KV_STATIC_ASSERT_AT(__LINE__)[(condition) ? 1 : -1]
#endif

KV_STATIC_ASSERT(sizeof(DevicePad) == 44, "pad entry is 44 bytes");
KV_STATIC_ASSERT(sizeof(DeviceButton) == 8, "button entry is 8 bytes");
KV_STATIC_ASSERT(offsetof(DeviceButton, extra) == 6, "extra sits in byte 6");
KV_STATIC_ASSERT(sizeof(DeviceMacroEvent) == 12, "macro event is 12 bytes");
KV_STATIC_ASSERT(offsetof(DeviceMacroEvent, code) == 2, "code at 2");
KV_STATIC_ASSERT(offsetof(DeviceMacroEvent, action) == 4, "action at 4");
KV_STATIC_ASSERT(offsetof(DeviceMacroEvent, delay) == 8, "delay at 8");
KV_STATIC_ASSERT(sizeof(DeviceMacroBlock) == 1544, "macro block is 1,544 bytes");
KV_STATIC_ASSERT(offsetof(DeviceMacroBlock, events) == 8, "events at 8");
KV_STATIC_ASSERT(sizeof(DeviceProfile) == 12692, "DeviceProfile is 12,692 bytes");
KV_STATIC_ASSERT(offsetof(DeviceProfile, index) == 0x000, "index");
KV_STATIC_ASSERT(offsetof(DeviceProfile, enabled) == 0x001, "enabled");
KV_STATIC_ASSERT(offsetof(DeviceProfile, fixed_0800) == 0x004, "fixed");
KV_STATIC_ASSERT(offsetof(DeviceProfile, rate_code) == 0x008, "rate_code");
KV_STATIC_ASSERT(offsetof(DeviceProfile, power_save) == 0x009, "power_save");
KV_STATIC_ASSERT(offsetof(DeviceProfile, ambient_light) == 0x00A, "ambient_light");
KV_STATIC_ASSERT(offsetof(DeviceProfile, rgb) == 0x00B, "rgb");
KV_STATIC_ASSERT(offsetof(DeviceProfile, angle_tuning) == 0x010, "angle_tuning");
KV_STATIC_ASSERT(offsetof(DeviceProfile, dpi) == 0x012, "dpi");
KV_STATIC_ASSERT(offsetof(DeviceProfile, lod) == 0x022, "lod");
KV_STATIC_ASSERT(offsetof(DeviceProfile, angle_snap) == 0x023, "angle_snap");
KV_STATIC_ASSERT(offsetof(DeviceProfile, reserved_24) == 0x024, "reserved_24");
KV_STATIC_ASSERT(offsetof(DeviceProfile, calibration_on) == 0x026, "calibration_on");
KV_STATIC_ASSERT(offsetof(DeviceProfile, calibration) == 0x027, "calibration");
KV_STATIC_ASSERT(offsetof(DeviceProfile, acceleration) == 0x02A, "acceleration");
KV_STATIC_ASSERT(offsetof(DeviceProfile, pad_selection) == 0x02B, "pad_selection");
KV_STATIC_ASSERT(offsetof(DeviceProfile, pads) == 0x02C, "pads");
KV_STATIC_ASSERT(offsetof(DeviceProfile, colour_choice) == 0x108, "colour_choice");
KV_STATIC_ASSERT(offsetof(DeviceProfile, buttons) == 0x10A, "buttons");
KV_STATIC_ASSERT(offsetof(DeviceProfile, macro_blocks) == 0x154, "macro_blocks");

#endif
