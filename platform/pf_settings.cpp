// The start check of the platform settings.
#include "platform/pf_settings.h"

#include <cstdint>
#include <mutex>

#include "arena/zv_arena.h"
#include "platform/hook/pf_hook.h"
#include "platform/input/pf_input.h"
#include "platform/pf_device.h"
#include "platform/pf_port.h"
#include "platform/pf_setting_names.h"
#include "platform/pf_state.h"
#include "platform/sound/pf_sound.h"

int PfSettingsCheck() {
    static std::once_flag once;
    static int result = 0;
    std::call_once(once, [] {
        uint64_t arenaBytes;
        bool bad = !ZvArenaSettingBytes(&arenaBytes);
        bad = PfDevSettingsCheck() != 0 || bad;
        bad = PfPortSettingCheck() != 0 || bad;
        // The directory matters only to a simulated device; every bad setting is said at once.
        if (PfDevModeOf("/dev/lbb") == kPfDevSim || PfDevModeOf("/dev/i2c/0") == kPfDevSim)
            bad = PfBoardStateStart() != 0 || bad;
        bad = PfSimInputStart() != 0 || bad;
        bad = PfHookStart() != 0 || bad;
        bad = PfSoundSinkSettingCheck() != 0 || bad;
        // A misspelt name would otherwise leave its setting at the default without a word.
        PfSettingsWarnUnknown();
        result = bad ? -1 : 0;
    });
    return result;
}
