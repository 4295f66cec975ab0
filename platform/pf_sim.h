// The simulated devices as a whole.
#pragma once

// Returns every simulated device (baseboard with its JVS boards, port I/O, sensors, EEPROM)
// to its power-on state with nothing persisted and device modes from the settings (tests call
// this first). Without it, the first device use attaches the board-state directory.
void PfSimReset();
// Registers the simulated devices and, on first use, checks the platform settings (a program
// whose settings cannot be used stops there with status 1) and attaches the board-state
// directory.
void PfSimEnsureDevices();
// A power cycle for tests: every device back to its power-on state, as PfSimReset does, with
// the SRAM, flash and EEPROM images then reloaded from dir (what survives a power loss).
void PfSimRestart(const char* dir);
// The board library or the game found these records (names, comma-separated) of the device's
// stored image failing their checks and reset them to their defaults. A simulated device that
// loaded its image from the state directory keeps the image as found beside it (once) and says
// which records were reset: then 1; 0 when nothing was said (no such image, or not simulated).
int PfSimNoteRecordsReset(const char* devicePath, const char* records);
