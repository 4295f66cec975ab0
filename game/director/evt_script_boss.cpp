// The boss scenes of stages 4 to 6.
//
// The stage-4 boss scene: the first scene's zombies sent away, the arena starts with its boss,
// whose first three areas the arena paces; the script waits for the arena's word at the end of
// area 1 and of area 2, lets the area-2 view end, follows the boss's leaving and turns to area
// 3, where it asks once for the block that opens area 3 (whose blocks wait for frames of that
// view), and after area 3 runs area 4 itself on its own views: the boss's leap, its strikes, the
// blow that ends it. Then the boss goes and the boss stage finishes, which clears the stage.
#include "game/director/evt_script_boss.h"

#include <cstring>

#include "game/enemy/enemy_def.h"

namespace {

constexpr int kKindGame = 0;
constexpr int kStage4 = 3;
constexpr int kBossBank = 185, kBossShapes = 25;
// The event manager's wait word and the mark that holds a wait on it.
constexpr int kWaitWord = 2, kWaitHeld = -99;
// The frames area 4's states run before the script moves the boss on.
constexpr int kArea4LeapFrames = 150, kArea4StrikeFrames = 420, kArea4BlowFrames = 120;
constexpr int kKeepCamera = 1;
// The arena's camera bank: the boss leaving area 2, area 3's view, area 4's views.
constexpr int kCameraBank = 154, kLeavingView = 8, kArea3View = 9, kArea4Leap = 10, kArea4Strikes = 11,
              kArea4Blow = 12;
constexpr int kMotionEnd = -1;

// The last boss stands in the middle of its arena ahead, on the boss bank's floor.
constexpr int kStage6 = 5;
constexpr int kSt6BossBank = 187, kSt6BossShapes = 115, kSt6BossFloor = 9;
constexpr float kSt6BossAhead = 110.0f;
constexpr int kSt6FadeFrames = 30;

}  // namespace

void EventScript_stage04_boss(std::vector<int32_t>* words, int32_t (*index)[2]) {
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kKindGame}).Body().Op(EVENT_SCENEINIT, {kKindGame});
    // The first scene's zombies stay behind in its street.
    b.Op(EVENT_ZAKOKILL, {-1});
    b.Op(EVENT_LOADSTAGEBANKS, {kStage4}).Op(EVENT_WAIT, {kEvWaitJobs});
    // A grey evening in the woods, for the ground, the boss and the rest alike.
    auto f = [](float v) { return EventFloatWord(v); };
    for (int scene : {1, 2, 4}) {
        b.Op(EVENT_AMBIENT, {scene, f(0.7f), f(0.68f), f(0.62f)});
        b.Op(EVENT_LIGHTSET, {kEvLightParallel, scene, 0, f(0.95f), f(0.9f), f(0.8f), f(0.35f), f(-1.0f), f(0.4f)});
    }
    b.Op(EVENT_FOGSET, {f(0.16f), f(0.17f), f(0.15f), f(250.0f), f(900.0f)});
    b.Op(EVENT_SETENEMYCOLLISION, {kBossBank, kBossShapes, kSt04BossType});
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageStart});
    b.Op(EVENT_BOSSCREATE, {kSt04BossId, kSt04BossType, ST4BOSS_AREA01, 0, 0, 0, 0, 0, 0});
    // Area 1 ends (block 75).
    b.Op(EVENT_WAIT, {kEvValue, kWaitWord});
    b.Op(EVENT_SETVALUE, {kWaitWord, kWaitHeld});
    // Area 2 ends (block 81); block 82 waits for this request.
    b.Op(EVENT_WAIT, {kEvValue, kWaitWord});
    b.Op(EVENT_SETVALUE, {kWaitWord, kWaitHeld});
    // The area-2 view runs out; the boss leaves; area 3's view, whose frames blocks 84 and 86 read.
    b.Op(EVENT_WAITCAMFRAME, {kMotionEnd});
    b.Op(EVENT_CAMMOTION, {kCameraBank, kLeavingView});
    b.Op(EVENT_WAITCAMFRAME, {kMotionEnd});
    b.Op(EVENT_CAMMOTION, {kCameraBank, kArea3View});
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageNext});
    // Area 3 ends (block 87).
    b.Op(EVENT_WAIT, {kEvValue, kWaitWord});
    b.Op(EVENT_CAMMOTION, {kCameraBank, kArea4Leap});
    b.Op(EVENT_ENEMYSTATEALL, {kSt04BossId, ST4BOSS_AREA04_START});
    b.Op(EVENT_WAIT, {kEvWaitTime, kArea4LeapFrames, kKeepCamera});
    b.Op(EVENT_CAMMOTION, {kCameraBank, kArea4Strikes});
    b.Op(EVENT_ENEMYSTATEALL, {kSt04BossId, ST4BOSS_AREA04});
    b.Op(EVENT_WAIT, {kEvWaitTime, kArea4StrikeFrames, kKeepCamera});
    b.Op(EVENT_CAMMOTION, {kCameraBank, kArea4Blow});
    b.Op(EVENT_ENEMYSTATEALL, {kSt04BossId, ST4BOSS_AREA04_DMG});
    b.Op(EVENT_WAIT, {kEvWaitTime, kArea4BlowFrames, kKeepCamera});
    b.Op(EVENT_BOSSKILL);
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageFinish});
    b.Op(EVENT_ENDEVENT);
    *words = b.words;
    memcpy(index, b.index, sizeof b.index);
}

// The stage-6 boss scene: the stage's banks and the arena's dusk, the boss stage started (its
// camera rests at the first position) and the boss made; the first request starts the first
// phase, whose death's end releases the wait word; the second request starts the second
// phase, whose death's end ends the boss stage. Then the boss goes and the stage is clear.
void EventScript_stage06_boss(std::vector<int32_t>* words, int32_t (*index)[2]) {
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kKindGame}).Op(EVENT_LOADSTAGEBANKS, {kStage6, 3});
    b.Body().Op(EVENT_SCENEINIT, {kKindGame});
    b.Op(EVENT_LOADSTAGEBANKS, {kStage6, 3}).Op(EVENT_WAIT, {kEvWaitJobs});
    auto f = [](float v) { return EventFloatWord(v); };
    b.Op(EVENT_BGMODELADD, {kSt6BossBank, kSt6BossFloor, 0, f(-0.5f), f(kSt6BossAhead), 0, 0, 0});
    // A dim violet dusk.
    for (int scene : {1, 2, 4}) {
        b.Op(EVENT_AMBIENT, {scene, f(0.42f), f(0.38f), f(0.5f)});
        b.Op(EVENT_LIGHTSET, {kEvLightParallel, scene, 0, f(0.9f), f(0.85f), f(1.0f), f(0.3f), f(-1.0f), f(0.5f)});
    }
    b.Op(EVENT_FOGSET, {f(0.08f), f(0.05f), f(0.12f), f(120.0f), f(420.0f)});
    b.Op(EVENT_SETENEMYCOLLISION, {kSt6BossBank, kSt6BossShapes, kSt06BossType});
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageStart});
    b.Op(EVENT_BLACKIN, {kSt6FadeFrames});
    b.Op(EVENT_BOSSCREATE, {kSt06BossId, kSt06BossType, ST6BOSS_Init, 0, 0, f(kSt6BossAhead), 0, 0, 0});
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageNext});
    b.Op(EVENT_WAIT, {kEvValue, kWaitWord});
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageNext});
    b.Op(EVENT_WAIT, {kEvWaitBossStageEnd});
    b.Op(EVENT_BOSSKILL);
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageFinish});
    b.Op(EVENT_ENDEVENT);
    *words = b.words;
    memcpy(index, b.index, sizeof b.index);
}

// The stage-5 boss scene: the first scene's zombies go (the camera's lock is on the boss alone),
// the stage's banks, a dusk light and sky, the arena started and the boss made in the same run (its arena's fight block passes at once while there is no boss), then the
// script waits for the arena to end the boss stage.
void EventScript_stage05_boss(std::vector<int32_t>* words, int32_t (*index)[2]) {
    constexpr int kStage5 = 4, kAllZako = -1;
    constexpr int kSt5BossBank = 186, kSt5BossShapes = 72;
    constexpr int kFadeFrames = 30;
    auto f = [](float v) { return EventFloatWord(v); };
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kKindGame}).Body().Op(EVENT_SCENEINIT, {kKindGame});
    b.Op(EVENT_ZAKOKILL, {kAllZako});
    b.Op(EVENT_LOADSTAGEBANKS, {kStage5}).Op(EVENT_WAIT, {kEvWaitJobs});
    for (int scene : {1, 2, 4}) {
        b.Op(EVENT_AMBIENT, {scene, f(0.45f), f(0.42f), f(0.55f)});
        b.Op(EVENT_LIGHTSET, {kEvLightParallel, scene, 0, f(0.95f), f(0.9f), f(1.0f), f(0.2f), f(-0.6f), f(0.75f)});
    }
    // A violet dusk sky, the fog far behind the boss's orbit.
    b.Op(EVENT_FOGSET, {f(0.3f), f(0.26f), f(0.42f), f(400.0f), f(1600.0f)});
    b.Op(EVENT_BLACKIN, {kFadeFrames});
    b.Op(EVENT_SETENEMYCOLLISION, {kSt5BossBank, kSt5BossShapes, kSt05BossType});
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageStart});
    b.Op(EVENT_BOSSCREATE, {kSt05BossId, kSt05BossType, ST5BOSS_WAIT, 0, 0, 0, 0, 0, 0});
    b.Op(EVENT_WAIT, {kEvWaitBossStageEnd});
    b.Op(EVENT_BOSSKILL);
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageFinish});
    b.Op(EVENT_ENDEVENT);
    *words = b.words;
    memcpy(index, b.index, sizeof b.index);
}
