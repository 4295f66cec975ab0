// The first stage's scenes. Each one loads what the stage still lacks, lays out its world
// (models, collision mesh, lights, fog) from the stage layout, fades in, walks the camera along
// its motion and brings zombies out of their places in waves, one after another as the camera
// walks to a key frame and stands there until they are dead; it passes its checkpoint and cuts
// to the next scene. The introduction
// holds the players while the camera comes down the street; the last scene hands over to the
// stage's boss and clears the stage.
#include "game/director/evt_script_st01.h"

#include <cstring>

#include "game/core/upper_links.h"
#include "game/director/evt_stage_kit.h"
#include "game/director/stage01_layout.h"
#include "game/enemy/enemy_def.h"

namespace {

using namespace st01;

int32_t F(float v) { return EventFloatWord(v); }

constexpr int kStage = 0;
constexpr int kKindGame = 0;
constexpr int kFontEntry = 100;  // the stage font in the common bank
// Never grabs, never gets angry: the stage's zombies walk up and swipe.
constexpr int32_t kZakoFlags = 0x1 | 0x8;
// The types of the stage's zombies, whose hit shapes the scenes set up.
constexpr int kTypeZN00A = 0, kTypeZN00B = 1, kTypeZN01A = 3;
constexpr int kFadeFrames = 24;
// The game's title set shines over the street while the title telop shows.
constexpr int kTitleSetBank = 180, kTitleSetData = 0, kTitleSetResources = 1, kTitleSetPlay = 1;
constexpr float kLockDegrees = 32.0f, kLockSpeed = 0.08f;
constexpr int kSecondId = 100;
constexpr int kWalkOnFrames = 30;
constexpr int kStreetScene = 1, kStreetQuietFrames = 50;

using Spawn = EventStageSpawn;
// A wave comes out as the camera sets off for key `key` of its motion; there the camera turns
// onto its zombies, or with `still` holds its pose while they come straight at it.
struct Wave {
    int key;
    int count;
    Spawn spawns[4];
    bool still;
};
using Light = EventStageLight;
struct SceneScript {
    int waveCount;
    Wave waves[3];
    Light light;
    int line;  // the stage font's line shown as the scene starts (-1 none)
};

// Each wave's zombies come out one after another while the camera walks to its key and stands
// there, so that one is nearly always there to shoot; a place may send a second one.
const SceneScript kScripts[kScenes] = {
    // The introduction: no zombies yet.
    {0, {}, {{0.47f, 0.49f, 0.59f}, {0.8f, 0.8f, 0.95f}, {0.3f, -1.0f, -0.4f}, {0.05f, 0.06f, 0.1f}, 70, 360}, -1},
    {2,
     {{2, 4,
       {{0, kTypeZN00A, ZNALL_APPEAR_GROUND_01, 0},
        {1, kTypeZN01A, ZNALL_APPEAR_GROUND_02, 40},
        {2, kTypeZN00A, ZNALL_APPEAR_GROUND_03, 80},
        {0, kTypeZN00B, ZNALL_APPEAR_GROUND_04, 130}}, false},
      {3, 4,
       {{1, kTypeZN00B, ZNALL_APPEAR_GROUND_05, 10},
        {2, kTypeZN00A, ZNALL_APPEAR_GROUND_06, 50},
        {3, kTypeZN01A, ZNALL_APPEAR_ACRYL_L_01, 100},
        {4, kTypeZN00A, ZNALL_APPEAR_ACRYL_L_02, 150}}, false}},
     {{0.47f, 0.49f, 0.59f}, {0.8f, 0.8f, 0.95f}, {0.3f, -1.0f, -0.4f}, {0.05f, 0.06f, 0.1f}, 60, 330},
     1},
    {2,
     {{1, 4,
       {{0, kTypeZN00B, ZNALL_APPEAR_ACRYL_L_02, 20},
        {1, kTypeZN00A, ZNALL_APPEAR_ACRYL_L_03, 70},
        {0, kTypeZN01A, ZNALL_APPEAR_ACRYL_L_04, 120},
        {1, kTypeZN00A, ZNALL_APPEAR_ACRYL_L_02, 170}}, false},
      {2, 4,
       {{2, kTypeZN01A, ZNALL_APPEAR_ACRYL_L_04, 10},
        {3, kTypeZN00A, ZNALL_APPEAR_ACRYL_AR_02, 60},
        {2, kTypeZN00A, ZNALL_APPEAR_ACRYL_L_03, 110},
        {3, kTypeZN00B, ZNALL_APPEAR_ACRYL_L_02, 160}}, true}},
     {{0.59f, 0.55f, 0.49f}, {1.0f, 0.94f, 0.8f}, {-0.2f, -1.0f, -0.3f}, {0.08f, 0.07f, 0.06f}, 80, 260},
     -1},
    {2,
     {{1, 4,
       {{0, kTypeZN00A, ZNALL_APPEAR_FENCE_01, 0},
        {1, kTypeZN01A, ZNALL_APPEAR_FENCE_02, 40},
        {0, kTypeZN00B, ZNALL_APPEAR_FENCE_03, 90},
        {1, kTypeZN00A, ZNALL_APPEAR_FENCE_01, 140}}, false},
      {2, 4,
       {{2, kTypeZN00A, ZNALL_APPEAR_DUCT_01, 0},
        {3, kTypeZN00A, ZNALL_APPEAR_DUCT_02, 40},
        {2, kTypeZN01A, ZNALL_APPEAR_DUCT_03, 90},
        {3, kTypeZN00B, ZNALL_APPEAR_DUCT_01, 140}}, false}},
     {{0.47f, 0.48f, 0.55f}, {0.75f, 0.8f, 0.95f}, {0.5f, -1.0f, 0.2f}, {0.04f, 0.05f, 0.07f}, 50, 250},
     2},
    {2,
     {{1, 4,
       {{0, kTypeZN00A, ZNALL_APPEAR_TENJO_01, 10},
        {1, kTypeZN00A, ZNALL_APPEAR_TENJO_02, 55},
        {0, kTypeZN01A, ZNALL_APPEAR_TENJO_03, 100},
        {1, kTypeZN00B, ZNALL_APPEAR_TENJO_05, 150}}, false},
      {2, 4,
       {{2, kTypeZN01A, ZNALL_APPEAR_TENJO_03, 10},
        {3, kTypeZN00A, ZNALL_APPEAR_TENJO_04, 55},
        {2, kTypeZN00A, ZNALL_APPEAR_TENJO_01, 100},
        {3, kTypeZN00A, ZNALL_APPEAR_TENJO_02, 150}}, false}},
     {{0.55f, 0.57f, 0.59f}, {0.95f, 1.0f, 1.0f}, {0.0f, -1.0f, -0.2f}, {0.1f, 0.11f, 0.12f}, 80, 280},
     -1},
    {2,
     {{1, 4,
       {{0, kTypeZN00A, ZNALL_APPEAR_ACRYL_L_01, 20},
        {1, kTypeZN01A, ZNALL_APPEAR_HEBEREKE, 50},
        {0, kTypeZN00B, ZNALL_APPEAR_ACRYL_L_02, 110},
        {1, kTypeZN00A, ZNALL_APPEAR_HEBEREKE, 160}}, false},
      {2, 4,
       {{2, kTypeZN00A, ZNALL_APPEAR_SHUTTER_01A, 10},
        {3, kTypeZN00A, ZNALL_APPEAR_SHUTTER_02A, 60},
        {2, kTypeZN01A, ZNALL_APPEAR_SHUTTER_01B, 120},
        {3, kTypeZN00B, ZNALL_APPEAR_SHUTTER_02B, 170}}, false}},
     {{0.53f, 0.48f, 0.44f}, {0.92f, 0.82f, 0.66f}, {0.2f, -1.0f, 0.3f}, {0.06f, 0.05f, 0.04f}, 50, 220},
     -1},
    {2,
     {{1, 4,
       {{0, kTypeZN00B, ZNALL_APPEAR_GROUND_04, 0},
        {1, kTypeZN00A, ZNALL_APPEAR_GROUND_05, 40},
        {2, kTypeZN01A, ZNALL_APPEAR_ACRYL_L_02, 80},
        {0, kTypeZN00A, ZNALL_APPEAR_GROUND_06, 130}}, false},
      {2, 4,
       {{3, kTypeZN00A, ZNALL_APPEAR_TENJO_05, 10},
        {4, kTypeZN00A, ZNALL_APPEAR_ACRYL_L_03, 50},
        {3, kTypeZN01A, ZNALL_APPEAR_TENJO_01, 100},
        {4, kTypeZN00B, ZNALL_APPEAR_ACRYL_L_04, 150}}, false}},
     {{0.47f, 0.49f, 0.47f}, {0.9f, 0.95f, 0.9f}, {-0.3f, -1.0f, -0.5f}, {0.07f, 0.08f, 0.07f}, 70, 260},
     2},
    {2,
     {{1, 4,
       {{0, kTypeZN01A, ZNALL_APPEAR_GROUND_02, 0},
        {1, kTypeZN00A, ZNALL_APPEAR_GROUND_06, 40},
        {0, kTypeZN00B, ZNALL_APPEAR_GROUND_01, 90},
        {1, kTypeZN00A, ZNALL_APPEAR_GROUND_03, 140}}, false},
      {2, 3,
       {{0, kTypeZN00A, ZNALL_APPEAR_GROUND_04, 0},
        {1, kTypeZN01A, ZNALL_APPEAR_GROUND_05, 40},
        {0, kTypeZN00A, ZNALL_APPEAR_GROUND_06, 90}}, false}},
     {{0.47f, 0.47f, 0.57f}, {0.8f, 0.8f, 0.95f}, {0.4f, -1.0f, -0.3f}, {0.05f, 0.05f, 0.09f}, 70, 300},
     -1},
};

class Writer {
public:
    explicit Writer(int scene) : scene_(scene), layout_(kScene[scene]), script_(kScripts[scene]) {}

    void Write(std::vector<int32_t>* words, int32_t (*index)[2]) {
        // The load section: the whole stage's banks, as the result screen asks for them.
        b_.Op(EVENT_SELECTINIT, {kKindGame}).Op(EVENT_LOADSTAGEBANKS, {kStage, 3});
        b_.Body().Op(EVENT_SCENEINIT, {kKindGame});
        Load();
        World();
        if (scene_ == 0) Introduction();
        Camera();
        // The street stays empty a moment after the fade-in: a game's first shot is at its wall.
        if (scene_ == kStreetScene) b_.Op(EVENT_WAIT, {kEvWaitTime, kStreetQuietFrames, 1});
        for (int w = 0; w < script_.waveCount; ++w) WaveOf(script_.waves[w]);
        if (scene_ == kScenes - 1)
            BossAndClear();
        else
            NextScene();
        *words = b_.words;
        memcpy(index, b_.index, sizeof b_.index);
    }

private:
    // The first scene asks for what it shows first, then the rest; the others fill in what
    // is missing. Every scene waits for its banks.
    void Load() {
        if (scene_ == 0) {
            b_.Op(EVENT_LOADSTAGEBANKS, {kStage, 1}).Op(EVENT_WAIT, {kEvWaitJobs});
            b_.Op(EVENT_LOADSTAGEBANKS, {kStage, 2});
        } else {
            b_.Op(EVENT_LOADSTAGEBANKS, {kStage, 3}).Op(EVENT_WAIT, {kEvWaitJobs});
        }
    }

    void World() {
        const Light& l = script_.light;
        // A scene's world replaces the one before: its collision too.
        b_.Op(EVENT_DESTROYBGCOLLISIONALL);
        b_.Op(EVENT_BGMODELADD, {layout_.bank, kWorldObject});
        b_.Op(EVENT_BGMODELADD, {layout_.bank, kSkyObject});
        b_.Op(EVENT_CREATEBGCOLLISION, {layout_.bank, kCollisionEntry});
        for (int type : {kTypeZN00A, kTypeZN00B, kTypeZN01A}) b_.Op(EVENT_SETENEMYCOLLISION, {kCommonBank, kZombieShapesEntry, type});
        EventStageLightAndFog(&b_, l);
        b_.Op(EVENT_SUBTITLERESTORE).Op(EVENT_SUBTITLESETUP, {kCommonBank, kFontEntry});
    }

    // The title over the camera's way down the street, the players held meanwhile (START
    // skips it); the music starts.
    void Introduction() {
        b_.Op(EVENT_HOLDON, {kEvOn});
        b_.Op(EVENT_LOADBANK, {kTitleSetBank}).Op(EVENT_WAIT, {kEvWaitJobs});
        b_.Op(EVENT_UFRPLAYCREATE, {kTitleSetPlay, kTitleSetBank, kTitleSetData, kTitleSetResources, kEvOff, kEnvGameScene});
        b_.Op(EVENT_BGMREQUEST, {kSt01Music, 0});
        b_.Op(EVENT_LOOPSOUNDREQUEST, {kSt01CueWind});
    }

    void Camera() {
        b_.Op(EVENT_CAMMOTION, {layout_.bank, layout_.camera});
        b_.Op(EVENT_BLACKIN, {kFadeFrames});
        if (script_.line >= 0) b_.Op(EVENT_SUBTITLE, {0, script_.line, 150, scene_ == 0 ? -1 : kSt01VoiceFirst + scene_});
        if (scene_ == 0) {
            Telop(kTelopTitle, kTelopTitleScene);
            b_.Op(EVENT_WAITCAMFRAME, {-1});
            b_.Op(EVENT_WAIT, {kEvWaitTelop, kTelopTitle});
            b_.Op(EVENT_WAIT, {kEvWaitUfrPlay, kTitleSetPlay});
            b_.Op(EVENT_TELOPDESTROY, {kTelopTitle});
            b_.Op(EVENT_HOLDOFF);
        }
    }

    // The camera stops on the wave's key; its zombies come out, and the camera turns onto them
    // until none is left standing.
    void Telop(int id, int scene) {
        b_.Op(EVENT_TELOPCREATE, {id, kTelopBank, kTelopCropsEntry, scene, kTelopTextureEntry, kTelopBankWide, kTelopBank4by3});
    }

    // The wave's zombies come out as the camera sets off for the wave's key (each after its
    // wait), in sight while it walks; at the key it turns onto them until none is left.
    void WaveOf(const Wave& w) {
        for (int i = 0; i < w.count; ++i) {
            const Spawn& s = w.spawns[i];
            const Site& site = layout_.sites[s.site];
            // A place's second zombie has an id of its own.
            const int id = scene_ * 10 + s.site + kSecondId * sent_[s.site]++;
            b_.Op(EVENT_ZAKOCREATE, {kEvZakoAlways, id, s.type, kZakoFlags, s.state, F(site.at.x), F(site.at.y),
                                     F(site.at.z), 0, F(site.heading), 0, s.wait, 0, 0, 0, 0, 0});
        }
        b_.Op(EVENT_SOUNDREQUEST, {site0IsDoor(w) ? kSt01CueCrash : kSt01CueRumble, 1, 0});
        b_.Op(EVENT_WAITCAMFRAME, {int32_t(layout_.keys[w.key].frame)});
        if (w.still) {
            // The stored pose: the enemy wait leaves it alone and goes back to the motion.
            b_.Op(EVENT_CAMCTRLMODE, {1, kEvOff});
        } else {
            // The enemy lock, free to turn far enough to bring zombies at the sides into view.
            b_.Op(EVENT_CAMCTRLMODE, {2, kEvOn, kEvOn});
            b_.Op(EVENT_CAMENEMYLOCK, {kEvLockRotLimit, 0, F(kLockDegrees)});
        }
        b_.Op(EVENT_WAIT, {kEvWaitEnemy, 0, F(kLockSpeed)});
        b_.Op(EVENT_SETSUBCHECKPOINTCOUNT, {1}).Op(EVENT_PASSSUBCHECKPOINT);
    }

    bool site0IsDoor(const Wave& w) const { return layout_.sites[w.spawns[0].site].kind == kSiteDoor; }

    // The camera walks on into the fade: what lies past the last wave has nobody to shoot.
    void NextScene() {
        b_.Op(EVENT_WAIT, {kEvWaitTime, kWalkOnFrames, 1});
        b_.Op(EVENT_PASSCHECKPOINT, {scene_});
        b_.Op(EVENT_BLACKOUT, {kFadeFrames}).Op(EVENT_WAIT, {kEvWaitTime, kFadeFrames, 1});
        if (scene_ == 1) b_.Op(EVENT_LOOPSOUNDSTOP, {kSt01CueWind});
        b_.Op(EVENT_CHANGESCENE, {kEvRouteAny, scene_ + 1, kEvCut});
    }

    // The boss's arena opens beyond the courtyard: its music, the boss stage handed over with
    // its boss, which walks up to the first section in the prestart's view before the script
    // asks for the fight's first block; its end is waited for, then the stage is clear.
    void BossAndClear() {
        b_.Op(EVENT_SAVERANK);
        b_.Op(EVENT_BGMREQUEST, {kSt01BossMusic, 0});
        b_.Op(EVENT_SOUNDREQUEST, {kSt01CueSting, 1, 0});
        Telop(kTelopWarning, kTelopWarningScene);
        b_.Op(EVENT_WAITCAMFRAME, {-1});
        b_.Op(EVENT_WAIT, {kEvWaitTelop, kTelopWarning});
        b_.Op(EVENT_SETENEMYCOLLISION, {kBossBank, kBossShapesEntry, kBossType});
        b_.Op(EVENT_BOSSSTAGE, {kEvBossStageStart});
        b_.Op(EVENT_BOSSCREATE, {kBossId, kBossType, ST1BOSS_WAIT, F(0.0f), F(0.0f), F(0.0f), 0, 0, 0});
        b_.Op(EVENT_CAMMOTION, {kBossCameraBank, kBossPrestartView});
        b_.Op(EVENT_WAIT, {kEvWaitTime, kBossPrestartFrames, 1});
        b_.Op(EVENT_BOSSSTAGE, {kEvBossStageNext});
        b_.Op(EVENT_WAIT, {kEvWaitBossStageEnd});
        b_.Op(EVENT_BOSSKILL);
        b_.Op(EVENT_BOSSSTAGE, {kEvBossStageFinish});
        b_.Op(EVENT_PASSCHECKPOINT, {scene_});
        b_.Op(EVENT_SUBTITLE, {0, 3, 120, -1});
        b_.Op(EVENT_WAIT, {kEvWaitTime, 120, 1});
        b_.Op(EVENT_BLACKOUT, {kFadeFrames}).Op(EVENT_WAIT, {kEvWaitTime, kFadeFrames, 1});
        b_.Op(EVENT_BGMSTOP, {0});
        b_.Op(EVENT_ENDEVENT);
    }

    int scene_;
    int sent_[kMaxSites] = {};  // zombies each place has sent
    const Scene& layout_;
    const SceneScript& script_;
    EventScriptBuilder b_;
};

}  // namespace

void EventScriptSt01(int scene, std::vector<int32_t>* words, int32_t (*index)[2]) {
    Writer(scene).Write(words, index);
}
