// The stage world.
#include "tests/game/stage/stage_world.h"

#include <string>

#include "framework/zv_fileserver.h"
#include "game/effects/ufv_mgr.h"
#include "game/program/app_main.h"
#include "game/core/bank_table.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/job_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/bg_mgr.h"
#include "renderer/qb_env.h"
#include "game/camera/env_mgr.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"

// The file server has to know "data+" before banks are loaded, and the managers are made after the
// banks they draw on. When the camera world is not ready, banks_ stays false and TearDown() skips
// everything made here.
void StageWorld::SetUp() {
    CameraWorld::SetUp();
    if (!ready_) return;
    scratch_ = std::make_unique<ScratchDir>();
    ASSERT_TRUE(scratch_->MakeDirs("fs/test"));
    ASSERT_EQ(ZvFileServerAssign("data+", kZvfsDeviceHost, (scratch_->At("fs/test") + "/").c_str(), kZvfsAccessStd), 1);
    bHaveJvs = 0;
    ConfigMgr_Init(width_, height_);
    JobMgr_Init();
    DataMgr_Init();
    // Set as soon as the managers are up, so that a failure in a later step is still torn down in
    // full.
    banks_ = true;
    UfvMgrInit();
    sound_ = std::make_unique<CSoundMgr>();
    pSoundMgr = sound_.get();
    // The stage-4 arena's ground draws on the stage's common textures.
    WriteBank(kDtStage4TextureBank, [](BankWriter* w) { DtStage4Content(kDtStage4TextureBank, w); });
    for (int bank : {126, 128, 140, 153, 160})
        WriteBank(bank, [bank](BankWriter* w) { DtStageContent(bank, w); });
    new CBgColliMgr(root_);
    new CArticleMgr(root_);
    new CBgMgr(root_);
}

void StageWorld::TearDown() {
    if (banks_) {
        // The articles and their trunks go before the data and the kernel they stand on.
        delete tasks_;
        // Cleared so that nothing later, the base's TearDown() included, can reach the deleted
        // task tree.
        tasks_ = nullptr;
        CBgColliMgr::DestroyBgCollisionAll();
        AddBgList.clear();
        pSoundMgr = nullptr;
        sound_.reset();
        UfvMgrExit();
        JobMgr_ReqFreeAllDataBank();
        JobMgr_Flush();
        DataMgr_Finish();
        JobMgr_Finish();
        ConfigMgr_Finish();
        ZvFileServerUnassign("data+");
        banks_ = false;
    }
    CameraWorld::TearDown();
    // The scratch directory goes last, after "data+" no longer points into it.
    scratch_.reset();
}

// The file takes its name from the bank table, the name the loader is expected to ask for. A
// failed ASSERT ends this helper only, and SetUp() carries on.
void StageWorld::WriteBank(int bank, const std::function<void(BankWriter*)>& fill) {
    BankWriter w;
    w.AddList(0);
    fill(&w);
    ASSERT_TRUE(BankWriteFile(scratch_->At(std::string("fs/test/") + DataBankTypeTable[bank].name + ".bnk"), w));
    BankRig::Load(bank);
    ASSERT_TRUE(IsLoadDataBank(bank)) << bank;
}

SArticleCreateParam StageWorld::Record(int type, int variation, int bank, int index, KfVectorQXGL p) {
    SArticleCreateParam r = {};
    r.id = 1;
    r.type = type;
    r.variation = variation;
    r.position[0] = p.x, r.position[1] = p.y, r.position[2] = p.z;
    // The record starts zeroed, so without this the article would have a scale of 0.
    r.scale[0] = r.scale[1] = r.scale[2] = 1.0f;
    r.modelBank = bank;
    r.modelIndex = index;
    r.motionBank = r.motionIndex = -1;
    r.startFrame = -1.0f;
    return r;
}

int StageWorld::Played(int cue) const {
    int n = 0;
    for (int i = 0; i < sound_->m_pendingCount; ++i) n += sound_->m_pending[i].cue == cue;
    return n;
}

int StageWorld::Articles() {
    int n = 0;
    for (CArticleBase* a : pArticleMgr->m_pArticle) n += a != nullptr;
    return n;
}

int StageWorld::Entries(int env) {
    QbEnv* e = EnvMgr_GetEnvPtr(env);
    // -1 keeps a missing environment apart from one with no entries.
    return e ? e->GetEntryCount() : -1;
}
