// The boot line settings and their check.
#include "platform/lbb/pf_boot_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Field {
    const char* name;
    const char* fallback;
    const char* PfBootLineSettings::*value;
    bool mayBeEmpty;
    bool secret;
};
const Field kFields[] = {
    {"ZV_BB_BOOT_DEVICE", "lbe0", &PfBootLineSettings::device, false, false},
    {"ZV_BB_BOOT_FILE", "/flash/bbfirm", &PfBootLineSettings::file, false, false},
    {"ZV_BB_BOOT_HOST", "192.168.0.1", &PfBootLineSettings::host, false, false},
    {"ZV_BB_BOOT_USER", "target", &PfBootLineSettings::user, false, false},
    {"ZV_BB_BOOT_PASSWORD", "", &PfBootLineSettings::password, true, true},
    {"ZV_BB_BOOT_TARGET", "baseboard", &PfBootLineSettings::target, false, false},
};

// The firmware splits the line at blanks: a field holds visible ASCII only.
bool Visible(const char* v) {
    for (const char* c = v; *c; ++c)
        if (*c <= ' ' || *c > '~') return false;
    return true;
}

}  // namespace

int PfBootLineSettingsRead(PfBootLineSettings* out, bool say) {
    const size_t room = kPfBootLineChars - kPfBootLineFixedChars;
    bool bad = false;
    size_t total = 0;
    for (const Field& f : kFields) {
        const char* v = getenv(f.name);
        if (!v) v = f.fallback;
        out->*f.value = v;
        total += strlen(v);
        if (Visible(v) && (*v || f.mayBeEmpty)) continue;
        bad = true;
        if (!say) continue;
        if (f.secret)
            fprintf(stderr, "%s: not a password of the baseboard's boot line (not shown); give printable characters "
                    "without blanks, or leave it empty\n", f.name);
        else
            fprintf(stderr, "%s=%s: not a field of the baseboard's boot line; give 1 to %zu printable characters "
                    "without blanks\n", f.name, v, room);
    }
    if (total > room) {
        bad = true;
        if (say)
            fprintf(stderr, "ZV_BB_BOOT_*: the boot line's six values take %zu characters, and the baseboard's boot "
                    "line has room for %zu of them (%zu in all); shorten ZV_BB_BOOT_DEVICE, _FILE, _HOST, _USER, "
                    "_PASSWORD or _TARGET\n", total, room, kPfBootLineChars);
    }
    return bad ? -1 : 0;
}
