// Inside the file system: the server that carries out pending reads and partition loads,
// either on the reader thread or from the main-thread server.
#pragma once

// Starts and stops the reader thread (AQSM_SetupFramework / AQSM_ShutdownFramework).
bool _aqsfServerStart();
void _aqsfServerStop();
// Carries out pending work on the calling thread, at most `sectors` sectors of reads.
void _aqsfServerRun(unsigned sectors);

// Set up and shut down by AQSLINUX_SetupAnsiFs / AQSLINUX_ShutdownAnsiFs; `root` is the
// host device's root directory or null.
void _aqsfSetup(const char* root);
void _aqsfShutdown();
bool _aqsfIsSetup();
