// The settings of the platform layers, checked together at start: ZV_ARENA_MB (by the arena's
// own reading, and the arena reserved), ZV_BASEBOARD, ZV_EEPROM, ZV_PORT_IO, ZV_MARKER_DIR, the
// board-state directory, the input script, the pointer, the run hooks (hook/pf_hook.h),
// ZV_WORKERS and the baseboard's boot line (lbb/pf_boot_line.h).
#pragma once

// Checks them once (later calls give the first answer): 0 when the program can run with them;
// -1 after a message for each one that cannot be used, naming it and what it accepts. A
// program stops with status 1 then; the first use of a simulated device does so itself.
int PfSettingsCheck();
// ZV_MARKER_DIR, when named, must be a directory the game can make its marker files in: 0, or
// -1 after its message.
int PfMarkerDirSettingCheck();

// The most worker threads the framework's parallel loops take (ZV_WORKERS).
constexpr unsigned kPfWorkersMax = 7;
// ZV_WORKERS: true with *workers the number it names (untouched when it is unset or empty);
// false after its message when it is not a whole number from 0 to kPfWorkersMax.
bool PfWorkersSetting(unsigned* workers);
