// Recorded-play slots.
#include "game/director/demo_rec.h"

// Keeps pointers into the caller's recorded-play block and no copy, so a block must stay in memory
// for as long as its slot is used.
DEMOREC_SLOT demorecbuf[kDemoRecSlots] = {};

int DemoRecSetSlot(int slot, const void* block, size_t size) {
    if (slot < 0 || slot >= kDemoRecSlots) return 0;
    demorecbuf[slot] = {};
    if (!block || size < kDemoRecSixthAt) return 0;
    const uint8_t* b = static_cast<const uint8_t*>(block);
    demorecbuf[slot] = {b + kDemoRecPosAt, b + kDemoRecFlagsAt, b + kDemoRecSeedsAAt, b + kDemoRecSeedsBAt,
                        b + kDemoRecSixthAt, b + kDemoRecLevelsAt};
    return 1;
}

