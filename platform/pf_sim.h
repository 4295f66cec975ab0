// The simulated devices as a whole.
#pragma once

// Returns every simulated device (baseboard with its JVS boards, port I/O, sensors, EEPROM)
// to its power-on state with nothing persisted and device modes from the settings (tests call
// this first). Without it, the first device use attaches the board-state directory.
void PfSimReset();
// Registers the simulated devices and, on first use, attaches the board-state directory.
void PfSimEnsureDevices();
// A power cycle for tests: every device back to its power-on state, as PfSimReset does, with
// the SRAM, flash and EEPROM images then reloaded from dir (what survives a power loss).
void PfSimRestart(const char* dir);
