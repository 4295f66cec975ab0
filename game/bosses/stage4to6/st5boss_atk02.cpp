// The stage-5 boss's leaping knife attack: out of its orbit it stops and sinks, opens the cancel
// window, then leaps in a high arc across the circle to just past the opposite point, leaving
// three afterimages, and slashes; the strike lands at 305 frames whatever the step. A cancel
// drops it into the stagger, which finishes the leap's path before the orbit comes back.
#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/stage4to6/st5boss.h"
#include "game/bosses/stage4to6/st5boss_ufr.h"
#include "game/core/sound_mgr.h"
#include "game/enemy/enemy_mgr.h"

namespace {

constexpr int kKind2 = 35;
constexpr float kStrike2 = 305.0f, kBitsAt = 65.0f, kSinkAt = 55.0f;
constexpr int kCueSink = St5Cue(0xE);
constexpr float kCancelAmount = 20.0f;
constexpr float kLeapPath = 180.0f, kLeapArc = 120.0f;
// Six updates of countdown: an afterimage on each odd value, three in all.
constexpr int kAfterimages = 6;
constexpr float kPathSpeedUp = 1.5f;
const KfVectorQXGL kAfterimageRaise = {0.0f, 20.0f, 0.0f, 1.0f};

}  // namespace

void CST5BOSSAI::Afterimage() {
    KfMatrixQXGL offset;
    KfUnitMatrix(&offset);
    KfSetMatrixTranslation(&offset, &kAfterimageRaise);
    new CST5BOSSUFR_DASH(this, &offset, GetDispModel());
}

void CST5BOSSAI::ST5BOSS_ATK02_Init() {
    AttackStart(180.0f, 20.0f);
    sfEnmLockCamSpeed = 0.2f;
    LockNowSpeed(0.2f);
    m_nAfterImage = 0;
}

void CST5BOSSAI::ST5BOSS_ATK02_Exec() {
    ChargeBits(kBitsAt, kBitsAt);
    switch (m_nSubState) {
    case 0:
        if (m_fStateTime > kSinkAt) {
            SoundMgr_SePlay(kCueSink, 1.0f);
            OnCancelMode(kCancelAmount);
            RadiusTo(180.0f, 60.0f);
            m_RadiusSway.SwayTo(0.0f, 60.0f, 1.59f);
            m_nSubState = 1;
            m_HeightSway.SwayTo(0.0f, 60.0f, 2.0f);
            HeightTo(20.0f, 60.0f);
            ReqCircleStop(60.0f);
            Motions(19, 20);
            new CST5BOSSUFR_KNIFE02(this, &drawMatrix, GetDispModel());
        }
        break;
    case 1:
        if (ChkMotionEnd()) {
            InitInterp(kLeapPath, nullptr, 1);
            InitAtk02Ypos(kLeapArc);
            m_nSubState = 2;
            Motions(21, 22);
            PlayMant();
            m_nAfterImage = kAfterimages;
        }
        break;
    case 2:
        if (ChkMotionEnd()) {
            m_nSubState = 3;
            m_bNoFlinch = 1;
            Motions(23, 24);
        }
        break;
    case 3:
        if (ChkMotionEnd()) {
            StopMant();
            m_nSubState = 4;
            m_bNoFlinch = 0;
            Motions(39, 40);
            KillEffect(spCST5BOSSUFR_KNIFE02);
            m_fInterpStep *= kPathSpeedUp;
            HeightTo(60.0f, 120.0f);
            m_HeightSway.SwayTo(40.0f, 120.0f, 2.0f);
            RadiusTo(180.0f, 180.0f);
            m_RadiusSway.SwayTo(20.0f, 180.0f, 1.59f);
        }
        break;
    case 4:
        if (ChkMotionEnd()) {
            HeightTo(60.0f, 120.0f);
            m_HeightSway.SwayTo(40.0f, 120.0f, 2.0f);
            RadiusTo(180.0f, 180.0f);
            m_RadiusSway.SwayTo(20.0f, 180.0f, 1.59f);
            m_nPosMode = 0;
            SetNextState();
        }
        break;
    default: break;
    }
    // The mantle's loop runs on past the strike; only the slash's end stops it.
    if (!m_bAttackOnce && m_fStateTime >= kStrike2) Strike(kKind2);
    if (m_nAfterImage > 0 && (--m_nAfterImage & 1)) Afterimage();
}

void CST5BOSSAI::ST5BOSS_ATK02_Exit() {
    m_bNoFlinch = 0;
    m_bCircleDir = !m_bCircleDir;
}

// The path (not the arc) runs on faster while the boss staggers.
void CST5BOSSAI::ST5BOSS_ATK02_CANCEL_Init() {
    m_fInterpStep *= kPathSpeedUp;
    CancelInit(spCST5BOSSUFR_KNIFE02);
    OffCancelMode();
}
