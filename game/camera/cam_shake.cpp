// The camera shake: five kinds of displacement in the camera's own axes and added roll,
// layered on whatever pose the mode gave, per control record.
#include "framework/kf_vorn/kf_math.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/core/frame_rate.h"
#include "renderer/qb_camera.h"

namespace {

// Displaces the camera from whatever pose it has when CalcShake runs, so CalcShake must come after
// the mode has posed it. SetShake arms one shake in the work record, replacing the one before, and
// each CalcShake call applies a displacement and moves the shake's clock on until the length is
// reached. A length of -1 has no end and holds the strength factor g at 1.
constexpr float kShakeEndless = -1.0f;
constexpr float kPulseQuiet = 60.0f, kPulseLength = 12.0f;

// Type 4's double pulse: the strength N of the frame; advances the shake time itself.
float PulseCycle(float* time, float step) {
    // One cycle is 60 quiet frames and two pulses of 12, each falling from 1 toward 0. Time 63
    // gives (72 - 63) / 12 = 0.75, time 72 starts the second pulse at 1, and from 84 the clock
    // returns to 0.
    const float e = *time + step;
    float n = 0.0f;
    if (e < kPulseQuiet) {
        *time = e;
    } else if (e < kPulseQuiet + kPulseLength) {
        n = (kPulseQuiet + kPulseLength - e) / kPulseLength;
        *time = e;
    } else if (e < kPulseQuiet + 2.0f * kPulseLength) {
        n = (kPulseQuiet + 2.0f * kPulseLength - e) / kPulseLength;
        *time = e;
    } else {
        *time = 0.0f;
    }
    return n;
}

}  // namespace

int CCamCtrlMgr::SetShake(const KfVectorQXGL* vector, float frames, int roll, int type, float delay) {
    CamCtrlWork* w = m_work;
    // A length of 0 stops the shake. A null vector, below, keeps the vector of the last shake.
    if (frames == 0.0f) {
        w->shakeActive = 0;
        return 1;
    }
    w->shakeActive = 1;
    w->shakeType = type;
    if (vector) w->shakeVector = *vector;
    w->shakeRoll = roll;
    w->shakeTime = 0.0f;
    w->shakeLength = frames;
    w->shakeDelay = delay;
    return 1;
}

// An endless shake reports 0 although it is still running.
int CCamCtrlMgr::IsShake() const { return m_work->shakeLength == kShakeEndless ? 0 : m_work->shakeActive; }

int CCamCtrlMgr::GetShakeParam(KfVectorQXGL*, float* length, int*, int*) const {
    // Only the length is written; the other outputs are left as the caller had them.
    if (length) *length = m_work->shakeLength;
    return m_work->shakeActive;
}

void CCamCtrlMgr::CalcShake() {
    CamCtrlWork* w = m_work;
    if (!w->shakeActive) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    // The shake's clock stands still during the delay, so the delay does not shorten the shake.
    if (w->shakeDelay > 0.0f) {
        w->shakeDelay -= step;
        return;
    }
    // Mode 11 is not displaced, but the clock below runs on and the shake still ends on time.
    if (w->mode != 11) {
        const float g = w->shakeLength == kShakeEndless ? 1.0f : (w->shakeLength - w->shakeTime) / w->shakeLength;
        const KfVectorQXGL& v = w->shakeVector;
        const float roll = float(w->shakeRoll);
        switch (w->shakeType) {
            case 0:
            case 1: {
                // g falls from 1 to 0 over the length, so type 0 fades out and type 1 grows.
                const float k = w->shakeType == 0 ? g : 1.0f - g;
                const float r1 = KfRandom(2.0f), r2 = KfRandom(2.0f), r3 = KfRandom(2.0f), r4 = KfRandom(2.0f);
                m_camera->TranslateLocal(v.x * k * (r1 - 1.0f), v.y * k * (r2 - 1.0f), v.z * k * (r3 - 1.0f));
                m_camera->AddRoll(int(roll * k * (r4 - 1.0f)));
                break;
            }
            case 2: {
                // 196608 is three full turns, so the camera swings three times while fading; the
                // roll makes twelve turns over the same time.
                const float s = g * KfSin(int(g * 196608.0f));
                m_camera->TranslateLocal(v.x * s, v.y * s, v.z * s);
                m_camera->AddRoll(int(roll * g * KfSin(int(g * 786432.0f))));
                break;
            }
            case 3: {
                // One full swing at constant strength, without roll.
                const float s = KfSin(int(g * 65536.0f));
                m_camera->TranslateLocal(v.x * s, v.y * s, v.z * s);
                break;
            }
            case 4: {
                // PulseCycle moves the shake time on itself; for an endless shake this is the one
                // advance, as the function returns before its own.
                const float n = PulseCycle(&w->shakeTime, step);
                const float s = n * KfSin(int(n * 131072.0f));
                m_camera->TranslateLocal(v.x * s, v.y * s, v.z * s);
                m_camera->AddRoll(int(roll * n * KfSin(int(n * 786432.0f))));
                break;
            }
            default:
                break;
        }
    }
    if (w->shakeLength == kShakeEndless) return;
    w->shakeTime += step;
    if (w->shakeTime >= w->shakeLength) {
        // Type 0 with an endless length has k fixed at 1, the strength type 1 has just reached, so
        // the change makes no jump.
        if (w->shakeType == 1) {
            // The growing noise goes on at full strength until it is stopped.
            w->shakeType = 0;
            w->shakeLength = kShakeEndless;
        } else {
            w->shakeActive = 0;
        }
    }
}

int CamCtrlMgr_IsShake() { return pCamCtrlMgr ? pCamCtrlMgr->IsShake() : 0; }
