// Recorded play: four slots of per-frame gun input with the generators' seeds, played back in
// place of player 1's gun (the tutorial fills slot 3 from its recorded-play entry).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kDemoRecSlots = 4;
constexpr int kDemoRecFrames = 16384;
// Byte places of the arrays in a recorded-play block, and the least size that holds them.
constexpr size_t kDemoRecPosAt = 52;
constexpr size_t kDemoRecFlagsAt = kDemoRecPosAt + kDemoRecFrames * 2;
constexpr size_t kDemoRecLevelsAt = kDemoRecFlagsAt + kDemoRecFrames;
constexpr size_t kDemoRecSeedsAAt = kDemoRecLevelsAt + kDemoRecFrames * 4;
constexpr size_t kDemoRecSeedsBAt = kDemoRecSeedsAAt + kDemoRecFrames * 16;
constexpr size_t kDemoRecSixthAt = kDemoRecSeedsBAt + kDemoRecFrames * 16;

// Flag bits of a frame.
constexpr uint8_t kDemoRecTrigger = 0x1, kDemoRecShakeY = 0x2, kDemoRecWeapon = 0x4, kDemoRecShake = 0x8;

struct DEMOREC_SLOT {
    const uint8_t* pos;      // x, y per frame
    const uint8_t* flags;
    const uint8_t* seedsA;   // two 64-bit seeds per frame (the framework's generators)
    const uint8_t* seedsB;   // two 64-bit seeds per frame (the game's generators)
    const uint8_t* sixth;
    const uint8_t* levels;   // a float per frame
};
extern DEMOREC_SLOT demorecbuf[kDemoRecSlots];

// Points a slot at a recorded-play block; a block too short to hold every array leaves the
// slot empty (0). An empty block or a bad slot empties it too.
int DemoRecSetSlot(int slot, const void* block, size_t size);
// The attract demo played next (the demo screen moves it on when it starts), -1 while no demo
// screen exists (game/screens).
int DemoMgr_GetDemoNo();
