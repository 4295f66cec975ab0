// Secondary movement for the last boss on top of its authored motions: follow chains, strings
// of nodes trailing their first node, each later bone keeping its rest offset in position but
// turning towards its predecessor's bearing only gradually (the wings bend and whip); and sine
// swings, decaying oscillators that hits push (the body wobbles). The owner steps both.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"

class CMotionUnion;

class CFollowBone {
public:
    CFollowBone();

    // The rest pose relative to the preceding bone (the first bone: its node's own pose).
    void SetDefault(const KfMatrixQXGL& m);
    void SetDefault(const KfQuaternionQXGL& rot, const KfVectorQXGL& pos);
    // From this bone along the chain: the purpose and now rotations from the rest ones.
    void Init();
    // From this bone along the chain: the purposes from the parents' present bearings (all
    // before any bone turns), each bone's turn towards its purpose, the result matrices.
    void Update();

    int32_t m_index;
    int32_t m_node;
    KfQuaternionQXGL m_nowRot;      // includes every preceding bone's turn
    KfQuaternionQXGL m_purposeRot;
    KfQuaternionQXGL m_defaultRot;
    KfVectorQXGL m_defaultPos;
    float m_rate;  // the slerp factor of one update, not scaled by the frame step
    CFollowBone* m_parent;
    CFollowBone* m_next;
    KfMatrixQXGL m_result;

private:
    void UpdatePurposeRot();
    void UpdateNowRot();
    void UpdateResultMatrix();
};

class CFollowTail {
public:
    CFollowTail() = default;
    ~CFollowTail() { Exit(); }
    CFollowTail(const CFollowTail&) = delete;
    CFollowTail& operator=(const CFollowTail&) = delete;

    // Bones `count` linked in order on the nodes with the rates; false without memory (the tail
    // then holds none). Once per set-up.
    bool Build(const int* nodes, const float* rates, uint32_t count, CMotionUnion* motion);
    // The rest offsets from the controller's node matrices, then the bearings; nothing without
    // bones or a controller.
    void Init();
    void SetDefaultAll();
    void Exit();

    CFollowBone* m_bones = nullptr;  // owned
    uint32_t m_count = 0;
    CMotionUnion* m_motion = nullptr;
};

struct SSinSwingInfo {
    float positiveScale, negativeScale;
    float speed;      // binary-angle units per 1/60 s
    float levelDecay;     // per update
    float amplitudeStep;  // per update
};

class CSinSwing {
public:
    void SetUp(const SSinSwingInfo& info);
    void Init();
    // Raises the excitation level, never past 1.
    void Add(float x);
    void Update();
    float Get() const { return m_value >= 0.0f ? m_value * m_info.positiveScale : m_value * m_info.negativeScale; }

    SSinSwingInfo m_info = {};
    float m_phase = 0.0f;  // a binary angle, never wrapped
    float m_value = 0.0f;
    float m_amplitude = 0.0f;
    float m_level = 0.0f;
};
