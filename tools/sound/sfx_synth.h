// Synthesised sound effects for the data tree: gun shots, clicks, impacts, explosions, metal,
// glass and wood, chimes, and voices (zombie groans and screams, the players' grunts) from a
// glottal pulse through two vowel resonances. Mono 16-bit PCM, deterministic per seed.
#pragma once

#include <cstdint>
#include <vector>

enum class SfxKind {
    kGunShot,    // a sharp crack over a low thump
    kEmptyClick, // the dry trigger of an empty gun
    kReload,     // magazine out, in, the slide
    kFleshHit,   // a wet thud
    kImpact,     // a body falling on the ground
    kExplosion,  // a boom that rolls off
    kMetal,      // a struck metal ring
    kGlass,      // a breaking crash
    kWood,       // a knock on wood, a door
    kWhoosh,     // a throw, a swing
    kChime,      // an item, a menu tone
    kAlarm,      // a count-down beep
    kGroan,      // a zombie's low moan
    kScream,     // a zombie's shriek
    kSnarl,      // a zombie's short growl, hit
    kGrunt,      // a player hurt
    kDying,      // a player's last cry
    kCoin,       // a coin dropped in
};

// `rate` samples a second; `seed` varies the take; `pitch` scales voices' and tones' pitch.
std::vector<int16_t> SfxMake(SfxKind kind, uint32_t rate, uint32_t seed, float pitch = 1.0f);
