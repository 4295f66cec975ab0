// The game's random numbers (two 64-bit linear congruential streams) and the small vector,
// angle and matrix helpers many game classes share. Angles are 16-bit binary angles.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"

// The two generator states: the float and probability draws, and the integer draws.
extern uint64_t _kov4_random_seed;
extern uint64_t _kov4_random_seed_int;

constexpr uint64_t kKov4RandomMultiplier = 0x5851F42D4C957F2Dull;

// One step of a state; the output is the new state's high word.
inline uint32_t Kov4RandomStep(uint64_t* state) {
    *state = *state * kKov4RandomMultiplier + 1;
    return uint32_t(*state >> 32);
}
// A float draw in [0, 1) from an output word.
inline float Kov4RandomOutputToFloat(uint32_t out) { return float(out & 0x7FFFFFFFu) * (1.0f / 2147483648.0f); }
// The float stream's next draw in [0, 1), and the integer stream's next 31-bit value.
inline float Kov4RandomF() { return Kov4RandomOutputToFloat(Kov4RandomStep(&_kov4_random_seed)); }
inline uint32_t Kov4RandomI() { return Kov4RandomStep(&_kov4_random_seed_int) & 0x7FFFFFFFu; }

unsigned long long Kov4RandomSeed(unsigned long long seed);
unsigned long long Kov4RandomSeedI(unsigned long long seed);
int Kov4RandomB(float p);

float ValueNearZero(float a, float step);
float ValueNearValue(float a, float target, float step);
void VectorNearVector(KfVectorQXGL& v, const KfVectorQXGL& target, float step);
void VectorNearZero(KfVectorQXGL& v, float step);
void VectorInterpolateCatmullRom(KfVectorQXGL& out, const KfVectorQXGL& p0, const KfVectorQXGL& p1,
                                 const KfVectorQXGL& p2, const KfVectorQXGL& p3, float t);
int VectorInterpolateSpringDamper(KfVectorQXGL& out, const KfVectorQXGL& previous, const KfVectorQXGL& current,
                                  const KfVectorQXGL& target, float spring, float damper, float minimum);
void VectorDivideNormal(KfVectorQXGL& along, KfVectorQXGL& across, const KfVectorQXGL& v, const KfVectorQXGL& n);
void VectorBackNormal(KfVectorQXGL& out, const KfVectorQXGL& base, const KfVectorQXGL& a, const KfVectorQXGL& b,
                      const KfVectorQXGL& n);
float GetDistancePoint2Plane(const KfVectorQXGL* p, const KfVectorQXGL* planePoint, const KfVectorQXGL* normal);
void GetAngleZY(float x, float y, float z, int* elevation, int* heading);
void GetAngleXY(float x, float y, float z, int* roll, int* elevation);
void GetAngleZX(float x, float y, float z, int* elevation, int* heading);
void VectorToRotate(KfVectorQXGL& v, KfRotationWIN& r);
void CalcMatrixTransRot(KfVectorQXGL* v, const KfMatrixQXGL* m);
// Length, dot product and unit vector (d itself when its length is 0) of the first three
// components.
float Length3(const KfVectorQXGL& v);
float Dot3(const KfVectorQXGL& a, const KfVectorQXGL& b);
KfVectorQXGL Unit3(const KfVectorQXGL& d);

int IsElevatorExist();
void CalcElevatorVector(KfVectorQXGL* v);
void CalcElevatorVectorInvert(KfVectorQXGL* v);
void GetBaseCameraMatrix(KfMatrixQXGL* m);
void GetBaseCameraInvMatrix(KfMatrixQXGL* m);
void GetCameraMatrix(KfMatrixQXGL* m);
void GetCameraInvMatrix(KfMatrixQXGL* m);
