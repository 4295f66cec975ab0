// The game's random streams and math helpers, and the JVS output byte's operations.
#include <gtest/gtest.h>

#include <cmath>

#include "game/combat/hit_msg.h"
#include "game/core/jvs_mgr.h"
#include "game/core/game_math.h"

namespace {

TEST(Kov4Random, TheStreamsStepsAndProbabilities) {
    Kov4RandomSeed(0);
    EXPECT_EQ(Kov4RandomStep(&_kov4_random_seed), 0u);
    EXPECT_EQ(_kov4_random_seed, 1u);
    // Each step returns 32 bits drawn from a 64-bit state: seed 0 gives output 0 and leaves the
    // state at 1, so the next output is the first that isn't zero.
    const uint32_t second = Kov4RandomStep(&_kov4_random_seed);
    EXPECT_EQ(second, 0x5851F42Du);
    // 0x5851F42D is 1481765933; dividing by 2^31, not 2^32, gives 0.6900.
    EXPECT_NEAR(Kov4RandomOutputToFloat(second), 0.6900, 1e-4);
    // No step for 0, NaN or above 1; a step otherwise.
    const uint64_t state = _kov4_random_seed;
    EXPECT_EQ(Kov4RandomB(0.0f), 0);
    EXPECT_EQ(Kov4RandomB(NAN), 0);
    EXPECT_EQ(Kov4RandomB(1.5f), 1);
    EXPECT_EQ(_kov4_random_seed, state);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Kov4RandomB(1.0f), 1);
    // A negative probability fails but doesn't take the early way out that 0 does, so it still
    // uses up a step and shifts later draws.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Kov4RandomB(-0.5f), 0);
    EXPECT_NE(_kov4_random_seed, state);
    // The two states are apart.
    const uint64_t before = _kov4_random_seed;
    // Seeding returns the state it replaces, which lets a caller put the stream back afterwards.
    EXPECT_EQ(Kov4RandomSeed(7), before);
    Kov4RandomSeedI(0);
    Kov4RandomI();
    EXPECT_EQ(_kov4_random_seed_int, 1u);
    EXPECT_EQ(_kov4_random_seed, 7u);
}

TEST(Kov4Math, ValuesAndVectorsStepTowardsTheirTargets) {
    struct Case {
        float a, target, step, out;
    };
    // A value within one step of zero lands on it: 0.5 with step 1 gives 0, not -0.5.
    for (const Case c : {Case{0.5f, 0.0f, 1.0f, 0.0f}, Case{-3.0f, 0.0f, 1.0f, -2.0f}, Case{3.0f, 0.0f, 1.0f, 2.0f}})
        EXPECT_FLOAT_EQ(ValueNearZero(c.a, c.step), c.out) << c.a;
    // The step is a positive size and the target gives the direction, so 1 towards -3 goes down to
    // 0.5.
    for (const Case c : {Case{1.0f, 1.5f, 0.5f, 1.5f}, Case{1.0f, 3.0f, 0.5f, 1.5f}, Case{1.0f, -3.0f, 0.5f, 0.5f}})
        EXPECT_FLOAT_EQ(ValueNearValue(c.a, c.target, c.step), c.out) << c.target;
    KfVectorQXGL v = {0, 0, 0, 1}, t = {3, 4, 0, 1};
    // The distance is 5, so a step of 2.5 covers half of it, along the line rather than per axis.
    VectorNearVector(v, t, 2.5f);
    EXPECT_FLOAT_EQ(v.x, 1.5f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
    VectorNearVector(v, t, 2.5f);  // the distance equals the step: the target
    EXPECT_FLOAT_EQ(v.x, 3.0f);
    EXPECT_FLOAT_EQ(v.y, 4.0f);
    VectorNearZero(v, 10.0f);
    EXPECT_EQ(v.x, 0.0f);
    // Stepping to zero clears x but must leave w at 1.
    EXPECT_EQ(v.w, 1.0f);
    const KfVectorQXGL p0 = {0, 0, 0, 1}, p1 = {1, 2, 3, 1}, p2 = {4, 5, 6, 1}, p3 = {9, 9, 9, 1};
    KfVectorQXGL out;
    // The parameter is clamped to the p1 to p2 segment. Unclamped, the uniform curve's y at -1
    // would be 0, not 2.
    for (float tt : {0.0f, -1.0f}) {
        VectorInterpolateCatmullRom(out, p0, p1, p2, p3, tt);
        EXPECT_FLOAT_EQ(out.y, 2.0f) << tt;
    }
    for (float tt : {1.0f, 2.0f}) {
        VectorInterpolateCatmullRom(out, p0, p1, p2, p3, tt);
        EXPECT_FLOAT_EQ(out.z, 6.0f) << tt;
    }
    const KfVectorQXGL cur = {0, 0, 0, 1}, target = {10, 0, 0, 1};
    // A tenth of the distance 10 is covered, and 1 is returned; starting on the target returns 0.
    EXPECT_EQ(VectorInterpolateSpringDamper(out, cur, cur, target, 0.1f, 0.5f, 0.01f), 1);
    EXPECT_FLOAT_EQ(out.x, 1.0f);
    EXPECT_EQ(VectorInterpolateSpringDamper(out, cur, cur, cur, 0.1f, 0.5f, 0.01f), 0);
    HitMsgParam hit = {};
    hit.part = -1;
    EXPECT_EQ(GetColliHitDepth(cur, &hit), 1.0f);
    hit.part = 3;
    hit.kind = kHitMsgPush;
    EXPECT_EQ(GetColliHitDepth(cur, &hit), 0.0f);
    hit.kind = kHitMsgDamage;
    hit.pos[0] = -2.0f;  // the point lies 2 ahead of the hit along the shot
    hit.dir[0] = 5.0f;
    EXPECT_FLOAT_EQ(GetColliHitDepth(cur, &hit), 1.0f);
    // The result is positive although the point lies 3 behind the plane as the normal faces.
    KfVectorQXGL plane = {0, 0, 5, 1}, normal = {0, 0, 1, 0}, point = {7, 7, 2, 1};
    EXPECT_FLOAT_EQ(GetDistancePoint2Plane(&point, &plane, &normal), 3.0f);
}

TEST(Kov4Math, DirectionsToAngles) {
    struct Case {
        float x, y, z;
        int first, second;  // heading (or roll) and elevation
    };
    // GetAngleZY: heading in the XY plane, elevation from -z.
    for (const Case c : {Case{1, 0, 0, 0, 0}, Case{0, 1, 0, 0x4000, 0}, Case{1, 0, -1, 0, 0x2000},
                         Case{-1, 0, -1, 32767, 0x2000}, Case{0, -2, 2, -0x4000, -0x2000}}) {
        int elevation = -99, heading = -99;
        GetAngleZY(c.x, c.y, c.z, &elevation, &heading);
        EXPECT_NEAR(heading, c.first, 1) << c.x << "," << c.y << "," << c.z;
        EXPECT_NEAR(elevation, c.second, 1) << c.x << "," << c.y << "," << c.z;
    }
    int roll, elevation, heading;
    GetAngleXY(1, 0, 1, &roll, &elevation);
    EXPECT_EQ(roll, 0);
    EXPECT_NEAR(elevation, 0x2000, 1);
    GetAngleZX(0, 1, 1, &elevation, &heading);
    EXPECT_EQ(heading, 0);
    EXPECT_NEAR(elevation, 0x2000, 1);
    KfVectorQXGL v = {0, 1, 1, 0};
    KfRotationWIN r;
    VectorToRotate(v, r);
    EXPECT_EQ(r.z, 0x4000);
    // Here +z gives a positive elevation, the opposite sign to GetAngleZY.
    EXPECT_NEAR(r.y, 0x2000, 1);
    EXPECT_EQ(r.x, 0);
}

TEST(JvsOutput, StartLampsAndGunMotorsKeepTheOtherBits) {
    // The lamps own bits 0x80 and 0x10, the motors 0x40 and 0x08; the masks don't overlap, so 0x48
    // survives as 0xC8.
    EXPECT_EQ(JvsStartLampByte(0x48, 1, 0), 0xC8);
    EXPECT_EQ(JvsStartLampByte(0xFF, 0, 0), 0x6F);
    EXPECT_EQ(JvsStartLampByte(0x00, 0, 1), 0x10);
    EXPECT_EQ(JvsGunVibratorByte(0xC8, 0, 1), 0x88);
    EXPECT_EQ(JvsGunVibratorByte(0x00, 1, 1), 0x48);
    EXPECT_EQ(JvsGunVibratorByte(0xFF, 0, 0), 0xB7);
}

}  // namespace
