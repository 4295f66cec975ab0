// The simulated devices as a whole: registration, first-use persistence, reset for tests.
#include "platform/pf_sim.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/i2c/pf_sim_eeprom.h"
#include "platform/input/pf_input.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_port.h"
#include "platform/pf_sensor.h"
#include "platform/pf_settings.h"
#include "platform/pf_state.h"

namespace {
// Brings the simulated baseboard and EEPROM into use, either on first use with the board-state
// directory attached, or through a reset that starts them blank. Both paths register the devices
// once and share s_started, so whichever comes first decides whether the settings are checked and
// the directory attached.
std::once_flag s_registered;
std::mutex s_lock;
bool s_started;

void Register() {
    PfSimRegisterDevice("/dev/lbb", &PfSimBaseboardGet());
    PfSimRegisterDevice("/dev/i2c/0", &PfSimEepromGet());
}
}  // namespace

void PfSimEnsureDevices() {
    std::call_once(s_registered, Register);
    {
        // The lock is dropped again before the settings check, so two threads may both get past
        // this test; the second test below lets just one power the devices on.
        std::lock_guard<std::mutex> g(s_lock);
        if (s_started) return;
    }
    // Bookkeeping that would vanish, or a board silently absent, is worse than not starting.
    // _exit: handlers run by exit could come back here.
    if (PfSettingsCheck() != 0) {
        // _exit does not flush stdio buffers, so pending messages would be lost without this.
        fflush(stdout);
        fflush(stderr);
        _exit(1);
    }
    std::lock_guard<std::mutex> g(s_lock);
    if (s_started) return;
    // The lock stays held until both devices are attached, so a thread arriving meanwhile waits
    // for them. Nothing called below may come back into this function.
    s_started = true;
    PfSimBaseboardGet().PowerOn();
    PfSimBaseboardGet().AttachStateDir(PfBoardStateDir());
    PfSimEepromGet().PowerOn();
    PfSimEepromGet().AttachStateDir(PfBoardStateDir());
}

void PfSimReset() {
    std::call_once(s_registered, Register);
    {
        std::lock_guard<std::mutex> g(s_lock);
        // A later PfSimEnsureDevices now returns early and leaves the board-state directory
        // unattached.
        s_started = true;
    }
    PfSimBaseboardGet().PowerOn();
    PfSimEepromGet().PowerOn();
    PfSimPortReset();
    PfSimSensorReset();
    PfSimInputReset();
    PfDevSetMode("/dev/lbb", kPfDevSim);
    PfDevSetMode("/dev/i2c/0", kPfDevSim);
}

void PfSimRestart(const char* dir) {
    PfSimReset();
    PfSimBaseboardGet().AttachStateDir(dir);
    PfSimEepromGet().AttachStateDir(dir);
}

int PfSimNoteRecordsReset(const char* devicePath, const char* records) {
    if (!devicePath || !records || PfDevModeOf(devicePath) != kPfDevSim) return 0;
    if (strcmp(devicePath, "/dev/lbb") == 0) return PfSimBaseboardGet().NoteRecordsReset(records);
    if (strcmp(devicePath, "/dev/i2c/0") == 0) return PfSimEepromGet().NoteRecordsReset(records);
    return 0;
}
