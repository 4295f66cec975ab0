// The end of a finished game in the program on the test display, one frame step a frame: the
// player ranking without a row taken runs its states 1 to 6 and ends once the panels have
// faded, its total rank ticking once for each rank above the worst; with a row taken it opens
// the name entry, whose shots (through the gun manager's injected record) name the row, and ends
// after it. The name entry's rules on its players (the fourth letter, back, space, the listed
// names, the time limit and its warnings, both names written at the end of the time), and a
// grid key whose sprite has too few cells is never hit.
#include "tests/game/screens/screen_run_fixture.h"

#include <vector>

#include "game/combat/gun_mgr.h"
#include "game/core/backup_records.h"
#include "game/core/config_mgr.h"
#include "game/screens/ranking_screens.h"
#include "tests/scene/csl/csl_fixture.h"

namespace {

// Reads the screen's sound slot after its children's Main, before the screen plays it in its
// MainOut: the screen's last child.
class CueSpy : public MlTask {
public:
    CueSpy(CPlRankingScreen* screen, std::vector<int>* cues) : MlTask(screen), screen_(screen), cues_(cues) {}
    void Main() override {
        if (screen_->pendingCue >= 0) cues_->push_back(screen_->pendingCue);
    }
    const CPlRankingScreen* screen_;
    std::vector<int>* cues_;  // the test's: the spy dies with the screen
};

// The total rank's ticks among the cues.
std::vector<int> Ticks(const std::vector<int>& cues) {
    std::vector<int> t;
    for (int c : cues)
        if (c >= kPrCueRankTick && c <= kPrCueRankTick4 + 4) t.push_back(c);
    return t;
}

class XDisplayRankingScreens : public ScreenRun {
protected:
    void SetUp() override {
        ScreenRun::SetUp();
        Markers();
    }
    CPlayer& P(int i) { return *pPlayerMgr->players[i]; }
    // Every row of the ranking record scores `score`.
    void Rows(int score) {
        RankEntry* rows = ConfigMgr_GetRankDataPtr();
        for (int r = 0; r < kRankEntries; ++r) rows[r] = {score, {r, r, r}, kRankEndMark, 3};
    }
    // Player 0 scores `score` over the game; with `best` his stages are all rank 0 and the
    // current one plays well enough to keep it (total rank 0), else nothing (total rank 7).
    void Game(int score, bool best) {
        CPlayer& p = P(0);
        p.life = p.subWeapons = 0;
        p.stats[0][1] = score;  // kind 9: a stage's score
        const int now = GmMgr_GetStageNo();
        for (int s = 0; s < 6; ++s)
            if (s != now) p.stageValue[s] = best ? 0 : kResultRankUnset;
        if (best) {
            p.stats[1][now] = p.stats[2][now] = 10;  // every shot a hit
            p.stats[6 + 5][now] = 10;                // and fourth headshots of a chain
        }
    }
    CPlRankingScreen* Open() {
        pGameMgr->subState = kGmPlRankInit;
        CPlRankingScreen* s = Await<CPlRankingScreen>();
        return s && UntilReady(s) ? s : nullptr;
    }
};

TEST_F(XDisplayRankingScreens, WithoutARowTakenTheScreenRunsOneToSixAndEndsOnceThePanelsFaded) {
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(IntoTheGame());
    Rows(9000000);
    Game(123456, true);
    CPlRankingScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->info[0].totalRank, 0);
    EXPECT_EQ(screen->info[0].totalScore, 123456);
    EXPECT_EQ(screen->info[0].rankingPlace, -1);
    EXPECT_EQ(screen->players[0], nullptr) << "the panels come with state 2";
    CueSpy* spy = nullptr;
    std::vector<int> cues;
    std::vector<int> states;
    int frames = 0, sixFrom = -1;
    bool pictured = false;
    while (Child<CPlRankingScreen>(pGameMgr) && frames < 3000) {
        if (screen->state && (states.empty() || states.back() != screen->state)) {
            states.push_back(screen->state);
            if (screen->state == 6) sixFrom = frames;
        }
        // Made after the total rank, it reads the slot after the rank's Main.
        if (!spy && screen->players[0] && screen->players[0]->totalRank) spy = new CueSpy(screen, &cues);
        Frame();
        ++frames;
        if (!Child<CPlRankingScreen>(pGameMgr)) break;
        if (!pictured && screen->state == 5 && screen->stateTimer > 300.0f) {
            pictured = true;
            EXPECT_EQ(screen->players[1]->done, 1) << "player 1 not in play: no panel";
            Shot("plranking_total");
        }
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The panel's fade is 24 frames long; the screen ends once it has run out.
    EXPECT_GE(frames - sixFrom, 24);
    EXPECT_LT(frames - sixFrom, 30);
    ASSERT_NE(spy, nullptr);
    EXPECT_EQ(Ticks(cues), (std::vector<int>{75633, 75633, 75633, 75634, 75635, 75636, 75637, 75638})) << "total rank 0";

    EXPECT_EQ(ConfigMgr_GetRankDataPtr()[9].score, 9000000) << "no row taken";
    EXPECT_NE(pGameMgr->subState, kGmPlRank) << "message 11: on to the game over";
    EXPECT_EQ(Finish(), 0);
}

TEST_F(XDisplayRankingScreens, ARowTakenIsNamedByShotsAndTheScreenEndsAfterTheNameEntry) {
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(IntoTheGame());
    // Rows above nothing: player 0 takes the first, player 1 (not in play, 0) none.
    Rows(1);
    Game(5000, false);
    CPlRankingScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->info[0].rankingPlace, 0);
    EXPECT_EQ(screen->info[1].rankingPlace, -1);
    EXPECT_EQ(screen->info[0].totalRank, 7);
    CueSpy* spy = nullptr;
    std::vector<int> cues;
    std::vector<int> states;
    float fiveLeftAt = 0.0f;
    int frames = 0;
    while (screen->state != 8 && frames < 2000) {
        if (screen->state && (states.empty() || states.back() != screen->state)) states.push_back(screen->state);
        if (screen->state == 5) fiveLeftAt = screen->stateTimer;
        if (!spy && screen->players[0] && screen->players[0]->totalRank) spy = new CueSpy(screen, &cues);
        Frame();
        ++frames;
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_GT(fiveLeftAt, 600.0f);
    EXPECT_LE(fiveLeftAt, 602.0f) << "in the frame it passed 600";
    ASSERT_NE(spy, nullptr);
    EXPECT_EQ(Ticks(cues), (std::vector<int>{75633})) << "total rank 7: one tick";
    CNameEntryScreen* entry = screen->nameEntry;
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->m_flag & kScreenDataReady);
    EXPECT_EQ(entry->players[1]->done, 1) << "player 1 took no row";
    for (int c = 0; c < kNameGridChars; ++c) EXPECT_LT(entry->charRects[c].x0, entry->charRects[c].x1) << c;
    // Aim at a key for ten frames (the aim is the mean of eight), pull the trigger, let go.
    pGunMgr->demoModeRequest = kGunDemoInjected;
    CGunMgr::INPUT_SET& gun = pGunMgr->input[4];
    gun = {};
    const bool wide = ScreenIsWide() != 0;
    auto shoot = [&](int c) {
        const NameEntryCharRect& r = entry->charRects[c];
        gun.x = uint8_t((r.x0 + r.x1) / 2.0f / (wide ? 1280.0f : 640.0f) * 255.0f + 0.5f);
        gun.y = uint8_t((r.y0 + r.y1) / 2.0f / (wide ? 768.0f : 480.0f) * 255.0f + 0.5f);
        for (int f = 0; f < 12; ++f) Frame();
        gun.trigger = 1;
        Frame();
        gun.trigger = 0;
        Frame();
    };
    CNameEntryPlayer* p = entry->players[0];
    for (int c : {0, 1, 2, 3}) shoot(c);  // A B C D: the D replaces the C
    EXPECT_EQ(p->nameCodes[0], 0);
    EXPECT_EQ(p->nameCodes[1], 1);
    EXPECT_EQ(p->nameCodes[2], 3);
    Shot("name_entry");
    shoot(kNameCharEnd);
    EXPECT_EQ(p->done, 1);
    const RankEntry& row = ConfigMgr_GetRankDataPtr()[0];
    EXPECT_EQ(row.score, 5000);
    EXPECT_EQ(row.name[0], 0);
    EXPECT_EQ(row.name[1], 1);
    EXPECT_EQ(row.name[2], 3);
    EXPECT_EQ(row.marker, kRankEndMark);
    EXPECT_EQ(row.level, 7);
    EXPECT_EQ(ConfigMgr_GetRankDataPtr()[1].score, 1) << "the rows below moved down";
    int nineFrom = -1, tenFrom = -1;
    frames = 0;
    while (Child<CPlRankingScreen>(pGameMgr) && frames < 600) {
        if (screen->state == 9 && nineFrom < 0) nineFrom = frames;
        if (screen->state == 10 && tenFrom < 0) tenFrom = frames;
        Frame();
        ++frames;
    }
    EXPECT_GE(nineFrom, 0);
    EXPECT_GT(frames - tenFrom, 30);
    EXPECT_LE(frames - tenFrom, 32) << "30 frames after state 10";
    EXPECT_NE(pGameMgr->subState, kGmPlRank);
    EXPECT_EQ(Finish(), 0);
}

TEST_F(XDisplayRankingScreens, TheNameRulesTheTimeLimitAndItsWarnings) {
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(IntoTheGame());
    // Rows of nothing: both players take a row, player 1 (not in play) too.
    Rows(0);
    Game(700, false);
    CPlRankingScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->info[0].rankingPlace, 0);
    ASSERT_EQ(screen->info[1].rankingPlace, 1);
    screen->nextState = 8;
    for (int f = 0; f < 3 && !screen->nameEntry; ++f) Frame();
    CNameEntryScreen* entry = screen->nameEntry;
    ASSERT_NE(entry, nullptr);
    CNameEntryPlayer* p = entry->players[0];
    EXPECT_EQ(entry->players[1]->done, 0);
    const float full = entry->timeLeft;
    Frame();
    EXPECT_EQ(entry->timeLeft, full) << "the time stands while the countdown comes in";
    for (int f = 0; f < 100 && entry->timeLeft == full; ++f) Frame();
    EXPECT_LT(entry->timeLeft, full);
    struct Case {
        const char* what;
        std::vector<int> shots;
        int codes[3], cursor;
    };
    const int A = 0, B = 1, C = 2, D = 3, BACK = kNameCharBack, SPC = kNameCharSpace, e = kNameEmpty;
    const Case cases[] = {
        {"a fourth letter replaces the third", {A, B, C, D}, {A, B, D}, 2},
        {"space leaves a place empty", {A, SPC, B}, {A, e, B}, 2},
        {"no space at the last place", {A, B, SPC}, {A, B, e}, 2},
        {"back at 1 with it empty erases 0", {A, BACK}, {e, e, e}, 0},
        {"back at 0 with it empty does nothing", {BACK}, {e, e, e}, 0},
        {"back from the full name erases the last", {A, B, C, BACK}, {A, B, e}, 1},
    };
    for (const Case& c : cases) {
        p->cursorPos = 0;
        for (int& code : p->nameCodes) code = kNameEmpty;
        for (int s : c.shots) p->OnShotCharacter(s);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(p->nameCodes[i], c.codes[i]) << c.what << " " << i;
        EXPECT_EQ(p->cursorPos, c.cursor) << c.what;
    }
    // A listed word ends as K, D, W.
    p->cursorPos = 0;
    for (int s : {23, 23, 23}) p->OnShotCharacter(s);  // XXX
    p->OnShotCharacter(kNameCharEnd);
    const RankEntry* rows = ConfigMgr_GetRankDataPtr();
    EXPECT_EQ(p->done, 1);
    EXPECT_EQ(rows[0].name[0], 10);
    EXPECT_EQ(rows[0].name[1], 3);
    EXPECT_EQ(rows[0].name[2], 22);
    EXPECT_EQ(screen->pendingCue, kNeCueRegist);
    // The warnings at 10 and 5 seconds, once each.
    entry->timeLeft = 10.01f;
    Frame();
    EXPECT_EQ(entry->warnState, 1);
    Frame();
    EXPECT_EQ(entry->warnState, 1) << "once";
    entry->timeLeft = 5.01f;
    Frame();
    EXPECT_EQ(entry->warnState, 2);
    // At 0 the other player's name, nothing entered, is written: the default.
    entry->timeLeft = 0.01f;
    Frame();
    EXPECT_EQ(entry->players[1]->done, 1);
    EXPECT_EQ(entry->timeLeft, 0.0f);
    EXPECT_EQ(rows[1].name[0], 10);
    EXPECT_EQ(rows[1].name[1], 3);
    EXPECT_EQ(rows[1].name[2], 22);
    EXPECT_TRUE(entry->IsEnd());
    EXPECT_EQ(Finish(), 0);
}

TEST_F(XDisplayRankingScreens, BothDoneWithTimeLeftCutTheWarningShort) {
    KOV4_START_OR_SKIP();
    ASSERT_TRUE(IntoTheGame());
    Rows(1);
    Game(700, false);
    CPlRankingScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->nextState = 8;
    for (int f = 0; f < 3 && !screen->nameEntry; ++f) Frame();
    CNameEntryScreen* entry = screen->nameEntry;
    ASSERT_NE(entry, nullptr);
    for (int f = 0; f < 100 && entry->timeLeft == kNeTimeLimit; ++f) Frame();
    entry->timeLeft = 9.0f;
    Frame();
    ASSERT_EQ(entry->warnState, 1);
    entry->players[0]->OnShotCharacter(kNameCharEnd);
    Frame();
    EXPECT_EQ(entry->warnState, -1);
    EXPECT_GT(entry->timeLeft, 7.0f);
    EXPECT_EQ(Finish(), 0);
}

// A scene of `cells` 40 x 20 casts, the i-th centred at (20 + 40 i, 10 + 20 i).
std::vector<uint8_t> Cells(int cells) {
    DblkScene s = OneCastScene(20, 10, 40, 20);
    DblkFamily& f = s.families[0];
    f.casts[0].pivotX = 20, f.casts[0].pivotY = 10;
    for (int i = 1; i < cells; ++i) {
        DblkCast c = f.casts[0];
        c.matrixIndex = 1 + i, c.faceMatrixIndex = 7 + i, c.sibling = -1;
        c.x += 40.0f * float(i), c.y += 20.0f * float(i);
        f.casts[size_t(i - 1)].sibling = i;
        f.casts.push_back(c);
        DblkFace face = f.faces[0];
        face.matrixIndex = 7 + i;
        f.faces.push_back(face);
        DblkMotion m = s.banks[0].motions[0];
        m.id = 1 + i;
        m.tracks[kDblkX].keys = {DblkFloatKey(0, c.x)};
        m.tracks[kDblkY].keys = {DblkFloatKey(0, c.y)};
        s.banks[0].motions.push_back(m);
    }
    return WriteDblkScene(s);
}

TEST(NameEntryKey, TheThirdCellIsTheKeyAndASpriteOfFewerCellsIsNeverHit) {
    for (int cells : {3, 2}) {
        BlockCopy block(Cells(cells)), cropBlock(WriteDblkTexCrops(OneCropList()));
        ZeroZedozo::CScene scene(block.data(), block.size());
        CCsTextureCrops crops(cropBlock.data(), cropBlock.size());
        CCsPlayer key;
        key.Initialize(&crops, &scene, 1, 1.0f, kCsDefaultPriority);
        key.CalcScene(false);
        const NameEntryCharRect r = NameEntryKeyRect(key);
        if (cells == 3) {
            EXPECT_FLOAT_EQ(r.x0, 80.0f);
            EXPECT_FLOAT_EQ(r.y0, 40.0f);
            EXPECT_FLOAT_EQ(r.x1, 120.0f);
            EXPECT_FLOAT_EQ(r.y1, 60.0f);
        } else {
            // Empty: no aim lies strictly inside it.
            EXPECT_EQ(r.x0, r.x1);
            EXPECT_EQ(r.y0, r.y1);
        }
        key.SetCsScene(nullptr);
        key.SetCsTextures(nullptr);
    }
}

}  // namespace
