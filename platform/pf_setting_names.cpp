// Known ZV_ settings and the warning for a name that is not one of them.
#include "platform/pf_setting_names.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The programs' settings (docs/settings.md).
const char* const kKnownSettings[] = {
    "ZV_ARENA_MB", "ZV_BOARD_STATE_DIR", "ZV_BASEBOARD", "ZV_EEPROM", "ZV_PORT_IO", "ZV_BB_BOOT_DEVICE",
    "ZV_BB_BOOT_FILE", "ZV_BB_BOOT_HOST", "ZV_BB_BOOT_USER", "ZV_BB_BOOT_PASSWORD", "ZV_BB_BOOT_TARGET",
    "ZV_MARKER_DIR", "ZV_INPUT_SCRIPT", "ZV_POINTER", "ZV_SOUND_SINK", "ZV_TARVBOOT_DIR", "ZV_FRAME_CLOCK", "ZV_TRACE",
    "ZV_SHOT_FRAMES", "ZV_SHOT_DIR", "ZV_END_FRAME", "ZV_START_STAGE", "ZV_START_SCENE", "ZV_SAMPLE_STALL_FRAME", "ZV_WORKERS",
};
// The variables of the project's build, tools and test binaries (.ci/run, tools/test.sh, run.sh,
// bench.sh, fuzz.sh, valgrind.sh, the tests' fixtures), which stand in the same environment: no
// setting, and never offered for a misspelt one.
const char* const kToolVariables[] = {
    "ZV_WERROR", "ZV_DEBUG_LINES", "ZV_JOBS", "ZV_KEPT_PLAYS", "ZV_BUILD_DIR", "ZV_REQUIRE_DISPLAY", "ZV_TEST_OUTPUT",
    "ZV_BENCH_REPS", "ZV_FUZZ_JOBS", "ZV_FUZZ_SEED_DIR", "ZV_VALGRIND_SHARDS", "ZV_RECORD_DIR", "ZV_LOOK_SCRIPT", "ZV_LOOK_EVERY", "ZV_LOOK_FRAMES",
};
constexpr size_t kNameBytes = 64;

// Letters added, removed or changed to turn a into b, whatever their case (names are short;
// longer ones are cut).
size_t Distance(const char* a, const char* b) {
    const size_t n = strnlen(a, kNameBytes), m = strnlen(b, kNameBytes);
    size_t row[kNameBytes + 1];
    for (size_t j = 0; j <= m; ++j) row[j] = j;
    for (size_t i = 1; i <= n; ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= m; ++j) {
            const size_t above = row[j];
            const bool same = tolower(static_cast<unsigned char>(a[i - 1])) == tolower(static_cast<unsigned char>(b[j - 1]));
            const size_t change = diagonal + (same ? 0 : 1);
            row[j] = std::min(change, std::min(above, row[j - 1]) + 1);
            diagonal = above;
        }
    }
    return row[m];
}

bool Known(const std::string& name) {
    for (const char* k : kKnownSettings)
        if (name == k) return true;
    for (const char* k : kToolVariables)
        if (name == k) return true;
    return false;
}

}  // namespace

const char* PfSettingNearest(const char* name) {
    const char* best = kKnownSettings[0];
    size_t bestDistance = SIZE_MAX;
    for (const char* k : kKnownSettings) {
        const size_t d = Distance(name, k);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

int PfSettingsWarnUnknown(char** env) {
    if (!env) env = environ;
    int unknown = 0;
    for (char** e = env; e && *e; ++e) {
        if (strncmp(*e, "ZV_", 3) != 0) continue;
        const char* eq = strchr(*e, '=');
        const std::string name(*e, eq ? size_t(eq - *e) : strlen(*e));
        if (Known(name)) continue;
        ++unknown;
        fprintf(stderr, "%s is not a setting of this program and is ignored; did you mean %s?\n", name.c_str(),
                PfSettingNearest(name.c_str()));
    }
    return unknown;
}
