// The simulated devices as a whole.
#pragma once

// Returns every simulated device (baseboard with its JVS boards, port I/O, sensors, EEPROM)
// to its power-on state with nothing persisted and device modes from the settings (tests call
// this first). Without it, the first device use attaches the board-state directory.
void PfSimReset();
// Registers the simulated devices and, on first use, attaches the board-state directory.
void PfSimEnsureDevices();
