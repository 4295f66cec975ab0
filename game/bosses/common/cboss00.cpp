// The boss figure article: its reflections, shadow passes and main view, and the cloth of
// character 9 moved from the figure's own pose (pre-pass in Main, solve and draw in Draw).
#include "game/bosses/common/cboss00.h"

#include "game/camera/reflect_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/core/upper_links.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"

namespace {

constexpr int kShadowEnv = 2;
constexpr uint32_t kShadowCasterControl = 0x80000;
constexpr uint32_t kShadowCasterClear = 0xFFF7FFFFu;

}  // namespace

const int CCBOSS00::msc_iSlotNode[kCBoss00ClothPieces] = {160, 161, 162, 163, 125, 126, 137,
                                                           57,  85,  31,  19,  11,  127, 128};

CCBOSS00::CCBOSS00(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot)
    : CArticleCharacter(parent, param, slot),
      m_bClothStarted(0),
      m_apCloth{},
      m_iCharaNo(param->variation),
      m_bShotReported(0) {
    if (m_iCharaNo == kCBoss00ClothChara) {
        m_apCloth[0] = new CCloth_L00;
        m_apCloth[1] = new CCloth_L01;
        m_apCloth[2] = new CCloth_S00;
        m_apCloth[3] = new CCloth_S00;
        m_apCloth[4] = new CCloth_Head00;
        m_apCloth[5] = new CCloth_Head01;
        for (int k = 6; k < 12; ++k) m_apCloth[k] = new CCloth_Chain00;
        m_apCloth[12] = new CCloth_Pierce00;
        m_apCloth[13] = new CCloth_Pierce00;
    }
    // The root step at the motion's wrap is taken from the frame one before the last.
    m_holdLast = 1;
}

CCBOSS00::~CCBOSS00() {
    for (int k = 0; k < kCBoss00ClothPieces; ++k) delete m_apCloth[k];
}

int CCBOSS00::SlotMatrix(KfMatrixQXGL* out, int k) {
    if (!ClothShotHoldsRig(m_pShot, &m_bShotReported, "CCBOSS00")) return 0;
    ClothNodeMatrix(out, &m_pos, &m_rot, &m_pShot->Matrices()[msc_iSlotNode[k]]);
    return 1;
}

void CCBOSS00::PreCalcAll() {
    KfMatrixQXGL m;
    for (int k = 0; k < kCBoss00ClothPieces; ++k)
        if (SlotMatrix(&m, k)) m_apCloth[k]->PreCalc(&m);
}

void CCBOSS00::Main() {
    if (g_CPauseMgr.IsPause()) return;
    // The pose the shot holds now is the previous frame's.
    if (m_iCharaNo == kCBoss00ClothChara) PreCalcAll();
    CArticleCharacter::Main();
}

void CCBOSS00::Draw() {
    for (int i = 0; i < kReflectSets; ++i) {
        int env = -1, mask = 0;
        if (ReflectMgr_IsReflect(i, &env, &mask, nullptr)) CArticleCharacter::Draw(env);
    }
    if (pShadowMgr)
        for (int k = 0; k < kShadowSets; ++k) {
            if (!pShadowMgr->m_set[k].enabled) continue;
            QbEnv* e = EnvMgr_GetEnvPtr(kShadowEnv + k);
            if (!e) continue;
            e->_stackAttribute()->_setControl(0xFFFFFFFFu, kShadowCasterControl);
            CArticleCharacter::Draw(kShadowEnv + k);
            e->_stackAttribute()->_setControl(kShadowCasterClear, 0);
        }
    // The main view casts and takes shadows in the game scene it is drawn into.
    QbEnv* scene = EnvMgr_GetEnvPtr(kEnvGameScene);
    ShadowMgr_SetShadowCast(scene);
    CArticleCharacter::Draw(kEnvGameScene);
    ShadowMgr_ClearShadowCast(scene);

    if (m_iCharaNo != kCBoss00ClothChara) return;
    if (!m_bClothStarted) {
        // The first frame's second pre-pass, with the pose the first Main made.
        PreCalcAll();
        m_bClothStarted = 1;
    }
    const bool paused = g_CPauseMgr.IsPause();
    KfMatrixQXGL m;
    for (int k = 0; k < kCBoss00ClothPieces; ++k) {
        if (!SlotMatrix(&m, k)) continue;
        if (!paused) m_apCloth[k]->Calc(&m);
        m_apCloth[k]->Draw(&m, 0);
    }
}
