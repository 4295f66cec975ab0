// Sizes of the light records by type.
#include "qxlib/Light/qxlight.h"

int qxEstimateLightBufferSize(uint32_t type) {
    switch (type) {
        case 0x1: return 36;   // parallel
        case 0x2: return 44;   // point
        case 0x4: return 64;   // target spot
        case 0x8: return 68;   // rotation spot
        case 0x10: return 64;  // target directional
        case 0x20: return 68;  // rotation directional
        default: return 100;   // standard GL light
    }
}
