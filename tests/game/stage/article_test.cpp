// Articles: the base's model copy, environments and model changes; the motion and character
// bases with their start frames, messages and root travel; the manager's slots, factory codes,
// messages by id, random messages, typed parameters, kills, cross-fades and the mount list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/core/pause_mgr.h"
#include "game/stage/branch_chooser.h"
#include "game/stage/mount_obj.h"
#include "platform/hook/pf_trace.h"
#include "renderer/qb_object3d.h"
#include "tests/game/enemy/motion_fixture.h"
#include "tests/game/stage/stage_world.h"
#include "tests/support/test_env.h"
#include "tools/bankwriter/bank_writer.h"

namespace {

// Drives the article classes and their manager inside the fixture's stage world and checks slots,
// frames, positions and draw entries after the calls. Articles come from a record, either by class
// through Place or by type code through ArticleMgr_CreateArticle, and are then stepped with their
// own Main or with a whole Frame. A killed article keeps its slot until Frame runs the clean-up,
// so tests that count survivors call Frame first. The last test runs without the fixture and needs
// the global manager pointer to be null.
constexpr int kArena = 126;
constexpr int kCharBank = motiontest::kBank;

// An article that keeps what it was told.
class Probe : public CArticleBase {
public:
    using CArticleBase::CArticleBase;
    void Message(int type, int value) override { messages.push_back({type, value}); }
    void SetParam(int kind, void* data) override { params.push_back({kind, data}); }
    std::vector<std::pair<int, int>> messages;
    std::vector<std::pair<int, void*>> params;
};

class Carrier : public CMountObj {
public:
    using CMountObj::CMountObj;
    // A default matrix is enough, because the mount list test looks carriers up by id and does not
    // read their matrices.
    KfMatrixQXGL GetMountMatrix(int) override { return KfMatrixQXGL(); }
};

class Articles : public StageWorld {
protected:
    // The five-node character (entry 0) with a walk of 0..20 moving the hips by (1, 0, 4)
    // (entry 1) and a motion of 5..25 (entry 2).
    void WriteCharacter() {
        using namespace motiontest;
        // Model and motions share one bank and so one run of indexes: motion 1 is the walk and
        // motion 2 the one that starts at 5, while index 0 is the model.
        WriteBank(kCharBank, [](BankWriter* w) {
            w->Add(0, "QMDL", CharacterFile());
            w->Add(0, "QMOT", MotionFile(0, 20, {Move(1, 0, 20, {0, kHipsHeight, 0}, {1, kHipsHeight, 4})}));
            w->Add(0, "QMOT", MotionFile(5, 25, {}));
        });
    }
    SArticleCreateParam Character(int motion, float start) {
        SArticleCreateParam r = Record(14, 0, kCharBank, 0);
        // The commas put all three assignments under the one condition. A negative motion leaves
        // the motion fields as Record set them, which gives the message test its character without
        // a motion bank.
        if (motion >= 0) r.motionBank = kCharBank, r.motionIndex = motion, r.startFrame = start;
        return r;
    }
};

TEST_F(Articles, TheModelCopyDrawsIntoTheSceneOfItsGeneration) {
    STAGE_WORLD_OR_SKIP();
    // Model index -1 gives an article with no model object that can still be placed and told to
    // draw.
    CArticleBase* none = Place<CArticleBase>(Record(9, 0, kArena, -1));
    CArticleBase* a = Place<CArticleBase>(Record(9, 0, kArena, 0));
    ASSERT_TRUE(none && a);
    EXPECT_EQ(none->GetObj(0), nullptr);
    ASSERT_NE(a->GetObj(0), nullptr);
    // The index does not choose here: the article has one object and returns it for 7 as it does
    // for 0.
    EXPECT_EQ(a->GetObj(7), a->GetObj(0));
    EXPECT_EQ(a->GetNumObjs(), 1);
    // The checks below are about the entries a draw adds, so the counts are taken before the first
    // one.
    const int scene = Entries(5), fade = Entries(4);
    none->Draw();
    EXPECT_EQ(Entries(5), scene) << "no model, no entry";
    a->Draw();
    EXPECT_EQ(Entries(5), scene + 1);
    ArticleMgr_StartCrossFade();
    CArticleBase* later = Place<CArticleBase>(Record(9, 0, kArena, 0));
    a->Draw();
    later->Draw();
    EXPECT_EQ(Entries(4), fade + 1) << "the old article draws into the cross-fade layer";
    EXPECT_EQ(Entries(5), scene + 2);
    // Model changes stay inside the bank.
    QbObject3D* before = a->GetObj(0);
    EXPECT_EQ(a->ChangeModel(-1), 0);
    // Valid indexes end one below the entry count, so the count itself is refused just as -1 is,
    // and the old object stays in place.
    EXPECT_EQ(a->ChangeModel(DataMgr_GetDataNum(kArena)), 0);
    EXPECT_EQ(a->GetObj(0), before);
    EXPECT_EQ(a->ChangeModel(3), 1);
    EXPECT_EQ(a->m_modelIndex, 3);
    EXPECT_NE(a->GetObj(0), before);
}

TEST_F(Articles, StartFramesOfMotionAndCharacterArticles) {
    STAGE_WORLD_OR_SKIP();
    WriteCharacter();
    struct Case {
        int motion;
        float start, frame;
    };
    // The motion base clamps below 0 (its motion's own start does not count); the character
    // takes a frame inside start..last and the start otherwise.
    for (const Case& c : {Case{2, -1.0f, 0.0f}, Case{2, 7.0f, 7.0f}}) {
        SArticleCreateParam r = Character(c.motion, c.start);
        CArticleMotion* m = Place<CArticleMotion>(r);
        EXPECT_EQ(m->m_frame, c.frame) << c.start;
        EXPECT_NE(m->m_pMotion, nullptr);
    }
    // The last frame itself is already outside the range: with a motion of 5..25, starts of 25 and
    // 30 fall back to 5, as does 1, while 12 is kept.
    for (const Case& c : {Case{2, 30.0f, 5.0f}, Case{2, 25.0f, 5.0f}, Case{2, 12.0f, 12.0f}, Case{2, 1.0f, 5.0f}}) {
        CArticleCharacter* ch = Place<CArticleCharacter>(Character(c.motion, c.start));
        EXPECT_EQ(ch->m_frame, c.frame) << c.start;
        EXPECT_EQ(ch->m_changed, 1);
    }
}

TEST_F(Articles, CharacterMessagesNeedAMotionBank) {
    STAGE_WORLD_OR_SKIP();
    WriteCharacter();
    CArticleCharacter* with = Place<CArticleCharacter>(Character(1, 0));
    SArticleCreateParam r = Character(-1, -1);
    r.position[0] = 3;
    CArticleCharacter* without = Place<CArticleCharacter>(r);
    // Both articles get the same two messages in the same order. The one with a motion bank is
    // moved and changes its motion; the other keeps x = 3 and has no motion.
    for (CArticleCharacter* c : {with, without}) {
        c->Message(23, 2);
        c->Message(21, 1);
    }
    EXPECT_EQ(with->m_pos.x, 4.21f);
    EXPECT_EQ(with->m_pos.y, 0.0f);
    EXPECT_EQ(with->m_pos.z, -80.0f);
    EXPECT_EQ(with->m_frame, 5.0f) << "motion 2 from its start";
    EXPECT_EQ(without->m_pos.x, 3.0f) << "no motion bank: it stays";
    EXPECT_EQ(without->m_pMotion, nullptr);
    // Without a motion bank message 22 still stores its value in m_heldKind, although the motion
    // stays null.
    without->Message(22, 1);
    EXPECT_EQ(without->m_pMotion, nullptr);
    EXPECT_EQ(without->m_heldKind, 1);
    with->Message(22, 1);
    EXPECT_EQ(with->m_frame, 0.0f);
}

TEST_F(Articles, ACharacterTravelsByItsRootAtEachLoopEnd) {
    STAGE_WORLD_OR_SKIP();
    WriteCharacter();
    struct Case {
        int turn;
        float scale;
        KfVectorQXGL moved;  // by one loop of the walk
    };
    // The moved column is the hips' step (1, 0, 4) after scale and turn. Scale 2 doubles it to (2,
    // 0, 8); 0x4000 is a quarter turn and takes it to (4, 0, -1).
    const Case cases[] = {{0, 1.0f, {1, 0, 4, 1}}, {0, 2.0f, {2, 0, 8, 1}}, {0x4000, 1.0f, {4, 0, -1, 1}}};
    for (const Case& c : cases) {
        SArticleCreateParam r = Character(1, 0);
        r.position[0] = 10;
        r.rotation[1] = c.turn;
        r.scale[0] = r.scale[1] = r.scale[2] = c.scale;
        CArticleCharacter* ch = Place<CArticleCharacter>(r);
        ch->Main();  // a new motion shows its first frame once
        EXPECT_EQ(ch->m_frame, 0.0f);
        // The first Main left the frame at 0 and these 19 bring it to 19. The 21st call in all
        // wraps the frame to 0 and adds the whole travel at once, so the position must not change
        // before it.
        for (int f = 0; f < 19; ++f) ch->Main();
        EXPECT_EQ(ch->m_pos.x, 10.0f) << "not at the loop end yet";
        ch->Main();
        EXPECT_EQ(ch->m_frame, 0.0f);
        EXPECT_NEAR(ch->m_pos.x, 10.0f + c.moved.x, 1e-4f) << c.turn << " " << c.scale;
        EXPECT_NEAR(ch->m_pos.y, 0.0f, 1e-6f);
        EXPECT_NEAR(ch->m_pos.z, c.moved.z, 1e-4f) << c.turn << " " << c.scale;
        ch->Vanish();
    }
    CArticleCharacter* paused = Place<CArticleCharacter>(Character(1, 3));
    // This call uses up the one showing of a new motion's first frame. Without it the paused call
    // would leave frame 3 whether the pause worked or not.
    paused->Main();
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = kPauseLevelPaused;
    paused->Main();
    // The pause level is global state, so it is put back by hand.
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
    EXPECT_EQ(paused->m_frame, 3.0f);
}

using ArticleMgr = StageWorld;

TEST_F(ArticleMgr, SlotsFillFromTheFirstFreeAndCodesWithoutAClassMakeNothing) {
    STAGE_WORLD_OR_SKIP();
    SArticleCreateParam r = Record(9, 0, kArena, -1);
    for (int i = 0; i < kArticleSlots; ++i) ASSERT_EQ(ArticleMgr_CreateArticle(&r), 1) << i;
    EXPECT_EQ(ArticleMgr_CreateArticle(&r), 0) << "all 1,024 taken";
    // With the other 1,023 slots taken, 517 becomes the one gap, and the next article has to land
    // there.
    pArticleMgr->m_pArticle[517]->Vanish();
    Frame();
    EXPECT_EQ(pArticleMgr->m_pArticle[517], nullptr) << "the destructor clears its slot";
    EXPECT_EQ(ArticleMgr_CreateArticle(&r), 1);
    EXPECT_NE(pArticleMgr->m_pArticle[517], nullptr);
    // The result tells whether there was anything to kill: 1 here, 0 on the second call with the
    // slots empty.
    EXPECT_EQ(ArticleMgr_KillArticleAll(), 1);
    Frame();
    EXPECT_EQ(Articles(), 0);
    EXPECT_EQ(ArticleMgr_KillArticleAll(), 0);
    // The codes 43 and -1 have no class, and 43 cannot be given one either: its registration below
    // is refused with 0.
    for (int code : {43, -1}) {
        r.type = code;
        EXPECT_EQ(ArticleMgr_CreateArticle(&r), 0) << code;
    }
    EXPECT_EQ(Articles(), 0);
    // A class of another folder enters its code by registration.
    auto make = [](MlTask* parent, SArticleCreateParam* p, CArticleBase** slot) -> CArticleBase* {
        return new Probe(parent, p, slot);
    };
    EXPECT_EQ(ArticleFactoryRegister(43, make), 0);
    ASSERT_EQ(ArticleFactoryRegister(18, make), 1);
    r.type = 18;
    EXPECT_EQ(ArticleMgr_CreateArticle(&r), 1);
    EXPECT_NE(dynamic_cast<Probe*>(pArticleMgr->m_pArticle[0]), nullptr);
    // Registering null takes the class away again, so a code that worked a moment ago makes
    // nothing.
    ArticleFactoryRegister(18, nullptr);
    EXPECT_EQ(ArticleMgr_CreateArticle(&r), 0) << "a code without a class makes nothing";
    // Every code has its class now: the chooser takes its code back.
    ArticleFactoryRegister(18, [](MlTask* parent, SArticleCreateParam* p, CArticleBase** slot) -> CArticleBase* {
        return new CBRANCH00(parent, p, slot);
    });
}

// The trace has a line for each article made, and none for a record that made nothing.
TEST_F(ArticleMgr, EachArticleMadeHasItsTraceLine) {
    STAGE_WORLD_OR_SKIP();
    // The process id keeps test processes that run at the same time from writing to one trace
    // file.
    const std::string path = std::string(ZvTestOutputDir()) + "/article-" + std::to_string(getpid()) + ".trace";
    ASSERT_EQ(PfTraceOpen(path.c_str()), 0);
    SArticleCreateParam r = Record(9, 0, kArena, -1);
    r.id = 271;
    EXPECT_EQ(ArticleMgr_CreateArticle(&r), 1);
    r.type = 43;
    EXPECT_EQ(ArticleMgr_CreateArticle(&r), 0);
    // Code 42 has a class where 43 has none, so the refused record stands between two that succeed
    // and its missing line would show. An id of -1 is written as it is.
    r.type = 42, r.id = -1;
    EXPECT_EQ(ArticleMgr_CreateArticle(&r), 1);
    PfTraceFlush();
    PfTraceClose();
    std::ifstream in(path);
    // The part of a line up to its first space is dropped before comparing. A line without a space
    // would be kept whole, because npos + 1 wraps to 0.
    std::string line, lines;
    while (std::getline(in, line)) lines += line.substr(line.find(' ') + 1) + "\n";
    unlink(path.c_str());
    EXPECT_EQ(lines, "article code=9 id=271\narticle code=42 id=-1\n");
}

TEST_F(ArticleMgr, MessagesParametersAndKillsReachTheArticlesOfAnId) {
    STAGE_WORLD_OR_SKIP();
    std::vector<Probe*> five;
    for (int i = 0; i < 3; ++i) {
        SArticleCreateParam r = Record(9, 0, kArena, -1);
        r.id = 5;
        five.push_back(Place<Probe>(r));
    }
    SArticleCreateParam r6 = Record(9, 0, kArena, -1);
    r6.id = 6;
    Probe* six = Place<Probe>(r6);
    // The result is 1 when some article has the id and 0 when none has.
    EXPECT_EQ(ArticleMgr_MessageArticleFromID(5, 3, 7), 1);
    EXPECT_EQ(ArticleMgr_MessageArticleFromID(9, 3, 7), 0);
    for (Probe* p : five) ASSERT_EQ(p->messages, (std::vector<std::pair<int, int>>{{3, 7}}));
    EXPECT_TRUE(six->messages.empty());
    // Adds up the messages of the three articles and empties their lists, so a call counts just
    // what came since the previous one.
    auto received = [&] {
        int n = 0;
        for (Probe* p : five) n += int(p->messages.size());
        for (Probe* p : five) p->messages.clear();
        return n;
    };
    // Throws away the three messages of the broadcast above, which would otherwise be counted in
    // the first random case.
    received();
    struct Case {
        int n, expect;
    };
    // The number asked for is capped by the articles that have the id: 10 delivers 3. Asking for 0
    // delivers none but still returns 1, since the result depends on the id being found.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{10, 3}}) {
        EXPECT_EQ(ArticleMgr_MessageArticleFromIDRandom(5, c.n, 1, 0), 1) << c.n;
        EXPECT_EQ(received(), c.expect) << c.n;
    }
    EXPECT_EQ(ArticleMgr_MessageArticleFromIDRandom(9, 3, 1, 0), 0);
    int block[2] = {1, 2};
    // The pointer reaches the article unchanged; the check compares addresses, not the two
    // integers.
    EXPECT_EQ(ArticleMgr_SetParamFromID(6, 314, block), 1);
    EXPECT_EQ(six->params, (std::vector<std::pair<int, void*>>{{314, block}}));
    EXPECT_EQ(ArticleMgr_KillArticleFromID(6), 1);
    EXPECT_EQ(ArticleMgr_KillArticleFromID(6), 1) << "killed, still there until the clean-up";
    Frame();
    EXPECT_EQ(ArticleMgr_KillArticleFromID(6), 0);
    EXPECT_EQ(Articles(), 3);
}

TEST_F(ArticleMgr, AFinishedCrossFadeKillsWhatWasThereAtTheLastStart) {
    STAGE_WORLD_OR_SKIP();
    SArticleCreateParam r = Record(9, 0, kArena, 0);
    ArticleMgr_CreateArticle(&r);
    ArticleMgr_StartCrossFade();
    ArticleMgr_CreateArticle(&r);
    ArticleMgr_StartCrossFade();
    ArticleMgr_CreateArticle(&r);
    // No Frame has run since the first create, so the three articles stand in slots 0, 1 and 2 in
    // the order they were made.
    CArticleBase* newest = pArticleMgr->m_pArticle[2];
    ArticleMgr_FinishCrossFade();
    Frame();
    EXPECT_EQ(Articles(), 1);
    EXPECT_EQ(pArticleMgr->m_pArticle[2], newest);
    // This article was made after two starts yet has generation 1, so the number is not a plain
    // count of starts.
    EXPECT_EQ(newest->m_generation, 1);
}

TEST_F(ArticleMgr, TheMountListKeeps32CarriersAndFindsTheFirstOfAnId) {
    STAGE_WORLD_OR_SKIP();
    std::vector<Carrier*> carriers;
    for (int i = 0; i < 33; ++i) {
        SArticleCreateParam r = Record(9, 0, kArena, -1);
        // Carriers 0 and 1 share id 7 and the others have 100 + i. Index 31 is therefore id 131,
        // the last one listed, and index 32 is id 132.
        r.id = i < 2 ? 7 : 100 + i;
        carriers.push_back(Place<Carrier>(r));
    }
    EXPECT_EQ(ArticleMgr_GetMountObject(7), carriers[0]);
    EXPECT_EQ(ArticleMgr_GetMountObject(131), carriers[31]);
    EXPECT_EQ(ArticleMgr_GetMountObject(132), nullptr) << "the 33rd is not listed";
    EXPECT_EQ(static_cast<CArticleBase*>(carriers[0]), pArticleMgr->m_pArticle[0]) << "the slot holds the article part";
    // Once the first carrier of id 7 is gone from the list, the lookup finds the second.
    carriers[0]->Vanish();
    Frame();
    EXPECT_EQ(ArticleMgr_GetMountObject(7), carriers[1]);
}

TEST(ArticleMgrAbsent, FlatFunctionsDoNothing) {
    // The flat functions have to work without a manager: those with a status return 0, the lookup
    // returns null, and the cross-fade pair simply returns.
    ASSERT_EQ(pArticleMgr, nullptr);
    SArticleCreateParam r = {};
    EXPECT_EQ(ArticleMgr_CreateArticle(&r), 0);
    EXPECT_EQ(ArticleMgr_KillArticleAll(), 0);
    EXPECT_EQ(ArticleMgr_KillArticleFromID(1), 0);
    EXPECT_EQ(ArticleMgr_MessageArticleFromID(1, 1, 1), 0);
    EXPECT_EQ(ArticleMgr_MessageArticleFromIDRandom(1, 1, 1, 1), 0);
    EXPECT_EQ(ArticleMgr_SetParamFromID(1, 1, nullptr), 0);
    EXPECT_EQ(ArticleMgr_SetUlfrexiaData(126, 36, 37), 0);
    EXPECT_EQ(ArticleMgr_GetMountObject(1), nullptr);
    ArticleMgr_StartCrossFade();
    ArticleMgr_FinishCrossFade();
}

}  // namespace
