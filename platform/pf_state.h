// The board-state directory: simulated backup SRAM, EEPROM and flash keep their images there
// so credits, bookkeeping and settings survive a restart (ZV_BOARD_STATE_DIR, default
// "../board-state", beside the data tree; "" keeps everything in memory).
#pragma once

#include <cstddef>

const char* PfBoardStateDir();

// Reads the image file `name` of exactly `size` bytes into data. 1 when loaded, 0 when there
// is no such file, -1 when the file is refused (wrong size, unreadable); data is untouched
// unless 1.
int PfStateLoad(const char* dir, const char* name, void* data, size_t size);
// Replaces the image atomically (a temporary file renamed over it), so a failed save keeps
// the previous good copy. 0 or -1.
int PfStateSave(const char* dir, const char* name, const void* data, size_t size);
