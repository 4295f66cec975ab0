// The drum carrier: its drum's hit points, the wobble's phases, the throw's flight values, the
// backwards walk and the forced throw, the shutter it holds, a drum shot to pieces in its hands,
// a drum that goes while it is held, and the drum's end in the carrier's deaths.
#include "tests/game/enemies/zt/zt_fixture.h"

#include <cmath>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/combat/missile_rock.h"

namespace zakotest {
namespace {

// Puts one carrier at a time into a fresh run and checks it through its own fields, its drum's and
// the messages its shutter receives. The drum is a missile in the manager's pool that the carrier
// also points to, with drumHeld telling whether it is still in its hands. Tests change either side
// between frames, and the other side answers on the next Tick, so the order of hit, Tick and check
// matters. Where a single calculation is wanted, Main_Extend or the state's Exec is called
// directly. Pointers from one Make are not used after the next, which starts the run anew.
class Zt02a : public ZtWorld {
protected:
    CZT02AAI* Make(float d, ENEMYSTATEDEF state) { return Alone<CZT02AAI>(20, d, state); }
    // Shoots the drum until it breaks; the shots it took.
    static int ShootDrum(CMissileThrown* drum) {
        HitMsgParam h = Hit(1, 0.0f, 0.0f, 1.0f);
        int n = 0;
        // The cap of 20 ends the loop on a drum that does not break; the count then comes back as
        // 20 and fails the caller's comparison. An already broken drum gives 0.
        while (drum->m_State != kMissileBroken && n < 20) {
            drum->ColliHitMsg(&h);
            ++n;
        }
        return n;
    }
    int Missiles() const {
        int n = 0;
        // Counts filled slots of the whole pool, whoever owns the missile. This stands for the
        // carrier's drum because its run has no other thrower.
        for (const CMissile* m : mgr_->m_pMissile) n += m != nullptr;
        return n;
    }
};

TEST_F(Zt02a, TheDrumsHitPointsGoByTheDifficultyAndThePlayers) {
    struct Case {
        int difficulty;
        bool two;
        int hp;
    };
    // The bands change at 6 and 12, so both sides of each edge are listed: one player gets 2, 3 or
    // 4. A second player adds 2, as at difficulty 6, where 3 becomes 5.
    const Case cases[] = {{0, false, 2}, {5, false, 2}, {6, false, 3},  {11, false, 3}, {12, false, 4},
                          {0, true, 4},  {6, true, 5},   {11, true, 5}, {12, true, 6},  {40, true, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(CZT02AAI::DrumHitPoints(c.difficulty, c.two), c.hp) << c.difficulty << " " << c.two;
}

TEST_F(Zt02a, TheWobbleWrapsAt44AndMeetsItselfAt22) {
    ZAKO_WORLD_OR_SKIP();
    CZT02AAI* z = Make(40.0f, ZT02A_WAIT);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->wobblePhase[0], z->wobblePhase[1]);
    EXPECT_GE(z->wobblePhase[0], 0.0f);
    EXPECT_LT(z->wobblePhase[0], 22.0f);
    struct Case {
        float phase, speed, after, offset;
    };
    // Below 22 the offset falls as 0.4 - phase² * 1.75 / 484, and from 22 it climbs in a straight
    // line, (phase - 22) * 1.75 / 22 - 1.35. Both give -1.35 at 22, and the line is back at 0.4 at
    // 44, so neither the change of formula nor the wrap makes the body jump. Phase 40 at speed 7
    // reaches 47, wraps to 3 and gives 0.4 - 9 * 1.75 / 484.
    const Case cases[] = {
        {43.5f, 1.0f, 0.5f, 0.4f - 0.25f * 1.75f / 484.0f},
        {21.0f, 1.0f, 22.0f, -1.35f},
        {20.999f, 1.0f, 21.999f, 0.4f - 21.999f * 21.999f * 1.75f / 484.0f},
        {40.0f, 7.0f, 3.0f, 0.4f - 9.0f * 1.75f / 484.0f},
        {33.0f, 1.0f, 34.0f, 12.0f * 1.75f / 22.0f - 1.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        z->approachMove = {0.0f, 0.0f, 0.0f, 1.0f};
        z->wobblePhase[0] = c.phase;
        z->wobbleSpeed[0] = c.speed;
        // The phase moves by the speed as it was set, and the decay shows up in the speed left
        // afterwards: 7 carries 40 to 47, then becomes 7 * 0.97 = 6.79. A speed of 1 stays at 1.
        z->Main_Extend();
        EXPECT_NEAR(z->wobblePhase[0], c.after, 1e-4f);
        EXPECT_NEAR(z->wobbleOffset[0], c.offset, 1e-4f);
        EXPECT_FLOAT_EQ(z->wobbleSpeed[0], c.speed > 1.0f ? c.speed * 0.97f : 1.0f) << "decays to 1 at least";
    }
    // A shot on the waist kicks the belly harder than one elsewhere.
    z->wobbleSpeed[0] = z->wobbleSpeed[1] = 1.0f;
    HitMsgParam chest = Hit(20, 0.0f, 0.0f, 1.0f);
    z->ColliHitMsg(&chest);
    EXPECT_EQ(z->wobbleSpeed[0], 2.75f);
    HitMsgParam waist = Hit(19, 0.0f, 0.0f, 1.0f);
    z->ColliHitMsg(&waist);
    EXPECT_EQ(z->wobbleSpeed[1], 7.0f);
}

TEST_F(Zt02a, TheThrowsFlightValuesStayFiniteWhereverTheDrumIs) {
    ZAKO_WORLD_OR_SKIP();
    // The target is halfway to the player (the camera alone) 5 below the camera: (0, 5, 0).
    struct Case {
        float x, y, z;
        float arcB, arcA, fly;
    };
    const float v = 1.6f + 0.00001f;
    // With d the distance from drum to target, arcB is 12 / d, arcA is -12 / d² and the flight
    // time is 2d / v. At z = 100, d is 100, giving 0.12, -0.0012 and about 125 frames. On the
    // target d would be 0 and the divisions would fail, hence the distance of 1 expected there.
    const Case cases[] = {
        {0.0f, 5.0f, 100.0f, 0.12f, -0.0012f, 200.0f / v},
        {0.0f, 5.0f, 0.0f, 12.0f, -12.0f, 2.0f / v},    // on the target: over a distance of 1
        {0.0f, -30.0f, 0.0f, 12.0f / 35.0f, -12.0f / 35.0f / 35.0f, 70.0f / v},  // straight below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y + c.z);
        CZT02AAI* z = Make(40.0f, ZT02A_THROW_ITEM);
        ASSERT_NE(z, nullptr);
        CMissileThrown* drum = z->drum;
        ASSERT_NE(drum, nullptr);
        Tick();
        ASSERT_EQ(z->drumHeld, 1);
        // The drum is put at the case's place through its matrix, after the Tick that confirmed it
        // is held. No frame runs between this and the throw, so the distance is measured from
        // exactly this spot.
        drum->m_MatrixMode = kMissileMatrixDirect;
        KfUnitMatrix(&drum->m_Matrix);
        const KfVectorQXGL at = {c.x, c.y, c.z, 1.0f};
        KfSetMatrixTranslation(&drum->m_Matrix, &at);
        // Moves the state's clock to the release, so that one Exec throws the drum without playing
        // the motion up to it.
        z->stateTime = 120.0f;
        Exec(z);
        EXPECT_EQ(z->drumHeld, 0);
        EXPECT_EQ(z->drum, nullptr) << "a thrown drum is nobody's";
        EXPECT_EQ(drum->m_State, kMissileFlying);
        EXPECT_NEAR(drum->m_ArcB, c.arcB, 1e-6f);
        EXPECT_NEAR(drum->m_ArcA, c.arcA, 1e-6f);
        EXPECT_NEAR(drum->m_FlyTime, c.fly, 1e-3f);
        EXPECT_NEAR(KfGetVectorScalar(&drum->m_Vel), 1.6f, 1e-5f);
        // Two of the cases have no horizontal distance to take a direction from; the spin axis
        // must still come out level and of length 1.
        EXPECT_NEAR(KfGetVectorScalar(&drum->m_SpinAxis), 1.0f, 1e-5f);
        EXPECT_EQ(drum->m_SpinAxis.y, 0.0f);
    }
}

TEST_F(Zt02a, BackingOffWalksBackwardsAndAForcedThrowTakesTheNearThrow) {
    ZAKO_WORLD_OR_SKIP();
    CZT02AAI* z = Make(40.0f, ZT02A_BACKCAMERA);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_motionNo, 28);
    // Motion 28 also serves the approach without a drum; the speed of -1 plays it in reverse.
    EXPECT_EQ(z->m_current.speed, -1.0f);
    // Eight fresh runs, so that one lucky choice of the near throw does not pass the test. Make
    // has set throwRate to 0, so the throw does not come from that rate.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        z = Make(20.0f, ZT02A_FORCE_THROW);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->noKillByPart, 1);
        Tick();
        EXPECT_EQ(z->state, ZT02A_THROW);
        EXPECT_EQ(z->m_motionNo, 23) << "never the far throw";
        EXPECT_EQ(mgr_->m_pThrowEnemy, z) << "the forced permission";
        EXPECT_EQ(pPlayerMgr->throwGraceTimer, 52.0f);
    }
}

TEST_F(Zt02a, TheShutterHolderLowersItWhenNoneWaitsAndClosesItWhenItDies) {
    ZAKO_WORLD_OR_SKIP();
    CZT02AAI* z = Make(30.0f, ZT02A_STAY_SHUTTER);
    ASSERT_NE(z, nullptr);
    // The recorder has to be in place before the Tick, because the carrier sends its message in
    // that frame.
    CMessageLog* shutter = Log(147);
    z->saigomade = 1;
    Tick();
    EXPECT_EQ(z->state, ZT02A_DOWN_SHUTTER) << "nobody behind it";
    EXPECT_EQ(shutter->messages, (std::vector<std::pair<int, int>>{{14, 0}}));
    EXPECT_EQ(z->saigomade, 0);
    EXPECT_EQ(z->dominoEnable, 1);

    z = Make(30.0f, ZT02A_STAY_SHUTTER);
    ASSERT_NE(z, nullptr);
    // The second Make started a fresh run, so the shutter's recorder is placed again.
    shutter = Log(147);
    // The waiting zombie has to exist before the next Tick: with nobody behind the shutter the
    // carrier lowers it in its first frame, as above.
    ASSERT_NE(SpawnZako(kRunType, {20.0f, 0.0f, 80.0f, 1.0f}, ZXALL_WAIT, kEnemyFlagShutterWait), nullptr);
    EXPECT_EQ(z->mode, ENEMYMODE_NONE);
    EXPECT_EQ(z->dominoEnable, 0);
    Ticks(30);
    EXPECT_EQ(z->state, ZT02A_STAY_SHUTTER);
    // A hit hurts it and it takes up the hold where it stopped.
    const float held = z->GetFramePer();
    HitMsgParam h = Hit(20, 0.0f, 0.0f, 1.0f);
    z->ColliHitMsg(&h);
    Tick();
    EXPECT_EQ(z->state, ZT02A_DAMAGE);
    EXPECT_NEAR(z->stayShutterPos, held, 0.05f);
    for (int f = 0; f < 100 && z->state == ZT02A_DAMAGE; ++f) Tick();
    EXPECT_EQ(z->state, ZT02A_STAY_SHUTTER);
    EXPECT_NEAR(z->GetFramePer(), z->stayShutterPos, 0.05f) << "from the saved place";
    EXPECT_TRUE(shutter->messages.empty());
    z->hp = 0.0f;
    z->SetMode(ENEMYMODE_DEAD);
    Tick();
    EXPECT_EQ(z->state, ZT02A_DEAD);
    EXPECT_EQ(z->m_motionNo, 11);
    // Death sends 13, where lowering the shutter sent 14. The whole list is compared, so a second
    // message would fail too.
    EXPECT_EQ(shutter->messages, (std::vector<std::pair<int, int>>{{13, 0}}));
}

TEST_F(Zt02a, ADrumShotToPiecesInTheHandsStaggersAndLeavesItWithoutOne) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        ENEMYSTATEDEF guard, stagger, after;
    };
    // The guard it started from decides what follows: the approaching one staggers into the
    // ordinary wait, while the one that throws from its place goes on standing there.
    const Case cases[] = {{ZT02A_APPROACH_GUARD, ZT02A_YOROKE, ZT02A_WAIT},
                          {ZT02A_GUARD_THROW, ZT02A_YOROKE_NOMOVE, ZT02A_NOMOVE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guard);
        CZT02AAI* z = Make(60.0f, c.guard);
        ASSERT_NE(z, nullptr);
        ASSERT_NE(z->drum, nullptr);
        EXPECT_EQ(int(z->drum->m_Life), 3) << "one player at difficulty 8";
        Tick();
        // Held, the drum is its guard: hits on the body start no flinch.
        HitMsgParam h = Hit(20, 0.0f, 0.0f, 1.0f);
        z->ColliHitMsg(&h);
        EXPECT_EQ(z->m_current.blend[0].motion, nullptr);
        // Three shots for the 3 hit points read above. The drum breaks between frames, so the
        // carrier's stagger is looked for after the next Tick.
        EXPECT_EQ(ShootDrum(z->drum), 3);
        Tick();
        EXPECT_EQ(z->state, c.stagger);
        EXPECT_EQ(z->drumHeld, 0);
        for (int f = 0; f < 200 && z->state == c.stagger; ++f) Tick();
        EXPECT_EQ(z->state, c.after);
        EXPECT_NE(z->m_motionNo, 26) << "the stance without the drum";
        if (c.after == ZT02A_WAIT) {
            z->SetMode(ENEMYMODE_WALK);
            Tick();
            EXPECT_EQ(z->state, ZT02A_APPROACH);
            EXPECT_EQ(z->m_motionNo, 28);
            // Cleared so that time left on the countdown has no part in whether the hit starts a
            // flinch.
            z->countdown = 0.0f;
            z->ColliHitMsg(&h);
            EXPECT_NE(z->m_current.blend[0].motion, nullptr) << "without the drum it flinches";
        }
    }
}

// The carrier never reaches a drum that has gone (the address checker sees any slip).
TEST_F(Zt02a, TheCarrierLetsGoOfADrumThatGoesAndTakesOneStillHeldWithIt) {
    ZAKO_WORLD_OR_SKIP();
    CZT02AAI* z = Make(60.0f, ZT02A_GUARD);
    ASSERT_NE(z, nullptr);
    Ticks(2);
    EXPECT_EQ(EnemyMgr_KillMissileAll(), 1);
    // The drum went without the carrier's doing. Thirty more frames give a pointer that was kept
    // by mistake time to be used.
    Ticks(30);
    EXPECT_EQ(z->drum, nullptr);
    EXPECT_EQ(z->drumHeld, 0);
    EXPECT_EQ(Missiles(), 0);

    z = Make(60.0f, ZT02A_GUARD);
    ASSERT_NE(z, nullptr);
    Ticks(2);
    ASSERT_EQ(Missiles(), 1);
    z->Vanish();
    Ticks(2);
    EXPECT_EQ(mgr_->m_pZako[0], nullptr);
    EXPECT_EQ(Missiles(), 0) << "a drum in the hands goes with its carrier";

    // Thrown, the drum flies on alone.
    z = Make(40.0f, ZT02A_THROW_ITEM);
    ASSERT_NE(z, nullptr);
    for (int f = 0; f < 200 && z->drumHeld; ++f) Tick();
    ASSERT_EQ(z->drumHeld, 0);
    ASSERT_EQ(Missiles(), 1);
    z->Vanish();
    for (int f = 0; f < 120 && Missiles(); ++f) Tick();
    EXPECT_EQ(Missiles(), 0);
}

TEST_F(Zt02a, DyingTheCarrierBreaksItsDrumLateAndBlastedAtOnce) {
    ZAKO_WORLD_OR_SKIP();
    CZT02AAI* z = Make(40.0f, ZT02A_GUARD);
    ASSERT_NE(z, nullptr);
    Tick();
    CMissileThrown* drum = z->drum;
    ASSERT_NE(drum, nullptr);
    z->hp = 0.0f;
    z->SetMode(ENEMYMODE_DEAD);
    Tick();
    ASSERT_EQ(z->state, ZT02A_DEAD);
    EXPECT_EQ(z->m_motionNo, 19);
    int frames = 1;
    // The drum's address was taken before the death, as the carrier may let go of its own pointer.
    // The count starts at 1 for the Tick that entered the dying state, and the drum is due to
    // break on frame 27 to 29.
    while (frames < 40 && drum->m_State != kMissileBroken) {
        Tick();
        ++frames;
    }
    EXPECT_GE(frames, 27);
    EXPECT_LE(frames, 29);
    // Forgets what was heard up to the drum's breaking, leaving the sounds of the fall to be
    // counted.
    heard_.clear();
    for (int f = 0; f < 200 && z->state == ZT02A_DEAD; ++f) Tick();
    int thuds = 0;
    // The landing may use any of five cues, so their counts are added; a sum of 1 means one
    // landing whichever cue was played.
    for (int c = 76537; c <= 76541; ++c) thuds += Heard(c);
    EXPECT_EQ(thuds, 1) << "the body lands once";
    EXPECT_EQ(z->state, ZT02A_END);

    z = Make(40.0f, ZT02A_GUARD);
    ASSERT_NE(z, nullptr);
    Tick();
    drum = z->drum;
    ASSERT_NE(drum, nullptr);
    z->hp = 0.0f;
    z->SetMode(ENEMYMODE_DEAD_BOMB);
    Tick();
    EXPECT_EQ(z->state, ZT02A_DEAD_BOMB);
    // Blasted, the drum is already broken after the first Tick, with none of the delay of the
    // ordinary death.
    EXPECT_EQ(drum->m_State, kMissileBroken);
    EXPECT_EQ(z->drumHeld, 0);
}

}  // namespace
}  // namespace zakotest
