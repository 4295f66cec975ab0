// The cockroach in the stage-2 arena's car: its place is kept in the car's space, and what is
// drawn, hit and aimed at follows the car's matrix as the car rides and goes a section up the
// shaft.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bosses/common/boss_stage_st2.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_shape.h"
#include "game/core/data_mgr.h"
#include "game/core/game_math.h"
#include "game/enemies/zt/zm02a.h"
#include "tests/game/bosses/common/boss_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/small_animal.h"

namespace {

class Zm02InTheCar : public BossWorld {
protected:
    void Banks() override {
        BossWorld::Banks();
        WriteBank(kDtShaftBank, [](BankWriter* w) { DtStageContent(kDtShaftBank, w); });
        WriteBank(kDtShaftCameraBank, [](BankWriter* w) { DtMovingContent(kDtShaftCameraBank, w); });
        WriteBank(kDtRoachBank, [](BankWriter* w) { DtSmallAnimalContent(kDtRoachBank, w); });
    }
    void SetUp() override {
        BossWorld::SetUp();
        if (game_) game_->stageNo = 1;
        if (DataMgr_GetData(kDtRoachBank, kDtRoachShapes)) CCollisionFileManage::Create(kDtRoachBank, kDtRoachShapes, 31);
    }
    CZM02AAI* Roach(KfVectorQXGL local) {
        SEnemyCreateParam p = {};
        p.id = 5;
        p.type = 31;
        p.state = ZM02A_WAIT;
        p.basePos[0] = local.x, p.basePos[1] = local.y, p.basePos[2] = local.z;
        int slot = 0;
        while (slot < kEnemyZakoSlots && pEnemyMgr->m_pZako[slot]) ++slot;
        if (slot >= kEnemyZakoSlots || !EnemyMgr_CreateZako(&p)) return nullptr;
        return dynamic_cast<CZM02AAI*>(pEnemyMgr->m_pZako[slot]);
    }
    // The car's matrix applied to `local`.
    static KfVectorQXGL InTheWorld(KfVectorQXGL local) {
        local.w = 1.0f;
        CalcElevatorVector(&local);
        return local;
    }
};

TEST_F(Zm02InTheCar, ItsDrawingAndItsCentreFollowTheCarAsItClimbs) {
    STAGE_WORLD_OR_SKIP();
    BossMgr_StartBossStage(kBossStageSt2);
    CBossStage_St2* c = BossMgr_GetSt2Stage();
    ASSERT_NE(c, nullptr);
    Frame();
    Frame();
    ASSERT_EQ(c->m_iBlockID, kBlockST02BLOCK01A);
    CZM02AAI* z = Roach({3.0f, 0.0f, 6.0f, 1.0f});
    ASSERT_NE(z, nullptr);
    float lastCarY = 0.0f;
    // A ride that runs out takes the car a section up the shaft.
    for (float frame : {10.0f, 200.0f, CamCtrlMgr_GetMaxCamMotionFrame()}) {
        SCOPED_TRACE(frame);
        SetCamFrame(frame);
        Frame();
        KfMatrixQXGL car;
        GetElevatorMatrix(&car);
        if (frame > 200.0f) {
            EXPECT_GT(std::fabs(car.m[13] - lastCarY), 100.0f) << "the car has moved";
        }
        lastCarY = car.m[13];
        // Its own place stays in the car's space, near the floor it rides.
        EXPECT_LT(std::fabs(z->basePos.y), 2.0f);
        z->CalcDrawMatrix();
        const KfVectorQXGL world = InTheWorld(z->basePos);
        EXPECT_NEAR(z->drawMatrix[12], world.x, 1e-3f);
        EXPECT_NEAR(z->drawMatrix[13], world.y, 1e-3f);
        EXPECT_NEAR(z->drawMatrix[14], world.z, 1e-3f);
        z->CalcCollisionMatrix();
        EXPECT_NEAR(z->colliMatrix[13], world.y, 1e-3f) << "its hit shapes ride with it";
        KfVectorQXGL centre;
        z->GetCenterPos(centre);
        EXPECT_NEAR(centre.y, world.y, 3.0f) << "aimed at where the car has it";
    }
}

}  // namespace
