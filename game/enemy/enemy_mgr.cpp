// The enemy manager's pools: construction, the constructor table by type id, zako and boss
// creation, projectile, effect-set and blood slots, the group commands, and the flat functions
// of those, neutral while the manager does not exist.
#include "game/enemy/enemy_mgr.h"

#include "framework/zv_error.h"
#include "game/combat/missile.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_base.h"
#include "game/core/sound_mgr.h"
#include "platform/hook/pf_trace.h"

// Keeps the fixed slot arrays that say which enemies, projectiles, effect sets and blood splashes
// the manager knows, and fills them from spawn records through a table of constructors. A spawn
// call finds a free slot, looks the type up in that table and hands the slot's address to the
// constructor, so type classes must be registered before their first spawn. The group commands
// walk the same arrays and pick enemies by spawn id, shutter flag or screen test. The flat
// functions reach everything through this pointer, which the constructor sets and the destructor
// clears halfway through.
CEnemyMgr* pEnemyMgr = nullptr;

namespace {

// Starts as all null, so a type nobody has registered is refused at creation instead of being
// called.
EnemyFactoryFunc s_factory[kEnemyTypeCount] = {};

constexpr float kOutOfScreenMargin = 0.01f;

// Takes null as not alive, which lets the pool walks pass their slots in without a test of their
// own.
bool Alive(const CEnemyBase* e) { return e && e->hp > 0.0f; }

// Cancels the enemy's direct catch and throw, then kills it.
void Remove(CEnemyBase* e) {
    EnemyMgr_CancelDirectCatch(e);
    EnemyMgr_ThrowingCancel(e);
    e->Kill();
}

}  // namespace

// Registering a type a second time replaces its constructor; enemies already built are not
// touched.
int EnemyFactoryRegister(int type, EnemyFactoryFunc make) {
    if (type < 0 || type >= kEnemyTypeCount) return 0;
    s_factory[type] = make;
    return 1;
}

// The range test also covers the lower end for CreateZako, which itself checks only the upper one:
// type -1 comes back as null.
EnemyFactoryFunc EnemyFactoryGet(int type) { return type >= 0 && type < kEnemyTypeCount ? s_factory[type] : nullptr; }

// The -1 values stand for "none yet" and the empty initialisers null the slot arrays, which the
// free-slot searches depend on. The global pointer is taken over without a test, so the manager
// built last is the one the flat functions use.
CEnemyMgr::CEnemyMgr(MlTask* parent)
    : MlTask(parent),
      m_pZako(),
      m_pBoss(nullptr),
      m_pMissile(),
      m_iCatchKind(-1),
      m_iPrevJumpNum(0),
      m_iTracedInView(-1),
      m_iPrevCatchNum(0),
      m_bThrowing(0),
      m_fTargetTimer(0.0f),
      m_iPrevPushDownNum(0),
      m_iPrevPushDownAttackNum(0),
      m_bPushDownFinished(0),
      m_bPushDownFinishedPrev(0),
      m_fPushDownTime(0.0f),
      m_bAttackLock(0),
      m_pAttackEnemy(nullptr),
      m_fAttackEnemyDist(0.0f),
      m_fAttackInterval(0.0f),
      m_pThrowEnemy(nullptr),
      m_fLynchSpanTimer(0.0f),
      m_vLynchCenter{0.0f, 0.0f, 0.0f, 1.0f},
      m_iCatchCamGroup(-1),
      m_iCatchCamMotion(-1),
      m_fCatchCamBlend(-1.0f),
      m_iCatchGaugeClass(12),
      m_fCatchGaugeScale(1.0f),
      m_fCatchTimeLimit(0.0f),
      m_bBeforeShutterMoveOK(1),
      m_iTaigunSeHandle(-1),
      m_fTaigunSeTime(0.0f),
      m_iLynchPersonNum(1),
      m_pDiamante(),
      m_pBloodEffect(),
      m_bDirectCatch(0),
      m_pDirectCatchEnemy(nullptr),
      m_fTexLodBias(-2.0f),
      m_fSavedTexLodBias(0.0f),
      m_placeOf() {
    pEnemyMgr = this;
}

namespace {
// Each child is killed (a killed projectile or splash lets go of its trunk) and deleted.
void DeleteChildren(MlTask* t) {
    // The head is read afresh each round instead of keeping a next pointer across the delete. The
    // loop therefore depends on a deleted child having left its parent's list.
    while (MlTask* child = t->m_child) {
        if (!child->IsKilled()) child->Kill();
        delete child;
    }
}
}  // namespace

CEnemyMgr::~CEnemyMgr() {
    // The effects that play on the sets go before them, while the manager still answers for
    // their slots: the enemies (with the effect players riding them), projectiles and blood are
    // children; the effect manager's players are its own.
    DeleteChildren(this);
    if (pEnemyEffectMgr) DeleteChildren(pEnemyEffectMgr);
    // Only the manager the pointer names may clear it; one replaced by a newer manager leaves the
    // newer one reachable. From here on the flat functions give their neutral answers while the
    // sets are deleted.
    if (pEnemyMgr == this) pEnemyMgr = nullptr;
    for (CAvpDiamante*& d : m_pDiamante) {
        delete d;
        d = nullptr;
    }
    StopTaigunSE();
}

// Resetting the handle to -1 makes a repeated call do nothing, so the timer, a new sound and the
// destructor can each call this without asking whether a sound is playing.
void CEnemyMgr::StopTaigunSE() {
    if (m_iTaigunSeHandle < 0) return;
    SoundMgr_SeStop(m_iTaigunSeHandle);
    SoundMgr_SeFreePlyHandle(m_iTaigunSeHandle);
    m_iTaigunSeHandle = -1;
}

MlTask* new_EnemyMgr(MlTask* parent) { return new CEnemyMgr(parent); }

// ---- creation -------------------------------------------------------------------------------

int CEnemyMgr::CreateZako(SEnemyCreateParam* param) {
    // The lowest free slot wins, so slots are reused and slot order is not spawn order.
    int slot = 0;
    while (slot < kEnemyZakoSlots && m_pZako[slot]) ++slot;
    if (slot == kEnemyZakoSlots) return 0;
    // Types below 33 are zako and the rest bosses: 32 is accepted here and refused by CreateBoss,
    // 33 the other way round.
    const EnemyFactoryFunc make = param->type < kEnemyFirstBossType ? EnemyFactoryGet(param->type) : nullptr;
    if (!make) return 0;
    CEnemyBase* e = make(this, param, &m_pZako[slot]);
    // Stored even when the constructor returned null, which leaves the slot free for the next
    // spawn.
    m_pZako[slot] = e;
    if (!e) return 0;
    // Lets the group counts confirm pool membership with one lookup instead of a search through
    // the slots.
    e->poolSlot = slot;
    PfTraceEvent("spawn", "slot=%d id=%d type=%d x=%.1f y=%.1f z=%.1f", slot, param->id, param->type, param->basePos[0],
                 param->basePos[1], param->basePos[2]);
    return 1;
}

int CEnemyMgr::CreateBoss(SEnemyCreateParam* param) {
    // A boss still in its slot blocks the next one, whether or not it has life left.
    if (m_pBoss) return 0;
    const EnemyFactoryFunc make = param->type >= kEnemyFirstBossType ? EnemyFactoryGet(param->type) : nullptr;
    if (!make) return 0;
    m_pBoss = make(this, param, &m_pBoss);
    if (!m_pBoss) return 0;
    PfTraceEvent("spawn", "slot=-1 id=%d type=%d x=%.1f y=%.1f z=%.1f", param->id, param->type, param->basePos[0],
                 param->basePos[1], param->basePos[2]);
    PfTraceEvent("bossstate", "type=%d state=%d", param->type, int(m_pBoss->state));
    return 1;
}

int CEnemyMgr::KillBoss() {
    if (!m_pBoss) return 0;
    // A boss no hit finished (the stage-4 boss's fight ends by the script) is told here, once.
    if (m_pBoss->hp > 0.0f && !m_pBoss->IsKilled())
        PfTraceEvent("kill", "slot=-1 id=%d type=%d player=-1 part=-1", m_pBoss->spawnId, m_pBoss->typeId);
    // The pointer stays set here, because the enemy clears its own slot when it is destroyed.
    // Until then a new boss is refused.
    m_pBoss->Vanish();
    return 1;
}

// ---- projectiles, effect sets, blood --------------------------------------------------------

int CEnemyMgr::ReleaseMissile(int slot) {
    if (slot < 0 || slot >= kEnemyMissileSlots || !m_pMissile[slot]) return 0;
    // Only forgets the projectile; its lifetime belongs to the task tree.
    m_pMissile[slot] = nullptr;
    return 1;
}

int CEnemyMgr::SetDiamante(int slot, int bank, int dataEntry, int resourceEntry) {
    if (slot < 0 || slot >= kEnemyDiamanteSlots) return 0;
    // The old set goes before the new one loads, so a failed load empties the slot instead of
    // keeping the former set. Pointers taken earlier from GetDiamante for this slot are dead after
    // this call.
    DeleteDiamante(slot);
    CAvpDiamante* d = new CAvpDiamante(0);
    // A refused entry leaves the slot empty; the load has said which one (one line).
    if (!d->Load(bank, dataEntry, resourceEntry)) {
        delete d;
        return 0;
    }
    m_pDiamante[slot] = d;
    return 1;
}

CAvpDiamante* CEnemyMgr::GetDiamante(int slot) const {
    return slot >= 0 && slot < kEnemyDiamanteSlots ? m_pDiamante[slot] : nullptr;
}

// Deleting null does nothing, so an empty slot inside the range also answers 1, unlike
// ReleaseMissile.
int CEnemyMgr::DeleteDiamante(int slot) {
    if (slot < 0 || slot >= kEnemyDiamanteSlots) return 0;
    delete m_pDiamante[slot];
    m_pDiamante[slot] = nullptr;
    return 1;
}

// Hands out the address without reserving it: until the caller stores a splash there, a second
// call returns the same slot.
CBloodEffect** CEnemyMgr::FreeBloodSlot() {
    for (CBloodEffect*& b : m_pBloodEffect)
        if (!b) return &b;
    return nullptr;
}

// ---- flat functions: creation, removal, group commands --------------------------------------

int EnemyMgr_CreateZako(SEnemyCreateParam* param) { return pEnemyMgr ? pEnemyMgr->CreateZako(param) : 0; }
int EnemyMgr_CreateBoss(SEnemyCreateParam* param) { return pEnemyMgr ? pEnemyMgr->CreateBoss(param) : 0; }
int EnemyMgr_KillBoss() { return pEnemyMgr ? pEnemyMgr->KillBoss() : 0; }

namespace {
// Removes the zako that `pick` selects; 1 when one was selected.
template <class Pick>
int RemoveZako(Pick pick) {
    if (!pEnemyMgr) return 0;
    int any = 0;
    // Covers the zako slots alone, so the boss is outside every removal built on this. Enemies
    // without life that still hold a slot are offered to the pick too.
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e && pick(e)) {
            Remove(e);
            any = 1;
        }
    return any;
}
}  // namespace

int EnemyMgr_KillZakoAll() {
    return RemoveZako([](CEnemyBase*) { return true; });
}
int EnemyMgr_KillZakoFromID(int id) {
    return RemoveZako([id](CEnemyBase* e) { return e->spawnId == id; });
}
int EnemyMgr_KillZakoBackAll() {
    return RemoveZako([](CEnemyBase* e) { return !e->IsInScreen(kOutOfScreenMargin); });
}
int EnemyMgr_KillZakoBackFromID(int id) {
    return RemoveZako([id](CEnemyBase* e) { return e->spawnId == id && !e->IsInScreen(kOutOfScreenMargin); });
}
void EnemyMgr_BeforeShutterAllVanish() {
    RemoveZako([](CEnemyBase* e) { return e->behindShutter != 0; });
}
void EnemyMgr_OpenedShutterAllVanish() {
    RemoveZako([](CEnemyBase* e) { return e->shutterSide != 0; });
}

// Affects the zako now behind a shutter and, through the flag, later questions. Enabling again
// raises only the flag; the waiting enemies keep the mode set here.
void EnemyMgr_BeforeShutterMoveDisable() {
    if (!pEnemyMgr) return;
    pEnemyMgr->m_bBeforeShutterMoveOK = 0;
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e && e->behindShutter) e->SetMode(ENEMYMODE_WAIT);
}
void EnemyMgr_BeforeShutterMoveEnable() {
    if (pEnemyMgr) pEnemyMgr->m_bBeforeShutterMoveOK = 1;
}
// Without a manager the answer is 1, the same as a newly built manager gives.
int EnemyMgr_IsBeforeShutterMoveOK() { return pEnemyMgr ? pEnemyMgr->m_bBeforeShutterMoveOK : 1; }
int EnemyMgr_NumZakoCntBeforeShutter() {
    if (!pEnemyMgr) return 0;
    int n = 0;
    for (const CEnemyBase* e : pEnemyMgr->m_pZako)
        if (Alive(e) && e->behindShutter) ++n;
    return n;
}

// Every enemy with the id gets the call, not just the first, and one acceptance is enough for a 1.
// Life is not tested.
int EnemyMgr_ChangeModeAll(int id, ENEMYMODEDEF mode) {
    if (!pEnemyMgr) return 0;
    int any = 0;
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e && e->spawnId == id && e->SetMode(mode)) any = 1;
    CEnemyBase* boss = pEnemyMgr->m_pBoss;
    if (boss && boss->spawnId == id && boss->SetMode(mode)) any = 1;
    return any;
}

// Zako and boss are given different state levels, so the two loops cannot simply be merged.
int EnemyMgr_ChangeStateAll(int id, ENEMYSTATEDEF state) {
    if (!pEnemyMgr) return 0;
    int any = 0;
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e && e->spawnId == id && e->SetState(state, STATELV_CATCH)) any = 1;
    CEnemyBase* boss = pEnemyMgr->m_pBoss;
    if (boss && boss->spawnId == id && boss->SetState(state, STATELV_BOSS)) any = 1;
    return any;
}

// The returned index is what ReleaseMissile later needs. Duplicates are not looked for:
// registering one projectile twice takes two slots.
int EnemyMgr_SetUpMissile(CMissile* missile) {
    if (!pEnemyMgr) return -1;
    for (int i = 0; i < kEnemyMissileSlots; ++i)
        if (!pEnemyMgr->m_pMissile[i]) {
            pEnemyMgr->m_pMissile[i] = missile;
            return i;
        }
    return -1;
}
int EnemyMgr_ReleaseMissile(int slot) { return pEnemyMgr ? pEnemyMgr->ReleaseMissile(slot) : 0; }
// -1 means no manager, 0 a manager with nothing in flight.
int EnemyMgr_GetNumMissileCnt() {
    if (!pEnemyMgr) return -1;
    int n = 0;
    for (CMissile* m : pEnemyMgr->m_pMissile)
        if (m && m->m_State == kMissileFlying) ++n;
    return n;
}
int EnemyMgr_KillMissileAll() {
    if (!pEnemyMgr) return 0;
    int any = 0;
    for (CMissile* m : pEnemyMgr->m_pMissile)
        if (m) {
            // The slot is not cleared here, unlike the blood slots in EnemyMgr_KillBloodEffect.
            m->Vanish();
            any = 1;
        }
    return any;
}

int EnemyMgr_SetDiamante(int slot, int bank, int dataEntry, int resourceEntry) {
    return pEnemyMgr ? pEnemyMgr->SetDiamante(slot, bank, dataEntry, resourceEntry) : 0;
}
CAvpDiamante* EnemyMgr_GetDiamante(int slot) { return pEnemyMgr ? pEnemyMgr->GetDiamante(slot) : nullptr; }
int EnemyMgr_DeleteDiamante(int slot) { return pEnemyMgr ? pEnemyMgr->DeleteDiamante(slot) : 0; }
// Answers 1 whenever the manager exists, even if all the slots were already empty.
int EnemyMgr_DeleteDiamanteAll() {
    if (!pEnemyMgr) return 0;
    for (int i = 0; i < kEnemyDiamanteSlots; ++i) pEnemyMgr->DeleteDiamante(i);
    return 1;
}

int EnemyMgr_KillBloodEffect() {
    if (!pEnemyMgr) return 0;
    int any = 0;
    for (CBloodEffect*& b : pEnemyMgr->m_pBloodEffect)
        if (b) {
            // b refers to the slot itself, so the pointer is copied out before the slot is nulled;
            // the splash is then killed with its slot already free.
            CBloodEffect* blood = b;
            b = nullptr;
            blood->Kill();
            any = 1;
        }
    return any;
}

// The scene flag selects the draw environment; enemies of the old scene are those cleared at the
// start of a cross-fade.
void EnemyMgr_StartCrossFade() {
    if (!pEnemyMgr) return;
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e) e->crossFadeEnv = 0;
    if (pEnemyMgr->m_pBoss) pEnemyMgr->m_pBoss->crossFadeEnv = 0;
}
void EnemyMgr_FinishCrossFade() {
    if (!pEnemyMgr) return;
    // A plain Kill, without the catch and throw cancelling that Remove does first.
    for (CEnemyBase* e : pEnemyMgr->m_pZako)
        if (e && !e->crossFadeEnv) e->Kill();
    if (pEnemyMgr->m_pBoss && !pEnemyMgr->m_pBoss->crossFadeEnv) pEnemyMgr->m_pBoss->Kill();
}
