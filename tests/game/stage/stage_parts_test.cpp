// Breakable stage parts: what breaks each variation and what it becomes, the collision sets a
// part owns, keeps and lets go of, the day and night variants, the effect object, and the long
// structure's layout, mirrored copies, skipped copies, gate quads and breaking by kind.
#include <gtest/gtest.h>

#include <set>

#include "game/bosses/common/boss_services.h"
#include "game/camera/light_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/stage_parts.h"
#include "tests/game/stage/stage_world.h"
#include "tools/datatree/datatree.h"

namespace {

// Passed to Played() by the boulder test, which expects the cue once for the break and not again.
constexpr int kCueBoulder = 0x8C73F;

HitMsgParam Hit(int kind, int part = 0) {
    HitMsgParam h = {};
    h.kind = kind;
    h.player = 0;
    h.part = part;
    return h;
}

// The sets of the registry that report to `receiver`.
int SetsNaming(const CColliHitMsg* receiver) {
    // The receiver's address is only compared, never followed, so the count can still be asked for
    // a part that has already been deleted.
    int n = 0;
    for (const auto& e : CBgColliMgr::ms_pList) n += e.second->receiver == receiver;
    return n;
}

class StageParts : public StageWorld {
protected:
    // The model comes before the bank here, while Record() takes the bank first. Place() fills the
    // first free slot of the manager and gives null when none is left; no test using this helper
    // checks for that.
    CSTAGEPARTS00* Part00(int variation, int model = 20, int bank = 126) {
        return Place<CSTAGEPARTS00>(Record(9, variation, bank, model));
    }
    void LoadBossEffects() {
        new CBossMgr(root_);
        pBossMgr->m_pDiamante[0] = new CAvpDiamante(0);
        // A failed ASSERT returns from this helper only, so the test that called it runs on with
        // the effects missing.
        ASSERT_EQ(pBossMgr->m_pDiamante[0]->Load(kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
    }
};

TEST_F(StageParts, ABoulderBreaksOnceOnABackgroundTouch) {
    STAGE_WORLD_OR_SKIP();
    // The round without effects has to come first: what LoadBossEffects() makes is not taken down
    // between rounds, so the order true, false would test the loaded case twice.
    for (bool effects : {false, true}) {
        if (effects) LoadBossEffects();
        ClearCues();
        CSTAGEPARTS00* p = Part00(1);
        ASSERT_TRUE(p->m_ownsCollision);
        ASSERT_NE(CBgColliMgr::Find(p->m_colliId), nullptr);
        EXPECT_EQ(CBgColliMgr::Find(p->m_colliId)->receiver, static_cast<CColliHitMsg*>(p));
        HitMsgParam shot = Hit(kHitMsgDamage);
        p->ColliHitMsg(&shot);
        EXPECT_EQ(p->m_broken, 0) << "a shot stops on it and changes nothing";
        HitMsgParam touch = Hit(kHitMsgBgTouch);
        p->ColliHitMsg(&touch);
        EXPECT_EQ(p->m_broken, 1);
        EXPECT_EQ(p->m_modelIndex, 21);
        EXPECT_EQ(Played(kCueBoulder), 1);
        EXPECT_EQ(p->m_pTrunk != nullptr, effects) << "without the boss's effects it breaks all the same";
        EXPECT_NE(CBgColliMgr::Find(p->m_colliId), nullptr) << "its set stays";
        // No frame has run since the break, so its cue is still pending. Without this reset the
        // count below would be 1 whether or not the second touch played anything.
        ClearCues();
        p->ColliHitMsg(&touch);
        EXPECT_EQ(Played(kCueBoulder), 0);
        EXPECT_EQ(p->m_modelIndex, 21);
        // The broken boulder is removed and a frame run before the next round places its own.
        p->Vanish();
        Frame();
    }
}

TEST_F(StageParts, Message23BreaksTheScriptedVariations) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        int variation, value, bank, model;
        bool broken;
    };
    // For variations 9, 10 and 11 the value has to equal the variation, as the first two rows
    // show: 9 leaves variation 10 whole and 10 breaks it. Variations 5 and 19 break on 0. The
    // model column counts only in rows that break; the row {10, 9} lists 27, but the check then
    // expects the starting 20.
    const Case cases[] = {
        {10, 9, 126, 27, false}, {10, 10, 126, 27, true}, {9, 9, 126, 25, true}, {11, 11, 126, 29, true},
        {5, 0, 126, 29, true},   {19, 0, 160, 14, true},  {1, 0, 126, 20, false}, {7, 0, 126, 20, false},
    };
    for (const Case& c : cases) {
        // Each part starts from model 20, a number no breaking row expects, so an unchanged model
        // cannot pass for a broken one.
        CSTAGEPARTS00* p = Part00(c.variation, 20, c.bank);
        p->Message(23, c.value);
        EXPECT_EQ(p->m_broken, c.broken ? 1 : 0) << c.variation << " " << c.value;
        EXPECT_EQ(p->m_modelIndex, c.broken ? c.model : 20) << c.variation << " " << c.value;
    }
    // The nineteenth variation loses its set as it breaks.
    CSTAGEPARTS00* gate = Part00(19, 0, 160);
    // The id is copied before the break, so the lookup afterwards asks for the old set whatever
    // the part does to its own m_colliId.
    const int id = gate->m_colliId;
    ASSERT_NE(CBgColliMgr::Find(id), nullptr);
    gate->Message(23, 0);
    EXPECT_EQ(CBgColliMgr::Find(id), nullptr);
    EXPECT_EQ(gate->m_ownsCollision, 0);
}

TEST_F(StageParts, NoSetNamesAPartAfterItsDeath) {
    STAGE_WORLD_OR_SKIP();
    CSTAGEPARTS00* twice = Part00(2);
    twice->Message(21, 0);
    twice->Message(21, 0);
    EXPECT_EQ(SetsNaming(twice), 1) << "a remade set replaces the one it owned";
    CSTAGEPARTS00* kept = Part00(3);
    const int keptId = kept->m_colliId;
    // Message 22 makes the part let go of its set without removing it from the registry. The 21
    // that follows therefore adds a set instead of replacing one, and two sets name the part: one
    // kept, one owned.
    kept->Message(22, 0);
    kept->Message(21, 0);
    EXPECT_EQ(SetsNaming(kept), 2);
    // Three sets name the two parts at this point: one for `twice`, two for `kept`. Each part
    // takes its single owned set with it, which gives the 2 in the check below.
    const size_t before = CBgColliMgr::Count();
    twice->Vanish();
    kept->Vanish();
    Frame();
    EXPECT_EQ(SetsNaming(twice), 0);
    EXPECT_EQ(SetsNaming(kept), 0);
    EXPECT_EQ(CBgColliMgr::Count(), before - 2) << "the owned sets go, the kept one stays";
    ASSERT_NE(CBgColliMgr::Find(keptId), nullptr);
    // The set outlives its part, so its receiver has to be cleared; otherwise a later hit on it
    // would be reported to a deleted object.
    EXPECT_EQ(CBgColliMgr::Find(keptId)->receiver, nullptr);
    // A variation without a block of its own makes no set.
    EXPECT_EQ(Part00(5)->m_ownsCollision, 0);
}

TEST_F(StageParts, DayAndNightVariantsFollowTheAmbient) {
    STAGE_WORLD_OR_SKIP();
    new_LightMgr(root_);
    ASSERT_NE(pLightMgr, nullptr);
    CSTAGEPARTS00* day = Part00(7);
    CSTAGEPARTS00* night = Part00(8);
    struct Case {
        float r, g, b;
        bool dayShown;
    };
    // The rows stand at the edge of the rule. 0.2 in all three channels is still night, while 0.21
    // in red alone is day, although its mean over the channels is only 0.07: a single channel
    // above the limit decides, not the average.
    for (const Case& c : {Case{0.2f, 0.2f, 0.2f, false}, Case{0.21f, 0, 0, true}, Case{0, 0, 0.3f, true}}) {
        pLightMgr->SetGlobalAmbient(2, c.r, c.g, c.b, 0.0f);
        // The three cases run within one frame and the entry count keeps growing, so each draw is
        // judged by the difference it makes and not by the total.
        const int e0 = Entries(5);
        day->Draw();
        const int e1 = Entries(5);
        night->Draw();
        EXPECT_EQ(e1 - e0, c.dayShown ? 1 : 0) << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(Entries(5) - e1, c.dayShown ? 0 : 1) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(StageParts, TheEffectObjectTurnsIntoItsEffectOnTheFirstHit) {
    STAGE_WORLD_OR_SKIP();
    CSTAGEPARTS01* plain = Place<CSTAGEPARTS01>(Record(10, 0, 126, 0));
    HitMsgParam shot = Hit(kHitMsgDamage);
    plain->ColliHitMsg(&shot);
    EXPECT_EQ(plain->m_pTrunk, nullptr) << "no article effect set: nothing to play";
    ASSERT_EQ(ArticleMgr_SetUlfrexiaData(kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
    // A refused load must leave the set installed just before in place: the first hit on `p` below
    // still needs it to get a trunk.
    EXPECT_EQ(ArticleMgr_SetUlfrexiaData(207, 0, 1), 0);
    CSTAGEPARTS01* p = Place<CSTAGEPARTS01>(Record(10, 0, 126, 0, {5, 0, 0, 1}));
    EXPECT_EQ(p->m_Kind, kBodyArticle);
    EXPECT_EQ(p->m_capsule.radius, 30.0f);
    EXPECT_EQ(p->m_capsule.end.y, 0.1f);
    const int e0 = Entries(5);
    p->Draw();
    EXPECT_EQ(Entries(5), e0 + 1);
    p->ColliHitMsg(&shot);
    CTrunk* trunk = p->m_pTrunk;
    ASSERT_NE(trunk, nullptr);
    p->ColliHitMsg(&shot);
    EXPECT_EQ(p->m_pTrunk, trunk) << "later hits do nothing";
    const int e1 = Entries(5);
    p->Draw();
    EXPECT_EQ(Entries(5), e1) << "the model is no longer drawn";
    for (int f = 0; f < 40; ++f) Frame();
    EXPECT_EQ(p->m_pTrunk, trunk) << "an ended trunk is kept";
    // Destroyed without a Kill (with the manager), its trunk goes with it.
    delete p;
}

// The long structure.
class Structure : public StageParts {
protected:
    // The z of 100 is the offset At() adds back to the table's z. With x at 0, a mirrored copy
    // stands at exactly the negated x of its entry.
    CSTAGEPARTS02* Make(int variation) { return Place<CSTAGEPARTS02>(Record(11, variation, 153, -1, {0, 0, 100, 1})); }
    // The parts at a placement's spot: (kind, first copy) pairs found.
    static std::set<std::pair<int, bool>> At(const CSTAGEPARTS02* s, int entry) {
        // Being a set, this merges parts of the same kind and side, and it also takes in parts of
        // other entries that share the spot. Callers therefore ask only for none, for some, or for
        // one given pair. An entry at x 0 would have both its copies counted as first.
        std::set<std::pair<int, bool>> found;
        const SPartsPosition& e = PositionData[entry];
        for (int i = 0; i < s->m_partsNum; ++i) {
            const CSTAGEPARTS02_Parts* p = s->m_ppParts[i];
            if (p->m_pos.z == 100.0f + e.z && p->m_pos.y == e.y && (p->m_pos.x == e.x || p->m_pos.x == -e.x))
                found.insert({p->m_kind, p->m_pos.x == e.x});
        }
        return found;
    }
};

TEST_F(Structure, VariationsLeaveOutTheirCopies) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        int variation, parts;
    };
    // Against the full 146 parts, variations 15 and 18 leave out four each, and 16 and 17 leave
    // out sixteen each.
    for (const Case& c : {Case{0, 146}, Case{15, 142}, Case{16, 130}, Case{17, 130}, Case{18, 142}})
        EXPECT_EQ(Make(c.variation)->m_partsNum, c.parts) << c.variation;
    // The five structures made above give their slots back before two more are placed, since
    // Place() returns null once the manager is full.
    ArticleMgr_KillArticleAll();
    Frame();
    auto copies = [](const std::set<std::pair<int, bool>>& found, bool first) {
        int n = 0;
        for (const auto& f : found) n += f.second == first;
        return n;
    };
    CSTAGEPARTS02* v15 = Make(15);
    for (int entry : {63, 64, 71, 72}) {
        EXPECT_EQ(copies(At(v15, entry), true), 0) << entry << ": its first copy is left out";
        EXPECT_GT(copies(At(v15, entry), false), 0) << entry;
    }
    // A control: entry 62, next to the emptied 63, still has its first copy, so the variation
    // drops chosen entries and not the whole side. Entry 61 does the same for variation 18 below.
    EXPECT_GT(copies(At(v15, 62), true), 0);
    CSTAGEPARTS02* v18 = Make(18);
    for (int entry : {57, 60}) {
        EXPECT_EQ(copies(At(v18, entry), false), 0) << entry << ": its mirrored copy is left out";
        EXPECT_GT(copies(At(v18, entry), true), 0) << entry;
    }
    EXPECT_GT(copies(At(v18, 61), false), 0);
}

TEST_F(Structure, MirroredCopiesMapTheirKindAndAngles) {
    STAGE_WORLD_OR_SKIP();
    CSTAGEPARTS02* s = Make(0);
    struct Case {
        int entry, mirroredKind;
    };
    // Only the mirrored kind is written out; the first copy's kind is read from the table itself.
    for (const Case& c : {Case{14, 1}, Case{22, 3}, Case{23, 4}, Case{57, 7}, Case{58, 8}, Case{65, 11}, Case{0, 0}}) {
        const auto found = At(s, c.entry);
        EXPECT_TRUE(found.count({PositionData[c.entry].kind, true})) << c.entry;
        EXPECT_TRUE(found.count({c.mirroredKind, false})) << c.entry;
    }
    // Kind 5 (negates Z, turns Y) stands at angle z 1301: its mirror leans the other way and faces back.
    const CSTAGEPARTS02_Parts* first = nullptr;
    const CSTAGEPARTS02_Parts* mirrored = nullptr;
    for (int i = 0; i < s->m_partsNum; ++i) {
        const CSTAGEPARTS02_Parts* p = s->m_ppParts[i];
        // The table's own copy of entry 31 lies at negative x, so the sign of x tells the two
        // apart. The conditional yields a reference to one of the two pointers, which is then
        // assigned.
        if (p->m_kind == 5 && p->m_pos.z == 100.0f + PositionData[31].z) (p->m_pos.x < 0 ? first : mirrored) = p;
    }
    ASSERT_TRUE(first && mirrored);
    // The half turn negates both terms, and the reversed lean turns the sine in [1] back. So [0]
    // changes sign and [1] does not; a copy that was only turned would fail the second check.
    EXPECT_NEAR(mirrored->m_matrix[0], -first->m_matrix[0], 1e-5f) << "turned about Y";
    EXPECT_NEAR(mirrored->m_matrix[1], first->m_matrix[1], 1e-5f) << "and leaning the other way";
    EXPECT_EQ(first->m_capsule.start.x, first->m_pos.x - 0.7f) << "its capsule leans towards the middle";
    EXPECT_EQ(mirrored->m_capsule.start.x, mirrored->m_pos.x + 0.7f);
}

TEST_F(Structure, GatesAddTheirQuadsEveryFrameButInVariation16) {
    STAGE_WORLD_OR_SKIP();
    CSTAGEPARTS02* s = Make(0);
    const size_t sets = CBgColliMgr::Count();
    // Pre() is called by hand, because after a whole Frame() the quads would already be gone and
    // could not be counted.
    s->Pre();
    EXPECT_EQ(CBgColliMgr::Count(), sets + 8) << "four gates of kind 9 and their mirrored kind 7";
    Frame();
    EXPECT_EQ(CBgColliMgr::Count(), sets) << "quads live one frame";
    s->Pre();
    EXPECT_EQ(CBgColliMgr::Count(), sets + 8) << "and are made again the next";
    Frame();
    s->Vanish();
    Frame();
    CSTAGEPARTS02* none = Make(16);
    none->Pre();
    // The count taken with variation 0 in place still serves: swapping the structure and running
    // Pre() must leave it as it was.
    EXPECT_EQ(CBgColliMgr::Count(), sets);
}

TEST_F(Structure, PartsBreakByKind) {
    STAGE_WORLD_OR_SKIP();
    CSTAGEPARTS02* s = Make(0);
    auto first = [&](int kind) {
        for (int i = 0; i < s->m_partsNum; ++i)
            if (s->m_ppParts[i]->m_kind == kind) return s->m_ppParts[i];
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires; a bare nullptr would not compile.
        return static_cast<CSTAGEPARTS02_Parts*>(nullptr);
    };
    CSTAGEPARTS02_Parts* beam = first(1);
    QbObject3D* intact = beam->m_pModel;
    // The two damage hits differ only in `part`: the beam ignores 3 and reacts to -1, while the
    // panel breaks on 3 as well.
    HitMsgParam shot = Hit(kHitMsgDamage, 3), blast = Hit(kHitMsgDamage, -1), capsule = Hit(kHitMsgCapsule);
    beam->ColliHitMsg(&shot);
    EXPECT_EQ(beam->m_hits, 0) << "strong hits only";
    beam->ColliHitMsg(&blast);
    EXPECT_EQ(beam->m_hits, 1);
    EXPECT_NE(beam->m_pModel, intact) << "entry 7 now";
    EXPECT_EQ(beam->m_Disable, 1);
    CSTAGEPARTS02_Parts* sign = first(11);
    sign->ColliHitMsg(&capsule);
    EXPECT_EQ(Played(0x4000C), 1);
    CSTAGEPARTS02_Parts* panel = first(6);
    ClearCues();
    panel->ColliHitMsg(&shot);
    QbObject3D* broken = panel->m_pModel;
    EXPECT_EQ(panel->m_Disable, 0) << "a panel takes every hit";
    EXPECT_EQ(Played(0xA0007), 1);
    Frame();
    ClearCues();
    panel->ColliHitMsg(&shot);
    EXPECT_EQ(panel->m_pModel, broken) << "the model changes on the first hit only";
    EXPECT_EQ(Played(0xA0007), 1) << "no effect playing: it sounds again";
    // Drawn: hit parts of kinds 1, 2 and 6 keep showing their broken model; the sign is gone.
    const int e0 = Entries(5);
    s->Draw();
    EXPECT_EQ(Entries(5) - e0, 146 - 1);
    // Message 15 breaks all but the gates.
    s->Message(15, 0);
    int hit = 0;
    // The beam, sign and panel hit earlier are counted too, so this is the total of damaged parts
    // and not the number the message broke: 146 less 16 gates, 130.
    for (int i = 0; i < s->m_partsNum; ++i) hit += s->m_ppParts[i]->m_hits > 0;
    EXPECT_EQ(hit, 146 - 16);
}

}  // namespace
