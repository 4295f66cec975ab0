// The baseboard firmware's boot line settings (ZV_BB_BOOT_DEVICE, _FILE, _HOST, _USER, _PASSWORD,
// _TARGET), which the network settings write into the flash configuration sector as one line
// of blank-separated fields.
#pragma once

#include <cstddef>

struct PfBootLineSettings {
    const char* device;
    const char* file;
    const char* host;
    const char* user;
    const char* password;  // "" leaves it out of the line
    const char* target;
};

// The characters of the fixed part of the line around the six values (the separators and field
// names, the address and the netmask at their longest): what the values leave room for is the
// line's 255 characters less these.
constexpr size_t kPfBootLineFixedChars = 42;
constexpr size_t kPfBootLineChars = 255;

// The settings, each unset one at its default. 0 when they can make the line; -1 when one is
// not printable characters without blanks (empty too, but for the password), or the line they
// make would not fit: with `say`, a line for each, naming the setting and what it takes (the
// password's value is never printed). *out is filled either way.
int PfBootLineSettingsRead(PfBootLineSettings* out, bool say);
