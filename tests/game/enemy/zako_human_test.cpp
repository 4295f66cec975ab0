// The human zombie base: floor snapping, wall sliding, the waist twist of hits, body-part
// counts, knock-overs by a falling neighbour, regions and the mode choices.
#include "tests/game/enemy/zako_fixture.h"

#include <cmath>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/combat/hit_msg.h"
#include "game/enemy/zako_zh.h"
#include "game/core/game_math.h"
#include "game/stage/bg_colli_mgr.h"
#include "tools/colliwriter/colli_writer.h"

namespace zakotest {
namespace {

// Places a human zombie among hand-made floors and walls, or sends it hits, and reads back its
// position, twist, part counts, regions and modes. Standing gives it the wait motion at the spawn
// point, Plane puts a tilted square in its way, and one Step then runs the floor and wall tests.
// Where several cases share a test, the zombie is removed with Vanish and a Step and the old
// collision is destroyed, so that no case meets what an earlier one left behind.
class ZakoHumanTest : public ZakoWorld {
protected:
    // A zombie standing in its wait motion at the origin.
    CZakoHuman* Standing(SEnemyCreateParam p = Spawn()) {
        CZakoHuman* z = Make(p);
        EXPECT_EQ(z->ChangeMotion(kMotionWait, 0, 0.0f, 1.0f, 193, 0), 1);
        return z;
    }
    // A plane through `c` with the unit normal `n`, spanned by u = x and v = n x u.
    static void Plane(int id, KfVectorQXGL c, KfVectorQXGL n, int material = 0) {
        // u is fixed to the x axis, so `n` must be at right angles to x. For n = (0, 0, 1), v
        // becomes (0, 1, 0) and the plane is an upright wall reaching 20 to each side and 20 up
        // and down from `c`. A normal along x would make v zero and the mesh would collapse to a
        // line.
        const KfVectorQXGL u = {1, 0, 0, 1};
        const KfVectorQXGL v = {n.y * u.z - n.z * u.y, n.z * u.x - n.x * u.z, n.x * u.y - n.y * u.x, 1};
        auto at = [&](float a, float b) { return MeshPoint{c.x + a * u.x + b * v.x, c.y + a * u.y + b * v.y, c.z + a * u.z + b * v.z}; };
        MeshCell cell;
        cell.material = material;
        cell.groups.push_back(BgMeshWriter::Strip({at(-20, -20), at(20, -20), at(-20, 20), at(20, 20)}));
        Mesh(id, cell);
    }
};

TEST_F(ZakoHumanTest, FloorsWithinTheToleranceAreSnappedTo) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int stage;
        float floor;
        float y;  // after the frame
        int hit;
    };
    const Case cases[] = {
        {0, -0.3f, -0.3f, 0}, {0, -0.5f, 0.0f, 0}, {0, 0.3f, 0.3f, 1},
        {4, 2.0f, 2.0f, 1},   {4, -2.4f, -2.4f, 0}, {3, 2.0f, 0.0f, 0},
    };
    int id = 0x10000;
    for (const Case& c : cases) {
        CBgColliMgr::DestroyBgCollisionAll();
        Floor(id++, c.floor);
        s_stage = c.stage;
        CZakoHuman* z = Standing();
        Step();
        EXPECT_NEAR(z->basePos.y, c.y, 1e-5f) << c.stage << " " << c.floor;
        EXPECT_EQ(z->floorHit, c.hit) << c.stage << " " << c.floor;
        z->Vanish();
        Step();
    }
    CZakoHuman* off = Standing();
    off->floorTestOn = 0;
    Step();
    EXPECT_EQ(off->basePos.y, 0.0f);
}

TEST_F(ZakoHumanTest, ACeilingLikeWallPushesDownOnlyAfterAWallHitTheFrameBefore) {
    ZAKO_WORLD_OR_SKIP();
    // Through the head (16 above the base).
    const float ny = -0.95f / std::sqrt(0.95f * 0.95f + 0.09f), nz = 0.3f / std::sqrt(0.95f * 0.95f + 0.09f);
    Plane(0x10000, {0, 16.5f, 0, 1}, {0, ny, nz, 1});
    CZakoHuman* z = Standing();
    Step();
    const float push = 0.15f * 1.25f;
    EXPECT_EQ(z->wallHit, 0) << "ceiling-like";
    EXPECT_EQ(z->basePos.y, 0.0f);
    EXPECT_NEAR(std::fabs(z->basePos.z), nz * push, 1e-4f) << "slid along z";
    EXPECT_EQ(z->basePos.x, 0.0f);
    // Set by hand, as if the last frame had met a wall, since this plane did not set it itself.
    z->wallHit = 1;
    const float z0 = z->basePos.z;
    Step();
    EXPECT_NEAR(z->basePos.y, -std::fabs(ny) * push, 1e-3f) << "pushed down";
    EXPECT_NE(z->basePos.z, z0);
    z->wallTestOn = 0;
    const KfVectorQXGL before = z->basePos;
    Step();
    EXPECT_EQ(z->basePos.z, before.z) << "wall test off";
}

TEST_F(ZakoHumanTest, AnUprightWallIsAWallAndAFloorNeverShoves) {
    ZAKO_WORLD_OR_SKIP();
    Plane(0x10000, {0, 16.5f, 0, 1}, {0, 0, 1, 1});
    CZakoHuman* z = Standing();
    Step();
    EXPECT_EQ(z->wallHit, 1);
    // Compared without its sign, as is the shift in z, so the test does not depend on which side
    // of the plane the zombie is pushed to.
    EXPECT_NEAR(std::fabs(z->wallNormal.z), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(z->basePos.z), 0.1875f, 1e-4f);
    z->Vanish();
    Step();
    CBgColliMgr::DestroyBgCollisionAll();
    Plane(0x10001, {0, 16.5f, 0, 1}, {0, 0.8f, 0.6f, 1});
    CZakoHuman* up = Standing();
    // Without this the sloping plane could count as a floor and move the base, which would hide
    // whether the wall test pushed.
    up->floorTestOn = 0;
    Step();
    EXPECT_EQ(up->wallHit, 0);
    EXPECT_EQ(up->basePos.z, 0.0f) << "a normal pointing up does not push";
}

TEST_F(ZakoHumanTest, ATwistRestartsOnlyFifteenFramesIn) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Standing();
    // Keeps the zombie alive through the repeated shots, so it stays in its wait motion while the
    // twist runs.
    z->noKill = 1;
    Step();
    z->shooterPos = {0, 11, 60, 1};
    HitMsgParam side = Hit(20, 1.0f, 0.0f, 0.0f);
    z->ColliHitMsg(&side);
    ASSERT_EQ(z->twistActive, 1);
    EXPECT_EQ(z->twistAmountX, -1.0f) << "a shot from the side twists about the vertical";
    EXPECT_NEAR(z->twistAmountZ, 0.0f, 1e-5f);
    for (int f = 0; f < 10; ++f) Step();
    z->ColliHitMsg(&side);
    EXPECT_EQ(z->twistTime, 10.0f) << "not restarted";
    // Ten frames and six make 16, past the limit of 15, so the next hit restarts the twist. It
    // starts from the angle already reached, and the first frame after the restart still shows
    // that angle, so the body does not jump.
    for (int f = 0; f < 6; ++f) Step();
    const int ax = z->twistAngleX;
    EXPECT_NE(ax, 0);
    z->ColliHitMsg(&side);
    EXPECT_EQ(z->twistTime, 0.0f);
    EXPECT_EQ(z->twistStartX, ax) << "from the angle reached";
    Step();
    EXPECT_EQ(z->twistAngleX, ax);
    for (int f = 0; f < 20; ++f) Step();
    EXPECT_EQ(z->twistActive, 0);
    EXPECT_EQ(z->twistAngleX, 0);
    // From straight ahead nothing visible.
    z->ColliHitMsg(&side);
    HitMsgParam ahead = Hit(20, 0.0f, 0.0f, -1.0f);
    // The hit just before has started a twist at time 0, which would refuse the next one for 15
    // frames. Clearing the flag lets the shot from ahead start its own.
    z->twistActive = 0;
    z->ColliHitMsg(&ahead);
    EXPECT_NEAR(z->twistAmountX, 0.0f, 1e-5f);
}

TEST_F(ZakoHumanTest, HitsCountBodyPartsAndABlastAThirdOfThem) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Make();
    z->noKill = 1;
    HitMsgParam head = Hit(31, 0.0f, 0.0f, 1.0f);
    z->ColliHitMsg(&head);
    EXPECT_EQ(z->partDamage[0], 1) << "node 31 is part 0";
    for (int p = 1; p < z->partCount; ++p) EXPECT_EQ(z->partDamage[p], 0) << p;
    Kov4RandomSeedI(12345);
    int expect = 0;
    for (int p = 0; p < z->partCount; ++p) expect += Kov4RandomI() % 3 == 0;
    // Seeding again replays the numbers counted in the loop above, one draw for each part with a
    // count where the draw divides by 3. An extra draw in the hit path ahead of the part counts
    // would shift the sequence and can break the match.
    Kov4RandomSeedI(12345);
    HitMsgParam blast = Hit(-1, 0.0f, 0.0f, 1.0f);
    z->ColliHitMsg(&blast);
    // Starts at -1 to cancel the one count the head shot left on part 0.
    int raised = -1;  // the head's own count
    for (int p = 0; p < z->partCount; ++p) raised += z->partDamage[p];
    EXPECT_EQ(raised, expect);
}

TEST_F(ZakoHumanTest, AFallingNeighbourKnocksItOverFacingTheCamera) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Make(Spawn(0, 0, {0, 0, 0, 1}));
    CZakoHuman* falling = Make(Spawn(0, 0, {3, 0, 0, 1}));
    // Any heading other than 0 will do: the zombie must end at 0, and starting there would prove
    // nothing.
    z->rot.y = 12345;
    HitMsgParam touch = Hit(0, 0, 0, 0, -1, 1);
    touch.other = falling;
    z->ColliHitMsg(&touch);
    EXPECT_EQ(z->mode, ENEMYMODE_NONE) << "the neighbour is not falling";
    falling->dominoFlag = 1;
    z->ColliHitMsg(&touch);
    EXPECT_EQ(z->mode, ENEMYMODE_DOMINO);
    EXPECT_EQ(z->nextState, ZXALL_DOMINO);
    EXPECT_EQ(z->rot.y, 0) << "turned to the camera at +z";
    // The falling neighbour stands at x = 3, so the two are 17 apart, against 3 for the pair
    // above.
    CZakoHuman* far = Make(Spawn(0, 0, {20, 0, 0, 1}));
    HitMsgParam away = touch;
    away.other = falling;
    far->ColliHitMsg(&away);
    EXPECT_EQ(far->mode, ENEMYMODE_NONE) << "farther than both radii";
}

TEST_F(ZakoHumanTest, RegionsBloodAndTheModeChoices) {
    ZAKO_WORLD_OR_SKIP();
    CZakoHuman* z = Make();
    const int kRegions[][2] = {{31, 0}, {24, 1}, {36, 2}, {29, 3}, {18, 4}, {6, 5}, {12, 6}, {-1, 7}, {0, 8}, {10, 8}};
    for (const auto& r : kRegions) EXPECT_EQ(z->GetNodeName(r[0]), r[1]) << r[0];
    EXPECT_EQ(z->GetFinishDmgType(0), 2);
    EXPECT_EQ(z->GetFinishDmgType(7), 0);
    EXPECT_EQ(z->GetFinishDmgType(3), 1);
    // Before a killing hit the zombie's own level is answered whatever the node. Once killedByHit
    // is set, the level depends on the node: 11 for the head, 9 for node 20.
    EXPECT_EQ(z->GetBloodLevel(31), z->bloodLevel);
    z->killedByHit = 1;
    EXPECT_EQ(z->GetBloodLevel(31), 11);
    EXPECT_EQ(z->GetBloodLevel(20), 9);
    // A blast on a skeleton that lacks nodes is still a blast.
    CZakoHuman* zh = Make(Spawn(18));
    // This skeleton's node table also uses -1, for nodes it lacks, so a blast's -1 must be
    // recognised before it can be mistaken for one of those.
    EXPECT_EQ(zh->GetNodeName(-1), 7);

    z->SetNextMode();
    // SetMode and SetNextMode name the next state at once, so nextState can be read here without a
    // Step.
    EXPECT_EQ(z->mode, ENEMYMODE_ATTACK_WAIT) << "no manager grants the attack";
    EXPECT_EQ(z->nextState, ZXALL_ATTACK_WAIT);
    const SMotionParam* back = z->GetBackInfo();
    EXPECT_EQ(back->motionNo, 37);
    EXPECT_EQ(back->speed, -1.0f);
    EXPECT_EQ(back->noRemap, 1u);
    EXPECT_EQ(z->GetAttackInfo()->hitFrame, 77.0f);
    EXPECT_EQ(z->GetAttackInfo()->damageDir, 3);

    struct ModeCase {
        ENEMYMODEDEF mode;
        ENEMYSTATEDEF state;
        STATELVDEF level;
    };
    const ModeCase modes[] = {
        {ENEMYMODE_WALK, ZXALL_APPROACH, STATELV_NORMAL},   {ENEMYMODE_BACK, ZXALL_BACKCAMERA, STATELV_NORMAL},
        {ENEMYMODE_DAMAGE, ZXALL_DAMAGE, STATELV_DAMAGE},   {ENEMYMODE_LYNCH, ZXALL_LYNCH, STATELV_LYNCH},
        {ENEMYMODE_CATCH, ZXALL_TSUKAMI_JUMP, STATELV_CATCH}, {ENEMYMODE_DEAD_WALL, ZXALL_DEAD_WALL, STATELV_DEAD},
    };
    for (const ModeCase& m : modes) {
        CZakoHuman* e = Make();
        EXPECT_EQ(e->SetMode(m.mode), 1) << m.mode;
        EXPECT_EQ(e->nextState, m.state) << m.mode;
        EXPECT_EQ(e->stateLevel, m.level) << m.mode;
    }
}

TEST_F(ZakoHumanTest, TheZHWallCheckPushesOutPlainlyAndTheDeadMeetMoreMaterials) {
    ZAKO_WORLD_OR_SKIP();
    Plane(0x10000, {0, 16.5f, 0, 1}, {0, 0, 1, 1});
    CZakoHumanZH* z = Make<CZakoHumanZH>();
    EXPECT_EQ(z->enemyKind, 5);
    ASSERT_EQ(z->ChangeMotion(kMotionWait, 0, 0.0f, 1.0f, 193, 0), 1);
    Step();
    EXPECT_EQ(z->wallHit, 1);
    // The same wall moves a plain CZakoHuman by 0.15 x 1.25 = 0.1875.
    EXPECT_NEAR(std::fabs(z->basePos.z), 0.15f, 1e-4f) << "0.15 x step standing still, no 1.25";
    z->riding = 1;
    EXPECT_EQ(z->ColiCheckWall(), 0) << "a rider never reports a wall";
    z->riding = 0;
    EXPECT_EQ(z->GetMyNextAttack(), 5) << "no manager";
    z->Vanish();
    Step();

    // A wall of material 5 stops only the dead.
    CBgColliMgr::DestroyBgCollisionAll();
    Plane(0x10001, {0, 16.5f, 0, 1}, {0, 0, 1, 1}, 5);
    CZakoHumanZH* alive = Make<CZakoHumanZH>();
    ASSERT_EQ(alive->ChangeMotion(kMotionWait, 0, 0.0f, 1.0f, 193, 0), 1);
    CZakoHumanZH* dead = Make<CZakoHumanZH>();
    ASSERT_EQ(dead->ChangeMotion(kMotionWait, 0, 0.0f, 1.0f, 193, 0), 1);
    // Both zombies stand at the same spot in the same motion, so hit points are the one difference
    // that can explain the two results.
    dead->hp = 0.0f;
    Step();
    EXPECT_EQ(alive->wallHit, 0);
    EXPECT_EQ(alive->basePos.z, 0.0f);
    EXPECT_EQ(dead->wallHit, 1);
}

}  // namespace
}  // namespace zakotest
