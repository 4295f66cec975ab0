// Board system library frame: library-wide start and stop, and the context with the port
// bases of the chipset that the DIP-switch module needs.
#pragma once

#include <cstdint>

// Results of the board library: 0 (or a count or value) is success and failures are negative.
// The codes belong to each module, whose header names those it adds; these two recur.
constexpr int kAmErrFailed = -1;   // a general failure, a bad argument, or a module not ready
constexpr int kAmErrNotInit = -5;  // the module (or the JVS link) is not up

struct AM_LIB_CONTEXT {
    int32_t initialized;      // 1 once amLibInit has run
    int32_t pciRead;          // 1 when the LPC bridge's configuration was read
    uint16_t gpioBase;        // I/O base of the general-purpose I/O block
    uint16_t pmBase;          // I/O base of the power-management block
    int32_t basebdAvailable;  // 1 when the baseboard command library opened the baseboard
};

// Start options; without a record both switches are on.
struct AM_LIB_INIT_OPTIONS {
    uint32_t reserved;
    int32_t readPci;
    int32_t useBasebd;
};

extern AM_LIB_CONTEXT amLibContext;
extern int amLibDebugLevel;
extern const char* amLibVersion;

// 0, or -1 when port I/O rights cannot be had.
int amLibInit(const AM_LIB_INIT_OPTIONS* options);
int amLibExit();
int amLibIsBasebdAvailable();
