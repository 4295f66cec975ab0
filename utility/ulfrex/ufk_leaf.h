// One emitted element of a playing effect: a scene node with the command list that animates
// it, placed from its parent's matrix each frame, aged by its step and dead at the end of its
// life. Leaves link into their branch's lists and trees through their own fields.
#pragma once

#include <cstdint>

#include "utility/ulfrex/ufk_base.h"
#include "utility/ulfrex/ufk_datainst.h"
#include "utility/ulfrex/ufk_status.h"

class _ufkMomBase;

// Clip flags.
constexpr uint16_t kUfkLeafScreenClipped = 0x01;
constexpr uint16_t kUfkLeafDepthClipped = 0x02;
constexpr uint16_t kUfkLeafSkipClip = 0x04;
constexpr uint16_t kUfkLeafChildFirstEmission = 0x08;

// Leaf control flags.
constexpr uint32_t kUfdLeafReport = 0x001;
constexpr uint32_t kUfdLeafHidden = 0x002;
constexpr uint32_t kUfdLeafSkipExecOffScreen = 0x004;
constexpr uint32_t kUfdLeafSkipDrawOffScreen = 0x008;
constexpr uint32_t kUfdLeafSkipExecDepth = 0x010;
constexpr uint32_t kUfdLeafSkipDrawDepth = 0x020;
constexpr uint32_t kUfdLeafNoDepthWrite = 0x080;
constexpr uint32_t kUfdLeafBlendControl = 0x100;
constexpr uint32_t kUfdLeafAttach = 0x200;
constexpr uint32_t kUfdLeafNoAlphaWrite = 0x400;
constexpr uint32_t kUfdLeafNoDepthTest = 0x800;

class _ufkLeaf : public _ufkBase {
public:
    _ufkLeaf(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, const _ufkLeafSetup* setup);
    ~_ufkLeaf() override;

    void ServerExec(const RyMatrix* parent);
    void ServerDraw(const RyMatrix* parent);
    void ServerPostExec();
    void DirectDrawInitial(const RyMatrix* matrix);
    bool _setCurrentMomlistId(unsigned listId);
    void _setMomentumControlId(int id, int a, int b);
    void _setupResource(int8_t model, int8_t texture);
    RyMatrix* _getMlsMatrixPtr();
    RyMatrix* _getCoordMatrixPtr();
    void _clearControlStatus(unsigned count, unsigned index);
    static RyColorReal* _colorRealClip(RyColorReal* c);

    bool IsDead() const { return m_state & kUfkFlagDead; }
    // The frame step, times the local time rate while that is on.
    float Step() const;

    RyMatrix m_matrix;
    _ufkLeafStatus m_status;
    const _ufdLeafControl* m_pControl;
    _ufkLeaf* m_pPrev;
    _ufkLeaf* m_pNextLeaf;
    _ufkLeaf* m_pParent;
    _ufkLeaf* m_pChild;
    _ufkLeaf* m_pAttach;
    float m_age;
    float m_childAccumulator;
    uint32_t m_control;
    _ufkTrunkStatus* m_pTrunkStatus;
    _ufkBranchStatus* m_pBranchStatus;
    UfkDataInst* m_pData;
    float m_life;
    _ufkMomBase* m_pMoms;
    RyMatrix* m_pListMatrix;
    RyMatrix* m_pCoordMatrix;
    RyMatrix* m_pDetachedMatrix;
    int16_t m_listId;
    uint16_t m_clip;
    bool m_targeted = false;  // some leaf holds this one as its attach target
    bool m_going = false;     // a target removed in this post-exec pass

private:
    void MakeMomentumList();
    void EraseMomentumList();
    float MomStep(const _ufkMomBase* m) const;
    void ReleaseNode();
    const _ufdMomList* m_pList = nullptr;  // the current command list
};
