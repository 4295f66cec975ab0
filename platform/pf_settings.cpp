// The start check of the platform settings.
#include "platform/pf_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "arena/zv_arena.h"
#include "platform/hook/pf_hook.h"
#include "platform/input/pf_input.h"
#include "platform/lbb/pf_boot_line.h"
#include "platform/pf_device.h"
#include "platform/pf_port.h"
#include "platform/pf_setting_names.h"
#include "platform/pf_state.h"
#include "platform/sound/pf_sound.h"

// Runs the platform's setting checks at start and folds their outcomes into one answer, 0 or -1.
// PfSettingsCheck calls the marker directory and worker count checks here along with those of
// other layers, and keeps the result in a static that later calls return. An unset or empty
// ZV_MARKER_DIR or ZV_WORKERS passes; a bad one prints its message and fails the whole check.
int PfMarkerDirSettingCheck() {
    const char* v = getenv("ZV_MARKER_DIR");
    if (!v || !*v) return 0;
    struct stat st;
    const bool found = stat(v, &st) == 0;
    const int err = found ? 0 : errno;
    const bool dir = found && S_ISDIR(st.st_mode);
    // Making a file in a directory takes both write and search permission.
    if (dir && access(v, W_OK | X_OK) == 0) return 0;
    fprintf(stderr, "ZV_MARKER_DIR=%s: %s; name a directory the game may keep its warning and logo markers in\n", v,
            !found ? strerror(err) : !dir ? "not a directory" : "not writable");
    return -1;
}

bool PfWorkersSetting(unsigned* workers) {
    const char* v = getenv("ZV_WORKERS");
    if (!v || !*v) return true;
    // The three-character limit keeps atoi from overflowing: "007" gives 7, "0007" is refused.
    // Text that is not all digits, such as "-1", becomes kPfWorkersMax + 1 = 8 and fails the range
    // test.
    bool digits = strlen(v) <= 3;
    for (const char* c = v; *c; ++c) digits = digits && *c >= '0' && *c <= '9';
    const unsigned n = digits ? unsigned(atoi(v)) : kPfWorkersMax + 1;
    if (n > kPfWorkersMax) {
        fprintf(stderr, "ZV_WORKERS=%s: not a number of worker threads; give 0 to %u (0: every loop on the main "
                "thread)\n", v, kPfWorkersMax);
        return false;
    }
    *workers = n;
    return true;
}

int PfSettingsCheck() {
    static std::once_flag once;
    static int result = 0;
    std::call_once(once, [] {
        uint64_t arenaBytes;
        bool bad = !ZvArenaSettingBytes(&arenaBytes);
        // Reserved now, so a size the system refuses stops the program with the settings.
        bad = bad || !ZvArenaReserve();
        // Each call from here on stands left of ||, so it runs even when bad is already true;
        // swapped, one failure would silence the later messages.
        bad = PfDevSettingsCheck() != 0 || bad;
        bad = PfPortSettingCheck() != 0 || bad;
        // The directory matters only to a simulated device; every bad setting is said at once.
        if (PfDevModeOf("/dev/lbb") == kPfDevSim || PfDevModeOf("/dev/i2c/0") == kPfDevSim)
            bad = PfBoardStateStart() != 0 || bad;
        bad = PfSimInputStart() != 0 || bad;
        bad = PfPointerSettingCheck() != 0 || bad;
        bad = PfMarkerDirSettingCheck() != 0 || bad;
        bad = PfHookStart() != 0 || bad;
        bad = PfSoundSinkSettingCheck() != 0 || bad;
        unsigned workers;
        bad = !PfWorkersSetting(&workers) || bad;
        PfBootLineSettings boot;
        bad = PfBootLineSettingsRead(&boot, true) != 0 || bad;
        // A misspelt name would otherwise leave its setting at the default without a word.
        PfSettingsWarnUnknown();
        result = bad ? -1 : 0;
    });
    return result;
}
