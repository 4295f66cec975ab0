// The effect-play manager, its plays and the timed-message callback.
#include "game/effects/ufr_play_mgr.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/shader_flag_tbl.h"
#include "game/core/sound_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/effects/avp_diamante.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "scene/kernel/ryk_env.h"

// Runs free-standing effect plays as child tasks tracked in a fixed slot array, and offers flat
// functions that create, kill, halt and query them by id. A play enters its slot during
// construction and leaves it when it vanishes or is destroyed. Pre places and advances the trunks,
// Draw records them, and Post completes the step and restarts the trunks that loop. Messages from
// the trunks come back through one shared callback, which clears event values, queues text and
// starts sounds or voices. The flat functions reach the plays through the global manager pointer
// and return early when it is null.
CUfrPlayMgr* pUfrPlayMgr = nullptr;

namespace {

constexpr int kPlayLightScene = 4;
constexpr int kVoicePort = 1;
constexpr int kSubtitleKind = 10;  // the millions of a subtitle message

// The shift binds before the OR, so Se(1, 10082) gives cue 65536 + 10082 = 75618. A key must stay
// below 65536, or it would spill into the sheet bits.
constexpr UfrSoundRow Se(int sheet, int key) { return {key, sheet << 16 | key}; }
// Voice(60001, 73) keeps 60001 as the lookup key and packs 65536 + 73 = 65609 as the stream.
constexpr UfrVoiceRow Voice(int key, int file) { return {key, 1 << 16 | file}; }

}  // namespace

// The row count must agree with kUfrSoundRows: extra rows do not compile, while missing ones leave
// zeroed rows whose key 0 would match a message value of 0.
const UfrSoundRow UfrSndTable[kUfrSoundRows] = {
    Se(1, 10082), Se(1, 10087), Se(1, 10088), Se(1, 10089), Se(1, 10090), Se(1, 10091), Se(1, 10092),
    Se(1, 10093), Se(1, 10097), Se(1, 10098), Se(1, 10099), Se(1, 10100), Se(1, 10101), Se(1, 10102),
    Se(1, 10103), Se(1, 10104),
    Se(2, 31001), Se(2, 31002), Se(2, 31003), Se(2, 31010), Se(2, 31011), Se(2, 31012), Se(2, 31013),
    Se(2, 31016),
    Se(3, 32001), Se(3, 32002), Se(3, 32005), Se(3, 32012), Se(3, 32013), Se(3, 32014), Se(3, 32015),
    Se(3, 32016), Se(3, 32017), Se(3, 32018), Se(3, 32019), Se(3, 32023), Se(3, 32024), Se(3, 32025),
    Se(3, 32026), Se(3, 32027), Se(3, 32028), Se(3, 32029),
    Se(8, 51001), Se(8, 51002), Se(8, 51006), Se(8, 51007), Se(8, 51010), Se(8, 51011),
    Se(9, 52001), Se(9, 52002), Se(9, 52003), Se(9, 52006), Se(9, 52007), Se(9, 52008), Se(9, 52009),
    Se(9, 52010), Se(9, 52012),
};

const UfrVoiceRow UfrVoiceTable[kUfrVoiceRows] = {
    Voice(60001, 73), Voice(60002, 1),  Voice(60003, 75), Voice(60004, 76), Voice(60005, 124),
    Voice(60006, 2),  Voice(60007, 78), Voice(60008, 79), Voice(60009, 3),  Voice(60010, 4),
    Voice(60011, 5),  Voice(60012, 6),  Voice(60013, 219),
};

// ---- the manager ------------------------------------------------------------------------------

CUfrPlayMgr::CUfrPlayMgr(MlTask* parent) : MlTask(parent), m_pPlay() { pUfrPlayMgr = this; }

CUfrPlayMgr::~CUfrPlayMgr() {
    // The plays are deleted after this body, as children: they must not write into the slots.
    for (CUfrPlayBase*& p : m_pPlay) {
        if (p) p->m_ppSlot = nullptr;
        p = nullptr;
    }
    // The comparison keeps a manager made later registered when an older one is destroyed.
    if (pUfrPlayMgr == this) pUfrPlayMgr = nullptr;
}

MlTask* new_UfrPlayMgr(MlTask* parent) { return new CUfrPlayMgr(parent); }

// ---- a play -----------------------------------------------------------------------------------

// A vanished play keeps its block until the task tree collects it, so the plays made and
// vanished within one frame can outrun the pool: those take heap blocks, and a free slot always
// takes a new play.
ML_POOLED_DEFINE(CUfrPlayBase, 2 * kUfrPlaySlots, true)

CUfrPlayBase::CUfrPlayBase(MlTask* parent, SUfrPlayCreateParam* param, CUfrPlayBase** slot)
    : MlTask(parent), m_pDiamante(nullptr), m_pTrunk(nullptr), m_param(*param), m_loopNum(0),
      m_pos{param->position[0], param->position[1], param->position[2], 1.0f}, m_rot(), m_ppSlot(slot),
      m_crossFade(0) {
    m_rot.Set(param->rotation[0], param->rotation[1], param->rotation[2]);
    // In the slot before the first Pre, so that a play vanishing there leaves it free.
    if (m_ppSlot) *m_ppSlot = this;
    if (m_param.prepared == kUfrPlayFromBank) {
        // The flag table is global state: the standard one serves this load, and afterwards the
        // default draw-object table is set, whichever table was current before.
        QbQxSetShaderFlagTable(ShaderFlagTbl_STANDARD);
        m_pDiamante = new CAvpDiamante(1);
        m_pDiamante->m_loop = m_param.loop;
        m_pDiamante->Load(m_param.bank, m_param.dataEntry, m_param.resourceEntry);
        QbQxSetShaderFlagTable(kov4DefaultDrawObjShaderFlagTbl);
        if (HolderReady()) {
            // Stored on the holder as well as on each trunk, because Post replaces finished trunks
            // and gives the new ones the holder's callback.
            m_pDiamante->m_callback = UfrPlyMgr_MessageCallback;
            for (unsigned i = 0; i < m_pDiamante->m_trunkNum; ++i)
                if (UfkTrunk* t = m_pDiamante->m_ppTrunks[i]) t->SetMessageCallBack(UfrPlyMgr_MessageCallback);
        }
    } else if (m_param.prepared == kUfrPlayFromHolder) {
        m_pTrunk = StartTrunk();
    }
    // The play may vanish inside this call, so nothing after it may use the holder or the trunk
    // without a null test.
    Pre();
    m_status |= kZvStatusDone;
}

CUfrPlayBase::~CUfrPlayBase() {
    // A play that vanished has already dropped m_ppSlot, and the comparison spares a slot that now
    // holds another play.
    if (m_ppSlot && *m_ppSlot == this) *m_ppSlot = nullptr;
    delete m_pDiamante;
    delete m_pTrunk;
}

bool CUfrPlayBase::HolderReady() const {
    return m_pDiamante && m_pDiamante->m_loaded && m_pDiamante->m_createTrunks && m_pDiamante->m_pDataInst;
}

CTrunk* CUfrPlayBase::StartTrunk() const {
    const CAvpDiamante* h = m_param.holder;
    // A negative trunk is refused before the cast, where -1 would become 4294967295.
    if (!h || !h->m_pDataInst || m_param.trunk < 0) return nullptr;
    CTrunk* t = new CTrunk(1.0f);
    // A trunk the kernel refuses never reports its end: the play has nothing to play.
    if (t && !t->Start(h->m_pDataInst, unsigned(m_param.trunk), nullptr, h->m_pMomServer, h->m_pLightServer)) {
        delete t;
        return nullptr;
    }
    if (t) t->SetMessageCallBack(UfrPlyMgr_MessageCallback);
    return t;
}

void CUfrPlayBase::Pre() {
    // A nonzero `reserved` halts the play: it neither advances nor draws, but it keeps its slot
    // and its id still counts as running. A play created during a pause also skips this first
    // step.
    if (g_CPauseMgr.IsPause() || m_param.reserved) return;
    EnvMgr_SetEnv(Env());
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfTranslateMatrix(&m, &m, &m_pos);
    KfRotateMatrixXYZ(&m, &m, m_rot.x, m_rot.y, m_rot.z);
    const float step = FrameRateMgr_GetDiffByVcntf();
    if (m_pDiamante) {
        CAvpDiamante* h = m_pDiamante;
        const bool ready = HolderReady();
        // Two passes, so that every trunk has its placement before the first one advances.
        if (ready) {
            for (unsigned i = 0; i < h->m_trunkNum; ++i)
                if (UfkTrunk* t = h->m_ppTrunks[i]) {
                    *t->GetCoordinateMatrix() = m;
                    t->SetCoordinateObject(nullptr);
                }
            for (unsigned i = 0; i < h->m_trunkNum; ++i)
                if (UfkTrunk* t = h->m_ppTrunks[i]) t->ServerExec(step);
        }
        // A holder that did not load, or loaded no trunk, has ended as well. Every trunk is
        // asked: the asking is how the kernel notes that a trunk's leaves have run.
        bool ended = true;
        // IsEnd stands to the left of && so that an unfinished trunk does not short-circuit the
        // calls on the trunks after it.
        for (unsigned i = 0; ready && i < h->m_trunkNum; ++i)
            if (UfkTrunk* t = h->m_ppTrunks[i]) ended = t->IsEnd() && ended;
        // Vanish deletes the holder and its trunks, so Pre must return straight after it. A
        // looping holder carries on, and Post renews its ended trunks.
        if (ended && !h->m_loop) {
            Vanish();
            return;
        }
    }
    if (m_param.prepared != kUfrPlayFromHolder) return;
    // Nothing started (no holder, no data, a refused trunk): the effect has ended, looping or not.
    if (!m_pTrunk) {
        Vanish();
        return;
    }
    *m_pTrunk->GetCoordinateMatrix() = m;
    m_pTrunk->ServerExec(step);
    // A looping trunk that has ended is left in place for Post to restart.
    if (m_pTrunk->IsEnd() && !m_param.loop) Vanish();
}

void CUfrPlayBase::Post() {
    if (g_CPauseMgr.IsPause() || m_param.reserved) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    // Without the environment only the matrix reset is skipped; the trunks below still finish
    // their step.
    if (QbEnv* env = EnvMgr_SetEnv(Env())) {
        env->SetCurrentMatrix(&unit);
        if (RykEnv* scene = static_cast<RykEnv*>(env->GetRykEnv())) scene->SetCurrentMatrix(&unit);
    }
    if (HolderReady()) {
        CAvpDiamante* h = m_pDiamante;
        for (unsigned i = 0; i < h->m_trunkNum; ++i) {
            // A reference into the holder's array, so the replacement trunk lands in the same
            // place and the holder goes on owning it.
            UfkTrunk*& t = h->m_ppTrunks[i];
            if (!t) continue;
            // The end is read before ServerPostExec, so the finished trunk still completes its
            // step before it is replaced.
            const bool restart = h->m_loop && t->IsEnd();
            t->ServerPostExec();
            if (!restart) continue;
            delete t;
            t = new UfkTrunk(1.0f);
            if (t) {
                t->Start(h->m_pDataInst, i, nullptr, h->m_pMomServer, h->m_pLightServer);
                if (h->m_callback) t->SetMessageCallBack(h->m_callback);
            }
            // Counts restarted trunks, not passes of the whole set: three trunks that end in the
            // same frame add 3.
            ++h->m_loopCount;
        }
    }
    if (m_pTrunk) {
        const bool restart = m_param.loop && m_pTrunk->IsEnd();
        m_pTrunk->ServerPostExec();
        if (restart) {
            delete m_pTrunk;
            // StartTrunk may give null here; the next Pre that is neither paused nor halted then
            // vanishes the play.
            m_pTrunk = StartTrunk();
            ++m_loopNum;
        }
    }
}

void CUfrPlayBase::DrawInto(int env) {
    QbEnv* e = EnvMgr_SetEnv(env);
    if (!e) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    e->SetCurrentMatrix(&unit);
    if (HolderReady())
        for (unsigned i = 0; i < m_pDiamante->m_trunkNum; ++i)
            if (UfkTrunk* t = m_pDiamante->m_ppTrunks[i]) QbUlfrexDraw(t, nullptr, 0);
    if (m_pTrunk) QbUlfrexDraw(m_pTrunk, nullptr, 0);
}

void CUfrPlayBase::Draw() {
    if (m_param.reserved) return;
    LightMgr_SetLightScene(kPlayLightScene);
    DrawInto(Env());
    if (m_param.env != kEnvGameScene) return;
    for (int plane = 0; plane < kReflectSets; ++plane) {
        int env = -1, mask = 0;
        // The outputs are looked at only when the plane is active, and a plane whose mask lacks
        // the effects bit gets no effects.
        if (ReflectMgr_IsReflect(plane, &env, &mask, nullptr) && (mask & kReflectDrawEffects)) DrawInto(env);
    }
}

// The slot is released first, so a new play can take it in the same frame while this task still
// awaits collection. Clearing m_ppSlot then keeps the destructor away from that new occupant.
void CUfrPlayBase::Vanish() {
    if (m_ppSlot && *m_ppSlot == this) *m_ppSlot = nullptr;
    m_ppSlot = nullptr;
    delete m_pDiamante;
    m_pDiamante = nullptr;
    delete m_pTrunk;
    m_pTrunk = nullptr;
    Kill();
}

// Called directly, without Vanish, this leaves the slot occupied until the destructor clears it,
// so the id still counts as running until then.
void CUfrPlayBase::Kill() {
    // The holder stays for the destructor.
    delete m_pTrunk;
    m_pTrunk = nullptr;
    MlTask::Kill();
}

int CUfrPlayBase::GetUfrPlayLoopNum() const {
    if (m_pDiamante) return m_pDiamante->m_loopCount;
    return m_pTrunk ? m_loopNum : 0;
}

// ---- the flat functions -----------------------------------------------------------------------

int UfrPlyMgr_CreateUfrPlay(SUfrPlayCreateParam* param) {
    if (!pUfrPlayMgr || !param) return 0;
    // Takes the lowest free slot and passes its address, which the constructor fills. The result
    // is 1 even when the play vanishes during its first Pre; with no free slot it is 0.
    for (CUfrPlayBase*& slot : pUfrPlayMgr->m_pPlay) {
        if (slot) continue;
        return new CUfrPlayBase(pUfrPlayMgr, param, &slot) ? 1 : 0;
    }
    return 0;
}

namespace {

// Vanishes the plays `pick` chooses, lowest slot first; 1 when one went.
template <class Pick>
int VanishWhere(Pick pick) {
    if (!pUfrPlayMgr) return 0;
    int gone = 0;
    for (CUfrPlayBase*& slot : pUfrPlayMgr->m_pPlay)
        if (CUfrPlayBase* p = slot; p && pick(*p)) {
            p->Vanish();
            gone = 1;
        }
    return gone;
}

}  // namespace

// Ids need not be unique: every play that carries this one goes.
int UfrPlyMgr_KillUfrPlayFromID(int id) {
    return VanishWhere([id](const CUfrPlayBase& p) { return p.m_param.id == id; });
}

int UfrPlyMgr_KillUfrPlayAll() {
    return VanishWhere([](const CUfrPlayBase&) { return true; });
}

void UfrPlyMgr_FinishCrossFade() {
    VanishWhere([](const CUfrPlayBase& p) { return p.m_crossFade != 0; });
}

// Must run before the holder is deleted, since these plays' trunks were started on its data and
// servers, and a looping play reads the holder again at each restart.
void UfrPlyMgr_VanishOnHolder(const CAvpDiamante* holder) {
    if (!holder) return;
    VanishWhere([holder](const CUfrPlayBase& p) {
        return p.m_param.prepared == kUfrPlayFromHolder && p.m_param.holder == holder;
    });
}

// Message 0 halts and 1 resumes every play with the id; other values are ignored.
void UfrPlyMgr_SendMessage(int id, int message, int) {
    if (!pUfrPlayMgr || (message != 0 && message != 1)) return;
    for (CUfrPlayBase* p : pUfrPlayMgr->m_pPlay)
        if (p && p->m_param.id == id) p->m_param.reserved = message == 0 ? 1 : 0;
}

// A halted play still counts as running, so a wait on it lasts until it is resumed and ends, or is
// killed.
int UfrPlyMgr_IsEndTheID(int id) {
    // Without a manager no play exists: a script waiting on one goes on.
    if (!pUfrPlayMgr) return 1;
    for (const CUfrPlayBase* p : pUfrPlayMgr->m_pPlay)
        if (p && p->m_param.id == id) return 0;
    return 1;
}

// When several plays share the id, the one in the lowest slot answers.
int UfrPlyMgr_LoopNumTheID(int id) {
    if (!pUfrPlayMgr) return 0;
    for (const CUfrPlayBase* p : pUfrPlayMgr->m_pPlay)
        if (p && p->m_param.id == id) return p->GetUfrPlayLoopNum();
    return 0;
}

// Marks the plays that exist now, which moves them to the cross-fade environment through Env().
// Plays created later start unmarked, so UfrPlyMgr_FinishCrossFade removes just the older ones.
void UfrPlyMgr_StartCrossFade() {
    if (!pUfrPlayMgr) return;
    for (CUfrPlayBase* p : pUfrPlayMgr->m_pPlay)
        if (p) p->m_crossFade = 1;
}

void UfrPlyMgr_MessageCallback(unsigned, float, int a, int b) {
    switch (a) {
    case 0:
        // The value comes from effect data, so its range is tested before it indexes the event's
        // values.
        if (pEvtMgr && pEvtMgr->current && b >= 0 && b < kEventValues) pEvtMgr->current->values[b] = 0;
        break;
    case 1:
        // 10LLLTTT: text line LLL for TTT frames, in the stage font, without a voice.
        if (b / 1000000 == kSubtitleKind) STMgr_QueueText(0, b % 1000000 / 1000, float(b % 1000), 0.0f, -1);
        break;
    case 10:
        // The first row with the key wins, and a key not in the table plays nothing.
        for (const UfrSoundRow& r : UfrSndTable)
            if (r.key == b) {
                SoundMgr_SePlay(r.cue, 1.0f);
                break;
            }
        break;
    case 20:
        for (const UfrVoiceRow& r : UfrVoiceTable)
            if (r.key == b) {
                SoundMgr_StreamStart(kVoicePort, r.stream);
                break;
            }
        break;
    default: break;
    }
}
