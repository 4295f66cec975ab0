// The zombies' world for tests: the stage world (GL, environments, cameras, data manager,
// background collision, vehicles, a sound manager that records its cues) with the zombie banks
// written by the project's writers: bank 193 (type 0, the General skeleton with the twelve
// damage meshes, and the common states' motions), banks 210 and 196 as the data tree has them,
// bank 188 (type 18, the 25-node Zh05 skeleton that lacks feet 8 and 15) and bank 60 (the
// shadow). The game camera looks at the origin from
// z = 60; the zombies' stage, scene, violence level and effects come from the test.
#pragma once

#include "tests/game/stage/stage_world.h"

#include "arena/zv_arena.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "game/enemy/zako_base.h"
#include "game/enemy/zako_human.h"
#include "renderer/qb_light.h"
#include "tools/datatree/datatree.h"
#include "tools/colliwriter/colli_writer.h"

namespace zakotest {

// The zombie banks 193 and 210 are the data tree's; their motions by the names the checks use.
constexpr int kMotionAttack = kDtMotionAttack, kMotionRun = kDtMotionRun, kMotionJump = kDtMotionJump,
              kMotionWait = kDtMotionWait, kMotionWalk = kDtMotionWalk;
constexpr int kMotionDeathFirst = kDtMotionDeathFirst, kMotionDeathLast = kDtMotionDeathLast;
constexpr int kMotionLynchSolo = kDtMotionLynchSolo, kMotionLynchA = kDtMotionLynchA, kMotionLynchB = kDtMotionLynchB;
constexpr float kHipsHeight = kDtZombieHipsHeight;
// Skeleton node positions relative to the hips.
KfVectorQXGL SkeletonOffset(int node);

struct PlayedEffect {
    int group, effect, turn;
    KfMatrixQXGL matrix;
};

SEnemyCreateParam Spawn(int type = 0, uint32_t flag = 0, KfVectorQXGL at = {0, 0, 0, 1});

// A frame's end as the game has it: the renderer deletes the models destroyed a frame before,
// the data manager frees its retired blocks.
void ZakoFrameEnd();
// What lives once two frame ends have passed (no container waits to be deleted): what a run of
// spawn-and-kill cycles must leave as it found.
struct ZakoLiveCount {
    ZvArenaStats arena;
    int containers;
};
ZakoLiveCount ZakoSettledCount();
// Runs cycle(0) to cycle(count - 1), each to answer true, between two settled counts, and expects
// the counts equal.
void ExpectCyclesLeaveNothing(int count, const std::function<bool(int)>& cycle);

// A hit of `kind` on `node` from `player` along `dir`.
HitMsgParam Hit(int node, float dx, float dy, float dz, int player = 0, int kind = 0);

class ZakoWorld : public StageWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class Z = CZakoHuman>
    Z* Make(SEnemyCreateParam p = Spawn()) {
        return new Z(root_, &p, &slot_);
    }
    // A background set of one mesh under the id, and a floor of 200 x 200 at height y.
    static void Mesh(int id, const MeshCell& cell);
    static void Floor(int id, float y, int material = 0);
    // The phases of one frame without drawing; then Draw and the environment entries are the
    // test's to read.
    void Step();
    // A stage's lights for pictures: a dim ambient and a key light from above the camera's left
    // (TearDown takes them down).
    void LightTheStage();

    static int s_stage, s_scene, s_violence;
    static std::vector<PlayedEffect> s_effects;
    MlTaskSystem* camTasks_ = nullptr;
    CEnemyBase* slot_ = nullptr;
    SZakoWorld world_ = {};
    QbLight stageAmbient_, stageKey_;
    bool lit_ = false;
};

#define ZAKO_WORLD_OR_SKIP() STAGE_WORLD_OR_SKIP()

}  // namespace zakotest
