// How the particle emitters emit and remove: intervals against the frame step, the count and
// time limits, a full pool, the pre-roll, the removal modes, and the failures that leave an
// emitter silent.
#include <cmath>
#include <cstring>
#include <string>

#include "tests/utility/ulfrex/momentum/particle_fixture.h"

namespace {

// Each test fills a plain data block, hands it to Emit to build a fresh emitter, steps it with
// Frame, then reads the command's counters, its live list and the queue of the primitive node.
// Nothing is born until a frame runs, so the state is read only after the first one. The created
// count is a running total that deaths don't lower, while the live list shows what remains; the
// tests compare the two to tell a refused birth from a removal. Billboard and point emitters share
// one area block, so many tests run the same settings through both.
class ParticleEmission : public ParticleTest {
protected:
    // Particles created after each frame.
    template <class C>
    std::vector<int> Created(int frames) {
        // Holds running totals, not births per frame: batches of 4 under a limit of 10 read 4, 8,
        // 10, 10. The command is fetched again after each frame.
        std::vector<int> out;
        for (int f = 0; f < frames; ++f) {
            Frame();
            out.push_back(Command<C>()->m_created);
        }
        return out;
    }
};

// A removal value of 1000 lies far beyond the few dozen frames run here, so particles don't die of
// age unless a test lowers it. The default pool of 64 likewise keeps slots from being what stops
// emission.
UbParticleArea LongLived(int count, float interval, int pool = 64) {
    UbParticleArea e;
    e.count = count;
    e.interval = interval;
    e.pool = pool;
    e.removalValue = 1000.0f;
    return e;
}

// The billboard emitter checks the limit for each particle, so its third batch is cut from 4 to 2.
// The other two check only before a frame's births: the point emitter sees 8 below 10 and adds a
// whole batch, ending at 12.
TEST_F(ParticleEmission, TheCountLimitCutsABillboardBatchButNotAPointBatch) {
    UbParticleBillboardEx ex;
    ex.e = LongLived(4, 0.0f);
    ex.e.limitMode = kUfmLimitCount;
    ex.e.limit = 10.9f;  // taken as 10
    Emit(Ex(ex));
    EXPECT_EQ(Created<_ufmParticleBillboardEx>(4), (std::vector<int>{4, 8, 10, 10}));
    EXPECT_EQ(Live(Command<_ufmParticleBillboardEx>()->m_pool), 10);
    UbParticleBillboardPV pv;
    pv.e = ex.e;
    Emit(Pv(pv));
    EXPECT_EQ(Created<_ufmParticleBillboardPV>(4), (std::vector<int>{4, 8, 12, 12}));
    // Node emitters look once a frame too: two nodes of 4 each.
    UbParticleBillboardND nd;
    nd.interval = 0.0f;
    nd.pool = 64;
    nd.life[0] = nd.life[1] = 1000.0f;
    nd.limitMode = kUfmLimitCount;
    nd.limit = 10.0f;
    nd.nodes = {UbEmitterNode(), UbEmitterNode()};
    nd.nodes[0].count = nd.nodes[1].count = 4;
    Emit(Nd(nd), Model());
    // After the first frame 8 is still below 10, so both nodes emit in full and the total passes
    // the limit to 16 before the third frame stops it.
    EXPECT_EQ(Created<_ufmParticleBillboardND>(3), (std::vector<int>{8, 16, 16}));
}

TEST_F(ParticleEmission, TheTimeLimitCountsFromTheWindowsFirstFrameButNotInThePreRoll) {
    UbParticleBillboardEx ex;
    ex.e = LongLived(1, 0.0f);
    ex.e.limitMode = kUfmLimitTime;
    ex.e.limit = 3.0f;
    Emit(Ex(ex));
    // With a limit of 3 only the first two frames emit; the third already counts as having reached
    // it.
    EXPECT_EQ(Created<_ufmParticleBillboardEx>(5), (std::vector<int>{1, 2, 2, 2, 2}));
    ex.e.interval = 1.0f;
    ex.e.preRoll = 5.0f;
    Emit(Ex(ex));
    // The pre-roll gives 5 births and the first frame a sixth. The second frame still emits, as it
    // did without a pre-roll, so the pre-roll's 5 steps use up none of the limit of 3.
    EXPECT_EQ(Created<_ufmParticleBillboardEx>(4), (std::vector<int>{6, 7, 7, 7}));
}

// The created list holds the expected running total after each frame, and its length also sets how
// many frames the case runs.
struct IntervalCase {
    float interval, step;
    std::vector<int> created;
};

// An interval can delay a batch but never multiplies it. Interval 0.5 with step 1 gives one batch
// of 2 a frame, not two, and interval 2 with step 4 does the same. Interval 2 with step 1 emits in
// frames 1 and 3.
TEST_F(ParticleEmission, OneEmissionAFrameWhateverTheStep) {
    const IntervalCase cases[] = {
        {0.0f, 1.0f, {2, 4, 6}},     // every frame
        {0.5f, 1.0f, {2, 4, 6}},     // shorter than the step: still once a frame
        {2.0f, 1.0f, {2, 2, 4, 4}},  // the first frame emits at once
        {2.0f, 4.0f, {2, 4, 6}},
    };
    for (const IntervalCase& c : cases) {
        for (int kind : {101, 103}) {
            UbParticleBillboardEx ex;
            ex.e = LongLived(2, c.interval);
            UbParticleBillboardPV pv;
            pv.e = ex.e;
            Emit(kind == 101 ? Ex(ex) : Pv(pv));
            std::vector<int> created;
            for (size_t f = 0; f < c.created.size(); ++f) {
                Frame(c.step);
                created.push_back(kind == 101 ? Command<_ufmParticleBillboardEx>()->m_created
                                              : Command<_ufmParticleBillboardPV>()->m_created);
            }
            EXPECT_EQ(created, c.created) << kind << " interval " << c.interval << " step " << c.step;
        }
    }
}

TEST_F(ParticleEmission, AFullPoolEmitsNothingUntilParticlesDie) {
    UbParticleBillboardPV pv;
    pv.e = LongLived(2, 0.0f, 3);
    pv.e.removalValue = 2.5f;  // gone in the third update
    Emit(Pv(pv));
    // Emission comes before ageing within a frame, and a batch is cut to the free slots. Frame 1
    // fills two of three slots, frame 2 the last. Frame 3 finds the pool full, then the first two
    // die in its update (2.5, 1.5, 0.5, below 0). Frame 4 refills both, and the particle of frame
    // 2 dies, leaving one slot for frame 5.
    EXPECT_EQ(Created<_ufmParticleBillboardPV>(5), (std::vector<int>{2, 3, 3, 5, 6}));
    EXPECT_LE(Live(Command<_ufmParticleBillboardPV>()->m_pool), 3);
}

TEST_F(ParticleEmission, RemovalModeZeroRemovesOnTheUpdateItsLifeRunsOut) {
    // One particle of life 30: the billboard ages in its draws, the point sprite in its execs.
    UbParticleBillboardEx ex;
    ex.e = LongLived(1, 0.0f);
    // Without the limit of 1, an interval of 0 would add a particle every frame and the live list
    // would never empty.
    ex.e.limitMode = kUfmLimitCount;
    ex.e.limit = 1.0f;
    ex.e.removalValue = 30.0f;
    Emit(Ex(ex));
    for (int f = 1; f <= 29; ++f) Frame();
    EXPECT_EQ(Command<_ufmParticleBillboardEx>()->m_pool.live->dead, 0);
    EXPECT_EQ(Primitive()->quads.size(), 1u);
    Frame();
    EXPECT_EQ(Command<_ufmParticleBillboardEx>()->m_pool.live->dead, 1) << "the 30th update";
    EXPECT_EQ(Primitive()->Entries(), 0u) << "not drawn in it";
    // The billboard is only flagged dead by the draw that ends its life and stays linked until the
    // next frame, so the list needs one frame more to empty. The point sprite below is unlinked in
    // its 30th frame itself.
    Frame();
    EXPECT_EQ(Command<_ufmParticleBillboardEx>()->m_pool.live, nullptr);

    UbParticleBillboardPV pv;
    pv.e = ex.e;
    Emit(Pv(pv));
    for (int f = 1; f <= 29; ++f) Frame();
    EXPECT_EQ(Live(Command<_ufmParticleBillboardPV>()->m_pool), 1);
    Frame();
    EXPECT_EQ(Live(Command<_ufmParticleBillboardPV>()->m_pool), 0);
    EXPECT_EQ(Primitive()->Entries(), 0u);
}

TEST_F(ParticleEmission, SpeedRemovalsAndRadialVelocity) {
    // Radial speed 1 accelerated by 1 a frame along x: speed 2, 3, ... removed when it reaches 4.
    UbParticleBillboardPV pv;
    pv.e = LongLived(1, 0.0f);
    pv.e.limitMode = kUfmLimitCount;
    pv.e.limit = 1.0f;
    pv.e.velocityMode = 1;
    pv.e.radial[0] = pv.e.radial[1] = 1.0f;
    pv.e.removalMode = 1;
    pv.e.removalValue = 3.5f;
    Emit(Pv(pv));
    Frame();
    const auto* p = Command<_ufmParticleBillboardPV>()->m_pool.live;
    ASSERT_NE(p, nullptr);
    // Born at the centre: a random direction of length 1.
    EXPECT_NEAR(RykVectorGetScalar(&p->velocity), 1.0f, 1e-5f);
    // Back to per-axis velocity, so the starting speed is exactly 1 along x and the speeds below
    // can be counted by hand.
    pv.e.velocityMode = 0;
    pv.e.velocity[0][0] = pv.e.velocity[0][1] = 1.0f;
    pv.e.acceleration[0][0] = pv.e.acceleration[0][1] = 1.0f;
    Emit(Pv(pv));
    // The loop's first pass doesn't look at the pool, because nothing has been born yet. The cap
    // of 10 makes an emitter that never removes its particle fail the count instead of looping
    // forever.
    int frames = 0;
    while (frames < 10 && (frames == 0 || Live(Command<_ufmParticleBillboardPV>()->m_pool))) Frame(), ++frames;
    EXPECT_EQ(frames, 3) << "speed 2, 3, then 4 reaches 3.5";
    // Mode 2 removes a particle that slows to the value, where mode 1 removes one that speeds up
    // to it. Equality is enough: 1 - 0.25 - 0.25 is exactly 0.5, so the second update removes it.
    pv.e.removalMode = 2;
    pv.e.removalValue = 0.5f;
    pv.e.acceleration[0][0] = pv.e.acceleration[0][1] = -0.25f;
    Emit(Pv(pv));
    frames = 0;
    while (frames < 10 && (frames == 0 || Live(Command<_ufmParticleBillboardPV>()->m_pool))) Frame(), ++frames;
    EXPECT_EQ(frames, 2) << "speed 0.75, then 0.5 falls to it";
}

// The pre-roll advances in steps of the interval until its length is covered. With interval 2 and
// pre-roll 5 it takes steps at 0, 2 and 4: three births, and the first of them moves 6. The first
// frame adds a fourth birth and 1 more of movement, giving 4 and 7.
TEST_F(ParticleEmission, ThePreRollRunsBeforeTheFirstFrameUnlessItOrTheIntervalIsZero) {
    struct Case {
        float interval, preRoll;
        int created;
        float oldestY;  // moved 1 a frame: by the pre-roll's steps and the first draw
    };
    const Case cases[] = {{1.0f, 5.0f, 6, 6.0f}, {1.0f, 0.0f, 1, 1.0f}, {0.0f, 5.0f, 1, 1.0f}, {2.0f, 5.0f, 4, 7.0f}};
    for (const Case& c : cases) {
        UbParticleBillboardEx ex;
        ex.e = LongLived(1, c.interval);
        ex.e.preRoll = c.preRoll;
        ex.e.velocity[1][0] = ex.e.velocity[1][1] = 1.0f;
        Emit(Ex(ex));
        Frame();
        const auto* cmd = Command<_ufmParticleBillboardEx>();
        EXPECT_EQ(cmd->m_created, c.created) << c.interval << " " << c.preRoll;
        // The oldest particle has moved by the pre-roll's steps and the frame's.
        const _ufmParticleBillboardEx::_stParticle* oldest = cmd->m_pool.live;
        while (oldest && oldest->next) oldest = oldest->next;
        // Births are linked in at the head of the list, so the tail reached by the walk is the
        // first particle born.
        ASSERT_NE(oldest, nullptr);
        EXPECT_EQ(oldest->position.y, c.oldestY) << c.interval << " " << c.preRoll;
        UbParticleBillboardPV pv;
        pv.e = ex.e;
        Emit(Pv(pv));
        Frame();
        EXPECT_EQ(Command<_ufmParticleBillboardPV>()->m_created, c.created) << c.interval << " " << c.preRoll;
    }
}

// A well-formed block of each kind with one thing wrong with it, or with its leaf.
TEST_F(ParticleEmission, ABadBlockOrLeafFailsTheEmitterAndQueuesNothing) {
    // Applies the named defect to whichever block the kind uses. A name matching no test here
    // returns a good block, which is intended for "good" and for the two leaf defects that the
    // loop below applies through Emit.
    const auto block = [](int kind, const char* what) {
        const std::string w = what;
        UbParticleBillboardEx ex;
        UbParticleBillboardPV pv;
        UbParticleBillboardND nd;
        // The node block has its own copies of these fields, so each defect is written to both.
        // For kind 106 this refers to the point block, which is then not used.
        UbParticleArea& e = kind == 101 ? ex.e : pv.e;
        if (w == "pool 0") e.pool = nd.pool = 0;
        if (w == "pool -5") e.pool = nd.pool = -5;
        if (w == "no colour keys") e.colorKeys.clear(), nd.colorKeys.clear();
        if (w == "texture index past the list") e.texture = nd.texture = 1;
        if (w == "negative texture index") e.texture = nd.texture = -1;
        if (w == "scale curve of one key") e.scaleOn = nd.scaleOn = 1, e.scaleKeys = nd.scaleKeys = {UbScaleKey()};
        // The first key is valid and only the second is negative, so a check of the first key
        // alone would not catch it.
        if (w == "negative colour duration") e.colorKeys = nd.colorKeys = {{1}, {-1}};
        if (w == "start cell outside the grid")
            e.cellOn = nd.cellOn = 1, e.across = nd.across = 2, e.startCell = nd.startCell = 4;
        if (w == "a pool no heap holds") e.pool = nd.pool = 0x7FFFFFFF;
        UbMomData m = kind == 101 ? Ex(ex) : kind == 103 ? Pv(pv) : Nd(nd);
        if (w == "colour list beyond the chunk") {
            // The list claims far more keys than its array holds.
            const size_t at = kind == 106 ? 0x9c : kind == 101 ? 0xd4 : 0xb8;
            size_t link = 0;
            while (m.params.linkAt[link] != at) ++link;
            const uint32_t claimed = 100000;
            // A list starts with its key count. Only that is overwritten, so the array keeps its
            // real size while the claim exceeds it.
            memcpy(m.params.linked[link].bytes.data(), &claimed, 4);
        }
        if (w == "emitter nodes beyond the chunk") {
            const uint32_t claimed = 100000;
            // Relies on the node list being the last one linked in a kind 106 block; the loop
            // below skips this defect for the other kinds.
            memcpy(m.params.linked.back().bytes.data(), &claimed, 4);
        }
        return m;
    };
    const char* whats[] = {"good",
                           "pool 0",
                           "pool -5",
                           "no colour keys",
                           "texture index past the list",
                           "negative texture index",
                           "scale curve of one key",
                           "negative colour duration",
                           "start cell outside the grid",
                           "a pool no heap holds",
                           "colour list beyond the chunk",
                           "kind-0 leaf",
                           "no texture list",
                           "emitter nodes beyond the chunk"};
    for (int kind : {101, 103, 106}) {
        for (const char* what : whats) {
            const std::string w = what;
            if (w == "emitter nodes beyond the chunk" && kind != 106) continue;
            const unsigned leaf = w == "kind-0 leaf" ? 0 : 8;
            Emit(block(kind, what), Model(), leaf, w == "no texture list" ? 0 : 1);
            for (int f = 0; f < 3; ++f) Frame();
            _ufkMomBase* m = Command();
            ASSERT_NE(m, nullptr) << kind << " " << what;
            EXPECT_EQ(m->IsFailed(), w != "good") << kind << " " << what;
            // On the kind-0 leaf only the failure flag is checked. Elsewhere a good emitter has
            // one entry after three frames, since each Frame starts with an empty queue and a draw
            // queues its particles as one batch.
            if (leaf == 8) {
                ASSERT_NE(Primitive(), nullptr);
                EXPECT_EQ(Primitive()->Entries(), w == "good" ? 1u : 0u) << kind << " " << what;
            }
        }
    }
}

TEST_F(ParticleEmission, TheNodeEmitterNeedsAModelToFollow) {
    // The same default block succeeds as the "good" case above when a model is passed, so the
    // failure here comes from the model alone.
    Emit(Nd(UbParticleBillboardND()));
    Frame();
    EXPECT_TRUE(Command()->IsFailed());
    EXPECT_EQ(Primitive()->Entries(), 0u);
}

TEST_F(ParticleEmission, AllParticlesVanishWhenTheWindowEnds) {
    UbParticleBillboardEx ex;
    ex.e = LongLived(2, 0.0f);
    UbMomData m = Ex(ex);
    m.end = 3.0f;
    Emit(m);
    for (int f = 0; f < 4; ++f) Frame();  // counters 0 to 3: inside the window
    EXPECT_EQ(Primitive()->Entries(), 1u);
    Frame();
    auto* cmd = Command<_ufmParticleBillboardEx>();
    // The window includes its end, so counter 4 is the first outside it. The particles had a life
    // of 1000 left: leaving the window releases the pool and the vertices without waiting for them
    // to die.
    EXPECT_EQ(cmd->m_pool.slots, nullptr);
    EXPECT_EQ(cmd->m_pVertices, nullptr);
    EXPECT_EQ(cmd->m_pool.live, nullptr);
    EXPECT_EQ(Primitive()->Entries(), 0u);
    Frame();
    EXPECT_EQ(Primitive()->Entries(), 0u);
}

TEST_F(ParticleEmission, BirthsFillTheirAreaAroundTheCentreOrTheCamera) {
    // Around (10, 0, 0): a sphere of radius 2, its surface, a 2 x 4 x 6 box and its surface.
    struct Case {
        int32_t area;
        bool inside;  // within the shape, or on its outside
    };
    const Case cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {7, true}};
    for (const Case& c : cases) {
        // No velocity is set, so the positions read after the frame are still those of birth.
        UbParticleBillboardPV p;
        p.area = c.area;
        p.e = LongLived(16, 0.0f);
        p.e.offset[0] = 10.0f;
        p.e.radius = 2.0f;
        p.e.box[0] = 2.0f, p.e.box[1] = 4.0f, p.e.box[2] = 6.0f;
        Emit(Pv(p));
        Frame();
        const auto& pool = Command<_ufmParticleBillboardPV>()->m_pool;
        ASSERT_EQ(Live(pool), 16) << c.area;
        const bool box = c.area == 2 || c.area == 3;
        for (const auto* q = pool.live; q; q = q->next) {
            const float x = q->position.x - 10.0f, y = q->position.y, z = q->position.z;
            if (box) {
                // Each axis is divided by its half extent (1, 2, 3), so the largest quotient is 1
                // exactly on a face and less inside. For example (1, 0.5, 0) gives the largest of
                // 1, 0.25 and 0, which is on the x face.
                const float m = std::fmax(std::fabs(x) / 1.0f, std::fmax(std::fabs(y) / 2.0f, std::fabs(z) / 3.0f));
                EXPECT_LE(m, 1.0001f) << c.area;
                if (!c.inside) {
                    EXPECT_NEAR(m, 1.0f, 1e-5f) << c.area << " on a face";
                }
            } else {
                // Area 7 is measured here too, so it is expected to fill the same sphere of radius
                // 2 as area 0.
                const float r = std::sqrt(x * x + y * y + z * z);
                EXPECT_LE(r, 2.0001f) << c.area;
                if (!c.inside) {
                    EXPECT_NEAR(r, 2.0f, 1e-4f) << c.area << " on the surface";
                }
            }
        }
    }
    // Camera-relative: the offset taken in the camera's axes from its position.
    m_pCamera->SetPosition(0, 0, 100);
    m_pCamera->SetTarget(0, 0, 0);
    UbParticleBillboardPV p;
    p.e = LongLived(1, 0.0f);
    p.e.cameraRelative = 1;
    p.e.offset[0] = 3.0f, p.e.offset[1] = 2.0f, p.e.offset[2] = -10.0f;
    Emit(Pv(p));
    Frame();
    const RyVector& at = Command<_ufmParticleBillboardPV>()->m_pool.live->position;
    // Looking down -z: right is +x, and a negative z offset lies ahead of the camera.
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 90.0f, 1e-4f);
}

TEST_F(ParticleEmission, TheWritersSparksRunAllThreeEmittersAndEndWithTheirTrunk) {
    UbTrunkData t = UbBurstTrunks(1, 30.0f)[0];
    const float gold[3] = {1.0f, 0.8f, 0.3f};
    UbAddSparks(&t, 0, gold, 2.0f, 30.0f);
    ASSERT_EQ(t.branches.size(), 3u);
    PlayData({t}, {{UbPlainChunk("TXSF", {1}), -1}});
    for (int f = 0; f < 10; ++f) Frame();
    std::vector<unsigned> kinds;
    int live = 0;
    // Branch 0 is skipped; the emitters are looked for in the two after it. The kinds are compared
    // in the order visited, so moving an emitter within the written data would fail the check
    // below.
    for (unsigned b = 1; b < 3; ++b) {
        _ufkLeaf* leaf = m_pTrunk->m_ppBranches[b]->m_ppLists[0];
        ASSERT_NE(leaf, nullptr) << b;
        for (_ufkMomBase* m = leaf->m_pMoms; m; m = m->m_pNext) {
            kinds.push_back(m->m_pRecord->kind);
            EXPECT_FALSE(m->IsFailed()) << m->m_pRecord->kind;
            // The cast is not checked at run time, so these branches may hold only particle
            // commands.
            const auto* p = static_cast<_ufmParticleCommand*>(m);
            EXPECT_GT(p->m_created, 0) << m->m_pRecord->kind;
            // Despite its name, the sum counts all births so far, including particles that have
            // died since.
            live += p->m_created;
        }
    }
    EXPECT_EQ(kinds, (std::vector<unsigned>{101, 103, 106}));
    EXPECT_GT(live, 20);
    // Ten frames have already run, so up to 25 more reach 35, past the 30 given to both writers.
    for (int f = 0; f < 25 && !m_pTrunk->IsEnd(); ++f) Frame();
    EXPECT_TRUE(m_pTrunk->IsEnd());
}

}  // namespace
