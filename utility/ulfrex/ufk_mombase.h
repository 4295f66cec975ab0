// The effect command base: the binding of a command to its record, its frame window and call
// sequence, its counter, and the helpers every command class shares (counters on three
// clocks, colour blending, translation modes, goal curves, the leaf's resources).
#pragma once

#include <cstdint>

#include "utility/ulfrex/ufk_base.h"
#include "utility/ulfrex/ufk_datainst.h"
#include "utility/ulfrex/ufk_status.h"

class RykEssenceBase;

// State flags of a command's call sequence.
constexpr uint32_t kUfkMomExecStarted = 0x01;
constexpr uint32_t kUfkMomDrawStarted = 0x02;
constexpr uint32_t kUfkMomExecFinished = 0x04;
constexpr uint32_t kUfkMomDrawFinished = 0x08;
constexpr uint32_t kUfkMomActive = 0x10;
constexpr uint32_t kUfkMomSendParam = 0x20;
constexpr uint32_t kUfkMomDraws = 0x40;

// Object flag of the command classes: their value is being applied.
constexpr uint16_t kUfkMomApplying = 0x08;

// Command record flags.
constexpr uint32_t kUfdMomKeep = 0x01;
constexpr uint32_t kUfdMomKeepAffection = 0x02;
constexpr uint32_t kUfdMomTrunkClock = 0x04;
constexpr uint32_t kUfdMomDebug = 0x08;

class _ufkMomBase : public _ufkBase {
public:
    // Fixed underlying types: the data may hold any value, which the helpers treat as stated.
    enum _GT_COUNTER : int { GT_OWN = 0, GT_BRANCH = 1, GT_EMISSION = 2, GT_EMISSION_WINDOW = 3 };
    enum _COLOR_BLEND_MODE : int { COLOR_MUL = 0, COLOR_ADD = 1, COLOR_SUB = 2 };
    enum _TRANS_VEC_TYPE : int {
        TRANS_OWN_AXES = 0,
        TRANS_WORLD_ADD = 1,
        TRANS_WORLD_SET = 2,
        TRANS_CAMERA_ADD = 3,
        TRANS_CAMERA_SET = 4,
        TRANS_DRAW_5 = 5,
        TRANS_DRAW_6 = 6,
    };
    enum _GOAL_INTERPOLATION : int { GOAL_LINEAR = 0, GOAL_SINE = 1, GOAL_POWER = 2 };

    _ufkMomBase(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufkMomBase() override;

    virtual void ExecCalling1st(RyMatrix*, float) {}
    virtual void ExecCallingNow(RyMatrix*, float) {}
    virtual void ExecCallingFinished(RyMatrix*, float) {}
    virtual void ExecCallingAfter(RyMatrix*, float) {}
    virtual void Exec(RyMatrix*, float) {}
    virtual void DrawCalling1st(RyMatrix*, float) {}
    virtual void DrawCallingNow(RyMatrix*, float) {}
    virtual void DrawCallingFinished(RyMatrix*, float) {}
    virtual void DrawCallingAfter(RyMatrix*, float) {}
    virtual void Draw(RyMatrix*, float) {}
    virtual void ControlCallback(int, int) {}
    virtual void SetExternControlParam(unsigned, float) {}
    virtual void ClearExternControlParam() {}

    void _serverExec(RyMatrix* matrix, float step);
    void _serverDraw(RyMatrix* matrix, float step);
    void _setMomentumControlId(int id, int a, int b);
    bool _isKeepAffection() const { return m_pRecord && (m_pRecord->flags & kUfdMomKeepAffection); }
    double GetMyCounter() const;
    float GetGTCounter(_GT_COUNTER kind) const;
    void DetachCoordinate();
    bool IsDebug() const;
    void SetSendParam() { m_flags |= kUfkMomSendParam; }
    // The send-param target: the first command after this one that is not a sender itself.
    _ufkMomBase* FindSendTarget() const;
    bool IsSendParam() const { return m_flags & kUfkMomSendParam; }
    void SetLocalTimeRate(float rate);
    void ResetLocalTimeRate();
    void SetColor(RyColorReal* out, _COLOR_BLEND_MODE mode, const RyColorReal* value, const RyColorReal* base) const;
    void CalcTranslateVectorMain(RyMatrix* matrix, _TRANS_VEC_TYPE type, const RyVector* v, int) const;
    void CalcTranslateVectorDraw(RyMatrix*, _TRANS_VEC_TYPE, const RyVector*, int) const {}
    float CalcGoalInterpolationRate(_GOAL_INTERPOLATION kind, float t, float total, unsigned flag, float power) const;
    unsigned GetLeafTextureCount() const;
    RykEssenceBase* GetLeafTexture(unsigned n) const;
    unsigned GetLeafModelCount() const;
    RykEssenceBase* GetLeafModel(unsigned n) const;

    // The parameter block as a record of the class, or null when it is absent, off a word
    // boundary or not wholly inside the effect data: a class's constructor fails the command then.
    template <class P>
    const P* Params() const {
        const bool usable = m_pParam && m_pData && !(reinterpret_cast<uintptr_t>(m_pParam) & 3) &&
                            m_pData->Span().Holds(m_pParam, sizeof(P));
        return usable ? reinterpret_cast<const P*>(m_pParam) : nullptr;
    }

    UfkDataInst* m_pData;
    const _ufdMomData* m_pRecord;
    const _ufdLeafControl* m_pLeafControl;
    uint32_t m_flags;
    float m_counter;
    _ufkMomBase* m_pNext;
    _ufkTrunkStatus* m_pTrunkStatus;
    _ufkBranchStatus* m_pBranchStatus;
    _ufkLeafStatus* m_pLeafStatus;
    uint16_t m_work;
    const uint8_t* m_pParam;
};

// The SetUp factory of a command class C: null when the kernel heap has no room.
template <class C>
_ufkMomBase* UfkMomSetUp(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) {
    return new C(t, b, l);
}
