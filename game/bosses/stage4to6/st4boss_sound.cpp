// The stage-4 boss's motion timelines (cues, effects and camera shakes at motion frames, one
// entry a frame in table order), its effect commands and its pool of effect trunks.
#include <initializer_list>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/st4boss.h"
#include "game/bosses/stage4to6/st4boss_ufr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/core/upper_links.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/effects/avp_diamante.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"

namespace {

// Plays a motion's timeline, starts the effects it names and runs those kept in the pool. SndProc
// finds the row of the current motion and fires its next entry through RunEffect and RunShake,
// with m_iSoundIndex as the place reached; SndInit puts that back to the start. RunEffect makes an
// effect command, takes a pool slot or does both; a slot is one index shared by three arrays, for
// trunk, matrix and environment. StepPool moves the pooled trunks and frees the finished ones,
// while Draw and Post work on whatever slots are filled.
struct Entry {
    float frame;
    int32_t cue;
    int32_t effect = 0;
    int32_t shake = 0;
    Entry(float f, int32_t c, int32_t e = 0, int32_t s = 0) : frame(f), cue(c), effect(e), shake(s) {}
};
constexpr int32_t kNoCue = -1;

St4BossSoundRow Row(int32_t motion, std::initializer_list<Entry> entries) {
    St4BossSoundRow r{};
    r.motion = motion;
    // The unused entries need a frame of -1, since that is how SndProc sees the end of a row. Left
    // at the 0 that r{} gives, they would count as due at once. Effect and shake may stay 0, which
    // RunEffect and RunShake ignore.
    for (int i = 0; i < kSt4BossSoundEntries; ++i) {
        r.cue[i] = kNoCue;
        r.frame[i] = -1.0f;
    }
    int i = 0;
    for (const Entry& e : entries) {
        if (i == kSt4BossSoundEntries) break;
        r.cue[i] = e.cue;
        r.frame[i] = e.frame;
        r.effect[i] = e.effect;
        r.shake[i] = e.shake;
        ++i;
    }
    return r;
}

constexpr int32_t k1 = 0xB0FA1, k2 = 0xB0FA2, k3 = 0xB0FA3, k4 = 0xB0FA4, k5 = 0xB0FA5, k6 = 0xB0FA6,
                  k7 = 0xB0FA7, kA = 0xB0FAA, kB = 0xB0FAB, kC = 0xB0FAC, kD = 0xB0FAD, kE = 0xB0FAE,
                  k0 = 0xB0FB0, kX = kNoCue;

struct Shake {
    float y, z, frames;
    int roll, type;
};
constexpr Shake kShakes[5] = {
    {0.3f, 0.1f, 20.0f, 256, 2}, {1.0f, 0.5f, 30.0f, 256, 2}, {3.0f, 0.5f, 30.0f, 256, 2},
    {1.0f, 0.0f, 30.0f, 128, 0}, {1.0f, 0.0f, 30.0f, 128, 1},
};

// The pool trunks of effect kinds 7 to 10: trunk, node and offset along x.
struct NodeEffect {
    int trunk, node;
    float dx;
};
constexpr NodeEffect kNodeEffects[4] = {{5, 32, 10.0f}, {4, 72, 10.0f}, {15, 8, 0.0f}, {14, 13, 0.0f}};
constexpr int kSlaverTrunk = 13;

// Makes `env` the current environment and gives it a unit matrix, so that no transform left there
// by earlier drawing reaches a trunk.
void UnitEnv(int env) {
    if (QbEnv* e = EnvMgr_SetEnv(env)) {
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        e->SetCurrentMatrix(&unit);
    }
}

}  // namespace

// SndProc stops at the first row with the motion's number, so a number may stand here once; the
// order of the rows is free. Inside a row an entry waits until those before it have fired: motion
// 7's two entries at frame 0 go off in two successive calls.
const St4BossSoundRow St4BossSoundTable[kSt4BossSoundRows] = {
    Row(6, {{58, k1}, {142, k1}}),
    Row(8, {{5, k1}, {70, k1}}),
    Row(7, {{0, k0, 8}, {0, k2, 10, 2}, {55, k3, 9, 2}, {58, k1}, {71, k0, 7}, {120, k1}}),
    Row(9, {{0, k0, 8}, {0, k2, 10, 2}, {55, k3, 9, 2}}),
    Row(2, {{0, kX, 5}, {56, k0, 7}, {56, kX, 8}, {85, k5}, {88, kE, 1}}),
    Row(5, {{0, kA, 4, 3}, {45, k0, 0, 2}, {61, k0, 0, 2}, {175, k1}, {340, k1}}),
    Row(3, {{22, k6}, {46, k1}, {94, k1}}),
    Row(11, {{0, kX, 5}, {7, k4}}),
    Row(10, {{20, kX, 2}, {40, kX, 0, 5}, {85, k1}}),
    Row(12, {{0, kX, 0, 4}}),
    Row(13, {{20, kX, 3}, {40, kX, 0, 5}}),
    Row(16, {{76, k2, 0, 2}, {138, k2, 0, 2}, {201, k2, 0, 2}, {205, k0, 7}, {273, k2, 0, 2}}),
    Row(14, {{0, k7, 0, 3}}),
    Row(15, {{30, kA, 4, 3}, {30, kX}, {30, kX}}),
    Row(17, {{50, kX, 5}, {55, k5}, {95, kB}, {145, k1}}),
    Row(18, {{2, k7}, {35, kA, 0, 3}}),
    Row(19, {{40, k1}}),
    // Taken in this order: the entry at 43 fires the frame after the one at 62.
    Row(23, {{10, k1}, {62, k4}, {43, k2, 0, 1}, {80, k3, 0, 1}, {110, kD}}),
    Row(22, {{82, k1}}),
    Row(20, {{0, kX, 6}, {22, kC}, {165, k4}}),
    Row(21, {{40, k2, 0, 1}, {63, k3, 0, 1}}),
};

// Called as a command is destroyed. The boss may be gone by then, hence the null test, and the
// slot may name another command, which the comparison leaves in place.
void St4BossUfrGone(const CUfrCoordinate* task) {
    if (pST4BOSSAI && pST4BOSSAI->m_pEffectCmd == task) pST4BOSSAI->m_pEffectCmd = nullptr;
}

void CST4BOSSAI::SndInit() {
    if (pCamCtrlMgr) {
        float length = 0.0f;
        // An endless shake belongs to the motion that started it.
        if (pCamCtrlMgr->GetShakeParam(nullptr, &length, nullptr, nullptr) && length == -1.0f) {
            const KfVectorQXGL none = {0.0f, 0.0f, 0.0f, 1.0f};
            pCamCtrlMgr->SetShake(&none, 0.0f, 0, 0, 0.0f);
        }
    }
    m_iSoundIndex = 0;
}

void CST4BOSSAI::SndProc() {
    // A looping motion plays its timeline again from the first entry. Entries that had not fired
    // before the wrap are lost.
    if (m_current.wrapped) m_iSoundIndex = 0;
    const int motion = GetMotion() ? m_motionNo : -1;
    for (const St4BossSoundRow& row : St4BossSoundTable) {
        if (row.motion != motion) continue;
        // A row holds fifteen entries; a full one ends there.
        const int i = m_iSoundIndex;
        // An entry is due once its frame is reached or passed, so a step that jumps over it still
        // fires it: at frame 59.5 the entry at 58 is due.
        if (i < 0 || i >= kSt4BossSoundEntries || row.frame[i] < 0.0f || GetFrameNo() < row.frame[i]) return;
        if (row.cue[i] != kNoCue) SoundMgr_SePlay(row.cue[i], 1.0f);
        RunEffect(row.effect[i]);
        RunShake(row.shake[i]);
        ++m_iSoundIndex;
        return;
    }
}

void CST4BOSSAI::RunEffect(int kind) {
    QbObject3D* model = GetDispModel();
    switch (kind) {
    case 1: new CST4BOSSUFR_ATK01J(this, &drawMatrix, model); break;
    case 2: new CST4BOSSUFR_ATK02F(this, &drawMatrix, model); break;
    case 3: new CST4BOSSUFR_ATK02B(this, &drawMatrix, model); break;
    case 4: new CST4BOSSUFR_DMG01(this, &drawMatrix, model); break;
    case 5: new CST4BOSSUFR_EYE(this, &drawMatrix, model); break;
    case 6: {
        new CST4BOSSUFR_EYE(this, &drawMatrix, model);
        new CST4BOSSUFR_SLAVER(this, &drawMatrix, model);
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        PoolEffect(kSlaverTrunk, unit, kEnvSprite);
        break;
    }
    case 7:
    case 8:
    case 9:
    case 10: {
        // Kind 7 takes entry 0: trunk 5 at node 32, 10 along that node's x.
        const NodeEffect& e = kNodeEffects[kind - 7];
        PoolEffectAtNode(e.trunk, e.node, {e.dx, 0.0f, 0.0f, 1.0f});
        break;
    }
    default: break;
    }
}

void CST4BOSSAI::RunShake(int kind) {
    if (kind < 1 || kind > 5 || !pCamCtrlMgr) return;
    const Shake& s = kShakes[kind - 1];
    const KfVectorQXGL dir = {0.0f, s.y, s.z, 1.0f};
    pCamCtrlMgr->SetShake(&dir, s.frames, s.roll, s.type, 0.0f);
}

int CST4BOSSAI::PoolEffect(int trunk, const KfMatrixQXGL& matrix, int env) {
    int slot = 0;
    while (slot < kSt4BossPoolSlots && m_pPoolTrunk[slot]) ++slot;
    // A full pool drops the effect before a trunk is made, so no trunk is left without an owner.
    if (slot == kSt4BossPoolSlots) return 0;
    CTrunk* t = CTrunk::StartOn(BossMgr_GetDiamantePtr(0), trunk);
    if (!t) return 0;
    m_pPoolTrunk[slot] = t;
    m_PoolMatrix[slot] = matrix;
    m_iPoolEnv[slot] = env;
    return 1;
}

// Finds the node's point in the world once, at the start. Only the position is kept, and it is
// copied into the slot, so the effect neither turns with the boss nor follows it afterwards.
int CST4BOSSAI::PoolEffectAtNode(int trunk, int node, const KfVectorQXGL& offset) {
    KfMatrixQXGL place, n;
    KfUnitMatrix(&place);
    KfSetMatrixTranslation(&place, &basePos);
    KfRotateMatrixXYZ(&place, rot.x, rot.y, rot.z);
    CMotionUnion::GetNodeMatrix(n, node);
    KfVectorQXGL local, at;
    KfCalcPoint(&local, &n, &offset);
    local.w = 1.0f;
    KfCalcPoint(&at, &place, &local);
    at.w = 1.0f;
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfSetMatrixTranslation(&m, &at);
    return PoolEffect(trunk, m, kEnvGameScene);
}

void CST4BOSSAI::StepPool() {
    UnitEnv(kEnvGameScene);
    const float step = FrameRateMgr_GetDiffByVcntf();
    for (int i = 0; i < kSt4BossPoolSlots; ++i) {
        CTrunk*& t = m_pPoolTrunk[i];
        if (!t) continue;
        UnitEnv(m_iPoolEnv[i]);
        *t->GetCoordinateMatrix() = m_PoolMatrix[i];
        t->ServerExec(step);
        if (t->IsEnd()) {
            // `t` refers to the array's element, so clearing it reopens the slot for PoolEffect.
            delete t;
            t = nullptr;
        }
    }
}

void CST4BOSSAI::Draw() {
    CBossBase::Draw();
    UnitEnv(kEnvGameScene);
    for (int i = 0; i < kSt4BossPoolSlots; ++i) {
        // A slot whose environment does not render now is skipped but keeps its trunk.
        if (!m_pPoolTrunk[i] || !EnvMgr_IsEnableRender(m_iPoolEnv[i])) continue;
        UnitEnv(m_iPoolEnv[i]);
        QbUlfrexDraw(m_pPoolTrunk[i], nullptr, 0);
    }
}

void CST4BOSSAI::Post() {
    if (g_CPauseMgr.IsPause()) return;
    for (CTrunk* t : m_pPoolTrunk)
        if (t) t->ServerPostExec();
}
