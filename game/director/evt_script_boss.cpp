// The stage-4 boss scene: the arena starts with its boss, whose first three areas the arena
// paces; the script waits for the arena's word at the end of area 1 and of area 2, asks once for
// the block that opens area 3, and after area 3 runs area 4 itself: the boss's leap, its strikes,
// the blow that ends it. Then the boss goes and the boss stage finishes, which clears the stage.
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
constexpr int kArea4Leap = 150, kArea4Strikes = 420, kArea4Blow = 120;
constexpr int kKeepCamera = 1;

}  // namespace

void EventScript_stage04_boss(std::vector<int32_t>* words, int32_t (*index)[2]) {
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kKindGame}).Body().Op(EVENT_SCENEINIT, {kKindGame});
    b.Op(EVENT_LOADSTAGEBANKS, {kStage4}).Op(EVENT_WAIT, {kEvWaitJobs});
    b.Op(EVENT_SETENEMYCOLLISION, {kBossBank, kBossShapes, kSt04BossType});
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageStart});
    b.Op(EVENT_BOSSCREATE, {kSt04BossId, kSt04BossType, ST4BOSS_AREA01, 0, 0, 0, 0, 0, 0});
    // Area 1 ends (block 75).
    b.Op(EVENT_WAIT, {kEvValue, kWaitWord});
    b.Op(EVENT_SETVALUE, {kWaitWord, kWaitHeld});
    // Area 2 ends (block 81); block 82 waits for this request.
    b.Op(EVENT_WAIT, {kEvValue, kWaitWord});
    b.Op(EVENT_SETVALUE, {kWaitWord, kWaitHeld});
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageNext});
    // Area 3 ends (block 87).
    b.Op(EVENT_WAIT, {kEvValue, kWaitWord});
    b.Op(EVENT_ENEMYSTATEALL, {kSt04BossId, ST4BOSS_AREA04_START});
    b.Op(EVENT_WAIT, {kEvWaitTime, kArea4Leap, kKeepCamera});
    b.Op(EVENT_ENEMYSTATEALL, {kSt04BossId, ST4BOSS_AREA04});
    b.Op(EVENT_WAIT, {kEvWaitTime, kArea4Strikes, kKeepCamera});
    b.Op(EVENT_ENEMYSTATEALL, {kSt04BossId, ST4BOSS_AREA04_DMG});
    b.Op(EVENT_WAIT, {kEvWaitTime, kArea4Blow, kKeepCamera});
    b.Op(EVENT_BOSSKILL);
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageFinish});
    b.Op(EVENT_ENDEVENT);
    *words = b.words;
    memcpy(index, b.index, sizeof b.index);
}
