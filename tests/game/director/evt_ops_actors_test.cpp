// The script's commands on the actors, run through the event manager on the live managers: zako
// and boss records, enemy messages, hold mode with the credit display, the swing rate, a
// script's struggle, articles single and in parts, subtitles and sounds with the fast-forward
// passing over them, loop sounds, records too short for their commands, and the off-screen
// draw of enemy effect set 30 and the stage font from its bank under the headless display.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/kf_vorn/kf_math.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"
#include "game/director/credit_mgr.h"
#include "game/core/game_font.h"
#include "game/core/sound_mgr.h"
#include "game/director/subtitle_mgr.h"
#include "game/stage/article_mgr.h"
#include "tests/game/enemy/enemy_fixture.h"
#include "tests/game/director/evt_fixture.h"
#include "tests/game/stage/stage_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/bankwriter/font_archive.h"
#include "tools/datatree/datatree.h"

namespace {

using evttest::g_log;

// The fixture swaps the factories of these three codes for recording doubles, so a test that
// creates one of these types gets a Zako or an Article from this file.
constexpr int kZakoType = 5, kBossType = 34, kArticleCode = 20;
constexpr float kPi = 3.14159265f;

// A zako that keeps its create record and the messages it is sent, and clears its pool slot.
struct Zako : enemytest::Plain {
    // The create record is copied, so a test can still read it after the script command that
    // filled it has returned.
    Zako(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) : Plain(parent, p), record(*p), slot_(slot) {}
    // The slot is cleared only while it still points at this object; a slot that has since been
    // given to another enemy is left alone.
    ~Zako() override {
        if (slot_ && *slot_ == this) *slot_ = nullptr;
    }
    // Each message is appended as "m,a,b;", so one string comparison checks the content, the
    // number and the order of the messages.
    int OnEnemyMessage(TENEMYMESSAGE m, int a, int b) override {
        messages += std::to_string(m) + "," + std::to_string(a) + "," + std::to_string(b) + ";";
        return 1;
    }
    SEnemyCreateParam record;
    std::string messages;
    CEnemyBase** slot_;
};
// Serves the zako type and the boss type alike, which is what makes the casts of m_pZako entries
// and m_pBoss to Zako valid.
CEnemyBase* MakeZako(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) { return new Zako(parent, p, slot); }

// An article that keeps its create record.
struct Article : CArticleBase {
    // The copy is shallow: record.extra still points at the script's words, and the tests compare
    // that address with script_.
    Article(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot) : CArticleBase(parent, p, slot), record(*p) {}
    SArticleCreateParam record;
};
CArticleBase* MakeArticle(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot) {
    return new Article(parent, p, slot);
}

// Script words are 32-bit integers, so positions, angles and other fractions are passed as encoded
// floats. Times are written as plain integers instead.
int32_t Fl(float v) { return EventFloatWord(v); }

// Runs scripts against live managers while the enemies and articles are doubles. Each test creates
// just the managers it needs under root_, and the base fixture deletes them with it.
class Actors : public evttest::Events {
protected:
    // The base set-up comes first because it makes root_ and evt_. The current factories are read
    // before the doubles are registered; the other way round, TearDown would put the doubles back.
    void SetUp() override {
        Events::SetUp();
        savedZako_ = EnemyFactoryGet(kZakoType);
        savedBoss_ = EnemyFactoryGet(kBossType);
        savedArticle_ = ArticleFactoryGet(kArticleCode);
        EnemyFactoryRegister(kZakoType, MakeZako);
        EnemyFactoryRegister(kBossType, MakeZako);
        ArticleFactoryRegister(kArticleCode, MakeArticle);
        pSoundMgr = &sound_;
    }
    // Deleting root_ comes first, while pSoundMgr still points at sound_. The factory
    // registrations outlive the fixture, so they are put back for the tests that follow.
    void TearDown() override {
        Events::TearDown();
        pSoundMgr = nullptr;
        EnemyFactoryRegister(kZakoType, savedZako_);
        EnemyFactoryRegister(kBossType, savedBoss_);
        ArticleFactoryRegister(kArticleCode, savedArticle_);
    }
    // Runs the script to its stop.
    void Run(const EventScriptBuilder& b) {
        // Set() copies the words into script_, so a temporary builder will do, but pointers into
        // the previous script become stale. Frame() runs the interpreter once, so the script has
        // to reach its EVENT_STOP without a wait that holds.
        Set(b);
        Frame();
    }
    // The argument is a bit mask: 0 nobody, 1 player 1, 2 player 2, 3 both. The managers are made
    // on the first call; later calls only change the players' modes, so a test can switch between
    // one and two players midway.
    void Players(int playing) {
        if (!pPlayerMgr) {
            new_GunMgr(root_);
            new_PlayerMgr(root_);
        }
        for (int i = 0; i < 2; ++i) pPlayerMgr->players[i]->mode = (playing >> i) & 1 ? kPlPlay : kPlWait;
    }
    // Counts the queued requests for one cue. Entries at or beyond m_pendingCount are leftovers
    // and are not looked at.
    int Pending(int cue) const {
        int k = 0;
        for (int i = 0; i < sound_.m_pendingCount; ++i) k += sound_.m_pending[i].cue == cue;
        return k;
    }
    // An empty slot gives null. The cast holds only for enemies made by MakeZako, so a test that
    // creates another type must not use this.
    static Zako* ZakoAt(int slot) { return static_cast<Zako*>(pEnemyMgr->m_pZako[slot]); }

    EnemyFactoryFunc savedZako_ = nullptr, savedBoss_ = nullptr;
    ArticleFactoryFunc savedArticle_ = nullptr;
    CSoundMgr sound_;
};

TEST_F(Actors, ZakoAndBossRecordsBecomeCreateRecords) {
    new_EnemyMgr(root_);
    Players(1);
    EventScriptBuilder b;
    // who, id, type, flags, state, position, angles, four times, the ride words, the spare.
    b.Op(EVENT_ZAKOCREATE, {kEvZakoAlways, 4, kZakoType, 0x84, ZXALL_APPROACH, Fl(1.5f), Fl(-2.0f), Fl(30.0f),
                            Fl(0.0f), Fl(kPi / 2), Fl(-kPi / 4), 12, 5, 3, 9, 21, 22, 77});
    // Only with two players: one plays, so nothing, but the run goes on.
    b.Op(EVENT_ZAKOCREATE, {kEvZakoTwoPlayers, 5, kZakoType, 0, ZXALL_WAIT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Without the spare word.
    b.Op(EVENT_ZAKOCREATE, {kEvZakoAlways, 6, kZakoType, 0, ZXALL_WAIT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2});
    // A boss record has nine words: id, type, state, position and angles. It carries neither flags
    // nor times, which is why those fields are expected to be 0 below.
    b.Op(EVENT_BOSSCREATE, {9, kBossType, ZXALL_WAIT, Fl(4.0f), Fl(5.0f), Fl(6.0f), Fl(kPi), 0, 0});
    b.Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_STOP);
    Run(b);
    // The value is set by the record after the four create records, so reaching it shows that the
    // refused two-player zako did not hold up the run.
    EXPECT_EQ(Value(0), 1);
    ASSERT_NE(ZakoAt(0), nullptr);
    const SEnemyCreateParam& z = ZakoAt(0)->record;
    EXPECT_EQ(z.id, 4);
    EXPECT_EQ(z.type, kZakoType);
    EXPECT_EQ(z.state, ZXALL_APPROACH) << "the state word follows the flags in the script";
    EXPECT_EQ(z.flag, 0x84u);
    EXPECT_EQ(z.basePos[0], 1.5f);
    EXPECT_EQ(z.basePos[2], 30.0f);
    EXPECT_EQ(z.rot[0], 0);
    // The script gives radians and the create record holds binary angles, where a full turn is
    // 0x10000: pi/2 becomes 0x4000 and -pi/4 becomes -0x2000. The comparisons with constants allow
    // 1 for rounding.
    EXPECT_EQ(z.rot[1], KfRadianToBinaryAngle(kPi / 2));
    EXPECT_NEAR(z.rot[1], 0x4000, 1);
    EXPECT_NEAR(z.rot[2], -0x2000, 1);
    EXPECT_EQ(z.waitTime, 12.0f) << "integer words become floats";
    EXPECT_EQ(z.appearTime, 5.0f);
    EXPECT_EQ(z.motionStartFrame, 3.0f);
    EXPECT_EQ(z.actionTime, 9.0f);
    EXPECT_EQ(z.mount[0], 21);
    EXPECT_EQ(z.mount[1], 22);
    EXPECT_EQ(z.spare, 77);
    // The zako that was not made leaves no gap: the third record's enemy takes slot 1 and slot 2
    // stays empty.
    ASSERT_NE(ZakoAt(1), nullptr);
    EXPECT_EQ(ZakoAt(1)->record.id, 6) << "the two-player zako was not made";
    // The 18th payload word is optional. A record of 17 words is accepted and its spare reads 0.
    EXPECT_EQ(ZakoAt(1)->record.spare, 0);
    EXPECT_EQ(ZakoAt(2), nullptr);
    ASSERT_NE(pEnemyMgr->m_pBoss, nullptr);
    const SEnemyCreateParam& boss = static_cast<Zako*>(pEnemyMgr->m_pBoss)->record;
    EXPECT_EQ(boss.id, 9);
    EXPECT_EQ(boss.flag, 0u);
    EXPECT_EQ(boss.basePos[1], 5.0f);
    EXPECT_NEAR(boss.rot[0], 0x8000, 1);
    EXPECT_EQ(boss.waitTime, 0.0f);

    // Two players: the two-player zako comes.
    Players(3);
    Run(EventScriptBuilder().Op(EVENT_ZAKOCREATE, {kEvZakoTwoPlayers, 5, kZakoType, 0, ZXALL_WAIT, 0, 0, 0, 0, 0, 0,
                                                   0, 0, 0, 0, 0, 0}).Op(EVENT_STOP));
    // The two zako of the first run still hold slots 0 and 1, so the new one lands in slot 2.
    ASSERT_NE(ZakoAt(2), nullptr);
    EXPECT_EQ(ZakoAt(2)->record.id, 5);
}

TEST_F(Actors, EnemyMessagesReachTheIdOrEveryZakoAndTheBossOnlyByItsId) {
    new_EnemyMgr(root_);
    EventScriptBuilder b;
    for (int id : {4, 5})
        b.Op(EVENT_ZAKOCREATE, {kEvZakoAlways, id, kZakoType, 0, ZXALL_WAIT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The boss shares id 4 with the first zako on purpose: a message to id 4 must reach both of
    // them.
    b.Op(EVENT_BOSSCREATE, {4, kBossType, ZXALL_WAIT, 0, 0, 0, 0, 0, 0});
    // The words are the target id, the message and one argument. The handler's second argument is
    // not in the script and arrives as -1, hence "7,8,-1;".
    b.Op(EVENT_ENEMYEVTMESSAGE, {4, 7, 8}).Op(EVENT_ENEMYEVTMESSAGE, {-1, 2, 3}).Op(EVENT_STOP);
    Run(b);
    ASSERT_NE(ZakoAt(1), nullptr);
    EXPECT_EQ(ZakoAt(0)->messages, "7,8,-1;2,3,-1;");
    EXPECT_EQ(ZakoAt(1)->messages, "2,3,-1;");
    EXPECT_EQ(static_cast<Zako*>(pEnemyMgr->m_pBoss)->messages, "7,8,-1;") << "not for -1";
}

TEST_F(Actors, HoldModeSetsTheCreditDisplayAndTheSkipFlag) {
    Players(1);
    new CCreditMgr(root_);
    ASSERT_NE(pCreditMgr, nullptr);
    // Starts at 1 so that the 0 expected after EVENT_HOLDON can only come from the command.
    pCreditMgr->displayReset = 1;
    Run(EventScriptBuilder().Op(EVENT_HOLDON).Op(EVENT_STOP));
    EXPECT_EQ(PlMgr_IsHoldMode(), 1);
    EXPECT_EQ(PlMgr_IsHoldSkipMode(), 1) << "on without a word";
    EXPECT_EQ(pCreditMgr->displayReset, 0);
    // The hold is ended and begun again in one run, this time with the word kEvOff, which leaves
    // the skip flag clear.
    Run(EventScriptBuilder().Op(EVENT_HOLDOFF).Op(EVENT_HOLDON, {kEvOff}).Op(EVENT_STOP));
    EXPECT_EQ(PlMgr_IsHoldSkipMode(), 0);
    // The fast-forward performs the hold end (display reset included) and stops on it.
    pCreditMgr->displayReset = 0;
    // Set() is used without Frame(), because the fast-forward itself has to be the first to read
    // the hold end.
    Set(EventScriptBuilder().Op(EVENT_HOLDOFF).Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_STOP));
    EXPECT_EQ(evt_->EventSkip(), 1);
    EXPECT_EQ(PlMgr_IsHoldMode(), 0);
    EXPECT_EQ(pCreditMgr->displayReset, 1);
    // The script position stays on the EVENT_HOLDOFF record, so the next normal run performs that
    // record again.
    EXPECT_EQ(At(), 0);
}

TEST_F(Actors, TheSwingRateMovesBetweenTheLiteralTheSavedValueAndThePlayers) {
    Players(1);
    pPlayerMgr->gaugeMax = 10.0f;  // the rate is the gauge's share of it
    struct Case {
        // rate is the players' rate before the command. wantSaved and wantRate are the results,
        // and a negative wantSaved means the saved value is not checked. In the third row a rate
        // of 0.5 is copied to the saved value and the rate itself stays 0.5.
        int32_t target, source;
        float value, rate, wantSaved, wantRate;
    } cases[] = {
        {kEvSwingSaved, kEvSwingLiteral, 0.25f, 1.0f, 0.25f, 1.0f},
        {kEvSwingRate, kEvSwingLiteral, 0.75f, 1.0f, -1.0f, 0.75f},
        {kEvSwingSaved, kEvSwingRate, 0.0f, 0.5f, 0.5f, 0.5f},
        {kEvSwingRate, kEvSwingSaved, 0.0f, 1.0f, 0.4f, 0.4f},  // saved 0.4 beforehand
        {kEvSwingRate, 300, 0.9f, 0.5f, -1.0f, 0.0f},           // another source: 0
        {300, kEvSwingLiteral, 0.9f, 0.5f, -1.0f, 0.5f},        // another target: nothing
    };
    for (const Case& k : cases) {
        PlMgr_SetSwingRate(k.rate);
        // The saved value lives in slot 3 of the context's values as an encoded float. It is
        // preset to 0.4 only for the row that reads it; the others start from the unset value -99.
        evt_->mainContext.values[3] = k.source == kEvSwingSaved ? Fl(0.4f) : -99;
        Run(EventScriptBuilder().Op(EVENT_SWINGRATE, {k.target, k.source, Fl(k.value)}).Op(EVENT_STOP));
        if (k.wantSaved >= 0.0f) {
            EXPECT_EQ(Value(3), Fl(k.wantSaved)) << k.target << " " << k.source;
        }
        EXPECT_FLOAT_EQ(PlMgr_GetSwingRate(), k.wantRate) << k.target << " " << k.source;
    }
}

TEST_F(Actors, AScriptStruggleStartsOnlyWhenNoneRuns) {
    Players(0);
    // One builder serves two runs, since Set() copies its words and leaves the builder unchanged.
    const EventScriptBuilder shake = EventScriptBuilder().Op(EVENT_PLAYERSHAKE, {3, 240}).Op(EVENT_STOP);
    Run(shake);
    EXPECT_EQ(pPlayerMgr->pushedDown, 0) << "no player plays";
    Players(2);
    // A leftover sum from before the struggle, to show that the start clears it.
    pPlayerMgr->swingSum[0] = 7.0f;
    Run(shake);
    EXPECT_EQ(pPlayerMgr->pushedDown, 1);
    // The script's type 3 is merged with 12, so the stored type is 15.
    EXPECT_EQ(pPlayerMgr->catchType, 3 | 12);
    EXPECT_EQ(pPlayerMgr->catchTime, 240.0f);
    EXPECT_EQ(pPlayerMgr->catchTimeLeft, 240.0f);
    // The gauge starts halfway, at 5 of 10.
    EXPECT_EQ(pPlayerMgr->gauge, 5.0f);
    EXPECT_EQ(pPlayerMgr->gaugeMax, 10.0f);
    EXPECT_EQ(pPlayerMgr->swingSum[0], 0.0f);
    // Moved away from 240 so that a second start would show whichever time it wrote, 60 or 240.
    pPlayerMgr->catchTimeLeft = 100.0f;
    Run(EventScriptBuilder().Op(EVENT_PLAYERSHAKE, {1, 60}).Op(EVENT_STOP));
    EXPECT_EQ(pPlayerMgr->catchTimeLeft, 100.0f) << "one runs already";
    EXPECT_EQ(pPlayerMgr->catchType, 3 | 12);
}

TEST_F(Actors, ArticlesSingleAndInPartsBecomeCreateRecords) {
    new CArticleMgr(root_);
    EventScriptBuilder b;
    // The full form has 18 words: id, type, variation, state, position, rotation, scale, model
    // bank and index, then motion bank, motion index and start frame.
    b.Op(EVENT_ARTICLECREATE, {11, kArticleCode, 2, 3, Fl(1.0f), Fl(2.0f), Fl(3.0f), Fl(kPi / 2), 0, 0, Fl(2.0f),
                               Fl(1.0f), Fl(0.5f), 150, -1, 151, 4, 30});
    // The shortest accepted form has 15 words and stops after the model index; the three motion
    // fields then come out as -1.
    b.Op(EVENT_ARTICLECREATE, {12, kArticleCode, 0, 0, 0, 0, 0, 0, 0, 0, Fl(1.0f), Fl(1.0f), Fl(1.0f), 150, -1});
    const size_t begin = b.words.size();
    b.Op(EVENT_MULTIARTICLEBEGIN, {13, kArticleCode, 160, -1});
    // Offsets count words, and a record is two header words plus its payload. The two articles
    // above take 20 and 17 words, so the begin record is at 37, and with its own 6 words the first
    // part is at 43.
    const size_t firstPart = b.words.size();
    // Parts of three words, one word and none: extraCount counts records, not words, so 3 is
    // expected below.
    b.Op(EVENT_MULTIARTICLEPART, {1, 2, 3}).Op(EVENT_MULTIARTICLEPART, {4}).Op(EVENT_MULTIARTICLEPART);
    b.Op(EVENT_ARTICLECREATEMULTIEND).Op(EVENT_STOP);
    Run(b);
    std::vector<const SArticleCreateParam*> made;
    for (CArticleBase* a : pArticleMgr->m_pArticle)
        if (a) made.push_back(&static_cast<Article*>(a)->record);
    // An ASSERT, because the lines below index made[0] to made[2]. The pool is read from its first
    // slot, so the entries are expected in the order of the script.
    ASSERT_EQ(made.size(), 3u);
    const SArticleCreateParam& a = *made[0];
    EXPECT_EQ(a.id, 11);
    EXPECT_EQ(a.variation, 2);
    EXPECT_EQ(a.state, 3);
    EXPECT_EQ(a.position[2], 3.0f);
    EXPECT_NEAR(a.rotation[0], 0x4000, 1);
    EXPECT_EQ(a.scale[0], 2.0f);
    EXPECT_EQ(a.scale[2], 0.5f);
    EXPECT_EQ(a.modelBank, 150);
    EXPECT_EQ(a.motionBank, 151);
    EXPECT_EQ(a.motionIndex, 4);
    EXPECT_EQ(a.startFrame, 30.0f) << "an integer word";
    EXPECT_EQ(a.extraCount, 0);
    // Two words past the record's start, behind the opcode and the length. For an article in parts
    // the pointer is different: it addresses the first part's opcode, so a reader has to step over
    // each header.
    EXPECT_EQ(a.extra, script_.data() + 2) << "the record's own payload";
    const SArticleCreateParam& d = *made[1];
    EXPECT_EQ(d.motionBank, -1);
    EXPECT_EQ(d.motionIndex, -1);
    EXPECT_EQ(d.startFrame, -1.0f);
    const SArticleCreateParam& m = *made[2];
    EXPECT_EQ(m.id, 13);
    EXPECT_EQ(m.type, kArticleCode);
    EXPECT_EQ(m.modelBank, 160);
    EXPECT_EQ(m.modelIndex, -1);
    // The begin record gives no scale, motion or start frame. Scale falls back to 1, the motion
    // bank to -1 and the start frame to 0, not to the -1 of a short single record.
    EXPECT_EQ(m.scale[1], 1.0f);
    EXPECT_EQ(m.motionBank, -1);
    EXPECT_EQ(m.startFrame, 0.0f);
    EXPECT_EQ(m.extraCount, 3);
    EXPECT_EQ(m.extra, script_.data() + firstPart) << "the first part record, after the begin at " << begin;
}

TEST_F(Actors, SubtitlesQueueAndSoundsPlayButTheFastForwardPassesOverBoth) {
    new_SubTitleMgr(root_);
    const EventScriptBuilder script = EventScriptBuilder()
                                          .Op(EVENT_SUBTITLE, {1, 3, 90, -1})
                                          .Op(EVENT_SUBTITLE, {0, 4, 30, -1})
                                          .Op(EVENT_SOUNDREQUEST, {0x10005, 1, 0})
                                          .Op(EVENT_SETVALUE, {0, 1})
                                          .Op(EVENT_STOP);
    Set(script);
    // The fast-forward runs first, while the queues are still empty, so any subtitle or sound it
    // let through would show. Value 0 proves that it went past those records.
    ASSERT_EQ(evt_->EventSkip(), 1);
    EXPECT_EQ(Value(0), 1);
    EXPECT_EQ(pSubTitleMgr->entries[0].active, 0);
    EXPECT_EQ(Pending(0x10005), 0);
    // Sets the same script again from its first word, now for the normal run.
    Run(script);
    const CSubTitleMgr::TEXT_BUF& first = pSubTitleMgr->entries[0];
    EXPECT_EQ(first.active, 1);
    EXPECT_EQ(first.textIndex, 3);
    EXPECT_EQ(first.time, 90.0f);
    EXPECT_EQ(first.delay, 0.0f);
    // The first script word picks the font: 1 the system font, 0 the stage font. The last word,
    // -1, gives a delay of 0.
    EXPECT_EQ(first.font, pSubTitleMgr->systemFont);
    const CSubTitleMgr::TEXT_BUF& second = pSubTitleMgr->entries[1];
    EXPECT_EQ(second.active, 1) << "queued behind the first";
    EXPECT_EQ(second.font, pSubTitleMgr->stageFont);
    ASSERT_EQ(sound_.m_pendingCount, 1);
    EXPECT_EQ(sound_.m_pending[0].cue, 0x10005);
    EXPECT_EQ(sound_.m_pending[0].value, 1.0f) << "the other words are not read";
}

TEST_F(Actors, LoopSoundsTakeTheFirstFreeSlotAndStopByCue) {
    EventContext& c = evt_->mainContext;
    // No player of its own is free: the cue plays on a rotating one, which the slot does not keep.
    Run(EventScriptBuilder().Op(EVENT_LOOPSOUNDREQUEST, {0x20001}).Op(EVENT_STOP));
    EXPECT_EQ(Pending(0x20001), 1);
    // A slot is a pair of player and cue, and a player of -1 marks it free. The cue is still
    // written here, so the player alone tells whether a slot is taken.
    EXPECT_EQ(c.loopSounds[0][0], -1);
    EXPECT_EQ(c.loopSounds[0][1], 0x20001);
    // All ten slots hold a player: nothing plays.
    for (int i = 0; i < kEventLoopSounds; ++i) c.loopSounds[i][0] = 100 + i, c.loopSounds[i][1] = i;
    sound_.m_pendingCount = 0;
    Run(EventScriptBuilder().Op(EVENT_LOOPSOUNDREQUEST, {0x20002}).Op(EVENT_STOP));
    EXPECT_EQ(Pending(0x20002), 0);
    // Stopped by its cue: the first slot of it is freed.
    c.loopSounds[6][1] = 3;
    Run(EventScriptBuilder().Op(EVENT_LOOPSOUNDSTOP, {3}).Op(EVENT_STOP));
    // Slots 3 and 6 both hold cue 3 at this point. One stop command frees only the lower slot, and
    // slot 6 keeps its player 106.
    EXPECT_EQ(c.loopSounds[3][0], -1);
    EXPECT_EQ(c.loopSounds[6][0], 106);
    // The stage's end frees every slot.
    evt_->ClearEventTable();
    for (const auto& s : c.loopSounds) EXPECT_EQ(s[0], -1);
}

TEST_F(Actors, ARecordTooShortForItsCommandIsPassedOverWithALogLine) {
    new_EnemyMgr(root_);
    new CArticleMgr(root_);
    Run(EventScriptBuilder()
            .Op(EVENT_ZAKOCREATE, {kEvZakoAlways, 4, kZakoType})
            .Op(EVENT_ARTICLECREATE, {11, kArticleCode})
            .Op(EVENT_SETVALUE, {0, 1})
            .Op(EVENT_STOP));
    // A refused record is stepped over by its own length word, so the next record is still found
    // and performed.
    EXPECT_EQ(Value(0), 1);
    EXPECT_EQ(ZakoAt(0), nullptr);
    for (CArticleBase* a : pArticleMgr->m_pArticle) EXPECT_EQ(a, nullptr);
    EXPECT_NE(g_log.find("command 76 has 3 payload words and needs 17"), std::string::npos) << g_log;
    EXPECT_NE(g_log.find("command 85 has 2 payload words and needs 15"), std::string::npos) << g_log;
}

// The enemy waits count the living zako unless they are marked out of the count, and a zako
// marked to count until its end counts, living or not, until it reaches mode END.
TEST_F(Actors, TheEnemyWaitsCountThePresentEnemiesByTheirMarks) {
    new_EnemyMgr(root_);
    // The zako is created once. The cases below rewrite its fields and run new scripts against the
    // same object.
    Run(EventScriptBuilder()
            .Op(EVENT_ZAKOCREATE, {kEvZakoAlways, 4, kZakoType, 0, ZXALL_WAIT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
            .Op(EVENT_STOP));
    Zako* z = ZakoAt(0);
    ASSERT_NE(z, nullptr);
    struct Case {
        float hp;
        int notPresent, presentUntilEnd;
        ENEMYMODEDEF mode;
        int present;
    };
    // An enemy is present if it has hit points and is not marked notPresent, or if presentUntilEnd
    // is set and its mode is not END. In the last row both marks are set and presentUntilEnd wins.
    const Case cases[] = {
        {10.0f, 0, 0, ENEMYMODE_WAIT, 1}, {10.0f, 1, 0, ENEMYMODE_WAIT, 0}, {0.0f, 0, 0, ENEMYMODE_WAIT, 0},
        {0.0f, 0, 1, ENEMYMODE_DEAD, 1},  {0.0f, 0, 1, ENEMYMODE_END, 0},   {10.0f, 1, 1, ENEMYMODE_WAIT, 1},
    };
    for (int key : {kEvWaitEnemyLookBoss, kEvWaitEnemy, kEvWaitTimeOrEnemy})
        for (const Case& c : cases) {
            z->hp = c.hp;
            z->notPresent = c.notPresent;
            z->presentUntilEnd = c.presentUntilEnd;
            z->mode = c.mode;
            // A case that keeps waiting can leave its timer set, and the value may be 1 from the
            // case before. Both are put back so that each case stands alone.
            evt_->mainContext.waitTimer = kEventUnset;
            evt_->mainContext.values[0] = -99;
            // For the time-or-enemy wait the time is 1000 frames. Run() gives it a single frame,
            // so only the enemy count can let it pass.
            const std::initializer_list<int32_t> wait = {key, key == kEvWaitTimeOrEnemy ? 1000 : 0, 0};
            Run(EventScriptBuilder().Op(EVENT_WAIT, wait).Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_STOP));
            EXPECT_EQ(Value(0), c.present ? -99 : 1)
                << key << ": hp " << c.hp << " marks " << c.notPresent << c.presentUntilEnd << " mode " << c.mode;
        }
}

// The enemy side of the texture bias; a scene's start clears the blood splashes.
TEST_F(Actors, TheEnemyTextureBiasAndTheSceneStartsBloodClear) {
    new_EnemyMgr(root_);
    const KfVectorQXGL at = {0, 0, 0, 1};
    CBloodEffect** slot = pEnemyMgr->FreeBloodSlot();
    ASSERT_NE(slot, nullptr);
    *slot = new CBloodEffect(pEnemyMgr, slot, -1, &at, &at, 1.0f);
    // The bias is set before the scene start in the same script, so this also shows that the scene
    // start leaves the bias alone.
    Run(EventScriptBuilder()
            .Op(EVENT_SETTEXTURELODBIAS, {kEvLodEnemy, Fl(-0.75f)})
            .Op(EVENT_SCENEINIT, {kEventKindGame})
            .Op(EVENT_STOP));
    EXPECT_EQ(pEnemyMgr->m_fTexLodBias, -0.75f);
    // Looks at index 0, relying on a fresh manager handing out its first blood slot.
    EXPECT_EQ(pEnemyMgr->m_pBloodEffect[0], nullptr);
}

// Records shorter than what their readers take are refused with a line: the set-parameter
// kinds 314 and 315 copy five words, and a multi-part article reads its part records end to end
// in its own stride (a crowd's 52 bytes, a motion group's 64).
TEST_F(Actors, SetParameterAndPartRecordsAreCheckedAgainstTheirReaders) {
    new CArticleMgr(root_);
    // The target of the commands below has to exist, so an article with id 11 is made first.
    Run(EventScriptBuilder()
            .Op(EVENT_ARTICLECREATE, {11, kArticleCode, 0, 0, 0, 0, 0, 0, 0, 0, Fl(1), Fl(1), Fl(1), 150, -1})
            .Op(EVENT_STOP));
    ASSERT_NE(pArticleMgr->m_pArticle[0], nullptr);
    g_log.clear();
    for (int kind : {314, 315}) {
        // Six payload words: the id, the kind and four data words, one fewer than needed. The next
        // record stores the kind itself, so the second round cannot pass on the first round's
        // value.
        Run(EventScriptBuilder()
                .Op(EVENT_ARTICLESETPARAM, {11, kind, 1, 2, 3, 4})
                .Op(EVENT_SETVALUE, {0, kind})
                .Op(EVENT_STOP));
        EXPECT_EQ(Value(0), kind);
        EXPECT_NE(g_log.find("command 88 of kind " + std::to_string(kind) + " has 4 data words and needs 5"),
                  std::string::npos)
            << g_log;
    }
    // The crowd (4) and the motion group (7) are the test's article here too.
    constexpr int kCrowd = 4, kMotions = 7;
    // The fixture restores only its own three factories, so these two are saved here.
    const ArticleFactoryFunc saved[2] = {ArticleFactoryGet(kCrowd), ArticleFactoryGet(kMotions)};
    ArticleFactoryRegister(kCrowd, MakeArticle);
    ArticleFactoryRegister(kMotions, MakeArticle);
    struct Case {
        const char* name;
        int type;
        std::vector<std::vector<int32_t>> parts;  // payloads
        bool made;
    };
    // A record's stride includes its two header words: 52 bytes are 13 words, so a crowd part has
    // a payload of 11, and 64 bytes are 16 words, so a motion part has 14. Ten words fit neither.
    const std::vector<int32_t> w11(11, 0), w14(14, 0), w10(10, 0);
    // The length must match exactly. In "mixed" the second part is longer than a crowd part but is
    // refused all the same, because the reader would look for the next part 13 words on. A type
    // that does not read parts accepts any lengths.
    const Case cases[] = {
        {"figures", kCrowd, {w11, w11}, true},   {"motions", kMotions, {w14}, true},
        {"short", kCrowd, {w10}, false},         {"mixed", kCrowd, {w11, w14}, false},
        {"figures as motions", kMotions, {w11}, false},
        {"a type that reads no parts", kArticleCode, {w10, {1, 2}}, true},
    };
    for (const Case& c : cases) {
        ArticleMgr_KillArticleAll();
        // Frame() runs only the event manager, so no clean-up pass of the task system comes
        // between the cases. Emptying the slots by hand makes slot 0 tell whether this case made
        // an article.
        for (CArticleBase*& a : pArticleMgr->m_pArticle) a = nullptr;
        g_log.clear();
        EventScriptBuilder b;
        b.Op(EVENT_MULTIARTICLEBEGIN, {13, c.type, 160, -1});
        for (const std::vector<int32_t>& part : c.parts) {
            // The part lengths are known only at run time, so the record is written out as opcode,
            // length and payload instead of through Op().
            b.words.insert(b.words.end(), {EVENT_MULTIARTICLEPART, int32_t(part.size())});
            b.words.insert(b.words.end(), part.begin(), part.end());
        }
        b.Op(EVENT_ARTICLECREATEMULTIEND).Op(EVENT_SETVALUE, {0, 2}).Op(EVENT_STOP);
        Run(b);
        EXPECT_EQ(Value(0), 2) << c.name;
        EXPECT_EQ(pArticleMgr->m_pArticle[0] != nullptr, c.made) << c.name;
        // The log line must appear exactly when the article is refused, so a needless complaint
        // about an accepted one fails too.
        EXPECT_EQ(g_log.find("command 92") != std::string::npos, !c.made) << c.name << ": " << g_log;
    }
    // The loop above uses EXPECT only. An ASSERT there would return early and leave the doubles
    // registered for later tests.
    ArticleFactoryRegister(kCrowd, saved[0]);
    ArticleFactoryRegister(kMotions, saved[1]);
}

}  // namespace

namespace {

// The stage world with the event and enemy managers.
class ActorsDraw : public StageWorld {
protected:
    // Without a usable display the base set-up leaves ready_ false and no managers are made; each
    // test then skips through STAGE_WORLD_OR_SKIP before it touches evt_.
    void SetUp() override {
        StageWorld::SetUp();
        if (!ready_) return;
        evt_ = static_cast<CEvtMgr*>(new_EvtMgr(root_));
        new_EnemyMgr(root_);
    }
    CEvtMgr* evt_ = nullptr;
};

TEST_F(ActorsDraw, EnemyEffectSet30IsDrawnOnceIntoAOnePixelBoxAndTheScissorPutBack) {
    STAGE_WORLD_OR_SKIP();
    // An unusual box with the test switched off: the draw has to restore both the box and the
    // disabled state. The clear below still fills the whole target, since a disabled scissor does
    // not limit it.
    glScissor(3, 4, 50, 60);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Set 29 goes through the same checks as set 30, so the command must leave the GL state and
    // the picture alone for either.
    for (int set : {30, 29}) {
        EventScriptBuilder b;
        b.Op(EVENT_SETENEMYULFREXIA, {set, kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource});
        b.Op(EVENT_STOP);
        // This fixture has no script_ member to hold the words. The context keeps a bare pointer,
        // so the vector must stay alive while Main() runs.
        std::vector<int32_t> words = b.words;
        evt_->mainContext.pc = words.data();
        evt_->Main();
        ASSERT_NE(EnemyMgr_GetDiamante(set), nullptr) << set;
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE) << set;
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ(box[0], 3);
        EXPECT_EQ(box[1], 4);
        EXPECT_EQ(box[2], 50);
        EXPECT_EQ(box[3], 60);
        EXPECT_EQ(Pixel(int(width_) / 2, int(height_) / 2), 0x0000FFu) << "nothing drawn outside the box";
    }
    // GL keeps an error flag until it is read, so one check here covers both rounds.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ActorsDraw, TheStageFontIsSetUpFromItsBankEntryAndRestored) {
    STAGE_WORLD_OR_SKIP();
    constexpr int kFontBank = 150;
    // The two archives differ in their number of strings, two and three, so GetMaxLine() alone
    // shows which entry was loaded.
    WriteBank(kFontBank, [](BankWriter* w) {
        w->AddChunk(0, BankFontArchive({'A', 'B'}, {u"A", u"AB"}));
        w->AddChunk(0, BankFontArchive({'A', 'B'}, {u"B", u"BA", u"BB"}));
    });
    new_SubTitleMgr(root_);
    CFont* f = pSubTitleMgr->stageFont;
    const int entry = f->language != 0 ? 1 : 0;  // the second entry is the other language's
    EventScriptBuilder b;
    // The first stop splits the script in two, so the font can be examined between its set-up and
    // its restore.
    b.Op(EVENT_SUBTITLESETUP, {kFontBank, 0}).Op(EVENT_STOP).Op(EVENT_SUBTITLERESTORE).Op(EVENT_STOP);
    std::vector<int32_t> words = b.words;
    evt_->mainContext.pc = words.data();
    evt_->Main();
    ASSERT_NE(f->block, nullptr);
    EXPECT_EQ(f->GetMaxLine(), entry ? 3 : 2);
    // A stop holds the script position, so the test moves it on by hand; the record has no payload
    // and takes two words.
    evt_->mainContext.pc += 2;  // past the stop
    evt_->Main();
    EXPECT_EQ(f->block, nullptr);
    EXPECT_EQ(f->GetMaxLine(), 0);
}

}  // namespace
