// Platform set-up of the sound middleware on Linux: its file system's devices.
#pragma once

// File-system parameter record; only the first word is read.
struct AQSLINUX_FsParam {
    const char* hostRoot;  // root directory of the host device, or null
};

// Sets up the file system with the devices "MFS" (memory files "%08x.%08x" by arena word and
// size) and "LX" (host files through stdio streams, the default device). With a record, its
// first word is the host device's root directory. Setting up again replaces the root.
void AQSLINUX_SetupAnsiFs(const AQSLINUX_FsParam* param);
// Closes every handle and forgets every partition.
void AQSLINUX_ShutdownAnsiFs();
// Nothing to do on this platform.
void AQSLINUX_ShutdownSound();
