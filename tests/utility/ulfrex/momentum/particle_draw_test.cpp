// What the particle emitters queue on their leaf's primitive node: the billboard emitter's
// world-space quads (their motion in the draw, the three billboard types, a frame without a
// camera), the node emitter's sprites (drag, node follow, fade, camera pull) and the point
// emitter's sprites in the leaf's space or the world.
#include <cmath>

#include "scene/kernel/ryk_util.h"
#include "tests/utility/ulfrex/momentum/particle_fixture.h"

namespace {

using ParticleDrawing = ParticleTest;

// One particle at the origin, a 2 x 1 quad, living long.
UbParticleBillboardEx OneQuad() {
    UbParticleBillboardEx p;
    p.e.limitMode = kUfmLimitCount;
    p.e.limit = 1.0f;
    p.e.width[0] = p.e.width[1] = 2.0f;
    p.e.removalValue = 1000.0f;
    return p;
}

TEST_F(ParticleDrawing, BillboardsQueueFourWorldVerticesAParticleAndMoveOnlyOnceAFrame) {
    UbParticleBillboardEx p = OneQuad();
    p.e.limit = 3.0f;
    p.e.count = 3;
    p.e.interval = 0.0f;
    p.e.velocity[0][0] = p.e.velocity[0][1] = 1.0f;
    Emit(Ex(p));
    Place(Translation(10, 0, 0));
    Frame();
    RecordingPrimitive* node = Primitive();
    ASSERT_EQ(node->quads.size(), 1u);
    EXPECT_EQ(node->quads[0].size(), 12u);
    EXPECT_EQ(node->strips[0], 4);
    EXPECT_TRUE(node->attributes[0] & 0x40000u);
    // Top-left, bottom-left, top-right, bottom-right around the particle (moved 1 in x by the
    // draw) at the leaf's translation.
    const std::vector<_rykPrimitivePolygon> q = node->quads[0];
    const float expect[4][4] = {{10, 0.5f, 0, 0}, {10, -0.5f, 0, 1}, {12, 0.5f, 1, 0}, {12, -0.5f, 1, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(q[k].x, expect[k][0]) << k;
        EXPECT_FLOAT_EQ(q[k].y, expect[k][1]) << k;
        EXPECT_EQ(q[k].u, expect[k][2]) << k;
        EXPECT_EQ(q[k].v, expect[k][3]) << k;
        EXPECT_EQ(q[k].color, 0xFFFFFFFFu);
    }
    // A second draw in the frame queues the same quads.
    node->Clear();
    m_pTrunk->ServerExec(1.0f);
    m_pTrunk->ServerDraw();
    m_pTrunk->ServerDraw();
    m_pTrunk->ServerPostExec();
    ASSERT_EQ(node->quads.size(), 2u);
    for (size_t i = 0; i < node->quads[0].size(); ++i) {
        EXPECT_EQ(node->quads[1][i].x, node->quads[0][i].x) << i;
        EXPECT_EQ(node->quads[1][i].x, q[i].x + 1.0f) << "one step further, not two";
    }
}

TEST_F(ParticleDrawing, AFrameWithoutACameraDrawsAndMovesNothing) {
    UbParticleBillboardEx p = OneQuad();
    p.e.velocity[0][0] = p.e.velocity[0][1] = 1.0f;
    Emit(Ex(p));
    Frame();
    const float x = Command<_ufmParticleBillboardEx>()->m_pool.live->position.x;
    RykCamera* camera = m_pEnv->m_pCamera;
    m_pEnv->m_pCamera = nullptr;
    Frame();
    m_pEnv->m_pCamera = camera;
    EXPECT_EQ(Primitive()->Entries(), 0u);
    EXPECT_EQ(Command<_ufmParticleBillboardEx>()->m_pool.live->position.x, x);
    EXPECT_FALSE(Command()->IsFailed());
    Frame();
    EXPECT_EQ(Primitive()->Entries(), 1u);
    EXPECT_EQ(Command<_ufmParticleBillboardEx>()->m_pool.live->position.x, x + 1.0f) << "the missed step is dropped";
    // A camera-relative emitter emits nothing without one.
    p.e.cameraRelative = 1;
    Emit(Ex(p));
    m_pEnv->m_pCamera = nullptr;
    Frame();
    m_pEnv->m_pCamera = camera;
    EXPECT_EQ(Command<_ufmParticleBillboardEx>()->m_created, 0);
    Frame();
    EXPECT_EQ(Command<_ufmParticleBillboardEx>()->m_created, 1);
}

// The spread of a quad's vertices along x, y and z.
RyVector Extent(const std::vector<_rykPrimitivePolygon>& q) {
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const _rykPrimitivePolygon& v : q) {
        const float p[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i) lo[i] = std::fmin(lo[i], p[i]), hi[i] = std::fmax(hi[i], p[i]);
    }
    return {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 0};
}

TEST_F(ParticleDrawing, BillboardTypesFaceTheCameraStandUprightOrKeepTheirBirthDirection) {
    // The camera on the +x axis looking at the origin from a little above.
    m_pCamera->SetPosition(200, 50, 0);
    m_pCamera->SetTarget(0, 0, 0);
    struct Case {
        int32_t type;
        float spread[3];  // of the 2 x 1 quad
    };
    const float tilt = 50.0f / std::sqrt(200.0f * 200.0f + 50.0f * 50.0f);
    const Case cases[] = {
        {0, {tilt, std::sqrt(1.0f - tilt * tilt), 2.0f}},  // facing the camera: leaning back with its view
        {1, {0.0f, 1.0f, 2.0f}},                           // upright, turned about y to the camera
        {2, {0.0f, 1.0f, 2.0f}},                           // turned once to face +x, whatever the camera
    };
    for (const Case& c : cases) {
        UbParticleBillboardEx p = OneQuad();
        p.billboardType = c.type;
        for (auto& d : p.direction) d[0] = d[1] = 0.0f;
        p.direction[0][0] = p.direction[0][1] = 1.0f;
        Emit(Ex(p));
        Frame();
        ASSERT_EQ(Primitive()->quads.size(), 1u) << c.type;
        const RyVector e = Extent(Primitive()->quads[0]);
        EXPECT_NEAR(e.x, c.spread[0], 0.02f) << c.type;
        EXPECT_NEAR(e.y, c.spread[1], 0.02f) << c.type;
        EXPECT_NEAR(e.z, c.spread[2], 0.02f) << c.type;
    }
    // Rolled by a quarter turn (angle range 90 degrees), the quad lies the other way; baked
    // into the corners, the same.
    for (int32_t mode : {0, 1}) {
        UbParticleBillboardEx p = OneQuad();
        p.billboardType = 2;
        p.direction[2][0] = p.direction[2][1] = 1.0f;  // facing +z: no turn
        p.e.angle[0] = p.e.angle[1] = 90.0f;
        p.e.angleMode = mode;
        Emit(Ex(p));
        Frame();
        const RyVector e = Extent(Primitive()->quads.at(0));
        EXPECT_NEAR(e.x, 1.0f, 0.001f) << mode;
        EXPECT_NEAR(e.y, 2.0f, 0.001f) << mode;
    }
}

TEST_F(ParticleDrawing, UndefinedTypesAndModesGiveAnUnturnedQuadThatStartsStillEachLife) {
    // A billboard type and a velocity mode the data does not define, in a pool of one slot
    // whose particles live three updates speeding up by 1 a frame: every life starts still in
    // the placement's plane, not at the speed the slot's last particle reached.
    UbParticleBillboardEx odd = OneQuad();
    odd.billboardType = 5;
    odd.e.velocityMode = 9;
    odd.e.velocity[0][0] = odd.e.velocity[0][1] = 5.0f;
    odd.e.acceleration[0][0] = odd.e.acceleration[0][1] = 1.0f;
    odd.e.limitMode = 0;
    odd.e.interval = 0.0f;
    odd.e.pool = 1;
    odd.e.removalValue = 3.0f;
    Emit(Ex(odd));
    std::vector<float> left;
    for (int f = 0; f < 8; ++f) {
        Frame();
        if (Primitive()->quads.empty()) continue;
        const std::vector<_rykPrimitivePolygon>& q = Primitive()->quads[0];
        left.push_back(q[0].x);
        EXPECT_EQ(q[0].y, 0.5f) << f;
        for (const _rykPrimitivePolygon& v : q) EXPECT_EQ(v.z, 0.0f) << f;
    }
    EXPECT_EQ(left, (std::vector<float>{0, 2, 0, 2}));
}

TEST_F(ParticleDrawing, TheNodeEmittersDragStopsItsOwnVelocityAtAgeFifty) {
    for (int stops : {1, 0}) {
        UbParticleBillboardND p;
        p.limitMode = kUfmLimitCount;
        p.limit = 1.0f;
        p.life[0] = p.life[1] = 1000.0f;
        p.velocity[0][0] = p.velocity[0][1] = 1.0f;
        p.drag = -0.02f;
        p.dragStops = stops;
        Emit(Nd(p), Model());
        std::vector<float> x(1, 0.0f);
        for (int f = 1; f <= 60; ++f) {
            Frame();
            ASSERT_EQ(Primitive()->sprites.size(), 1u);
            x.push_back(Primitive()->sprites[0][0].x);
        }
        EXPECT_GT(x[49], x[48]);
        if (stops) {
            EXPECT_EQ(x[50], x[49]) << "velocity term 0 at age 50";
            EXPECT_EQ(x[60], x[49]);
        } else {
            EXPECT_LT(x[60], x[59]) << "it turns back";
        }
    }
}

// A quarter turn about z (x to y) and one about x (y to z).
RyMatrix QuarterZ() {
    RyMatrix m;
    RykMatrixUnit(&m);
    m.m[0] = 0, m.m[1] = 1, m.m[4] = -1, m.m[5] = 0;
    return m;
}
RyMatrix QuarterX() {
    RyMatrix m;
    RykMatrixUnit(&m);
    m.m[5] = 0, m.m[6] = 1, m.m[9] = -1, m.m[10] = 0;
    return m;
}

// The node matrix turns a node's particles by their flags; the coordinate matrix (here the
// trunk's placement, in mode 1) only places them.
TEST_F(ParticleDrawing, NodeParticlesAreTurnedByTheNodeMatrixWhateverTheCoordinateMatrix) {
    struct Case {
        uint32_t mode;
        int32_t turnVelocity, turnAcceleration;
        RyVector velocity, acceleration;
    };
    const Case kCases[] = {
        {1, 1, 1, {0, 1, 1, 0}, {0, 1, 1, 0}},
        {1, 1, 0, {0, 1, 1, 0}, {1, 0, 1, 0}},
        {1, 0, 1, {1, 0, 1, 0}, {0, 1, 1, 0}},
        {0, 1, 1, {0, 1, 1, 0}, {0, 1, 1, 0}},  // no coordinate matrix
    };
    for (const Case& c : kCases) {
        UbParticleBillboardND p;
        p.limitMode = kUfmLimitCount;
        p.limit = 1.0f;
        p.life[0] = p.life[1] = 1000.0f;
        p.velocity[0][0] = p.velocity[0][1] = p.velocity[2][0] = p.velocity[2][1] = 1.0f;
        p.acceleration[0][0] = p.acceleration[0][1] = p.acceleration[2][0] = p.acceleration[2][1] = 1.0f;
        p.nodes[0].turnVelocity = c.turnVelocity;
        p.nodes[0].turnAcceleration = c.turnAcceleration;
        Model()->nodeMatrix = QuarterZ();
        Emit(Nd(p), Model(), 8, 1, c.mode);
        Place(QuarterX());
        Frame();
        const auto* particle = Command<_ufmParticleBillboardND>()->m_pool.live;
        ASSERT_NE(particle, nullptr) << c.mode;
        const RyVector &v = particle->velocity, &a = particle->acceleration;
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " turns " << c.turnVelocity << c.turnAcceleration);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-6f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-6f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-6f);
        EXPECT_NEAR(a.x, c.acceleration.x, 1e-6f);
        EXPECT_NEAR(a.y, c.acceleration.y, 1e-6f);
        EXPECT_NEAR(a.z, c.acceleration.z, 1e-6f);
    }
}

TEST_F(ParticleDrawing, TheNodePreRollStopsAtTheCountLimitAndAimsByTheNodeMatrixAlone) {
    // Three births of the ten steps; the steps after the limit move nothing.
    UbParticleBillboardND p;
    p.limitMode = kUfmLimitCount;
    p.limit = 3.0f;
    p.preRoll = 10.0f;
    p.life[0] = p.life[1] = 1000.0f;
    p.velocity[1][0] = p.velocity[1][1] = 1.0f;
    Emit(Nd(p), Model());
    Frame();
    const auto* cmd = Command<_ufmParticleBillboardND>();
    EXPECT_EQ(cmd->m_created, 3);
    const _ufmParticleBillboardND::_stParticleND* oldest = cmd->m_pool.live;
    while (oldest && oldest->next) oldest = oldest->next;
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->position.y, 4.0f) << "three pre-roll steps and the first frame's";
    // Born along the node's direction turned by the node matrix, not by the trunk's as well.
    UbParticleBillboardND q;
    q.limitMode = kUfmLimitCount;
    q.limit = 1.0f;
    q.preRoll = 1.0f;
    q.life[0] = q.life[1] = 1000.0f;
    q.nodes[0].direction[2] = 1.0f;
    Model()->nodeMatrix = QuarterZ();
    Emit(Nd(q), Model());
    Place(QuarterX());
    Frame();
    const auto* born = Command<_ufmParticleBillboardND>()->m_pool.live;
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(Command<_ufmParticleBillboardND>()->m_created, 1);
    EXPECT_NEAR(born->position.y, 0.0f, 1e-6f);
    EXPECT_GT(born->position.z, 0.0f);
}

TEST_F(ParticleDrawing, NodeParticlesFollowTheirNodeWithAWeightThatDecays) {
    UbParticleBillboardND p;
    p.limitMode = kUfmLimitCount;
    p.limit = 1.0f;
    p.life[0] = p.life[1] = 1000.0f;
    p.followDecay[0] = p.followDecay[1] = 0.1f;
    Emit(Nd(p), Model());
    std::vector<float> x;
    for (int f = 0; f < 14; ++f) {
        Model()->nodeMatrix.m[12] = float(f);  // the node moves 1 a frame
        Frame();
        x.push_back(Primitive()->sprites.at(0).at(0).x);
    }
    EXPECT_EQ(x[0], 0.0f) << "born in the first frame, followed from its second update";
    float weight = 1.0f;
    for (int f = 1; f < 14; ++f) {
        EXPECT_NEAR(x[f] - x[f - 1], weight > 0.0001f ? weight : 0.0f, 1e-5f) << f;
        weight = std::fmax(0.0f, weight - 0.1f);
    }
    EXPECT_EQ(x[13], x[12]) << "not at all after ten updates";
}

TEST_F(ParticleDrawing, NodeParticlesFadeOverTheirLastFramesAndArePulledTowardsTheCamera) {
    UbParticleBillboardND p;
    p.limitMode = kUfmLimitCount;
    p.limit = 1.0f;
    p.life[0] = p.life[1] = 15.0f;
    p.fade = 10.0f;
    p.nodes[0].pull = 2.0f;
    Emit(Nd(p), Model());
    Model()->nodeMatrix.m[12] = 30.0f;
    std::vector<uint32_t> alpha;
    for (int f = 1; f <= 10; ++f) {
        Frame();
        alpha.push_back(Primitive()->sprites.at(0).at(0).color & 0xFF);
    }
    EXPECT_EQ(alpha[3], 255u) << "life 11";
    EXPECT_EQ(alpha[4], 255u) << "life 10: not yet below the fade";
    EXPECT_EQ(alpha[5], 229u) << "life 9";
    EXPECT_EQ(alpha[9], 127u) << "life 5 of 10: half";
    // The sprite stands 2 nearer the camera than its particle.
    const _rykPrimitiveParticle& s = Primitive()->sprites[0][0];
    const auto* particle = Command<_ufmParticleBillboardND>()->m_pool.live;
    const RyVector drawn = {s.x, s.y, s.z, 1}, at = particle->position;
    EXPECT_NEAR(
        RykCollisionDistanceP2P(&at, &m_pCamera->m_position) - RykCollisionDistanceP2P(&drawn, &m_pCamera->m_position),
        2.0f, 1e-3f);
    // Immortal particles keep their alpha.
    p.life[0] = p.life[1] = -1.0f;
    Emit(Nd(p), Model());
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(Primitive()->sprites.at(0).at(0).color & 0xFF, 255u);
}

TEST_F(ParticleDrawing, PointParticlesLiveInTheLeafsSpaceOrTheWorld) {
    // A quarter turn about y, then moved by (5, 0, 0); the particle born at local (1, 0, 0).
    RyMatrix leaf;
    RykMatrixUnit(&leaf);
    RykMatrixRotateY(&leaf, 16384, nullptr);
    leaf.m[12] = 5.0f;
    struct Case {
        int32_t mode;
        float still[3];     // drawn without velocity
        float velocity[3];  // of an axis-range velocity (0, 0, 1), as stored at birth
        float moved[3];     // drawn after the first update with it
    };
    const Case cases[] = {
        {kUfmPvLeafSpace, {5, 0, -1}, {0, 0, 1}, {6, 0, -1}},
        {kUfmPvWorld, {6, 0, 0}, {0, 0, 1}, {6, 0, 1}},
        // Turned at birth and drawn through the leaf again: the turn counts twice.
        {kUfmPvLeafSpaceTurned, {5, 0, -1}, {1, 0, 0}, {5, 0, -2}},
        {kUfmPvWorldTurned, {6, 0, 0}, {1, 0, 0}, {7, 0, 0}},
    };
    for (const Case& c : cases) {
        for (bool moving : {false, true}) {
            UbParticleBillboardPV p;
            p.coordinateMode = c.mode;
            p.e.offset[0] = 1.0f;
            if (moving) p.e.velocity[2][0] = p.e.velocity[2][1] = 1.0f;
            Emit(Pv(p));
            Place(leaf);
            Frame();
            const float* at = moving ? c.moved : c.still;
            const _rykPrimitiveParticle& s = Primitive()->sprites.at(0).at(0);
            EXPECT_NEAR(s.x, at[0], 1e-4f) << c.mode << " " << moving;
            EXPECT_NEAR(s.y, at[1], 1e-4f) << c.mode << " " << moving;
            EXPECT_NEAR(s.z, at[2], 1e-4f) << c.mode << " " << moving;
            EXPECT_TRUE(Primitive()->attributes[0] & 0x40000u);
            if (!moving) continue;
            const RyVector& v = Command<_ufmParticleBillboardPV>()->m_pool.live->velocity;
            EXPECT_NEAR(v.x, c.velocity[0], 1e-4f) << c.mode;
            EXPECT_NEAR(v.z, c.velocity[2], 1e-4f) << c.mode;
        }
    }
    // A leaf scaled by 2 doubles the sprite's size.
    UbParticleBillboardPV p;
    p.e.width[0] = p.e.width[1] = 1.5f;
    p.e.height[0] = p.e.height[1] = 0.5f;
    Emit(Pv(p));
    RyMatrix scaled;
    RykMatrixUnit(&scaled);
    RykMatrixScaleXYZ(&scaled, 2, 2, 2, nullptr);
    Place(scaled);
    Frame();
    const _rykPrimitiveParticle& s = Primitive()->sprites.at(0).at(0);
    EXPECT_FLOAT_EQ(s.width, 3.0f);
    EXPECT_FLOAT_EQ(s.height, 1.0f);
}

}  // namespace
