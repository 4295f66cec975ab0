// Board system library start and stop.
#include "board/am_lib.h"

#include <cstring>

#include "board/bc_lib.h"
#include "board/internal/am_debug.h"
#include "platform/pf_port.h"

AM_LIB_CONTEXT amLibContext;
int amLibDebugLevel = 0;
const char* amLibVersion = "\namLib Ver.1.00 Build:" __DATE__ " " __TIME__ "\n";

namespace {
constexpr const char* kBridgeConfigPath = "/proc/bus/pci/00/1f.0";
constexpr int kGpioBaseRegister = 0x58;
constexpr int kPmBaseRegister = 0x40;

uint16_t PortBase(const uint8_t* cfg, int reg) {
    uint32_t w;
    memcpy(&w, cfg + reg, 4);
    return static_cast<uint16_t>(w & ~1u);  // bit 0 only marks I/O space
}
}  // namespace

int amLibInit(const AM_LIB_INIT_OPTIONS* options) {
    memset(&amLibContext, 0, sizeof amLibContext);
    amLibContext.initialized = 1;
    AM_LIB_INIT_OPTIONS opt = {0, 1, 1};
    if (options) opt = *options;
    if (PfIopl(3) != 0) {
        AM_DPRINT(amLibDebugLevel, "amLibInit: iopl ng.\n");
        return kAmErrFailed;
    }
    if (opt.readPci) {
        uint8_t cfg[256];
        if (PfPciConfigRead(kBridgeConfigPath, cfg, sizeof cfg) == long(sizeof cfg)) {
            amLibContext.gpioBase = PortBase(cfg, kGpioBaseRegister);
            amLibContext.pmBase = PortBase(cfg, kPmBaseRegister);
            amLibContext.pciRead = 1;
        } else {
            AM_DPRINT(amLibDebugLevel, "amLibInit: cannot open %s\n", kBridgeConfigPath);
        }
    }
    if (opt.useBasebd) {
        if (bcLibInit() == 1) amLibContext.basebdAvailable = 1;
        else AM_DPRINT(amLibDebugLevel, "amLibInit: bcLibInit ng.\n");
    }
    return 0;
}

int amLibExit() {
    if (amLibContext.basebdAvailable) bcLibExit();
    PfIopl(0);
    memset(&amLibContext, 0, sizeof amLibContext);
    return 0;
}

int amLibIsBasebdAvailable() { return amLibContext.initialized && amLibContext.basebdAvailable ? 1 : 0; }
