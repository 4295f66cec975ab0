// The stage-5 boss's wave missile: one of its attack-3 volley, flying a cubic Bezier curve laid
// out in camera space from the boss's hand towards (or past) the players, shown by an effect
// trunk of the boss's set. One shot breaks it; within reach it hurts the nearer player.
#pragma once

#include "game/combat/missile.h"

class CTrunk;

constexpr int kSt5WaveCurves = 26;
// A type outside the table flies this row.
constexpr int kSt5WaveFallbackCurve = 3;
// The flight's trunk, the break's, and the ratio fallen each drawn frame.
constexpr int kSt5WaveFlyTrunk = 6, kSt5WaveBreakTrunk = 7;
constexpr float kSt5WaveStep = 1.0f / 240.0f;
constexpr float kSt5WaveHitDistance = 12.0f;
// Damage kind of a missile that reaches a player.
constexpr int kSt5WaveDamageKind = 36;

// One flight curve: the x, y and z control values P0 .. P3 (camera space; P0 where the flight
// ends, P3 the launch point, written at each shot).
struct St5WaveCurve {
    float x[4], y[4], z[4];
};
extern const St5WaveCurve kSt5WaveCurveTable[kSt5WaveCurves];
// The row of `type` (row 3 for a type outside 0 .. 25).
const St5WaveCurve& St5WaveCurveOf(int type);

class CMissileWave : public CMissile {
public:
    // x, y and z point at four control values each, copied here.
    CMissileWave(MlTask* parent, const float* x, const float* y, const float* z, float step);
    ~CMissileWave() override;
    CMissileWave(const CMissileWave&) = delete;
    CMissileWave& operator=(const CMissileWave&) = delete;

    void Main() override;
    void Draw() override;
    void Post() override;
    void Kill() override;
    void Move() override { SetPos(); }
    int DamagePl() override;
    void Break() override;

    // Places the missile at the curve's point of the present ratio, turned along its flight.
    void SetPos();

    float m_CurveX[4];
    float m_CurveY[4];
    float m_CurveZ[4];
    float m_fCurveStep;
    float m_fCurveRatio;
    CTrunk* m_pFlyTrunk;      // owned; null without effect data
    CTrunk* m_pShatterTrunk;  // owned
};
