// The stage-5 boss's movement round the camera (its interpolators, the orbit, the point-to-point
// moves, the turn towards the camera, the cloak's draw matrix), its six orbiting bits with the
// charge and discharge timers and the permanent effects, and the cloak with its 35 points.
#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/bosses/stage4to6/st5boss.h"
#include "game/bosses/stage4to6/st5boss_ufr.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

// Keeps the boss's place as an angle and radius round the camera and builds its position, facing,
// bits and cloak points from them. CircleMove turns the angle, CalcAndSetPos makes basePos from it
// or from a move set up by InitInterp, and CalcAndSetRotatiton then reads basePos, as do
// MakeBitPos and the cloak's points, so the position has to be worked out first. The bit timers
// are globals shared by the even (L) and odd (R) bits: at 0 a bit sits in its hand, at 1 it is on
// its orbit. StepBitTimers moves them, and ReqDischarge restarts them from 0.
float sfCST5BOSSUFR_BIT_TimeL = 0.0f, sfCST5BOSSUFR_BIT_TimeR = 0.0f;
int sbCST5BOSSUFR_BIT_ChargeL = 0, sbCST5BOSSUFR_BIT_ChargeR = 0;
int sbCST5BOSSUFR_BIT_DischargeL = 0, sbCST5BOSSUFR_BIT_DischargeR = 0;
int sbCST5BOSSUFR_BIT_ATKChargeL = 0, sbCST5BOSSUFR_BIT_ATKChargeR = 0;
float sfCST5BOSSUFR_AURA01_Time = 0.0f;
int sbCST5BOSSUFR_AURA01_Flg = 0;

CST5BOSSCLOAK* CST5BOSSCLOAK::ms_pCST5BOSSCLOAK = nullptr;

namespace {

// Below this a slowing orbit counts as stopped, in the unit of m_fCircleSpeed.
constexpr float kCircleStopSpeed = 0.01f;
// The cross-over angles of a move: past the opposite point in the orbit's direction.
constexpr int kMoveAngleFore = 0x8800, kMoveAngleBack = 0x7800;
// A turn is 0x10000, so 0x8400 is 185.6 degrees and 0x7C00 is the same step backwards. The wider
// pair above is 191.25 degrees either way. Staying off the exact half turn keeps the straight path
// from running through the camera: it passes at about 0.05 of the radius here and 0.1 with the
// wider pair.
constexpr int kJumpAngleFore = 0x8400, kJumpAngleBack = 0x7C00;
// The cloak hangs this far below the body's centre node.
constexpr float kCloakDrop = 4.44f;
constexpr float kAtk02Jump = 1.25f;
// The bits' hand offsets in the hand node's axes, and their steps a frame.
const KfVectorQXGL kBitHandOffset[kSt5BossBits] = {{0, 0, 0, 1}, {0, 0, 0, 1},  {0, 0, 5, 1},
                                                   {0, 0, -5, 1}, {0, 0, 10, 1}, {0, 0, -10, 1}};
constexpr float kChargeStep = 1.0f / 60.0f, kDischargeStep = 1.0f / 30.0f;
// Counted down by the frame step, unlike the bit times.
constexpr float kAuraHiddenFrames = 145.0f;
// The cloak nodes of points 0 to 29 (five rows of six, top to bottom), and the row ends the
// points 30 to 34 extend by (10, 0, 0) in their axes.
const int kCloakNodes[30] = {11, 12, 13, 14, 15, 16, 25, 26, 27, 28, 29, 30, 4,  5,  6,
                             7,  8,  9,  32, 33, 34, 35, 36, 37, 18, 19, 20, 21, 22, 23};
// These are the last nodes of the five rows above: points 5, 11, 17, 23 and 29.
const int kCloakRowEnds[5] = {16, 30, 9, 37, 23};
const KfVectorQXGL kCloakRowReach = {10.0f, 0.0f, 0.0f, 1.0f};

float Step() { return FrameRateMgr_GetDiffByVcntf(); }
// Truncates towards zero, so a fraction of an angle unit is lost at each step.
int ToAngle(float degrees) { return int(degrees * kSt5DegToAngle); }
// Added as unsigned because the orbit and bit angles are never masked and keep growing; a signed
// overflow would be undefined, this wraps.
int AddAngle(int a, int d) { return int(uint32_t(a) + uint32_t(d)); }

// elapsed / duration in 0 .. 1; 0 before anything has elapsed of no duration.
float Ratio(float elapsed, float duration) {
    if (!(duration > 0.0f)) return elapsed > 0.0f ? 1.0f : 0.0f;
    const float r = elapsed / duration;
    return r < 0.0f ? 0.0f : r > 1.0f ? 1.0f : r;
}

void Advance(float* elapsed, float duration, float frameStep) {
    // The last step lands on the duration itself, so the ratio ends at exactly 1 and the value at
    // its end.
    if (*elapsed < duration) *elapsed = *elapsed + frameStep < duration ? *elapsed + frameStep : duration;
}

KfVectorQXGL CameraPos() {
    KfVectorQXGL p = {0.0f, 0.0f, 0.0f, 1.0f};
    CamCtrlMgr_GetCamPosition(&p);
    p.w = 1.0f;
    return p;
}

KfVectorQXGL OnOrbit(const KfVectorQXGL& centre, int angle, float r) {
    // Angle 0 lies on +x and a quarter turn on +z; the height is the centre's.
    return {centre.x + KfCos(angle) * r, centre.y, centre.z + KfSin(angle) * r, 1.0f};
}

}  // namespace

// ---- interpolators ------------------------------------------------------------------------------

void CalcInterpolate::Step(float frameStep) {
    if (running == 0.0f) return;
    Advance(&elapsed, duration, frameStep);
    ratio = Ratio(elapsed, duration);
    // From 10 to 30 with 15 of 60 frames gone, the ratio is 0.25 and the value 15. running stays
    // set after the end, where the value simply holds.
    value = end * ratio + (1.0f - ratio) * start;
}

void CalcInterpolate::MoveTo(float to, float frames) {
    end = to;
    // Starts from the present value, so a move asked for in the middle of another one does not
    // jump.
    start = value;
    running = 1.0f;
    elapsed = 0.0f;
    duration = frames;
}

void CalcSimpleCurve::Step(float frameStep) {
    if (running) {
        // The angle turns by a fixed amount a call, while the amplitude below follows the frame
        // step.
        angle = AddAngle(angle, ToAngle(speed)) & 0xFFFF;
        Advance(&elapsed, duration, frameStep);
        const float ratio = Ratio(elapsed, duration);
        amp = ampEnd * ratio + (1.0f - ratio) * ampStart;
    }
    // Worked out even when not running, so the output matches amp and angle from the first call
    // on.
    output = KfCos(angle) * amp;
}

void CalcSimpleCurve::SwayTo(float to, float frames, float degrees) {
    ampEnd = to;
    // The angle is left alone and the amplitude starts from its present value, so the sway changes
    // without a jump.
    ampStart = amp;
    speed = degrees;
    running = 1;
    elapsed = 0.0f;
    duration = frames;
}

// ---- the orbit and the moves --------------------------------------------------------------------

// The speed changes by a fixed amount a call, not by the frame step.
void CST5BOSSAI::CircleMove() {
    if (m_bCircleStop) {
        // Slowing is handled before the early return, so the call that reaches the stop no longer
        // turns the angle.
        const float s = m_fCircleSpeed - m_fCircleDecel;
        if (s < kCircleStopSpeed) {
            m_fCircleSpeed = 0.0f;
            m_bCircling = 0;
        } else {
            m_fCircleSpeed = s;
        }
    }
    if (!m_bCircling) return;
    if (!m_bCircleStop && m_fCircleSpeed < m_fCircleSpeedTarget) {
        const float frames = m_fCircleAccelFrames > 0.0f ? m_fCircleAccelFrames : 1.0f;
        // Equal steps up to the target: a target of 0.6 over 30 frames gains 0.02 a call. With 0
        // frames the target is reached in one call.
        const float s = m_fCircleSpeed + m_fCircleSpeedTarget / frames;
        m_fCircleSpeed = s < m_fCircleSpeedTarget ? s : m_fCircleSpeedTarget;
    }
    const int d = ToAngle(m_fCircleSpeed);
    m_nCircleAngle = AddAngle(m_nCircleAngle, m_bCircleDir ? d : -d);
}

void CST5BOSSAI::ReqCircleStop(float frames) {
    m_bCircleStop = 1;
    // A share of the present speed, so the stop takes about the given number of calls; with 0
    // frames the next CircleMove stops the orbit.
    m_fCircleDecel = frames > 0.0f ? m_fCircleSpeed / frames : m_fCircleSpeed;
}

void CST5BOSSAI::CalcAndSetPos() {
    const float step = Step();
    m_RadiusInterp.Step(step);
    m_RadiusSway.Step(step);
    const float r = m_RadiusInterp.value + m_RadiusSway.output;
    KfVectorQXGL p = basePos;
    switch (m_nPosMode) {
    // Read from the camera at each call, so an orbiting boss follows it. Modes 1 and 2 run between
    // two points fixed by InitInterp and ignore camera movement until the mode changes.
    case 0: p = OnOrbit(CameraPos(), m_nCircleAngle, r); break;
    case 1:
    case 2:
        // Advanced before use, so the first call of a move is already one step along the line.
        CalcInterp();
        KfInterpolateVector(&p, &m_vInterpStart, &m_vInterpEnd, m_fInterpRatio);
        if (m_nPosMode == 2) p.y += CalcAtk02Ypos();
        break;
    default: break;
    }
    // Comes after the arc has been read, so a jump's first call still uses ratio 0. It runs in
    // every mode.
    CalcJump();
    m_HeightInterp.Step(step);
    m_HeightSway.Step(step);
    p.y += m_HeightInterp.value + m_HeightSway.output;
    p.w = 1.0f;
    SetBasePosQuick(p);
}

void CST5BOSSAI::InitInterp(float frames, const int* angleStep, unsigned jump) {
    const float r = m_RadiusSway.output + m_RadiusInterp.value;
    const KfVectorQXGL cam = CameraPos();
    // Taken before the angle is changed below, since this is the point the boss leaves from.
    m_vInterpStart = OnOrbit(cam, m_nCircleAngle, r);
    if (jump) {
        // Mode 2 adds the arc but does not start it: InitAtk02Ypos must be called as well. With
        // the jump ratio left at 1 the sine is close to 0 and the boss does not rise. angleStep is
        // ignored for a jump.
        m_nPosMode = 2;
        m_nCircleAngle = AddAngle(m_nCircleAngle, m_bCircleDir ? kJumpAngleFore : kJumpAngleBack);
    } else {
        // A null angleStep takes the cross-over angle: from 0x1000 forwards the end is 0x9800.
        m_nCircleAngle = AddAngle(m_nCircleAngle, angleStep ? *angleStep : m_bCircleDir ? kMoveAngleFore : kMoveAngleBack);
        m_nPosMode = 1;
    }
    // The orbit angle holds the end's angle, so an orbit resumed after the move starts there.
    m_vInterpEnd = OnOrbit(cam, m_nCircleAngle, r);
    // 40 frames give 0.025 a call; 0 frames finish the move at the first CalcInterp.
    m_fInterpStep = frames > 0.0f ? 1.0f / frames : 1.0f;
    m_fInterpRatio = 0.0f;
}

void CST5BOSSAI::CalcInterp() {
    if (m_fInterpRatio < 1.0f) m_fInterpRatio = m_fInterpRatio + m_fInterpStep < 1.0f ? m_fInterpRatio + m_fInterpStep : 1.0f;
}

void CST5BOSSAI::CalcJump() {
    if (m_fJumpRatio < 1.0f) m_fJumpRatio = m_fJumpRatio + m_fJumpStep < 1.0f ? m_fJumpRatio + m_fJumpStep : 1.0f;
}

void CST5BOSSAI::InitAtk02Ypos(float frames) {
    m_fJumpRatio = 0.0f;
    m_fJumpStep = frames > 0.0f ? 1.0f / frames : 1.0f;
}

float CST5BOSSAI::CalcAtk02Ypos() const {
    // The factor 1.25 ends the arc early: the top comes at ratio 0.4, where t is 0.5, and the boss
    // is down again at 0.8, where t reaches 1. fmin holds it there, as the sine would turn
    // negative beyond 1.
    const double t = std::fmin(double(kAtk02Jump) * double(m_fJumpRatio), 1.0);
    return float(double(m_fJumpHeight) * std::sin(t * M_PI));
}

// The pitch is the elevation of the camera seen from the boss, worked out through the larger of
// the two horizontal components.
void CST5BOSSAI::CalcAndSetRotatiton() {
    const KfVectorQXGL cam = CameraPos();
    KfVectorQXGL d = {cam.x - basePos.x, cam.y - basePos.y, cam.z - basePos.z, 1.0f};
    KfNormalizeVector(&d, &d);
    const int yaw = KfArcTan2(d.x, d.z);
    m_nRotY = yaw;
    float c;
    int pitch;
    // True when the yaw is within an eighth turn of the z axis either way, so z is the larger
    // component; otherwise x is used. This keeps the divisor away from 0.
    if (((yaw + 0x2000) & 0x4000) == 0) {
        c = KfCos(yaw);
        pitch = KfArcTan2(-d.y * c, d.z);
    } else {
        c = KfSin(yaw);
        pitch = KfArcTan2(-d.y * c, d.x);
    }
    // A negative c flips the sign of both arguments and puts the pitch half a turn off. With a
    // level camera straight along -z, c is -1 and the arctangent gives a half turn; taking 0x8000
    // off and wrapping to 16 bits brings it back to 0.
    if (c < 0.0f) pitch = int(int16_t(uint16_t(pitch - 0x8000)));
    m_nRotX = pitch;
    rot.x = m_nRotX;
    rot.y = m_nRotY;
    rot.z = m_nRotZ;
}

const KfMatrixQXGL* CST5BOSSAI::GetDrawMatrixSt5Boss() {
    // One matrix shared by all callers and rewritten at each call, so a caller that wants to
    // change or keep it must copy it.
    static KfMatrixQXGL s_matrix;
    KfMatrixQXGL node;
    CMotionUnion::GetNodeMatrix(node, kSt5BossCentreNode);
    KfVectorQXGL p;
    KfGetMatrixTranslation(&p, &node);
    // Lowered before the turn, so the drop tilts with the boss. The result carries a position
    // only; CalcCloakPoints adds the rotation itself.
    p.y -= kCloakDrop;
    KfMatrixQXGL r;
    KfUnitMatrix(&r);
    KfRotateMatrixXYZ(&r, m_nRotX, m_nRotY, m_nRotZ);
    KfVectorQXGL q;
    KfCalcVector(&q, &r, &p);
    const KfVectorQXGL at = {basePos.x + q.x, basePos.y + q.y, basePos.z + q.z, 1.0f};
    KfUnitMatrix(&s_matrix);
    KfSetMatrixTranslation(&s_matrix, &at);
    return &s_matrix;
}

// ---- the bits and auras -------------------------------------------------------------------------

void CST5BOSSAI::NewBitOrbit(int i) {
    // A long, flat ellipse: 30 to 50 along x and 2.5 to 12.5 along z. The bit's angle and plane
    // are not reset.
    m_vBitRadius[i] = {KfRandom(20.0f) + 30.0f, 0.0f, KfRandom(10.0f) + 2.5f, 1.0f};
    m_bBitDir[i] = KfRandom(1.0f) > 0.5f ? 1 : 0;
    m_fBitSpeed[i] = KfRandom(11.9f) + 1.0f;
    m_fBitPlaneSpin[i] = KfRandom(3.9f);
}

// The angle steps are a call's, not scaled by the frame step.
void CST5BOSSAI::MakeBitPos() {
    for (int i = 0; i < kSt5BossBits; ++i) {
        // Turned in place, so the plane's spin adds up from call to call.
        KfRotateMatrixZ(&m_BitPlane[i], &m_BitPlane[i], ToAngle(m_fBitPlaneSpin[i]));
        const KfVectorQXGL o = {KfCos(m_nBitAngle[i]) * m_vBitRadius[i].x, 0.0f, KfSin(m_nBitAngle[i]) * m_vBitRadius[i].z,
                                1.0f};
        KfVectorQXGL t;
        KfCalcVector(&t, &m_BitPlane[i], &o);
        KfVectorQXGL p = {basePos.x + t.x, basePos.y + t.y, basePos.z + t.z, 1.0f};
        const int d = ToAngle(m_fBitSpeed[i]);
        // Stepped after the position is taken, so a new step shows at the next call.
        m_nBitAngle[i] = AddAngle(m_nBitAngle[i], m_bBitDir[i] ? d : -d);
        KfMatrixQXGL hand;
        GetNodeMatrix(hand, i % 2 ? kSt5BossHandR : kSt5BossHandL);
        KfVectorQXGL h;
        KfCalcPoint(&h, &hand, &kBitHandOffset[i]);
        const float f = i % 2 ? sfCST5BOSSUFR_BIT_TimeR : sfCST5BOSSUFR_BIT_TimeL;
        // Blends from the hand at 0 to the orbit at 1; at 0.25 the bit is a quarter of the way
        // out. The orbit runs on meanwhile, even for a bit held in the hand.
        KfInterpolateVector(&p, &h, &p, f);
        KfUnitMatrix(&m_BitMatrix[i]);
        KfSetMatrixTranslation(&m_BitMatrix[i], &p);
    }
}

void CST5BOSSAI::KeepPermanentEffects() {
    // The new object is not stored here, so its constructor has to set the global pointer;
    // otherwise each call would make one more.
    if (!spCST5BOSSUFR_AURA01) new CST5BOSSUFR_AURA01(this, &drawMatrix, GetDispModel());
    if (!spCST5BOSSUFR_AURA02) new CST5BOSSUFR_AURA02(this, &drawMatrix, GetDispModel());
    for (int i = 0; i < kSt5BossBits; ++i)
        if (!spCST5BOSSUFR_BIT[i]) new CST5BOSSUFR_BIT(this, &m_BitMatrix[i], i);
}

namespace {

void HideBits(int first, int hidden) {
    // Steps by two to stay within one hand: 0, 2, 4 for the left and 1, 3, 5 for the right, as in
    // MakeBitPos.
    for (int i = first; i < kSt5BossBits; i += 2)
        if (spCST5BOSSUFR_BIT[i]) spCST5BOSSUFR_BIT[i]->m_hidden = hidden;
}

// A group gathering into its hand: hidden there once its time is used up.
void Gather(int* charge, float* time, int first, CST5BOSSAI* boss) {
    if (!*charge) return;
    *time -= kChargeStep;
    // From 1 this takes about 60 calls. The time is set to exactly 0, so the bits end in the hand.
    if (*time <= 0.0f) {
        *charge = 0;
        *time = 0.0f;
        // Each group calls this on its own arrival, even if the other is still gathering.
        boss->StopCharge();
        HideBits(first, 1);
    }
}

void FlyOut(int* discharge, float* time) {
    // Moves the time alone, over about 30 calls; ReqDischarge has already shown the bits.
    if (!*discharge) return;
    *time += kDischargeStep;
    if (*time >= 1.0f) {
        *discharge = 0;
        *time = 1.0f;
    }
}

}  // namespace

// The bit times move by fixed amounts a frame, not by the frame step.
void CST5BOSSAI::StepBitTimers() {
    if (sbCST5BOSSUFR_AURA01_Flg) {
        // Scaled by the frame step, so the aura's hidden time follows the frame rate.
        sfCST5BOSSUFR_AURA01_Time -= Step();
        if (sfCST5BOSSUFR_AURA01_Time <= 0.0f) {
            sbCST5BOSSUFR_AURA01_Flg = 0;
            sfCST5BOSSUFR_AURA01_Time = 0.0f;
            if (spCST5BOSSUFR_AURA01) spCST5BOSSUFR_AURA01->m_hidden = 0;
        }
    }
    Gather(&sbCST5BOSSUFR_BIT_ChargeL, &sfCST5BOSSUFR_BIT_TimeL, 0, this);
    Gather(&sbCST5BOSSUFR_BIT_ChargeR, &sfCST5BOSSUFR_BIT_TimeR, 1, this);
    FlyOut(&sbCST5BOSSUFR_BIT_DischargeL, &sfCST5BOSSUFR_BIT_TimeL);
    FlyOut(&sbCST5BOSSUFR_BIT_DischargeR, &sfCST5BOSSUFR_BIT_TimeR);
}

void CST5BOSSAI::ReqDischarge() {
    if (spCST5BOSSUFR_AURA01) spCST5BOSSUFR_AURA01->m_hidden = 1;
    sfCST5BOSSUFR_AURA01_Time = kAuraHiddenFrames;
    sbCST5BOSSUFR_AURA01_Flg = 1;
    // Starting from 0 makes the bits fly out of the hands wherever they were before.
    sfCST5BOSSUFR_BIT_TimeL = sfCST5BOSSUFR_BIT_TimeR = 0.0f;
    sbCST5BOSSUFR_BIT_DischargeL = sbCST5BOSSUFR_BIT_DischargeR = 1;
    // A charge flag left on would find the time at 0, finish at the next Gather and hide the bits
    // just shown.
    sbCST5BOSSUFR_BIT_ChargeL = sbCST5BOSSUFR_BIT_ChargeR = 0;
    PlayCharge();
    for (int i = 0; i < kSt5BossBits; ++i) {
        // New paths are drawn while the bits are still in the hands, where the change cannot be
        // seen.
        NewBitOrbit(i);
        if (spCST5BOSSUFR_BIT[i]) spCST5BOSSUFR_BIT[i]->m_hidden = 0;
    }
    SoundMgr_SePlay(kCueDischarge, 1.0f);
}

// ---- the cloak ----------------------------------------------------------------------------------

namespace {
QbObject3D* CloakCopy(int object) { return DataMgr_DuplicateObject3D(kSt5BossDataBank, object); }
}  // namespace

// The whole cloak is also the motion source (held once, as the main model); the torn one is the
// second part model.
CST5BOSSCLOAK::CST5BOSSCLOAK() : m_nCloakModel(0) {
    ms_pCST5BOSSCLOAK = this;
    QbObject3D* whole = CloakCopy(kSt5BossModelCloak);
    QbObject3D* parts[kMotionPartModels] = {nullptr, CloakCopy(kSt5BossModelTorn), nullptr};
    if (whole) {
        AttachModel(whole, parts);
    } else if (parts[1]) {
        // AttachModel was not called, so the torn copy has no holder and is destroyed here.
        parts[1]->Destroy();
    }
    // The matrix shot is built from the displayed model, so it must follow the attaching and be
    // redone at each model change.
    if (m_matShot && m_dispModel) QbMatrixShotMakeByModel(m_matShot, m_dispModel->GetModel(), m_dispModel->m_nodeFlags);
    SetHokanFrame(kSt5CloakBlend);
}

CST5BOSSCLOAK::~CST5BOSSCLOAK() {
    // Cleared only if it still points here, so an older cloak going away does not unregister a
    // newer one.
    if (ms_pCST5BOSSCLOAK == this) ms_pCST5BOSSCLOAK = nullptr;
}

void CST5BOSSCLOAK::ChangeModel(int model) {
    if ((model != 0 && model != 1) || model == m_nCloakModel) return;
    if (QbObject3D* o = Model(model)) SetDispObject(o);
    // Kept even if the model is missing; the old one stays on display and the same request is not
    // tried again.
    m_nCloakModel = model;
    if (m_matShot && m_dispModel) QbMatrixShotMakeByModel(m_matShot, m_dispModel->GetModel(), m_dispModel->m_nodeFlags);
}

void CST5BOSSCLOAK::SetUserCallBack() {
    QbObject3D* disp = GetDispModel();
    if (!disp) return;
    // AddCallback names only the node, so the function is set first.
    QbCallbackSetModelFunction(&CST5BOSSCLOAK::EraseTraslate);
    disp->AddCallback(1, 0);
}

// Node 1 keeps the draw matrix's origin whatever its motions carry.
void CST5BOSSCLOAK::EraseTraslate(int node, KfMatrixQXGL* matrix, uint32_t) {
    if (node == 1 && matrix) KfUnitMatrixTranslation(matrix);
}

void CST5BOSSAI::CalcCloakPoints() {
    if (!m_pCloak) return;
    // A copy, as the rotation below would otherwise alter the shared matrix. It needs this frame's
    // basePos and angles.
    KfMatrixQXGL m = *GetDrawMatrixSt5Boss();
    KfRotateMatrixXYZ(&m, m_nRotX, m_nRotY, m_nRotZ);
    for (int i = 0; i < kSt5CloakPoints; ++i) {
        KfVectorQXGL v;
        if (i < 30) {
            m_pCloak->GetNodePos(v, kCloakNodes[i]);
        } else {
            KfMatrixQXGL n;
            // The full matrix is needed, not just the position, because the reach runs along the
            // node's own x axis. Point 31, for example, lies 10 out from node 30, which is point
            // 11.
            m_pCloak->GetNodeMatrix(n, kCloakRowEnds[i - 30]);
            KfCalcPoint(&v, &n, &kCloakRowReach);
        }
        v.w = 1.0f;
        KfCalcPoint(&m_vCloakPoint[i], &m, &v);
        m_vCloakPoint[i].w = 1.0f;
    }
}
