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
// The human zombies' hit shapes on the 39-node skeleton, `scale` times a man's size; the head's
// sphere on `headNode` (a node of its own at the head's centre when not the head's bone, 31).
std::vector<uint8_t> DtZombieShapes(float scale, int headNode = 31);
// The same bank's camera motions (entries 3 to 5: the street walk, the side turn, the jolt
// played as an offset motion) and light motions (6: a target spot light for the shadow extra
// types, 7: a sun), after the collision entries.
constexpr int kDtCameraBank = kDtCollisionBank;
constexpr int kDtCameraFirstEntry = 3;
constexpr int kDtLightFirstEntry = 6;
// The stage-1 boss arena's camera motions in the same bank's padding: each section's walk and
// the side steps a cancel switches to (the walks of entries 10, 28, 30, 32, 35, 38, 39, 41
// and 44 run past the frames the arena's state table waits for).
constexpr int kDtArenaCameraFirst = 10, kDtArenaCameraLast = 44;
// Then the motions of the stage's doors, gates and the breaking door.
constexpr int kDtDoorMotionFirst = 79, kDtDoorMotionLast = 88;
// The stage-2 arena's camera motions: entries 5-11 of bank 129 (the moving objects' bank; its entry 72
// the stage's human zombies' hit shapes).
constexpr int kDtShaftCameraBank = 129, kDtShaftCameraFirst = 5, kDtShaftCameraLast = 11;
std::vector<uint8_t> DtShaftCameraMotion(int entry);
void DtCameraContent(int bank, BankWriter* w);
// The tutorial bank, whose entry 5 is the recorded play.
constexpr int kDtTutorialBank = 181;
// The screens' sprite banks (screen_part.cpp, ranking_part.cpp, tutorial_part.cpp and
// result_part.cpp, gameover_part.cpp): bank 67's notices, title and glyphs; bank 70's ranking
// rows after its effect set; bank 181's explanation panels around the recorded play; bank 71's
// stage result and bank 65's game over (the banks 67, 71 and 65 the tree writes for them).
bool DtIsScreenBank(int bank);
void DtNoticeContent(int bank, BankWriter* w);
void DtRankingContent(int bank, BankWriter* w);
void DtTutorialContent(int bank, BankWriter* w);

// The sound banks 72 to 109 in bank order.
constexpr int kDtSoundBanks = 38;
constexpr int kDtFirstSoundBank = 72;
// The cue sheet ("VORN") of sound bank `bank` (0 for bank 72).
bool DtSoundCueSheet(int bank, std::vector<uint8_t>* sheet);
// Every cue the game's code plays: its sheet (the sound manager's pack id) and number.
struct DtGameCue {
    int pack, cue;
};
std::vector<DtGameCue> DtGameCues();

// The boss arenas' banks the background sets and the stage parts read: models, the parts'
// collision meshes and the arenas' effect data (126, 128, 140, 153, 160, 177).
bool DtIsStageBank(int bank);
// The effect resource of the arenas' sparks: a soft white dot the sparks take their colour on.
std::vector<uint8_t> DtSparkTexture();
void DtStageContent(int bank, BankWriter* w);
// The articles' effect set every stage's list holds (bank 189, the stages' scripts load it with
// EVENT_ARTICLESETITEMULFREXIA 189 0 1): trunk 0 the item boxes' breaks (branches 1000 to 6003,
// sparks) and fly-outs (7000 to 7002), trunks 1 to 11 short bursts of sparks for the other
// articles' effects; its resources (the spark) at entry 1.
constexpr int kDtArticleEffectBank = 189, kDtArticleEffectNative = 0, kDtArticleEffectResource = 1;
constexpr int kDtArticleEffectTrunks = 12;
constexpr float kDtItemBoxEffectFrames = 30.0f;
void DtArticleEffectContent(BankWriter* w);
// The moving stage objects' banks: door, shutter, lift, escalator, train, elevator and car
// motions, the crane's, containers' and elevators' models, the cars with their windows and
// collision plates (117 to 174, none of the arenas').
bool DtIsMovingBank(int bank);
// A node motion of frames 0 to `last` without tracks: the pose stands while the frames run.
void DtStillMotion(BankWriter* w, float last);
void DtMovingContent(int bank, BankWriter* w);
// Entries of the arena effect data in bank 126, set 0 of the stage-1 boss arena: sixteen
// trunks of a short burst each (the boss's plays start trunks 0 to 15: its splashes, stamps and
// breath), then the scene effects: a second of monochrome, a light and a
// lightning bolt from the effect's place, fog and a shadow set; then two seconds of a point
// circling the effect's place with its trails. Set 1 (entries 1 and 3) is the corridor's
// spray. The models keep their object numbers around the parts' collision at entries 29-32.
constexpr int kDtArenaEffectBank = 126;
constexpr int kDtArenaEffectNative = 0;
constexpr int kDtArenaEffectResource = 2;
constexpr int kDtArenaSprayNative = 1, kDtArenaSprayResource = 3;
constexpr int kDtArenaSprayTrunks = 1;
constexpr float kDtArenaSprayFrames = 240.0f;
constexpr int kDtArenaPartCollision = 29;
constexpr int kDtArenaEffectTrunks = 16;
constexpr int kDtArenaMonoTrunk = 16, kDtArenaLightTrunk = 17, kDtArenaFogTrunk = 18, kDtArenaShadowTrunk = 19;
constexpr int kDtArenaTrailTrunk = 20;
constexpr float kDtArenaTrailFrames = 120.0f;
// The stage-4 boss arena's effect data set 0 in bank 160: native data at entry 0 (trunks 0 to
// 16), resources at entry 5; the objects keep their numbers around them.
constexpr int kDtSt4BossEffectNative = 0, kDtSt4BossEffectResource = 5, kDtSt4BossEffectTrunks = 17;
// The stage-4 boss arena's camera motions in bank 154 (entries 2 to 13, over the door
// motions' placeholders): the frames each runs.
constexpr int kDtSt4CameraBank = 154, kDtSt4CameraFirst = 2, kDtSt4CameraLast = 13;
std::vector<uint8_t> DtSt4BossCamera(int motion);
float DtSt4BossCameraFrames(int motion);
// The stage-2 arena (bank 140): the boss's effect data and resources, the car's floor collision
// (6 whole, 7 broken), its models (objects 15, 16) and ride motions.
constexpr int kDtShaftBank = 140;
constexpr int kDtShaftEffectNative = 0, kDtShaftEffectResource = 2;
constexpr int kDtShaftEffectTrunks = 10, kDtShaftCarTrunk = 6;
constexpr float kDtShaftCarGlowFrames = 6000.0f;
constexpr int kDtShaftCarCollision = 6, kDtShaftCarObject = 15;
constexpr int kDtShaftCarMotionFirst = 48, kDtShaftCarMotionLast = 54;
constexpr float kDtShaftCarMotionFrames = 60.0f;
// Bank 60 "common": the common effect set (entries 0 and 3), the grenade's shadow disc, the
// zombies' shadow and the grenade (objects 0 to 2), the player effects' data (entry 2, resources
// entry 5: the blood drops, a dust puff, the HUD effects' pictures and the blood mist; the
// enemies' blood sprays mist and drops, the marks' bursts grey dust, the rest are timed branches
// that draw nothing) and the bullet-mark decals (objects 5 to 9). The data's trunks run to the
// enemy rows' dead effects: 31 to 38 draw nothing, 39 and 40 splash the cockroach's and the
// bat's blood where they die.
constexpr int kDtPlayerBank = 60;
constexpr int kDtPlayerEffectTrunks = 41;
constexpr int kDtDeadEffectRoach = 39, kDtDeadEffectBat = 40;
constexpr float kDtMuzzleFrames = 4.0f;
constexpr float kDtMarkBurstFrames = 20.0f;
// The enemies' blood: the player-effect trunk of each blood level 0 to 14 (as the enemy blood
// manager names them): levels 0 to 12 a burst of dark mist and falling drops back along the
// shot, heavier as the level rises, over within kDtBloodFrames.
constexpr int kDtBloodTrunks = 15;
constexpr float kDtBloodFrames = 30.0f;
constexpr int kDtBloodTrunk[kDtBloodTrunks] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 27, 28, 29, 30, 15, 14};
void DtPlayerContent(int bank, BankWriter* w);
// The HUD's share of the player effects (hud_effects_part.cpp): the magazine (trunks 8 and 9),
// the muzzle flashes (11, 12), the heavy hit's blood (24) and the guns in the hands (25, 26),
// and the pictures they draw, resources 2 up to kDtHudEffectResourcesEnd after the drops and
// the dust.
struct UbTrunkData;
struct UbResource;
constexpr uint32_t kDtHudEffectResourcesEnd = 10;
void DtHudEffectTrunks(std::vector<UbTrunkData>* trunks);
std::vector<UbResource> DtHudEffectResources();
// The enemies' blood (blood_part.cpp): the trunks of blood levels 0 to 12, which draw drops
// (resource 0) and mist (the resource after the HUD's), and those two pictures as DDS chunks.
constexpr uint32_t kDtBloodDropResource = 0, kDtBloodMistResource = kDtHudEffectResourcesEnd;
void DtBloodTrunks(std::vector<UbTrunkData>* trunks);
std::vector<uint8_t> DtBloodDrops();
std::vector<uint8_t> DtBloodMist();
// The zombies' ground shadow (object 1 of bank 60): a dark disc of radius 1, soft at its rim.
std::vector<uint8_t> DtShadowDiscModel();
// The banks holding the enemies' projectile models: their throwers' banks.
bool DtProjectileBank(int bank);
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
// ---- the human zombies (zombie_part.cpp, zombie_body.cpp, zombie_motion.cpp) ----
// Their banks: 193 (type 0's body models, then the common and the standard zombies' states'
// motions), 196 (the ZN01A bodies, then motions up to the short dashes 42 and 43), 210 (the
// reflection model, then the motions every human zombie shares), 234 (the big zombies'
// reflection model and common motions, zombie_big_part.cpp: the appearances 1 to 7 as long as a
// break-through, the stagger, the blasts with their landings, the deaths and the flinches) and
// the body banks of types 1, 2 and 4 (194, 195, 197). Each bank's
// models are followed by its motions, then one texture list of the bank's looks and one
// texture table per model.
constexpr int kDtZombieBank = 193;
constexpr int kDtZombieSharedBank = 210;
constexpr int kDtZombieBigBank = 234;
constexpr int kDtZombieEntries234 = 60;
constexpr float kDtLengthBreakThrough = 80.0f;
constexpr int kDtZombieModels = 5;
constexpr int kDtZombieEntries193 = 40;
constexpr int kDtZombieEntries210 = 249;
constexpr int kDtZombiePanelBank = 196;
constexpr int kDtZombieModels196 = 9;
constexpr int kDtZombieEntries196 = 44;
// The skeleton: 39 nodes, the hips (node 1) kDtZombieHipsHeight above the base (node 0).
constexpr int kDtZombieSkeletonNodes = 39;
constexpr float kDtZombieHipsHeight = 10.0f;
// The looks by cloth and skin: office worker, labourer, patient, vagrant.
constexpr int kDtZombieLooks = 4;
// Motions of bank 193 and of bank 210 with the lengths the states' timings need; every other
// motion entry is kDtLengthShort frames long.
constexpr int kDtMotionAttack = 18, kDtMotionRun = 19, kDtMotionJump = 21, kDtMotionWait = 36, kDtMotionWalk = 37;
// Bank 210's run, the other run of the standard and driver zombies.
constexpr int kDtMotionRunAlt = 221;
// The swipe is long enough for its hit frame 77 to come before its end is within the blend.
constexpr float kDtLengthAttack = 110.0f, kDtLengthJump = 60.0f;
constexpr float kDtSwipeHitFrame = 77.0f;
constexpr int kDtMotionDeathFirst = 125, kDtMotionDeathLast = 141;  // ending flat on the ground
constexpr float kDtLengthDeath = 60.0f;
constexpr int kDtMotionThrow = 211, kDtMotionLynchGroup = 212, kDtMotionLynchSolo = 213, kDtMotionLynchA = 214,
              kDtMotionLynchB = 215;
// The hit reactions of bank 210: whole-body flinches 142 to 146, 156 and 160, the blended
// ones 147 to 159.
constexpr int kDtMotionFlinchFirst = 142, kDtMotionFlinchLast = 160;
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
// Where skeleton node `node` stands at rest relative to the hips, and its parent (-1 none).
KfVectorLike DtZombieSkeletonOffset(int node);
// The same on a body of `scale` whose shoulders and hips are set apart by `breadth`.
KfVectorLike DtZombieShapedOffset(int node, float scale, float breadth);
int DtZombieSkeletonParent(int node);
// One body model: display node k stands where skeleton node bones[k] does (bones of 1000 and
// more at the hips), then `meshes` damage-mesh nodes (the parts of the twelve-part tables).
// Skinned tubes shaped on the bones: a look >= 0 is textured by texture 0 (clean) and 1 (the
// wounded parts) of the model's table, else lit in `rgba`. Grade 0 holds every piece, the
// parts' on their damage nodes (when there are meshes); grades 1 and 2 hold only the parts'
// pieces, bloodied, and for grade 2 torn off to a stump. Every material blends by its alpha.
// An accessory display node placed on a skeleton node (at rest, before the body's scale).
struct DtZombieAccessory {
    int bone;    // its entry in the bone table, 1000 and more
    int parent;  // a skeleton node
    float x, y, z;
};
struct DtZombieBodySpec {
    const int* bones = nullptr;
    int boneCount = 0;
    int meshes = 0;
    int look = -1;
    int grade = 0;
    float build = 1.0f;  // breadth of the torso and limbs
    float rgba[4] = {1, 1, 1, 1};
    // The big zombies: the whole body scaled, the shoulders and hips set apart by the build.
    float scale = 1.0f;
    bool broadFrame = false;
    // Accessories placed on the skeleton (the others stand at the hips); with `paunch` the first
    // two carry the halves of a belly that hangs over the waist.
    const DtZombieAccessory* accessories = nullptr;
    int accessoryCount = 0;
    bool paunch = false;
    // The display node of each damage part's meshes (null: the mesh nodes in part order).
    const int* partNodes = nullptr;
};
std::vector<uint8_t> DtZombieLookBody(const DtZombieBodySpec& spec);
// The untextured body of the tests' skeletons.
std::vector<uint8_t> DtZombieBody(const int* bones, int boneCount, int meshes, const float (&rgba)[4]);
// The 256 x 256 body atlas of a look (BGRA rows from the bottom), clean or wounded, and a
// texture list of the clean and wounded atlas of each look in turn.
std::vector<uint8_t> DtZombieAtlas(int look, bool wounded);
std::vector<uint8_t> DtZombieTextures(const std::vector<int>& looks);
std::vector<uint8_t> DtZombieMotion193(int entry);
std::vector<uint8_t> DtZombieMotion196(int entry);
std::vector<uint8_t> DtZombieMotion210(int entry);
std::vector<uint8_t> DtZombieMotion234(int entry);
// The players' characters' motions on that skeleton: a walk, a fall forwards, one backwards.
enum { kDtHumanWalk, kDtHumanFall, kDtHumanFallBack };
std::vector<uint8_t> DtHumanMotion(int kind);
// The players' characters: banks 211 and 213 (bodies, hair, walks and falls) and 221 (the gun).
bool DtIsFigureBank(int bank);
void DtFigureContent(int bank, BankWriter* w);
// The end of a stage and of a credit: bank 71's result screen, bank 65's game over.
void DtResultContent(int bank, BankWriter* w);
// Bank 68's player ranking and name entry.
void DtPlRankingContent(int bank, BankWriter* w);
void DtGameOverContent(int bank, BankWriter* w);
// The game over's falling camera moves of bank 60's entries 7 (both players), 8 (player 0 alone)
// and 9 (player 1 alone), relative to the map place the walk ended at.
std::vector<std::vector<uint8_t>> DtGameOverCameraMotions();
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
// The first stage's world: the stage's surfaces in the common texture bank 1 and, from entry 40
// on in each scene's bank, the collision mesh, the camera motions and the world's and sky's
// models (game/director/stage01_layout.h says where); every other bank the stage asks for is
// written too, empty unless another part fills it. False when a scene's bank already holds
// entries from 40 on.
bool DtIsWorldBank(int bank);
bool DtWorldContent(int bank, BankWriter* w);
// The second stage's world banks (its texture list and its scenes' banks) and their content.
bool DtIsSt02WorldBank(int bank);
bool DtSt02WorldContent(int bank, BankWriter* w);
// The third stage's (its texture list with the human zombies' hit shapes, its scenes' banks).
bool DtIsSt03WorldBank(int bank);
bool DtSt03WorldContent(int bank, BankWriter* w);
// The fourth stage's scenes' banks 156 to 159 and their content (world_st04_part.cpp).
bool DtIsSt04WorldBank(int bank);
bool DtSt04WorldContent(int bank, BankWriter* w);
// The last stage's texture bank 6 and its scenes' banks 173 to 175 (world_st06_part.cpp).
bool DtIsSt06WorldBank(int bank);
bool DtSt06WorldContent(int bank, BankWriter* w);
// The fifth stage's (its texture list with the human zombies' hit shapes, its scenes' banks 163
// to 166; world_st05_part.cpp).
bool DtIsSt05WorldBank(int bank);
bool DtSt05WorldContent(int bank, BankWriter* w);
// The fourth stage's: every bank of its list written, the common texture bank 4 holding the
// stage's surfaces (the first stage's list of images, in slot 4); the boss arena's objects 0 to
// 6 of bank 160 (ground and yard pieces in the arena's places) and their texture tables.
constexpr int kDtStage4TextureBank = 4;
bool DtIsStage4Bank(int bank);
void DtStage4Content(int bank, BankWriter* w);
constexpr int kDtSt4ArenaObjects = 7;
std::vector<uint8_t> DtSt4ArenaModel(int object);
std::vector<uint8_t> DtSt4ArenaTextureTable(int object);
// The first stage's telops (the title and the boss's warning) in its common sprite bank 112.
bool DtIsTelopBank(int bank);
void DtTelopContent(int bank, BankWriter* w);
