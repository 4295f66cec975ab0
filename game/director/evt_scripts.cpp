// The program's own event scripts, written with the builder: the stages' scenes
// (evt_script_st01.cpp to evt_script_st06.cpp), the tutorial, the advertising and the ending
// (evt_script_attract.cpp), and the test rows (short scripts: select, scene init, their
// stand-ins, a timed wait and the end of the event).
#include <algorithm>
#include <cstring>
#include <vector>

#include "game/director/evt_script.h"
#include "game/director/evt_script_attract.h"
#include "game/director/evt_script_boss.h"
#include "game/director/evt_script_st01.h"
#include "game/director/evt_script_st02.h"
#include "game/director/evt_script_st03.h"
#include "game/director/evt_script_st04.h"
#include "game/director/evt_script_st05.h"
#include "game/director/evt_script_st06.h"
#include "game/enemy/enemy_def.h"

int32_t EventFloatWord(float v) {
    int32_t w;
    memcpy(&w, &v, 4);
    return w;
}

float EventWordFloat(int32_t w) {
    float v;
    memcpy(&v, &w, 4);
    return v;
}

EventScriptBuilder& EventScriptBuilder::Op(int32_t opcode, std::initializer_list<int32_t> payload) {
    words.push_back(opcode);
    words.push_back(int32_t(payload.size()));
    words.insert(words.end(), payload.begin(), payload.end());
    return *this;
}

EventScriptBuilder& EventScriptBuilder::OpF(int32_t opcode, std::initializer_list<float> payload) {
    words.push_back(opcode);
    words.push_back(int32_t(payload.size()));
    for (float f : payload) words.push_back(EventFloatWord(f));
    return *this;
}

EventScriptBuilder& EventScriptBuilder::Body() {
    index[kEventSectionBody][1] = int32_t(words.size());
    return *this;
}

namespace {

constexpr int kKindGame = 0;
constexpr int kSceneFrames = 60;

struct Script {
    std::vector<int32_t> words;
    int32_t index[kEventIndexEntries][2];
};

// A stand-in scene's zombie: its type, first state, spawn flags of its own and height.
struct StandIn {
    int type;
    int state;
    int32_t flag = 0;  // beside the stand-ins' own
    float height = 0.0f;
    float ahead = 0.0f;  // 0: the stand-ins' own distance
};
constexpr int kStandInZakoFlags = 0x1 | 0x8;
constexpr float kStandInAhead = 60.0f, kStandInApart = 12.0f;
// The hulking zombie's effect set: set 14 from bank 207 (data entry 11, resources 12).
constexpr int kHulkType = 14, kHulkSet = 14, kHulkBank = 207, kHulkData = 11, kHulkResources = 12;
// The water zombies' splashes: set 5 from bank 198 (data entry 40, resources 41).
constexpr int kWaterType = 5, kWaterSet = 5, kWaterBank = 198, kWaterData = 40, kWaterResources = 41;
// The carriers' effect sets, numbered as their types: the gas-tank zombie's set 8 from bank 201
// (data entry 35, resources 36), the axe-throwing zombie's set 11 from bank 204 (26, 27).
constexpr int kTankType = 8, kTankBank = 201, kTankData = 35, kTankResources = 36;
constexpr int kAxeType = 11, kAxeBank = 204, kAxeData = 26, kAxeResources = 27;
// Their hit shapes: the gas-tank zombie's own in bank 201 (entry 37), the axe-throwing zombie
// the human zombies' in the common bank 111 (entry 1).
constexpr int kTankShapes = 37, kCommonBank = 111, kHumanShapes = 1;
// The spider types (25 to 29): each one's bank, loaded before it comes, and its hit shapes there;
// the side jumper's effect set 27 from its bank (data entry 28, resources 29) and its side jumps
// (spawn flag bit 24).
struct CrawlerBank {
    int type, bank, shapes;
};
constexpr CrawlerBank kCrawlerBanks[] = {{25, 222, 87}, {26, 223, 32}, {27, 224, 27}, {28, 225, 31}, {29, 226, 15},
                                         // The small animals (30 to 32), loaded the same way.
                                         {30, 190, 19}, {31, 191, 125}, {32, 192, 11},
                                         // The leaping zombie (18) and its own hit shapes.
                                         {18, 188, 40}};
// The rat vanishes in effect set 30 of its bank (data entry 23, resources 24).
constexpr int kRatType = 30;
// The leaping zombie's scene runs long enough for its crawl in and its leap at the screen.
constexpr int kLeaperType = 18, kLeaperSceneFrames = 200;
constexpr int kRatSet = 30, kRatBank = 190, kRatData = 23, kRatResources = 24;
constexpr int kCrawlerType = 25, kJumperType = 27;
constexpr int kJumperSet = 27, kJumperBank = 224, kJumperData = 28, kJumperResources = 29;
constexpr int32_t kJumperSideJumps = 0x1000000;
// The big zombies' banks with their hit shapes: the plain one's 228 and the drum carrier's 229
// (the first and second stages' banks, loaded for their scene), the equipped one's 230, then 231 to 233 of the ones of
// doors, of brute strength and of the warp, whose effect set 24 is in its bank (data entry 17,
// resources 18).
struct BigType {
    int type, bank, shapes;
    bool load;
};
constexpr BigType kBigTypes[] = {{19, 228, 26, true}, {20, 229, 42, true}, {21, 230, 43, false},
                                 {22, 231, 42, false}, {23, 232, 22, false}, {24, 233, 21, false}};
constexpr int kZt01Type = 19, kZt02Type = 20, kZt03Type = 21, kZt06Type = 24;
constexpr int kWarpSet = 24, kWarpBank = 233, kWarpData = 17, kWarpResources = 18;
// The equipped big zombie's pipe and rock.
constexpr int32_t kZt03Pipe = 0x1000000, kZt03Rock = 0x4000000;

int32_t StandInFloat(float v) { return EventFloatWord(v); }

// A scene that waits and ends the event (or goes on to scene `next`); its zombies come out side
// by side ahead first.
Script Short(int kind, const std::vector<StandIn>& zombies = {}, int next = -1) {
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kind}).Body().Op(EVENT_SCENEINIT, {kind});
    bool leaper = false;
    for (const StandIn& z : zombies) leaper = leaper || z.type == kLeaperType;
    // Only the nearest enemy is let attack: the leaping zombie's scene clears the one before.
    if (leaper) b.Op(EVENT_ZAKOKILL, {-1});
    bool waterSet = false;
    std::vector<int> crawlerBanks;
    unsigned bigSet = 0;
    for (size_t i = 0; i < zombies.size(); ++i) {
        const StandIn& z = zombies[i];
        for (const CrawlerBank& c : kCrawlerBanks)
            if (z.type == c.type && std::find(crawlerBanks.begin(), crawlerBanks.end(), c.type) == crawlerBanks.end()) {
                b.Op(EVENT_LOADBANK, {c.bank}).Op(EVENT_WAIT, {kEvWaitJobs});
                b.Op(EVENT_SETENEMYCOLLISION, {c.bank, c.shapes, c.type});
                crawlerBanks.push_back(c.type);
                if (c.type == kJumperType)
                    b.Op(EVENT_SETENEMYULFREXIA, {kJumperSet, kJumperBank, kJumperData, kJumperResources});
                if (c.type == kRatType) b.Op(EVENT_SETENEMYULFREXIA, {kRatSet, kRatBank, kRatData, kRatResources});
            }
        if (z.type == kHulkType) b.Op(EVENT_SETENEMYULFREXIA, {kHulkSet, kHulkBank, kHulkData, kHulkResources});
        if (z.type == kTankType) {
            b.Op(EVENT_SETENEMYCOLLISION, {kTankBank, kTankShapes, kTankType});
            b.Op(EVENT_SETENEMYULFREXIA, {kTankType, kTankBank, kTankData, kTankResources});
        }
        if (z.type == kAxeType) {
            b.Op(EVENT_SETENEMYCOLLISION, {kCommonBank, kHumanShapes, kAxeType});
            b.Op(EVENT_SETENEMYULFREXIA, {kAxeType, kAxeBank, kAxeData, kAxeResources});
        }
        for (const BigType& t : kBigTypes) {
            if (z.type != t.type || (bigSet & (1u << (t.type - kZt01Type)))) continue;
            if (t.load) b.Op(EVENT_LOADBANK, {t.bank}).Op(EVENT_WAIT, {kEvWaitJobs});
            b.Op(EVENT_SETENEMYCOLLISION, {t.bank, t.shapes, t.type});
            if (t.type == kZt06Type) b.Op(EVENT_SETENEMYULFREXIA, {kWarpSet, kWarpBank, kWarpData, kWarpResources});
            bigSet |= 1u << (t.type - kZt01Type);
        }
        if (z.type == kWaterType && !waterSet) {
            b.Op(EVENT_SETENEMYULFREXIA, {kWaterSet, kWaterBank, kWaterData, kWaterResources});
            waterSet = true;
        }
        const float x = (float(i) - 0.5f * float(zombies.size() - 1)) * kStandInApart;
        b.Op(EVENT_ZAKOCREATE, {kEvZakoAlways, int32_t(100 + i), z.type, kStandInZakoFlags | z.flag, z.state,
                                StandInFloat(x), StandInFloat(z.height), StandInFloat(z.ahead != 0.0f ? z.ahead : kStandInAhead),
                                0, 0, 0, 0, 0, 0, 0,
                                0, 0});
    }
    b.Op(EVENT_WAIT, {kEvWaitTime, leaper ? kLeaperSceneFrames : kSceneFrames, 0});
    if (next >= 0)
        b.Op(EVENT_CHANGESCENE, {kEvRouteAny, next, kEvCut});
    else
        b.Op(EVENT_ENDEVENT);
    Script s;
    s.words = b.words;
    memcpy(s.index, b.index, sizeof s.index);
    return s;
}

constexpr int kSt6Group = 5;

// Stage 2's boss scene, after the lift hall: the zombies left behind go (the top of the shaft
// waits for no zombie to be left), and the hall's collision and fog; the elevator arena's
// banks, the boss stage started, the boss made on the car fighting from its first ride, the fade
// in, awaited
// to the arena's end, then killed, the stage finished, its clear called out and the event ended.
constexpr int kSt02BossRow = 11;
constexpr int kSt2BossArenaBank = 140, kSt2BossCameraBank = 129;
constexpr int kSt2BossId = 92, kSt2BossType = 34, kSt2BossBank = 183, kSt2BossShapes = 1;
constexpr float kSt2BossCarY = -307.3043f;
constexpr int kSt2BossFadeFrames = 24;
constexpr int kSt2FontBank = 129, kSt2FontEntry = 100, kSt2ClearLine = 3;

Script St2BossScene() {
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kKindGame}).Body().Op(EVENT_SCENEINIT, {kKindGame});
    b.Op(EVENT_ZAKOKILL, {-1}).Op(EVENT_DESTROYBGCOLLISIONALL).Op(EVENT_FOGOFF);
    b.Op(EVENT_SUBTITLERESTORE).Op(EVENT_SUBTITLESETUP, {kSt2FontBank, kSt2FontEntry});
    b.Op(EVENT_LOADBANK, {kSt2BossArenaBank}).Op(EVENT_LOADBANK, {kSt2BossCameraBank}).Op(EVENT_WAIT, {kEvWaitJobs});
    b.Op(EVENT_LOADBANK, {kSt2BossBank}).Op(EVENT_WAIT, {kEvWaitJobs});
    b.Op(EVENT_SETENEMYCOLLISION, {kSt2BossBank, kSt2BossShapes, kSt2BossType});
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageStart});
    b.Op(EVENT_BOSSCREATE, {kSt2BossId, kSt2BossType, ST2BOSS_AREA01A, 0, StandInFloat(kSt2BossCarY), 0, 0, 0, 0});
    // Out of the lift hall's fade.
    b.Op(EVENT_BLACKIN, {kSt2BossFadeFrames});
    b.Op(EVENT_WAIT, {kEvWaitBossStageEnd});
    b.Op(EVENT_BOSSKILL);
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageFinish});
    b.Op(EVENT_SUBTITLE, {0, kSt2ClearLine, kSceneFrames, -1});
    b.Op(EVENT_WAIT, {kEvWaitTime, kSceneFrames, 0}).Op(EVENT_BGMSTOP, {0}).Op(EVENT_ENDEVENT);
    Script s;
    s.words = b.words;
    memcpy(s.index, b.index, sizeof s.index);
    return s;
}

// Stage 3's boss, its last scene, after the siding: the zombies left behind go, and the siding's
// collision and fog; the train arena's banks and the boss's, the boss stage started and the boss
// made holding a player on the first car, the fade in; at each step the boss reports (its wait
// word cleared) the players go on to the next car; then the arena awaited to its end, the boss
// killed, the stage finished and the event ended.
constexpr int kSt3BossScene = 9;
constexpr int kSt3BossArenaBank = 153, kSt3BossCameraBank = 142;
constexpr int kSt3BossId = 93, kSt3BossType = 35, kSt3BossBank = 184, kSt3BossShapes = 6;
constexpr int kSt3BossSteps = 8;
constexpr int kWaitWord = 2, kWaitHeld = -99;

Script St3BossScene() {
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kKindGame}).Body().Op(EVENT_SCENEINIT, {kKindGame});
    b.Op(EVENT_ZAKOKILL, {-1}).Op(EVENT_DESTROYBGCOLLISIONALL).Op(EVENT_FOGOFF);
    b.Op(EVENT_LOADBANK, {kSt3BossArenaBank}).Op(EVENT_LOADBANK, {kSt3BossCameraBank}).Op(EVENT_WAIT, {kEvWaitJobs});
    b.Op(EVENT_LOADBANK, {kSt3BossBank}).Op(EVENT_WAIT, {kEvWaitJobs});
    b.Op(EVENT_SETENEMYCOLLISION, {kSt3BossBank, kSt3BossShapes, kSt3BossType});
    b.Op(EVENT_SETVALUE, {kWaitWord, kWaitHeld});
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageStart});
    b.Op(EVENT_BOSSCREATE, {kSt3BossId, kSt3BossType, ST3BOSS_BOSS01, 0, 0, 0, 0, 0, 0});
    b.Op(EVENT_BLACKIN, {kSt2BossFadeFrames});
    for (int i = 0; i < kSt3BossSteps; ++i) {
        b.Op(EVENT_WAIT, {kEvValue, kWaitWord});
        b.Op(EVENT_BOSSSTAGE, {kEvBossStageNext});
        b.Op(EVENT_SETVALUE, {kWaitWord, kWaitHeld});
    }
    b.Op(EVENT_WAIT, {kEvWaitBossStageEnd});
    b.Op(EVENT_BOSSKILL);
    b.Op(EVENT_BOSSSTAGE, {kEvBossStageFinish});
    b.Op(EVENT_WAIT, {kEvWaitTime, kSceneFrames, 0}).Op(EVENT_ENDEVENT);
    Script s;
    s.words = b.words;
    memcpy(s.index, b.index, sizeof s.index);
    return s;
}

Script St01(int scene) {
    Script s;
    EventScriptSt01(scene, &s.words, s.index);
    return s;
}

// A stand-in scene of stage 5 (row 3): a gas-tank zombie out of a container and an axe-throwing zombie
// coming down the stairs, throwing.
std::vector<StandIn> CarrierStandIns() {
    return {{kTankType, ZN03A_APPEAR_CONTAINER}, {kAxeType, ZN06A_APPEAR_STAIRS02}};
}

Script St02(int row) {
    Script s;
    EventScriptSt02(row, &s.words, s.index);
    return s;
}

Script St03(int row) {
    Script s;
    EventScriptSt03(row, &s.words, s.index);
    return s;
}

Script St04(int row) {
    Script s;
    EventScriptSt04(row, &s.words, s.index);
    return s;
}

Script St05(int row) {
    Script s;
    EventScriptSt05(row, &s.words, s.index);
    return s;
}

Script St06(int row) {
    Script s;
    EventScriptSt06(row, &s.words, s.index);
    return s;
}

// The test row of enemies holding something: the big zombies, the plain one and the drum
// carrier guarding behind its drum.
std::vector<StandIn> BigStandIns() { return {{kZt01Type, ZT01A_WAIT}, {kZt02Type, ZT02A_GUARD}}; }

// After them, the equipped big zombie with its pipe, and another throwing a rock.
std::vector<StandIn> EquippedStandIns() {
    return {{kZt03Type, ZT03A_WAIT, kZt03Pipe}, {kZt03Type, ZT03A_WAIT, kZt03Rock}};
}


// The test row of enemies: wall crawlers on the street, one waiting, one out of a hole.
std::vector<StandIn> CrawlerStandIns() { return {{kCrawlerType, ZS01A_WAIT}, {kCrawlerType, ZS01A_APPEAR_HOLE_A}}; }
// And side jumpers, one rising out of the ground, that leap at the screen and spin off the walls
// they find.
std::vector<StandIn> JumperStandIns() {
    return {{kJumperType, ZS03A_WAIT, kJumperSideJumps}, {kJumperType, ZS03A_APPEAR_UP, kJumperSideJumps}};
}

// The first family's zombies with no stage of their own, beside the carriers.
std::vector<StandIn> FirstFamilyStandIns() { return {{3, ZN01A_WAIT}, {4, ZN01A_WAIT}}; }

// Where the stand-in scenes stand: the test rows of enemies (the wall crawlers, the carriers and
// the first family's others; the big zombies, the equipped ones and the side jumpers).
constexpr int kSt05Group = 4, kEtcGroup = 6;
constexpr int kTestEnemyRow = 1, kTestHaveEnemyRow = 2;

std::vector<StandIn> Joined(std::initializer_list<std::vector<StandIn>> parts) {
    std::vector<StandIn> all;
    for (const std::vector<StandIn>& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<StandIn> SceneZombies(int group, int row) {
    if (group == kEtcGroup && row == kTestEnemyRow) return Joined({CrawlerStandIns(), CarrierStandIns(), FirstFamilyStandIns()});
    if (group == kEtcGroup && row == kTestHaveEnemyRow) return Joined({BigStandIns(), EquippedStandIns(), JumperStandIns()});
    return {};
}

constexpr int kRows[kEventStageGroups] = {kSt01Scenes, kSt02Scenes, kSt03Scenes, kSt04Scenes, kSt05Scenes, kSt06Scenes, 3};
constexpr int kAllRows = 8 + 17 + 10 + 5 + 7 + 7 + 3;

constexpr int kSt02Group = 1, kSt03Group = 2, kSt04Group = 3;
constexpr int kSt04BossRow = 8 + 17 + 10 + kSt04BossScene;
constexpr int kSt05BossRow = 8 + 17 + 10 + 5 + kSt05BossScene;
constexpr int kSt6BossTableRow = 8 + 17 + 10 + 5 + 7 + kSt06BossScene;

// The test row that loads: each stage's banks in turn, every one awaited, then the end.
Script TestLoad() {
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kKindGame}).Body().Op(EVENT_SCENEINIT, {kKindGame});
    for (int stage = 0; stage < kEventStageGroups - 1; ++stage)
        b.Op(EVENT_LOADSTAGEBANKS, {stage, 3}).Op(EVENT_WAIT, {kEvWaitJobs});
    b.Op(EVENT_ENDEVENT);
    Script s;
    s.words = b.words;
    memcpy(s.index, b.index, sizeof s.index);
    return s;
}

Script Boss(void (*write)(std::vector<int32_t>*, int32_t (*)[2])) {
    Script s;
    write(&s.words, s.index);
    return s;
}

struct Tables {
    Script scripts[kAllRows + kEventExtraRows];
    EVENT_TABLE_ROW rows[kAllRows];
    EVENT_TABLE_ROW extra[kEventExtraRows];
    Tables() {
        int n = 0;
        for (int g = 0; g < kEventStageGroups; ++g)
            for (int r = 0; r < kRows[g]; ++r, ++n) {
                scripts[n] = g == 0                          ? St01(r)
                             : g == kSt02Group && r == kSt02BossRow ? St2BossScene()
                             : g == kSt02Group                   ? St02(r)
                             : g == kSt04Group && r < kSt04BossScene ? St04(r)
                             : g == kSt05Group && r < kSt05BossScene ? St05(r)
                             : g == kSt03Group && r == kSt3BossScene ? St3BossScene()
                             : g == kSt03Group                   ? St03(r)
                             : g == kSt6Group && r < kSt06BossScene  ? St06(r)
                             : g == kEtcGroup && r == 0          ? TestLoad()
                             : Short(kKindGame, SceneZombies(g, r));
                rows[n] = {scripts[n].words.data(), scripts[n].index, kEventIndexEntries};
            }
        scripts[kSt04BossRow] = Boss(EventScript_stage04_boss);
        rows[kSt04BossRow] = {scripts[kSt04BossRow].words.data(), scripts[kSt04BossRow].index, kEventIndexEntries};
        scripts[kSt05BossRow] = Boss(EventScript_stage05_boss);
        rows[kSt05BossRow] = {scripts[kSt05BossRow].words.data(), scripts[kSt05BossRow].index, kEventIndexEntries};
        scripts[kSt6BossTableRow] = Boss(EventScript_stage06_boss);
        rows[kSt6BossTableRow] = {scripts[kSt6BossTableRow].words.data(), scripts[kSt6BossTableRow].index,
                                  kEventIndexEntries};
        EventScriptTutorial(&scripts[kAllRows].words, scripts[kAllRows].index);
        EventScriptAdvertise(&scripts[kAllRows + 1].words, scripts[kAllRows + 1].index);
        EventScriptEnding(&scripts[kAllRows + 2].words, scripts[kAllRows + 2].index);
        for (int r = 0; r < kEventExtraRows; ++r)
            extra[r] = {scripts[kAllRows + r].words.data(), scripts[kAllRows + r].index, kEventIndexEntries};
    }
};

Tables s_tables;

}  // namespace

const int g_EventDataRows[kEventStageGroups] = {8, 17, 10, 5, 7, 7, 3};
const EVENT_TABLE_ROW* const g_EventData[kEventStageGroups] = {
    s_tables.rows,      s_tables.rows + 8,  s_tables.rows + 25, s_tables.rows + 35,
    s_tables.rows + 40, s_tables.rows + 47, s_tables.rows + 54,
};
const EVENT_TABLE_ROW* const g_ExtraEventData = s_tables.extra;
