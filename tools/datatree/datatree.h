// The data-tree generator's parts: each writes its share of the tree below FS_ROOT (the
// program's "../fs") and returns 0, or 1 after saying what it could not write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// "dat/": the standard shader and the screen-effect sources kept in the repository.
int DtWriteShaders(const std::string& root);
// The screen-effect programs "dat/<name>.dat0" and "dat/<name>.dat1" of the glare and
// post-effect passes.
constexpr const char* kDtScreenPrograms[] = {"GetBrightArea", "GaussH",       "GaussV",        "GlareCompose",
                                             "Monochrome",    "Sepia",        "Solarization",  "Posterization",
                                             "DoF",           "Laplacian"};
// "bgm/": the music and voice archives; "se/": one cue sheet per sound bank.
int DtWriteSound(const std::string& root);
// "mvx/": the movies of the game's movie table.
int DtWriteMovies(const std::string& root);
// "test/": the data banks "<bank>.bnk".
int DtWriteBanks(const std::string& root);

class BankWriter;
// The bank whose entries 0 to 2 are the first stage's collision mesh and the hit shapes of
// zombie type 0 and the sub-weapon ("stage01_0common").
constexpr int kDtCollisionBank = 111;
void DtCollisionContent(int bank, BankWriter* w);
// The same bank's camera motions (entries 3 to 5: the street walk, the side turn, the jolt
// played as an offset motion) and light motions (6: a target spot light for the shadow extra
// types, 7: a sun), after the collision entries.
constexpr int kDtCameraBank = kDtCollisionBank;
constexpr int kDtCameraFirstEntry = 3;
constexpr int kDtLightFirstEntry = 6;
void DtCameraContent(int bank, BankWriter* w);
// The tutorial bank, whose entry 5 is the recorded play.
constexpr int kDtTutorialBank = 181;
void DtGunContent(int bank, BankWriter* w);

// The sound banks 72 to 109 in bank order.
constexpr int kDtSoundBanks = 38;
constexpr int kDtFirstSoundBank = 72;
// The cue sheet ("VORN") of sound bank `bank` (0 for bank 72).
bool DtSoundCueSheet(int bank, std::vector<uint8_t>* sheet);

// The boss arenas' banks the background sets and the stage parts read: models, the parts'
// collision meshes and the arenas' effect data (126, 128, 140, 153, 160, 177).
bool DtIsStageBank(int bank);
void DtStageContent(int bank, BankWriter* w);
// The moving stage objects' banks: door, shutter, lift, escalator, train, elevator and car
// motions, the crane's, containers' and elevators' models, the cars with their windows and
// collision plates (117 to 174, none of the arenas').
bool DtIsMovingBank(int bank);
void DtMovingContent(int bank, BankWriter* w);
// Entries of the arena effect data in bank 126 (ten trunks of a short burst each).
constexpr int kDtArenaEffectBank = 126;
constexpr int kDtArenaEffectNative = 36;
constexpr int kDtArenaEffectResource = 37;
constexpr int kDtArenaEffectTrunks = 13;
// Bank 60 "common": the common effect set (entries 0 and 3), the grenade's shadow disc, a red
// cube and the grenade (objects 0 to 2), the player effects' data (entry 2, resources entry 5;
// trunks of timed branches that draw nothing, the enemies' blood effects among them) and the
// bullet-mark decals (objects 5 to 9).
constexpr int kDtPlayerBank = 60;
constexpr int kDtPlayerEffectTrunks = 31;
constexpr float kDtMuzzleFrames = 4.0f;
constexpr float kDtMarkBurstFrames = 20.0f;
void DtPlayerContent(int bank, BankWriter* w);
// The banks holding the enemies' projectile models: their throwers' banks.
bool DtProjectileBank(int bank);
// The projectiles' models and break motions in their throwers' banks.
void DtProjectileContent(int bank, BankWriter* w);
// Bank 62 "credit": the credit display's scenes (entries 0 to 14), crops (15) and texture (16).
void DtSpriteContent(int bank, BankWriter* w);
// Bank 61 "commonspr": the players' HUD scenes (entries 0 to 53, 55 and 56; blank where the
// HUD plays none), crops (54) and texture (57).
constexpr int kDtHudBank = 61;
void DtHudContent(int bank, BankWriter* w);
// One 8 x 8 character of the debug print's built-in font at texel (x, y) of a BGRA image
// `width` texels wide: white on a black outline, clear around.
void DtPutFontChar(std::vector<uint8_t>* image, int width, int x, int y, char c);
// The items' share of bank 60: the common effect set's data (entry 0; its resources are entry
// 3), and after the player's entries (`objects` models in `entries` entries so far) the item
// models (objects 10 to 21) and the bell's and the frog's motions (entries 52 and 53).
constexpr int kDtItemBellMotion = 52, kDtItemFrogMotion = 53;
std::vector<uint8_t> DtCommonEffectData();
void DtItemContent(BankWriter* w, int objects, int entries);
// The human zombies' banks: 193 (five body models of type 0, then the common states' motions)
// and 210 (the reflection model, then the shared motions), and the builders the tests use for
// bodies on other skeletons. Bodies are boxes of half size kDtZombieHalf on node 0 whose
// material blends by its alpha; the hips (node 1) stand kDtZombieHipsHeight above the base.
constexpr int kDtZombieBank = 193;
constexpr int kDtZombieSharedBank = 210;
// Bank 234, the big zombies': the reflection model, then their motions (the appearances 1 to 7
// as long as a break-through, every other one short).
constexpr int kDtZombieBigBank = 234;
constexpr int kDtZombieEntries234 = 60;
constexpr float kDtLengthBreakThrough = 80.0f;
constexpr int kDtZombieModels = 5;
constexpr int kDtZombieEntries193 = 40;
constexpr int kDtZombieEntries210 = 249;
// Bank 196, the ZN01A zombies': nine body models, then motions up to the panel wait 38.
constexpr int kDtZombiePanelBank = 196;
constexpr int kDtZombieModels196 = 9;
constexpr int kDtZombieEntries196 = 39;
constexpr float kDtZombieHalf = 4.0f;
constexpr float kDtZombieHipsHeight = 10.0f;
// Motions of bank 193 and of bank 210 with the lengths the states' timings need; every other
// motion entry is still for kDtLengthShort frames.
constexpr int kDtMotionAttack = 18, kDtMotionRun = 19, kDtMotionJump = 21, kDtMotionWait = 36, kDtMotionWalk = 37;
// The swipe is long enough for its hit frame 77 to come before its end is within the blend.
constexpr float kDtLengthAttack = 110.0f, kDtLengthJump = 60.0f;
constexpr int kDtMotionDeathFirst = 125, kDtMotionDeathLast = 141;  // the hips sink to 1.0
constexpr float kDtLengthDeath = 60.0f;
constexpr int kDtMotionThrow = 211, kDtMotionLynchGroup = 212, kDtMotionLynchSolo = 213, kDtMotionLynchA = 214,
              kDtMotionLynchB = 215;
// The staged states: the jumps down long past their landing frames (115, 117), the walking-off
// motion that one commuter leaves at frame 183, the car-bonnet blow with its hit at frame 62.
constexpr int kDtMotionHomeJump1 = 38, kDtMotionHomeJump2 = 39, kDtMotionWalkOff = 64, kDtMotionBonnetBlow = 90;
constexpr float kDtLengthHomeJump = 160.0f, kDtLengthWalkOff = 240.0f, kDtLengthBonnetBlow = 100.0f;
// The throw throws the players at frame 60, before its end comes within the blend.
constexpr float kDtLengthThrow = 100.0f;
constexpr float kDtLengthShort = 20.0f;
// The appearances' active motions of bank 210 (the break-throughs, escapes, shutters, rises and
// landings) are kDtLengthBreakThrough long; the fence and duct climbs (161 + 3k) lift the hips by
// kDtClimbRise over kDtLengthClimb frames; waits, idles, hangings and falls are short.
constexpr float kDtLengthClimb = 60.0f, kDtClimbRise = 20.0f;
struct KfVectorLike {
    float x, y, z;
};
// Where skeleton node `node` stands relative to the hips.
KfVectorLike DtZombieSkeletonOffset(int node);
// A body whose display node k stands where skeleton node bones[k] does (bones of 1000 and more
// at the hips), then `meshes` damage-mesh nodes.
std::vector<uint8_t> DtZombieBody(const int* bones, int boneCount, int meshes, const float (&rgba)[4]);
std::vector<uint8_t> DtZombieMotion193(int entry);
std::vector<uint8_t> DtZombieMotion210(int entry);
bool DtIsZombieBank(int bank);
void DtZombieContent(int bank, BankWriter* w);
// The scenery articles' stage banks: the introduction's monitor and figure motions (113), the
// light-dependent model's variants (118) and the branch chooser's previews of variation 3 (134).
bool DtIsSceneryBank(int bank);
void DtSceneryContent(int bank, BankWriter* w);
// The game fonts (each a pair of archives: language 0, then the other languages): the system
// font in bank 60 at entries 69 and 70, and a stage font in each stage's common bank at
// entries 100 and 101, all of printable ASCII.
constexpr int kDtSystemFontBank = 60;
constexpr int kDtSystemFontEntry = 69;
constexpr int kDtStageFontEntry = 100;
constexpr int kDtStageFonts = 6;
constexpr int kDtStageFontBanks[kDtStageFonts] = {111, 129, 142, 154, 162, 169};
// The lines of the system font and of stage `stage`'s font (1 to 6).
const std::vector<std::u16string>& DtSystemFontLines();
const std::vector<std::u16string>& DtStageFontLines(int stage);
bool DtIsFontBank(int bank);
// Appends bank `bank`'s fonts after what it holds (padded with entries that make no object);
// false when the bank already holds the fonts' entries.
bool DtFontContent(int bank, BankWriter* w);
