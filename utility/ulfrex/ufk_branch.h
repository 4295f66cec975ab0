// One emitter of a playing effect: placed each frame (following the trunk, a scene node or
// another branch), it decides per leaf control whether and how many leaves to make, keeps them
// in lists (or, nested, as a tree), runs, draws and removes them, and ends with its life.
#pragma once

#include <cstdint>

#include "utility/ulfrex/ufk_base.h"
#include "utility/ulfrex/ufk_datainst.h"
#include "utility/ulfrex/ufk_status.h"

class _ufkLeaf;

// Object flags.
constexpr uint16_t kUfkBranchStarted = 0x08;
constexpr uint16_t kUfkBranchSleeping = 0x20;

// State flags.
constexpr uint32_t kUfkBranchScreenClipped = 0x01;
constexpr uint32_t kUfkBranchDepthClipped = 0x02;
constexpr uint32_t kUfkBranchInitialMatrix = 0x04;
constexpr uint32_t kUfkBranchCreation = 0x08;

// Branch record flags.
constexpr uint32_t kUfdBranchAtStart = 0x001;
constexpr uint32_t kUfdBranchOwnPlace = 0x002;
constexpr uint32_t kUfdBranchSkipExecOffScreen = 0x008;
constexpr uint32_t kUfdBranchSkipDrawOffScreen = 0x010;
constexpr uint32_t kUfdBranchReport = 0x020;
constexpr uint32_t kUfdBranchSkipExecDepth = 0x040;
constexpr uint32_t kUfdBranchSkipDrawDepth = 0x080;
constexpr uint32_t kUfdBranchNested = 0x100;

struct _ufkControlSetting {
    uint32_t key;
    uint32_t listId;
    int8_t model;
    int8_t texture;
    uint8_t flags;  // 0x01 a list switch is pending
    const _ufdLeafControl* control;
};

class _ufkBranch : public _ufkBase {
public:
    _ufkBranch(_ufkTrunkStatus* trunk, _ufkBranch** trunkBranches, const RyMatrix* initial);
    ~_ufkBranch() override;

    void ServerExec();
    void ServerDraw();
    void ServerPostExec();
    void DirectDrawInitial(const RyMatrix* matrix);
    void _end();
    void _endForBranchChain() { _end(); }
    bool _isLeafsRunning() const;
    RyMatrix* _getTopMatrixPtr() const;
    RykSpangleBase* _getTopObjectPtr() const;
    void _setCurrentMomlistId(unsigned control, unsigned list);
    void _setMomentumControlId(int control, int a, int b);
    void _changeCurrentModel(int control, int8_t model);
    void _changeCurrentTexture(int control, int8_t texture);
    static void _quickSort(_ufkPrimitiveControl* entries, unsigned count);
    static void _insertSort(_ufkPrimitiveControl* entries, int first, int last);

    bool IsEnded() const { return m_state & kUfkFlagDead; }
    // Some control has not made its first emission yet.
    bool IsFirstEmissionPending() const;

    RyMatrix m_own;
    _ufkBranchStatus m_status;
    _ufkTrunkStatus* m_pTrunkStatus;
    UfkDataInst* m_pData;
    const _ufdBranchData* m_pRecord;
    _ufkBranch** m_ppTrunkBranches;
    _ufkLeaf** m_ppLists;
    uint32_t m_flags;
    float m_delay;
    float* m_pAccumulators;
    uint32_t* m_pFirstEmission;
    uint32_t m_controlNum;
    _ufkControlSetting* m_pSettings;

private:
    bool Nested() const;
    void Place();
    void MakeLeaf(_ufkLeaf** list, unsigned level, _ufkLeaf* parent);
    bool IsMakeLeaf(unsigned level, _ufkLeaf* parent);
    unsigned GetLeafMakeNum(const _ufdLeafControl* c) const;
    void AttachNew(_ufkLeaf* leaf, unsigned level);
    void ExecList(_ufkLeaf* head, const RyMatrix* matrix, unsigned level);
    void DrawList(_ufkLeaf* head, unsigned level);
    void PostList(_ufkLeaf* head, unsigned level);
    void SwitchLists(_ufkLeaf* head, unsigned key, unsigned list, unsigned level);
    void DeleteFinished(_ufkLeaf** list, unsigned level);
    void DeleteAll(_ufkLeaf* head);
    // Marks the attach targets that the deletion of this pass removes; true when the whole list goes.
    bool MarkGoing(_ufkLeaf* head, bool* targets);
    void ForgetGoingTargets(_ufkLeaf* head);
    void ChangeResource(unsigned control);
    bool Cursor(unsigned level) const;
    unsigned m_trunkBranchNum = 0;  // slots of the trunk's branch array
};
