// The last boss's secondary movement: its eight wing chains, the five swings a hit kicks, and
// the breath blended over every motion, which also paces the material motion.
#include "game/bosses/stage4to6/st6boss_ai.h"

#include <initializer_list>
#include <new>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

namespace {

// Wing chains: four nodes each, the left and right of each finger in turn.
const int kWingNodes[kSt6WingChains][kSt6WingBones] = {{83, 84, 85, 86},     {103, 104, 105, 106}, {88, 89, 90, 91},
                                                       {108, 109, 110, 111}, {93, 94, 95, 96},     {113, 114, 115, 116},
                                                       {98, 99, 100, 101},   {118, 119, 120, 121}};
// The first phase's wings follow rigidly, the second's outer bones lag more and more.
const float kWingRates[2][kSt6WingBones] = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.1f, 0.07f, 0.05f}};

// The swings' nodes: 0 and 1 on node 43 (about y, then z), 2 on 41, 3 on 5, 4 on 6.
constexpr int kSwingHorn = 43, kSwingHead = 41, kSwingChestPlate = 5, kSwingBody = 6;
constexpr float kSwingWait = 20.0f;
// The single-dragon attacks' rise and loop motions leave swings 3 and 4 alone.
constexpr int kDragonRiseLoop[] = {79, 80, 82, 83};

constexpr int kBreathMotion = 102;
constexpr float kBreathDamageSpeed = 3.0f, kBreathDamageFrames = 30.0f, kBreathDeadFrames = 360.0f;

}  // namespace

const CST6BOSSAI::SDamageSwingInfo CST6BOSSAI::DamageSwingInfo[2] = {
    {{{910, 910, 3640, 0.05f, 0.5f},
      {5461, 10922, -1456, 0.05f, 0.5f},
      {2730, 5461, -1456, 0.05f, 0.5f},
      {364, 0, 0, 0.05f, 0.5f},
      {910, 0, 0, 0.05f, 0.5f}}},
    {{{910, 910, 3640, 0.05f, 0.5f},
      {1820, 3640, -1092, 0.05f, 0.5f},
      {1820, 1820, -1092, 0.05f, 0.5f},
      {1820, 910, -1092, 0.05f, 0.5f},
      {5461, 3640, -1092, 0.05f, 0.5f}}},
};

// ---- wings ----------------------------------------------------------------------------------

void CST6BOSSAI::WingSetUp(NBossStage06::EPhase p) {
    if (p != NBossStage06::kPhase01 && p != NBossStage06::kPhase02) return;
    WingExit();
    m_wings = new (std::nothrow) CFollowTail[kSt6WingChains];
    if (!m_wings) return;
    m_wingCount = kSt6WingChains;
    for (int i = 0; i < kSt6WingChains; ++i)
        if (!m_wings[i].Build(kWingNodes[i], kWingRates[p], kSt6WingBones, this)) {
            WingExit();
            return;
        }
}

void CST6BOSSAI::WingInit() {
    for (int i = 0; i < m_wingCount; ++i) m_wings[i].Init();
}

void CST6BOSSAI::WingExit() {
    delete[] m_wings;
    m_wings = nullptr;
    m_wingCount = 0;
}

// The user word names a bone by chain and place, never by address.
void CST6BOSSAI::SetUserCallBack() {
    QbObject3D* disp = GetDispModel();
    if (!disp || !m_wings) return;
    s_callbackOwner = this;
    QbCallbackSetModelFunction(&CST6BOSSAI::BoneCallback);
    for (int i = 0; i < m_wingCount; ++i)
        for (uint32_t j = 0; j < m_wings[i].m_count; ++j)
            disp->AddCallback(m_wings[i].m_bones[j].m_node, uint32_t(i) * kSt6WingBones + j);
    // Node 5 too, so that swing 3 shows.
    for (int n : {kSwingHorn, kSwingHead, kSwingBody, kSwingChestPlate}) disp->AddCallback(n, 0);
}

CST6BOSSAI* CST6BOSSAI::s_callbackOwner = nullptr;

void CST6BOSSAI::BoneCallback(int node, KfMatrixQXGL* matrix, uint32_t user) {
    CST6BOSSAI* b = s_callbackOwner;
    if (!b || !matrix) return;
    const auto angle = [b](int i) { return int(b->m_swing[i].Get()); };
    switch (node) {
    case kSwingHorn:
        KfRotateMatrixY(matrix, matrix, angle(0));
        KfRotateMatrixZ(matrix, matrix, angle(1));
        return;
    case kSwingHead: KfRotateMatrixZ(matrix, matrix, angle(2)); return;
    case kSwingChestPlate: KfRotateMatrixZ(matrix, matrix, angle(3)); return;
    case kSwingBody: KfRotateMatrixZ(matrix, matrix, angle(4)); return;
    default: break;
    }
    const uint32_t chain = user / kSt6WingBones, j = user % kSt6WingBones;
    if (int(chain) >= b->m_wingCount || j >= b->m_wings[chain].m_count) return;
    CFollowBone& bone = b->m_wings[chain].m_bones[j];
    if (bone.m_node != node) return;
    if (bone.m_index == 0) {
        bone.SetDefault(*matrix);
        bone.Update();
    }
    *matrix = bone.m_result;
}

// ---- damage swings --------------------------------------------------------------------------

void CST6BOSSAI::DamageSwingSetUp(const SDamageSwingInfo& info) {
    for (int i = 0; i < kSt6Swings; ++i) m_swing[i].SetUp(info.swing[i]);
}

void CST6BOSSAI::DamageSwingInit() {
    m_swingWait = 0.0f;
    for (CSinSwing& s : m_swing) s.Init();
}

// A hit inside the wait only shortens it.
void CST6BOSSAI::DamageSwingAdd() {
    if (m_swingWait - 1.0f >= 0.0f) {
        m_swingWait -= 1.0f;
        return;
    }
    m_swingWait = kSwingWait;
    for (int i = 0; i < 3; ++i) m_swing[i].Add(1.0f);
    for (int m : kDragonRiseLoop)
        if (m_motionNo == m) return;
    m_swing[3].Add(1.0f);
    m_swing[4].Add(1.0f);
}

void CST6BOSSAI::DamageSwingMain() {
    m_swingWait -= FrameRateMgr_GetDiffByVcntf();
    if (m_swingWait < 0.0f) m_swingWait = 0.0f;
    for (CSinSwing& s : m_swing) s.Update();
}

// ---- breath ---------------------------------------------------------------------------------

void CST6BOSSAI::BreathNormal() {
    m_breath.ChangeNow("CST6BOSSAI::BreathNormal", &CST6BOSSAI::BreathNormal_Init, &CST6BOSSAI::BreathNormal_Exec,
                       nullptr);
}

void CST6BOSSAI::BreathDamage() {
    m_breath.ChangeNow("CST6BOSSAI::BreathDamage", &CST6BOSSAI::BreathDamage_Init, &CST6BOSSAI::BreathDamage_Exec,
                       nullptr);
}

void CST6BOSSAI::BreathDead() {
    m_breath.ChangeNow("CST6BOSSAI::BreathDead", &CST6BOSSAI::BreathDead_Init, &CST6BOSSAI::BreathDead_Exec,
                       &CST6BOSSAI::BreathDead_Exit);
}

// The breath on the first free blend slot, looping; none when the bank lacks its motion.
void CST6BOSSAI::BreathStart(float ratio, float speed) {
    InitBlendParam();
    m_breathSlot = -1;
    QbMotion* motion = DataMgr_GetDataNum(kSt6BossBank) > kBreathMotion
                           ? dynamic_cast<QbMotion*>(DataMgr_GetData(kSt6BossBank, kBreathMotion))
                           : nullptr;
    if (!motion || !motion->GetQxMotion()) return;
    for (int s = 0; s < kMotionBlendSlots && m_breathSlot < 0; ++s) {
        SMotionBlendParts& b = m_current.blend[s];
        if (b.motion) continue;
        const float start = motion->GetStartMotionFrame(), last = motion->GetMaxMotionFrame();
        float frame = start + (last - start) * ratio;
        if (frame > last) frame = last;
        b.motion = motion;
        b.noRemap = 0;
        b.frame = frame;
        b.speed = speed;
        b.endMode = kMotionBlendEndWrap;
        m_breathSlot = s;
    }
}

void CST6BOSSAI::BreathNormal_Init() { BreathStart(0.0f, 1.0f); }

void CST6BOSSAI::BreathNormal_Exec() {
    m_materialSpeed = 1.0f;
    SetBlendMotSpeed(1.0f, m_breathSlot);
}

// Each hit starts the quick breath afresh at a frame of its own.
void CST6BOSSAI::BreathDamage_Init() {
    BreathStart(Kov4RandomF(), kBreathDamageSpeed);
    m_materialSpeed = kBreathDamageSpeed;
    m_breathTimer = 0.0f;
}

void CST6BOSSAI::BreathDamage_Exec() {
    m_breathTimer += FrameRateMgr_GetDiffByVcntf();
    if (m_breathTimer > kBreathDamageFrames && IsBlendMotionEnded(m_breathSlot))
        m_breath.Request("CST6BOSSAI::BreathNormal", &CST6BOSSAI::BreathNormal_Init, &CST6BOSSAI::BreathNormal_Exec,
                         nullptr);
}

void CST6BOSSAI::BreathDead_Init() {
    m_breathTimer = 0.0f;
    m_breathStartSpeed = GetBlendMotSpeed(m_breathSlot);
}

// The breath and the material slow down to a stop.
void CST6BOSSAI::BreathDead_Exec() {
    m_breathTimer += FrameRateMgr_GetDiffByVcntf();
    if (m_breathTimer <= kBreathDeadFrames) {
        const float speed = (1.0f - m_breathTimer / kBreathDeadFrames) * m_breathStartSpeed;
        SetBlendMotSpeed(speed, m_breathSlot);
        m_materialSpeed = speed;
    } else {
        m_breath.Request("CST6BOSSAI::BreathEnd", &CST6BOSSAI::BreathEnd_Init, nullptr, nullptr);
    }
}

void CST6BOSSAI::BreathDead_Exit() { BreathEnd_Init(); }

void CST6BOSSAI::BreathEnd_Init() {
    SetBlendMotSpeed(0.0f, m_breathSlot);
    m_materialSpeed = 0.0f;
}
