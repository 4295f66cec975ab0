// One playing effect: an instance of one trunk record of a data instance. It owns a branch
// per branch record, drives them through the exec, draw and post-exec passes, keeps the
// effect's clock, reports timed messages and branch events, chains and repeats branches, and
// says when the effect has ended.
#pragma once

#include <cstdint>

#include "utility/ulfrex/ufk_base.h"
#include "utility/ulfrex/ufk_datainst.h"
#include "utility/ulfrex/ufk_status.h"

class _ufkBranch;
class UfkLightServer;

// Object flags.
constexpr uint16_t kUfkTrunkRunning = 0x01;
constexpr uint16_t kUfkTrunkStarted = 0x08;

struct _ufkChainSlot {
    uint32_t pending;
    uint32_t hasMatrix;
    RyMatrix matrix;
};

typedef void (*UfkPreBranchCallback)(unsigned branch);

struct _ufkPreBranchNode {
    UfkPreBranchCallback callback;
    _ufkPreBranchNode* next;
};

class UfkTrunk : public _ufkBase {
public:
    explicit UfkTrunk(float rate);
    ~UfkTrunk() override;

    int Start(UfkDataInst* data, unsigned trunk, RykSpangleBase* coordinate = nullptr, UfkMomServer* registry = nullptr,
              UfkLightServer* light = nullptr);
    void SetCoordinateObject(RykSpangleBase* object) { m_status.coordinateObject = object; }
    void SetMessageCallBack(UfkMessageCallback callback) { m_status.callback = callback; }
    bool Restart();

    void ServerExec(float step);
    void ServerPostExec();
    void ServerDraw();
    bool IsEnd();
    // Ends the trunk for good and lets go of its data: its data instance is going away.
    void Abandon();
    void DirectDrawInitial(const RyMatrix* matrix);

    virtual bool StopCreation(int id);
    virtual bool ResumeCreation(int id);
    virtual bool StartBranch(int id, unsigned restart);
    virtual bool SleepBranch(int id);
    virtual bool ResumeBranch(int id);
    virtual bool FinishBranch(int id, unsigned soft);
    bool IsBranchRunning(int id);
    void SetCurrentMomlistId(int branch, unsigned control, unsigned list);
    void SetMomentumControlId(int branch, int control, int a, int b);
    int ChangeCurrentModel(int branch, int control, signed char model);
    int ChangeCurrentTexture(int branch, int control, signed char texture);

    _ufkBranch* _getBranch(int id);
    RyMatrix* _getMatrixPtr(int id);
    RykSpangleBase* _getObjectPtr(int id);
    RyMatrix* _getTopMatrixPtr();
    RykSpangleBase* _getTopObjectPtr();
    bool IsEnableRunCounter() const;

    // The coordinate matrix the owner writes before each exec, and the renderer's draw-queued
    // flag (set when it records the trunk for sorted drawing).
    RyMatrix* GetCoordinateMatrix() { return &m_status.coordinate; }
    uint32_t& DrawQueued() { return m_status.sortedDrawing; }
    const _ufkTrunkStatus& Status() const { return m_status; }
    _ufkTrunkStatus& Status() { return m_status; }

    static _ufkPreBranchNode* _preBranchExec;

    uint32_t m_trunkNumber;
    const _ufdTrunkData* m_pRecord;
    _ufkTrunkStatus m_status;
    _ufkBranch** m_ppBranches;
    uint32_t m_branchNum;
    _ufkChainSlot* m_pChains;
    uint32_t m_screenClipped;
    uint32_t m_depthClipped;
    float m_delay;
    float m_clock;
    uint32_t m_nextMessage;
    uint32_t m_leavesSeen;
    uint32_t m_stepPending;
    // The other trunks started on the same data instance.
    UfkTrunk* m_pPrevOnData = nullptr;
    UfkTrunk* m_pNextOnData = nullptr;

private:
    void _end();
    void _attachData(UfkDataInst* data);
    void _detachData();
    void _allBranchChain(unsigned noRepeat);
    _ufkBranch* _newBranch(unsigned i, const RyMatrix* initial);
    void DeleteBranch(unsigned i);
    bool CursorOn(unsigned branch);
    bool Selected(unsigned i, int id);
    bool Live() const;
};

void UfkSetPreBranchExecCallback(UfkPreBranchCallback callback);
void UfkSetPreBranchDrawCallback(UfkPreBranchCallback callback);
void UfkReleasePreBranchExecCallback(UfkPreBranchCallback callback);
void UfkReleasePreBranchDrawCallback(UfkPreBranchCallback callback);
