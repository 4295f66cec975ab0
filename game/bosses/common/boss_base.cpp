// The boss base: hit points, the shown life, the life bar, the cancel gauge, the marker, the
// state rule and the kill reward.
#include "game/bosses/common/boss_base.h"

#include <initializer_list>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/config_mgr.h"
#include "game/core/difficulty.h"
#include "game/core/pause_mgr.h"
#include "renderer/qb_camera.h"

// Runs what the stage bosses share: shown life, gauges, marker, state requests and damage. Unless
// paused, Main runs the enemy base, moves the shown life towards hp, then steps the sprites whose
// flags are set; Draw puts out what those steps left. A sprite's current animation bank doubles as
// its state (appearing, steady, leaving), so the steps compare banks instead of keeping a separate
// state. Damage enters through ColliHitMsg or SetSpecialDamage, and the latter pays this table's
// entry for the stage on the killing hit.
const int g_PtsTbl[kBossPtsStages] = {1500, 1500, 1500, 1500, 1500, 2500};

namespace {

constexpr int kScreenRatioWide = 2;
constexpr int kGameCamera = 5;
constexpr int kMsgScore = 0, kMsgBlastKill = 8, kMsgHit = 9;
constexpr int kPartBlast = -1, kPartSwallowed = -2;

// The banks of the life bar, gauge frame and fills (0, 2, 3, 4), of the cancel line (1) and
// of the markers (5, 6).
int Steady() { return CBossBase::Bank(0, 3); }
int Appear() { return CBossBase::Bank(1, 4); }
int Disappear() { return CBossBase::Bank(2, 5); }
int LinePosition() { return CBossBase::Bank(0, 4); }
int LineLoop() { return CBossBase::Bank(1, 5); }
int LineAppear() { return CBossBase::Bank(2, 6); }
int LineDisappear() { return CBossBase::Bank(3, 7); }
// The marker's banks run in order of use, so bank 0 is the appearing one here but the steady one
// for the life bar and the position one for the cancel line; the helpers are not interchangeable.
int MarkerAppear() { return CBossBase::Bank(0, 3); }
int MarkerSteady() { return CBossBase::Bank(1, 4); }
int MarkerDisappear() { return CBossBase::Bank(2, 5); }

bool In(const CCsPlayer& p, int bank) { return p.GetAnimBankNo() == bank; }
bool AtEnd(const CCsPlayer& p) { return p.GetFrame() >= p.GetEndFrame(); }

void Play(CCsPlayer& p, int bank, float frame, bool loop) {
    p.SetAnimBankNo(bank);
    p.SetFrame(frame);
    p.SetLoop(loop);
}

void Advance(CCsPlayer& p) {
    p.NextFrameSkip(1.0f);
    p.CalcScene(false);
}

void Tell(int player, int message, int value) {
    if (pPlayerMgr) pPlayerMgr->SendMessage(player, message, value, 0);
}

}  // namespace

int CBossBase::Bank(int wide, int other) { return ConfigMgr_GetScreenRatio() == kScreenRatioWide ? wide : other; }

CBossBase::Scenes::~Scenes() {
    for (ZeroZedozo::CScene*& s : scene) {
        delete s;
        s = nullptr;
    }
}

CBossBase::CBossBase(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CEnemyBase(parent, param), m_pMarker(nullptr), ownerSlot(slot), m_fCancelGauge(0.0f), m_fCancelGaugeMax(1.0f),
      m_bCancelReached(0), m_bHpDisp(1), m_bCancelGaugeShown(1), m_bMarkerDisp(0), m_iMarkerNode(-1),
      m_vMarkerOffset{0.0f, 0.0f, 0.0f, 1.0f}, m_fHpCancelLine(1.0f), m_fDispHp(0.0f), m_fCancelHp(0.0f),
      m_bDispHpDrain(1) {
    CCsTextureCrops* crops = PlMgr_GetTextureCropsPtr(0);
    for (int i = 0; i < kBossSprites; ++i) {
        m_scenes.scene[i] = CsNewScene(kBossGaugeBank, kBossSpriteScene[i]);
        m_sprite[i].Initialize(crops, m_scenes.scene[i], 0, 1.0f, kBossSpritePriority[i]);
    }
    enemyKind = 1;
    // PlusHP is virtual, but during construction this class's version runs, not a derived boss's
    // override. All three values start equal, so nothing drains yet: 1000 points at a rate of 1.5
    // start at 1500.
    hpMax = hp = m_fDispHp = PlusHP(hpMax);
    Play(m_sprite[kBossSprLifeFrame], Appear(), 0.0f, false);
    CCsPlayer& line = m_sprite[kBossSprCancelLine];
    // The position bank is posed at the cancel fraction and calculated before the visible
    // animation starts; StepLifeBar keeps the same order. At the starting fraction 1.0 this is the
    // bank's last frame.
    Play(line, LinePosition(), 0.0f, false);
    line.SetFrame(line.GetEndFrame() * m_fHpCancelLine);
    line.CalcScene(false);
    Play(line, LineAppear(), 0.0f, false);
    for (int i : {kBossSprLifeFill, kBossSprGaugeFrame, kBossSprGaugeFill}) Play(m_sprite[i], Appear(), 0.0f, false);
}

CBossBase::~CBossBase() {
    if (ownerSlot) *ownerSlot = nullptr;
    // The players (destroyed before m_scenes) still read their scenes as they go.
}

float CBossBase::PlusHP(float amount) { return amount * Difficulty_GetBossHPRate(); }

void CBossBase::Main() {
    if (g_CPauseMgr.IsPause()) return;
    CEnemyBase::Main();
    // The drain is a share of the maximum per frame, not per frame step.
    if (!m_bDispHpDrain) {
        m_fDispHp = hp;
    } else if (m_fDispHp != hp) {
        // With hpMax 1000 the step is 2: a shown 500 over a real 499 gives 498, which is raised to
        // 499. With m_fCancelHp at 0, an hp above the shown life makes it jump straight up to hp.
        float candidate = m_fDispHp - kBossHpDrainRate * hpMax;
        if (candidate < m_fCancelHp) candidate = m_fCancelHp;
        m_fDispHp = candidate >= hp ? candidate : hp;
    }
    if (m_bHpDisp) StepLifeBar();
    if (m_bCancelGaugeShown && m_fCancelGaugeMax > 0.0f) StepCancelGauge();
    if (m_bMarkerDisp) StepMarker();
}

// A frame player: appeared, it loops its steady bank; gone, its `shown` flag clears.
void CBossBase::StepFrame(CCsPlayer& frame, int* shown) {
    if (In(frame, Appear()) && AtEnd(frame)) Play(frame, Steady(), 0.0f, true);
    if (In(frame, Disappear()) && AtEnd(frame)) *shown = 0;
    Advance(frame);
}

// A fill player: appeared, its steady bank shows `share` of its frames.
void CBossBase::StepFill(CCsPlayer& fill, float share) {
    if (In(fill, Appear()) && AtEnd(fill)) Play(fill, Steady(), 0.0f, false);
    // The steady bank is used as a scale, not played: with an end frame of 60, a share of 0.25
    // sets frame 15.
    if (In(fill, Steady())) {
        fill.SetFrame(share * fill.GetEndFrame());
        fill.CalcScene(false);
    } else {
        Advance(fill);
    }
}

void CBossBase::StepLifeBar() {
    StepFrame(m_sprite[kBossSprLifeFrame], &m_bHpDisp);
    CCsPlayer& line = m_sprite[kBossSprCancelLine];
    if (In(line, LineAppear()) && AtEnd(line)) {
        Play(line, LinePosition(), 0.0f, false);
        line.SetFrame(line.GetEndFrame() * m_fHpCancelLine);
        line.CalcScene(false);
        Play(line, LineLoop(), 0.0f, true);
    }
    Advance(line);
    // The fill's frames count lost life: 250 of 1000 left gives a share of 0.75, full life gives
    // 0.
    StepFill(m_sprite[kBossSprLifeFill], 1.0f - m_fDispHp / hpMax);
}

void CBossBase::StepCancelGauge() {
    StepFrame(m_sprite[kBossSprGaugeFrame], &m_bCancelGaugeShown);
    // The gauge counts down, so the share grows with the damage dealt: 40 of 100 left gives 0.6,
    // 0.5 left gives 0.995 and is held at 0.99, and 0 left gives 1.0.
    float v = 1.0f - m_fCancelGauge / m_fCancelGaugeMax;
    if (m_fCancelGauge > 0.0f && v < 1.0f && v > kBossGaugeAlmostFull) v = kBossGaugeAlmostFull;  // not full yet
    StepFill(m_sprite[kBossSprGaugeFill], v);
}

void CBossBase::StepMarker() {
    if (!m_pMarker) return;
    CCsPlayer& m = *m_pMarker;
    Advance(m);
    if (In(m, MarkerAppear()) && AtEnd(m)) {
        // The marker was advanced before this test, so the new bank is calculated here; otherwise
        // this frame would draw the old bank's last pose.
        Play(m, MarkerSteady(), 0.0f, true);
        m.CalcScene(false);
    }
    if (In(m, MarkerDisappear()) && AtEnd(m)) m_bMarkerDisp = 0;
}

void CBossBase::Draw() {
    if (EnvMgr_IsEnableRender(kEnvSprite) && EnvMgr_SetEnv(kEnvSprite)) {
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        if (m_bHpDisp)
            for (int i : {kBossSprLifeFrame, kBossSprCancelLine, kBossSprLifeFill}) m_sprite[i].Draw(&unit);
        if (m_bCancelGaugeShown && m_fCancelGaugeMax > 0.0f)
            for (int i : {kBossSprGaugeFrame, kBossSprGaugeFill}) m_sprite[i].Draw(&unit);
    }
    if (m_bMarkerDisp) DrawMarker();
    CEnemyBase::Draw();
}

void CBossBase::DrawMarker() {
    QbCamera* camera = CamMgr_GetCameraPtr(kGameCamera);
    if (!m_pMarker || !camera || m_iMarkerNode < 0) return;
    KfMatrixQXGL m;
    GetNodeMatrix(m, m_iMarkerNode);
    // The offset goes through the node's matrix, so it turns with the node; elements 12 to 14 then
    // hold the point to project.
    KfTranslateMatrix(&m, &m, &m_vMarkerOffset);
    const KfVectorQXGL at = {m.m[12], m.m[13], m.m[14], 1.0f};
    float x = 0.0f, y = 0.0f;
    if (!camera->CalculateProjection(nullptr, &at, &x, &y, CamMgr_GetScreenPtr(kGameCamera))) return;
    if (!EnvMgr_SetEnv(kEnvSprite)) return;
    KfMatrixQXGL place;
    KfUnitMatrix(&place);
    place.m[12] = x, place.m[13] = y, place.m[14] = 0.0f;
    m_pMarker->Draw(&place);
}

int CBossBase::SetState(ENEMYSTATEDEF newState, STATELVDEF level) {
    if (prevMode == ENEMYMODE_END) return 0;
    if (prevMode == ENEMYMODE_DEAD) {
        if (mode != ENEMYMODE_END && level < STATELV_BOSS) return 0;
    } else if (level < stateLevel) {
        return 0;
    }
    // This only records the request. Outside DEAD an equal level replaces the pending state, so
    // the later of two equal requests wins.
    nextState = newState;
    stateLevel = level;
    return 1;
}

void CBossBase::SetSpecialDamage(HitMsgParam* hit, float damage, int points) {
    if (!damageEnable) return;
    const float old = TakeDamage(hit, damage);
    const int player = hit->player;
    if (hit->part != kPartBlast && hit->part != kPartSwallowed) Tell(player, kMsgHit, 0);
    // The value from before the hit is tested too, so the reward is paid on the hit that crosses
    // zero and not again for later hits.
    if (!(hp > 0.0f) && old > 0.0f) {
        const int stage = GmMgr_GetStageNo();
        if (stage >= 0 && stage < kBossPtsStages) Tell(player, kMsgScore, g_PtsTbl[stage]);
        if (!Change_DeadMode()) EndWithoutDeathState();
        if (hit->part == kPartBlast) Tell(player, kMsgBlastKill, 0);
    }
    // Sent for the killing hit too: in stage 5 a last hit worth 100 sends 2500 and then 100.
    Tell(player, kMsgScore, points);
}

void CBossBase::ColliHitMsg(HitMsgParam* hit) {
    if (hit->kind == kHitMsgDamage) SetDamage(hit, 1.0f);
    CEnemyBase::ColliHitMsg(hit);
}

void CBossBase::SetBossHpDisp(unsigned show, unsigned immediate) {
    CCsPlayer &frame = m_sprite[kBossSprLifeFrame], &line = m_sprite[kBossSprCancelLine],
              &fill = m_sprite[kBossSprLifeFill];
    if (immediate) {
        m_bHpDisp = show ? 1 : 0;
        if (show) {
            frame.SetAnimBankNo(Steady());
            frame.SetLoop(true);
            fill.SetAnimBankNo(Steady());
        }
        return;
    }
    if (show) {
        m_bHpDisp = 1;
        Play(frame, Appear(), 0.0f, false);
        Play(line, LineAppear(), 0.0f, false);
        fill.SetAnimBankNo(Appear());
        fill.SetFrame(0.0f);
    } else {
        // Posing the fill at its current share first lets the leaving animation start from the
        // life shown. m_bHpDisp stays 1 until StepFrame sees the frame sprite's leaving animation
        // end, since clearing it here would stop the drawing at once.
        fill.SetAnimBankNo(Steady());
        fill.SetFrame((1.0f - m_fDispHp / hpMax) * fill.GetEndFrame());
        fill.CalcScene(false);
        Play(frame, Disappear(), 0.0f, false);
        Play(line, LineDisappear(), 0.0f, false);
        fill.SetAnimBankNo(Disappear());
        fill.SetFrame(0.0f);
    }
    for (CCsPlayer* p : {&frame, &line, &fill}) p->CalcScene(false);
}

void CBossBase::SetHpCancelLine(float fraction) {
    CCsPlayer& line = m_sprite[kBossSprCancelLine];
    // Moving the line borrows its player for the position bank; putting bank and frame back lets a
    // running appear or loop animation go on where it was.
    const int bank = line.GetAnimBankNo();
    const float frame = line.GetFrame();
    m_fHpCancelLine = fraction;
    line.SetAnimBankNo(LinePosition());
    line.SetFrame(line.GetEndFrame() * fraction);
    line.CalcScene(false);
    line.SetAnimBankNo(bank);
    line.SetFrame(frame);
    line.CalcScene(false);
}
