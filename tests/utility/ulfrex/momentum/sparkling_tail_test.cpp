// The sparkling tail: sparks spread along the emitter's last step, arc or spline, the count
// limit, the pause, the shift, and the blocks it refuses or mends.
#include <chrono>

#include "tests/utility/ulfrex/momentum/particle_fixture.h"
#include "utility/ulfrex/momentum/ufm_sparkling_tail.h"

namespace {

class SparklingTail : public ParticleTest {
protected:
    static UbMomData Tail(const UbSparklingTail& p) {
        return Mom(_ufmSparklingTail::GetId(), UbSparklingTailBlock(p));
    }
    _ufmSparklingTail* Command() const { return MomTest::Command<_ufmSparklingTail>(); }
    // The places of the sparks born in the last frame, oldest birth first.
    std::vector<float> Newest(int n, float RyVector::*axis = &RyVector::x) const {
        std::vector<float> xs;
        for (const auto* s = Command()->m_pool.live; s && int(xs.size()) < n; s = s->next)
            xs.insert(xs.begin(), s->position.*axis);
        return xs;
    }
};

TEST_F(SparklingTail, SparksSpreadAlongTheLastStepFromTheNewestPlace) {
    UbSparklingTail p;
    p.count[0] = p.count[1] = 4;
    p.pool = 64;
    Emit(Tail(p));
    Place(Translation(0, 0, 0));
    Frame();
    EXPECT_EQ(Live(Command()->m_pool), 1) << "one place: a single spark";
    Place(Translation(4, 0, 0));
    Frame();
    EXPECT_EQ(Newest(4), (std::vector<float>{4, 3, 2, 1})) << "0, 1/4, 1/2, 3/4 of the way back";
    RecordingPrimitive* node = Primitive();
    ASSERT_EQ(node->sprites.size(), 1u);
    EXPECT_EQ(node->sprites[0].size(), 5u);
    EXPECT_TRUE(node->attributes[0] & 0x40000u);
}

// The scene random values a frame takes, counted from a known seed.
TEST_F(SparklingTail, TheCountIsDrawnEvenWhenItsRangeIsOneValueAndTheFirstPlaceGetsOneSpark) {
    const auto drawsOfTheFirstFrame = [this](int32_t min, int32_t max) {
        UbSparklingTail p;
        p.count[0] = min;
        p.count[1] = max;
        p.pool = 64;
        Emit(Tail(p));
        Place(Translation(0, 0, 0));
        srand(11);
        Frame();
        const int next = rand();
        srand(11);
        int n = 0;
        while (n < 1000 && rand() != next) ++n;
        return n;
    };
    const int ranged = drawsOfTheFirstFrame(2, 3);
    EXPECT_EQ(drawsOfTheFirstFrame(2, 2), ranged) << "min = max draws as a range does";
    EXPECT_EQ(drawsOfTheFirstFrame(0, 0), ranged);
    EXPECT_EQ(Command()->m_created, 1) << "a count of 0 still makes the first place's spark";
}

TEST_F(SparklingTail, ThePathSplineStartsOnceFivePlacesAreKept) {
    UbSparklingTail p;
    p.path = 2;
    p.count[0] = p.count[1] = 2;
    p.pool = 64;
    Emit(Tail(p));
    // Along a parabola: the spline bends where the straight step does not.
    std::vector<std::vector<float>> ys;
    for (int f = 0; f < 6; ++f) {
        Place(Translation(float(f), float(f * f), 0));
        Frame();
        ys.push_back(Newest(2, &RyVector::y));
    }
    // Places 2 to 4 kept: the second spark halfway along the step.
    EXPECT_FLOAT_EQ(ys[3][1], (9.0f + 4.0f) * 0.5f);
    // Five kept: on the spline a tenth of the way back, not on the chord.
    const _ufmSparklingTail* c = Command();
    EXPECT_EQ(c->m_filled, 5);
    EXPECT_FLOAT_EQ(ys[4][0], 16.0f);
    EXPECT_NE(ys[4][1], (16.0f + 9.0f) * 0.5f);
    EXPECT_GT(ys[4][1], 9.0f);
    EXPECT_LT(ys[4][1], 16.0f);
}

TEST_F(SparklingTail, TheBezierArcRunsFromTheNewestPlaceTowardsThePrevious) {
    UbSparklingTail p;
    p.path = 1;
    p.count[0] = p.count[1] = 2;
    p.pool = 64;
    Emit(Tail(p));
    for (int f = 0; f < 3; ++f) {
        Place(Translation(float(f) * 4.0f, 0, 0));
        Frame();
    }
    // Places 8, 4, 0: B(0) and B(1/4) of the quadratic through them.
    EXPECT_EQ(Newest(2), (std::vector<float>{8, 6}));
}

TEST_F(SparklingTail, TheCountLimitStopsAtItsWholePart) {
    UbSparklingTail p;
    p.count[0] = p.count[1] = 3;
    p.limitMode = kUfmLimitCount;
    p.limit = 10.7f;
    p.pool = 64;
    p.removalValue = 1000.0f;
    Emit(Tail(p));
    for (int f = 0; f < 8; ++f) {
        Place(Translation(float(f), 0, 0));
        Frame();
    }
    // A batch is not cut: 1, then 3 a frame until 10 are made.
    EXPECT_EQ(Command()->m_created, 10);
}

TEST_F(SparklingTail, AZeroStepEmitsOneSparkThenWaitsForTheNextStep) {
    UbSparklingTail p;
    p.count[0] = p.count[1] = 3;
    p.pool = 64;
    Emit(Tail(p));
    const float steps[] = {1, 1, 0, 0, 0, 1};
    std::vector<int32_t> created;
    for (int f = 0; f < 6; ++f) {
        Place(Translation(float(f), 0, 0));
        Frame(steps[f]);
        created.push_back(Command()->m_created);
    }
    EXPECT_EQ(created, (std::vector<int32_t>{1, 4, 5, 5, 5, 8}));
}

TEST_F(SparklingTail, ANodeEmitsFromItsWorldPlacePlusTheOffset) {
    UbSparklingTail p;
    p.node = 2;
    p.offset[1] = 1.0f;
    Emit(Tail(p), Model());
    Model()->nodeMatrix.m[12] = 7.0f;
    Place(Translation(5, 0, 0));  // the trunk's place, under the node
    Frame();
    const RyVector& at = Command()->m_pool.live->position;
    EXPECT_EQ(at.x, 12.0f);
    EXPECT_EQ(at.y, 1.0f);
}

TEST_F(SparklingTail, AShiftMovesThePlacesAndTheSparksAndTheControlIntDoesNothing) {
    UbSparklingTail p;
    Emit(Tail(p));
    Place(Translation(1, 0, 0));
    Frame();
    _ufmSparklingTail* c = Command();
    c->ControlCallback(0, 1234);
    EXPECT_EQ(c->m_pool.live->position.x, 1.0f);
    c->Shift({5, 0, 0, 0});
    EXPECT_EQ(c->m_pool.live->position.x, 6.0f);
    EXPECT_EQ(c->m_places[0].x, 6.0f);
}

TEST_F(SparklingTail, UndefinedFieldsGiveAStillSparkOfCellZero) {
    UbSparklingTail p;
    p.velocityMode = 7;
    p.randomCell = 1;
    p.cellOn = 0;
    p.count[0] = 3;
    p.count[1] = 1;  // max below min: the min
    p.pool = 64;
    Emit(Tail(p));
    Frame();
    Frame();
    const _ufmSparklingTail* c = Command();
    EXPECT_EQ(c->m_created, 1 + 3);
    for (const auto* s = c->m_pool.live; s; s = s->next) {
        EXPECT_EQ(s->velocity.x, 0.0f);
        EXPECT_EQ(s->velocity.y, 0.0f);
        EXPECT_EQ(s->cell, 0);
    }
}

TEST_F(SparklingTail, BlocksItCannotDrawFailItAtOnce) {
    struct Case {
        const char* name;
        int32_t path, pool, colorKeys, texture, scaleOn, scaleKeys;
    } const kCases[] = {
        {"path 3", 3, 16, 1, 0, 0, 0},        {"pool 0", 0, 0, 1, 0, 0, 0},
        {"no colour key", 0, 16, 0, 0, 0, 0}, {"texture past the list", 0, 16, 1, 1, 0, 0},
        {"one scale key", 0, 16, 1, 0, 1, 1},
    };
    const auto begun = std::chrono::steady_clock::now();
    for (const Case& c : kCases) {
        UbSparklingTail p;
        p.path = c.path;
        p.pool = c.pool;
        p.colorKeys.resize(size_t(c.colorKeys));
        p.texture = c.texture;
        p.scaleOn = c.scaleOn;
        p.scaleKeys.resize(size_t(c.scaleKeys));
        Emit(Tail(p));
        for (int f = 0; f < 5; ++f) Frame();
        EXPECT_TRUE(Command()->IsFailed()) << c.name;
        EXPECT_EQ(Primitive()->Entries(), 0u) << c.name;
    }
    // A looping colour curve of no length runs clean, its first colour.
    UbSparklingTail p;
    p.colorLoop = 1;
    p.colorKeys = {{0, 1, 0, 0, 1}, {0, 0, 1, 0, 1}};
    Emit(Tail(p));
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_FALSE(Command()->IsFailed());
    EXPECT_EQ(Primitive()->sprites.at(0).at(0).color, 0xff0000ffu);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
}

}  // namespace
