// The telop manager and its telops.
#include "game/director/telop_mgr.h"

#include <new>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "renderer/qb_env.h"

// Plays up to four 2D animations, each a child task that holds one of the manager's slots.
// TelopMgr_CreateTelop hands a free slot to a new telop, which enters itself there, and its
// destructor empties the slot again. Main advances the animation and sets ended, but that alone
// does not remove the telop: the kill functions do. For a cross fade, TelopMgr_StartCrossFade
// hides the present telops and TelopMgr_FinishCrossFade kills them.
CTelopMgr* pTelopMgr = nullptr;

namespace {

constexpr int kTelopEnv = 15;
constexpr uint32_t kTelopBuilt = 1u << 29;
const STelopCreateParam kInfoTelop = {0, 61, 53, 8, 56, 0};

// Kills each telop `which` picks; 1 when there was one.
template <class F>
int KillWhere(F which, bool firstOnly) {
    if (!pTelopMgr) return 0;
    int killed = 0;
    for (CTelopBase* t : pTelopMgr->slots) {
        // A killed telop stays in its slot until it is destroyed; skipping it lets a second kill
        // by id reach the next telop of that id.
        if (!t || !which(t) || (t->m_flag & kMlTaskKilled)) continue;
        t->Kill();
        killed = 1;
        if (firstOnly) break;
    }
    return killed;
}

}  // namespace

CTelopMgr::CTelopMgr(MlTask* parent) : MlTask(parent), slots() { pTelopMgr = this; }

CTelopMgr::~CTelopMgr() {
    if (pTelopMgr == this) pTelopMgr = nullptr;
}

CTelopBase::CTelopBase(MlTask* parent, const STelopCreateParam* p, CTelopBase** s)
    : MlTask(parent), crops(nullptr), scene(nullptr), id(p->id), slot(s), ended(0), inScene(1) {
    crops = CsNewTextureCrops(p->bank, p->cropsEntry, p->textureEntry);
    scene = CsNewScene(p->bank, p->sceneEntry);
    player.Initialize(crops, scene, 0, 1.0f, kCsDefaultPriority);
    player.SetAnimBankNo(p->animBank);
    player.SetFrame(0.0f);
    m_flag |= kTelopBuilt;
    *slot = this;
}

CTelopBase::~CTelopBase() {
    // The player lets go of the scene before the scene is deleted.
    player.SetCsScene(nullptr);
    delete scene;
    delete crops;
    if (slot && *slot == this) *slot = nullptr;
}

void CTelopBase::Main() {
    player.NextFrameSkip(1.0f);
    player.CalcScene(true);
    // With an end frame of 60, ended is set from frame 59 on.
    if (player.GetFrame() >= player.GetEndFrame() - 1.0f) ended = 1;
}

void CTelopBase::Draw() {
    if (!inScene || !g_EnvMgr || !g_EnvMgr->IsEnableRender(kTelopEnv)) return;
    QbEnv* env = EnvMgr_SetEnv(kTelopEnv);
    if (!env) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    env->SetCurrentMatrix(&unit);
    player.Draw(&unit);
}

MlTask* new_TelopMgr(MlTask* parent) { return new CTelopMgr(parent); }

int TelopMgr_CreateTelop(STelopCreateParam* param) {
    if (!pTelopMgr || !param) return 0;
    // The slot is taken by reference, since the telop keeps its address to fill and later empty
    // it.
    for (CTelopBase*& s : pTelopMgr->slots)
        if (!s) return new (std::nothrow) CTelopBase(pTelopMgr, param, &s) ? 1 : 0;
    return 0;
}

int TelopMgr_KillTelopFromID(int id) {
    return KillWhere([id](const CTelopBase* t) { return t->id == id; }, true);
}
int TelopMgr_KillTelopAll() {
    return KillWhere([](const CTelopBase*) { return true; }, false);
}
int TelopMgr_IsEndTheID(int id) {
    if (!pTelopMgr) return 0;
    for (const CTelopBase* t : pTelopMgr->slots)
        if (t && t->id == id) return t->ended;
    return 0;
}
void TelopMgr_StartCrossFade() {
    if (!pTelopMgr) return;
    for (CTelopBase* t : pTelopMgr->slots)
        if (t) t->inScene = 0;
}
void TelopMgr_FinishCrossFade() {
    // A telop created since the start of the fade has inScene 1 and survives.
    KillWhere([](const CTelopBase* t) { return !t->inScene; }, false);
}
int CreateInfoTelop(int animBank) {
    STelopCreateParam p = kInfoTelop;
    p.animBank = animBank;
    return TelopMgr_CreateTelop(&p);
}
int KillInfoTelop() { return TelopMgr_KillTelopFromID(0); }
