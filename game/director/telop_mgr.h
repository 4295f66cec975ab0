// Telops: captioned 2D animations over the game picture, played once from a data bank's sprite
// scene and drawn in the telop environment; at most four at a time, created and killed by id.
#pragma once

#include "framework/task/ml_task.h"
#include "game/screens/cs_player.h"

constexpr int kTelopSlots = 4;

struct STelopCreateParam {
    int id;
    int bank;
    int cropsEntry;
    int sceneEntry;
    int textureEntry;
    int animBank;
};

class CTelopBase;

class CTelopMgr : public MlTask {
public:
    explicit CTelopMgr(MlTask* parent);
    ~CTelopMgr() override;
    void Main() override {}
    void Draw() override {}

    CTelopBase* slots[kTelopSlots];
};

class CTelopBase : public MlTask {
public:
    CTelopBase(MlTask* parent, const STelopCreateParam* param, CTelopBase** slot);
    ~CTelopBase() override;
    void Main() override;
    void Draw() override;

    CCsPlayer player;
    CCsTextureCrops* crops;
    ZeroZedozo::CScene* scene;
    int id;
    CTelopBase** slot;
    int ended;
    int inScene;
};

extern CTelopMgr* pTelopMgr;

MlTask* new_TelopMgr(MlTask* parent);
// Each does nothing and returns 0 without the manager.
// 1 when made in the first free slot; 0 when all four are used.
int TelopMgr_CreateTelop(STelopCreateParam* param);
// Kills the first telop (slot order) of the id.
int TelopMgr_KillTelopFromID(int id);
int TelopMgr_KillTelopAll();
// 1 when a telop of the id exists and its animation has ended.
int TelopMgr_IsEndTheID(int id);
void TelopMgr_StartCrossFade();
void TelopMgr_FinishCrossFade();
// The information caption of animation bank `animBank` (bank 61's caption scene); its result.
int CreateInfoTelop(int animBank);
// Kills the first telop of id 0.
int KillInfoTelop();
