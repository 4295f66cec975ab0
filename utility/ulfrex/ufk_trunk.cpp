// The effect trunk: start, the three passes with the clock and messages, the chain step, the
// end test and the branch control operations, and the pre-branch callbacks.
#include "utility/ulfrex/ufk_trunk.h"

#include <cstring>
#include <new>

#include "renderer/qb_ulfrex_link.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/qx/vornholtz/ryk_vml_system.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"
#include "utility/ulfrex/ufk_momserver.h"

// Plays one effect: a trunk owns a slot per branch of its data record and drives the live branches
// through exec, draw and post-exec. ServerExec settles the step and the clipping, while
// ServerPostExec moves the clock, sends due messages and lets ended branches repeat or start
// others. Records are reached through a cursor in the shared data, so the cursor must be put on
// the trunk and branch before a branch is touched. State flags gate the calls: started, running
// once the delay is over, then dead or failed. Callbacks run before a branch are kept in one list
// for all trunks.
_ufkPreBranchNode* UfkTrunk::_preBranchExec = nullptr;

namespace {

// The renderer's effect-trunk entries queue and draw trunks through this link.
const QbUlfrexLink kRendererLink = {
    [](UfkTrunk* trunk) { trunk->DrawQueued() = 1; },
    [](UfkTrunk* trunk) { trunk->ServerDraw(); },
    [](UfkTrunk* trunk, const KfMatrixQXGL* matrix) { trunk->DirectDrawInitial(matrix); },
};

// The scene kernel's set-up installs its pre-branch clean-up through this link.
struct FillSceneLink {
    // Runs during static initialisation, so the links stand without a set-up call. Its order
    // against static objects of other files is unspecified, and their constructors must not count
    // on the links.
    FillSceneLink() {
        g_RykEffectKernelLink.setPreBranchDrawCallback = UfkSetPreBranchDrawCallback;
        g_RykEffectKernelLink.releasePreBranchDrawCallback = UfkReleasePreBranchDrawCallback;
        QbUlfrexSetLink(&kRendererLink);
    }
} g_fillSceneLink;

// Adds at the tail. If the heap has no room the callback is dropped and the caller is not told.
void AppendPreBranch(UfkPreBranchCallback callback) {
    void* p = RykHeapAlloc(sizeof(_ufkPreBranchNode), 0);
    if (!p) return;
    _ufkPreBranchNode** link = &UfkTrunk::_preBranchExec;
    while (*link) link = &(*link)->next;
    *link = new (p) _ufkPreBranchNode{callback, nullptr};
}

// A null callback empties the list; any other removes its first match, so a callback added twice
// has to be released twice. Walking by the address of the link lets the head be removed like any
// other node.
void ReleasePreBranch(UfkPreBranchCallback callback) {
    for (_ufkPreBranchNode** link = &UfkTrunk::_preBranchExec; *link;) {
        _ufkPreBranchNode* n = *link;
        if (!callback || n->callback == callback) {
            *link = n->next;
            RykHeapFree(n, 0);
            if (callback) return;
        } else {
            link = &n->next;
        }
    }
}

// Calls the head of the list alone. A callback appended behind it gets its turn once the earlier
// ones are released.
void PreBranch(unsigned i) {
    if (UfkTrunk::_preBranchExec && UfkTrunk::_preBranchExec->callback) UfkTrunk::_preBranchExec->callback(i);
}

}  // namespace

void UfkSetPreBranchExecCallback(UfkPreBranchCallback callback) { AppendPreBranch(callback); }
void UfkSetPreBranchDrawCallback(UfkPreBranchCallback callback) { AppendPreBranch(callback); }
void UfkReleasePreBranchExecCallback(UfkPreBranchCallback callback) { ReleasePreBranch(callback); }
void UfkReleasePreBranchDrawCallback(UfkPreBranchCallback callback) { ReleasePreBranch(callback); }

UfkTrunk::UfkTrunk(float rate)
    : m_trunkNumber(0),
      m_pRecord(nullptr),
      m_status{},
      m_ppBranches(nullptr),
      m_branchNum(0),
      m_pChains(nullptr),
      m_screenClipped(0),
      m_depthClipped(0),
      m_delay(0.0f),
      m_clock(0.0f),
      m_nextMessage(0),
      m_leavesSeen(0),
      m_stepPending(0) {
    m_type = ZvTag("UKTR");
    m_state = 0;
    RykMatrixUnit(&m_status.coordinate);
    RykMatrixUnit(&m_status.spare);
    m_status.colorMultiplier = {1.0f, 1.0f, 1.0f, 1.0f};
    m_status.trunkRate = rate;
    m_status.frameStep = rate;
}

UfkTrunk::~UfkTrunk() { _end(); }

// Says nothing about running: a trunk still waiting out its start delay is live.
bool UfkTrunk::Live() const {
    return (m_state & kUfkTrunkStarted) && !(m_state & (kUfkFlagDead | kUfkFlagFailed));
}

// Moves the shared cursor to this trunk and the given branch. False means the data is gone or has
// no such record, and the current records must not be read then.
bool UfkTrunk::CursorOn(unsigned branch) {
    UfkDataInst* d = m_status.data;
    return d && d->SetCurrentTrunkData(m_trunkNumber) && d->SetCurrentBranchData(branch);
}

int UfkTrunk::Start(UfkDataInst* data, unsigned trunk, RykSpangleBase* coordinate, UfkMomServer* registry,
                    UfkLightServer*) {
    // An object starts once. After that, or after its end, Restart is the way back, because it
    // clears the state first.
    if ((m_state & (kUfkTrunkStarted | kUfkTrunkRunning | kUfkFlagDead)) || !data) return 0;
    m_state |= kUfkTrunkStarted;
    _attachData(data);
    m_trunkNumber = trunk;
    m_status.coordinateObject = coordinate;
    // The default is looked up here once, and Restart passes the stored registry on, so a later
    // change of default does not reach this trunk.
    m_status.registry = registry ? registry : _ufkGetDefaultMomentumServer();
    // A trunk number past the data cannot run: the trunk fails (and reports its end).
    if (!data->SetCurrentTrunkData(trunk) || !data->GetCurrentTrunkData()) {
        m_state |= kUfkFlagFailed;
        return 0;
    }
    m_pRecord = data->GetCurrentTrunkData();
    m_branchNum = data->Span().Count(m_pRecord->branches);
    m_status.debug = (m_pRecord->flags & kUfdTrunkDebug) ? 1 : 0;
    if (m_branchNum) {
        m_ppBranches = static_cast<_ufkBranch**>(UfkPoolAlloc(m_branchNum * sizeof(_ufkBranch*)));
        m_pChains = static_cast<_ufkChainSlot*>(UfkPoolAlloc(m_branchNum * sizeof(_ufkChainSlot)));
        if (!m_ppBranches || !m_pChains) {
            // One array without the other is of no use: both are dropped and nulled, so that later
            // loops and _end find nothing to walk.
            if (m_ppBranches) UfkPoolFree(m_ppBranches);
            if (m_pChains) UfkPoolFree(m_pChains);
            m_ppBranches = nullptr;
            m_pChains = nullptr;
            m_state |= kUfkFlagFailed;
            return 0;
        }
        // A null slot means that no branch is live there, and a zeroed chain slot means that
        // nothing is pending.
        memset(m_ppBranches, 0, m_branchNum * sizeof(_ufkBranch*));
        memset(m_pChains, 0, m_branchNum * sizeof(_ufkChainSlot));
    }
    for (unsigned i = 0; i < m_branchNum; ++i) {
        if (!data->SetCurrentBranchData(i)) continue;
        // Branches without this flag wait for StartBranch or for a chain from an ended branch.
        if (data->GetCurrentBranchData()->flags & kUfdBranchAtStart) _newBranch(i, nullptr);
    }
    return 1;
}

// Overwrites the slot, so the caller must have deleted an earlier branch there. The index is not
// passed to the constructor; the cursor set here marks the record. Null comes back for a bad index
// or when there is no memory, and the slot is then empty.
_ufkBranch* UfkTrunk::_newBranch(unsigned i, const RyMatrix* initial) {
    if (!CursorOn(i)) return nullptr;
    const _ufdBranchData* r = m_status.data->GetCurrentBranchData();
    _ufkBranch* b = new _ufkBranch(&m_status, m_ppBranches, initial);
    m_ppBranches[i] = b;
    if (b && (r->flags & kUfdBranchReport) && m_status.callback) m_status.callback(1, m_clock, r->a, r->b);
    return b;
}

void UfkTrunk::DeleteBranch(unsigned i) {
    delete m_ppBranches[i];
    m_ppBranches[i] = nullptr;
}

bool UfkTrunk::Restart() {
    if (!(m_state & (kUfkTrunkStarted | kUfkTrunkRunning))) return false;
    // A trunk whose data went away stays ended.
    if (!m_status.data) return false;
    // Taken before _end so the new Start gets the same arguments; the trunk number and the
    // coordinate matrix stay in place.
    UfkDataInst* data = m_status.data;
    RykSpangleBase* coordinate = m_status.coordinateObject;
    UfkMomServer* registry = m_status.registry;
    _end();
    // Start refuses a trunk marked started or dead, so the state has to be wiped between _end and
    // Start.
    m_state = 0;
    // A replay from the beginning: clock, delay, messages and the end test start over.
    m_clock = 0.0f;
    m_delay = 0.0f;
    m_nextMessage = 0;
    m_leavesSeen = 0;
    m_ppBranches = nullptr;
    m_pChains = nullptr;
    m_branchNum = 0;
    // The result is not passed on: true means that a restart was tried, and a failure shows in
    // IsEnd.
    Start(data, m_trunkNumber, coordinate, registry, nullptr);
    return true;
}

void UfkTrunk::_end() {
    // Makes a second call harmless, as when the destructor follows an end reached in
    // ServerPostExec.
    if (m_state & kUfkFlagDead) return;
    m_state |= kUfkFlagDead;
    if (!m_status.data) return;
    m_status.execDone = 0;
    m_stepPending = 0;
    for (unsigned i = 0; m_ppBranches && i < m_branchNum; ++i)
        if (m_ppBranches[i]) {
            // Puts the cursor on the branch about to be destroyed, so that its teardown meets its
            // own records.
            CursorOn(i);
            DeleteBranch(i);
        }
    if (m_ppBranches) UfkPoolFree(m_ppBranches);
    if (m_pChains) UfkPoolFree(m_pChains);
    m_ppBranches = nullptr;
    m_pChains = nullptr;
    // Unlinks the trunk but leaves m_status.data set, which is what makes a later Restart
    // possible.
    _detachData();
}

void UfkTrunk::_attachData(UfkDataInst* data) {
    // Leaves the old list before joining the new one at its head; a trunk linked twice would
    // corrupt the neighbours' pointers.
    _detachData();
    m_status.data = data;
    m_pPrevOnData = nullptr;
    m_pNextOnData = data->m_pTrunks;
    if (m_pNextOnData) m_pNextOnData->m_pPrevOnData = this;
    data->m_pTrunks = this;
}

// Can be called again on a trunk already unlinked: its neighbours are null and the head is another
// trunk, so nothing changes.
void UfkTrunk::_detachData() {
    UfkDataInst* d = m_status.data;
    if (!d) return;
    if (m_pPrevOnData)
        m_pPrevOnData->m_pNextOnData = m_pNextOnData;
    else if (d->m_pTrunks == this)
        d->m_pTrunks = m_pNextOnData;
    if (m_pNextOnData) m_pNextOnData->m_pPrevOnData = m_pPrevOnData;
    m_pPrevOnData = m_pNextOnData = nullptr;
}

// Cuts the tie to the data for good. _end comes first because deleting the branches still needs
// the data; with the pointer cleared, Restart refuses.
void UfkTrunk::Abandon() {
    _end();
    _detachData();
    m_status.data = nullptr;
}

void UfkTrunk::ServerExec(float step) {
    if (!Live()) return;
    if (step < 0.0f) step = 0.0f;
    // A second exec before the post-exec belongs to the same frame. It runs the branches with step
    // 0 and parks the real step for ServerPostExec: two execs of step 1 and one post-exec move the
    // clock by 1, not 2.
    if (m_status.execDone) {
        m_status.pendingStep = step;
        m_stepPending = 1;
        step = 0.0f;
    } else if (!(m_state & kUfkTrunkRunning)) {
        // With a delay of 2 and steps of 1, two execs just count and the third runs the branches.
        // The clock stands still meanwhile, since post-exec needs the running flag.
        if (m_delay >= m_pRecord->startDelay) {
            m_state |= kUfkTrunkRunning;
        } else {
            m_delay += step;
            return;
        }
    }
    UfkDataInst* d = m_status.data;
    d->SetCurrentTrunkData(m_trunkNumber);
    m_status.frameStep = step;
    const RyMatrix& c = m_status.coordinate;
    m_screenClipped = 0;
    if (m_pRecord->flags & (kUfdTrunkSkipOffScreen | kUfdTrunkTestScreen)) {
        RyVector p = {c[12], c[13], c[14], 1.0f};
        // Tests the position of the coordinate matrix alone. The test flag merely records the
        // result, while the skip flag also leaves before the branches.
        if (_gpCurrentEnv && !_gpCurrentEnv->CheckInnerScreen(&p, m_pRecord->screenMargin, nullptr, nullptr))
            m_screenClipped = 1;
        // The frame step is already stored, so post-exec still moves the clock and sends messages
        // for a skipped trunk.
        if ((m_pRecord->flags & kUfdTrunkSkipOffScreen) && m_screenClipped) return;
    }
    m_depthClipped = 0;
    if ((m_pRecord->flags & (kUfdTrunkSkipBeyondDepth | kUfdTrunkTestDepth)) && m_pRecord->depthDistance > 0.0f) {
        RykCamera* camera = _gpCurrentEnv ? _gpCurrentEnv->m_pCamera : nullptr;
        if (camera) {
            const float dx = c[12] - camera->m_position.x, dy = c[13] - camera->m_position.y,
                        dz = c[14] - camera->m_position.z;
            m_depthClipped = dx * dx + dy * dy + dz * dz > m_pRecord->depthDistance;
        }
        if ((m_pRecord->flags & kUfdTrunkSkipBeyondDepth) && m_depthClipped) return;
    }
    for (unsigned i = 0; i < m_branchNum; ++i) {
        if (!m_ppBranches[i]) continue;
        PreBranch(i);
        // Set after the callback and right before the branch runs, so the cursor is right whatever
        // the callback or the previous branch left.
        CursorOn(i);
        m_ppBranches[i]->ServerExec();
    }
    m_status.execDone = 1;
}

void UfkTrunk::ServerPostExec() {
    if (!Live() || !(m_state & kUfkTrunkRunning)) return;
    m_status.data->SetCurrentTrunkData(m_trunkNumber);
    if (m_status.execDone && m_stepPending) {
        // Gives post-exec the step that the repeated exec held back, so that the branches age and
        // the clock moves in this pass.
        m_status.frameStep = m_status.pendingStep;
        m_status.pendingStep = 0.0f;
        m_stepPending = 0;
    }
    for (unsigned i = 0; i < m_branchNum; ++i) {
        if (!m_ppBranches[i]) continue;
        CursorOn(i);
        m_ppBranches[i]->ServerPostExec();
    }
    if (m_status.frameStep != 0.0f) {
        m_clock += m_status.frameStep;
        // A negative end frame means no end by time. _end frees the branches and unlinks the
        // trunk, so the pass must stop here.
        if (m_pRecord->endFrame >= 0.0f && m_clock >= m_pRecord->endFrame) {
            _end();
            return;
        }
    }
    if (m_status.callback) {
        const _ufkSpan& span = m_status.data->Span();
        const unsigned n = span.Count(m_pRecord->messages);
        // Stops at the first message not yet due, so the list has to be sorted by frame. One long
        // step sends several in a row. Without a callback the index stays, and one set later
        // receives the overdue messages together. Unreadable entries are passed over.
        while (m_nextMessage < n) {
            const _ufdMessageData* m = span.Item(m_pRecord->messages, m_nextMessage);
            if (m && m_clock < m->frame) break;
            if (m) m_status.callback(0, m_clock, m->a, m->b);
            ++m_nextMessage;
        }
    }
    m_status.data->SetCurrentTrunkData(m_trunkNumber);
    // Runs after the branches' own post-exec, so a branch that ended in this frame hands over at
    // once.
    _allBranchChain(0);
    m_status.execDone = 0;
}

// Works in two passes. The first notes the chain targets of ended branches, then deletes or
// repeats those branches; the second creates the targets. Creating them straight away could
// replace a branch the first pass has yet to look at.
void UfkTrunk::_allBranchChain(unsigned noRepeat) {
    if (!m_ppBranches) return;
    const _ufkSpan& span = m_status.data->Span();
    for (unsigned i = 0; i < m_branchNum; ++i) {
        _ufkBranch* b = m_ppBranches[i];
        if (!b || !b->IsEnded()) continue;
        CursorOn(i);
        const _ufdBranchData* r = b->m_pRecord;
        const unsigned chains = r ? span.Count(r->chains) : 0;
        for (unsigned k = 0; k < chains; ++k) {
            const _ufdBranchChainData* e = span.Item(r->chains, k);
            if (!e || e->target >= m_branchNum) continue;
            _ufkChainSlot& slot = m_pChains[e->target];
            // A live target is left alone unless bit 0x1 asks for it to be replaced.
            if (!m_ppBranches[e->target] || (e->flags & 0x1)) slot.pending = 1;
            // If several ended branches chain to one target, the last entry decides whether a
            // matrix is passed on, and which.
            slot.hasMatrix = 0;
            if (slot.pending && (e->flags & 0x2)) {
                // Copied by value, because the source branch is deleted before the target is
                // built.
                slot.matrix = b->m_own;
                slot.hasMatrix = 1;
                if (!e->keepRotation) RykMatrixUnitRotate(&slot.matrix, nullptr);
            }
        }
        const int repeat = b->m_status.repeat;
        DeleteBranch(i);
        // A count of 3 plays three times: the new branches carry 2, then 1, and 1 is not renewed.
        // A negative count repeats without end unless noRepeat is set, which does not hold back
        // counted repeats.
        if ((repeat < 0 && !noRepeat) || repeat >= 2) {
            if (_ufkBranch* again = _newBranch(i, nullptr))
                if (repeat >= 2) again->m_status.repeat = repeat - 1;
        }
    }
    for (unsigned i = 0; i < m_branchNum; ++i) {
        _ufkChainSlot& slot = m_pChains[i];
        if (!slot.pending) continue;
        if (m_ppBranches[i]) {
            CursorOn(i);
            DeleteBranch(i);
        }
        // The matrix is lent from the slot for the construction; without one the branch gets null.
        _newBranch(i, slot.hasMatrix ? &slot.matrix : nullptr);
        slot.pending = 0;
    }
}

void UfkTrunk::ServerDraw() {
    if (!Live() || !(m_state & kUfkTrunkRunning)) return;
    m_status.data->SetCurrentTrunkData(m_trunkNumber);
    for (unsigned i = 0; i < m_branchNum; ++i) {
        if (!m_ppBranches[i]) continue;
        PreBranch(i);
        CursorOn(i);
        m_ppBranches[i]->ServerDraw();
    }
}

// Ended means that no branch has anything left to do and that a running leaf has been seen before.
// That mark is set just in this method, so the owner has to poll while leaves are running.
bool UfkTrunk::IsEnd() {
    // An ended or failed trunk plays no more: its owner may delete it.
    if (m_state & (kUfkFlagDead | kUfkFlagFailed)) return true;
    if (!m_ppBranches || !m_branchNum) return m_leavesSeen;
    const _ufkSpan& span = m_status.data->Span();
    for (unsigned i = 0; i < m_branchNum; ++i) {
        _ufkBranch* b = m_ppBranches[i];
        if (!b) continue;
        if (b->IsEnded()) {
            // An ended branch with chains still has targets to start in the next chain pass, so
            // the trunk is not over.
            if (b->m_pRecord && span.Count(b->m_pRecord->chains)) return false;
            continue;
        }
        if (b->_isLeafsRunning()) {
            m_leavesSeen = 1;
            return false;
        }
        // A branch with a set end frame counts as playing until it reaches it, even with no leaves
        // out.
        if (b->m_pRecord && b->m_pRecord->endFrame > 0.0f) return false;
        if (b->IsFirstEmissionPending()) return false;
    }
    return m_leavesSeen;
}

void UfkTrunk::DirectDrawInitial(const RyMatrix* matrix) {
    // Does not ask for the running flag, so it also works during the start delay.
    if ((m_state & kUfkFlagFailed) || !m_ppBranches) return;
    for (unsigned i = 0; i < m_branchNum; ++i) {
        if (!m_ppBranches[i] || !CursorOn(i)) continue;
        m_ppBranches[i]->DirectDrawInitial(matrix);
    }
}

// An id of -1 selects any branch with a readable record. A match leaves the cursor on that branch,
// which the callers rely on when they go on to create, delete or change it.
bool UfkTrunk::Selected(unsigned i, int id) {
    if (!CursorOn(i)) return false;
    return id == -1 || m_status.data->GetCurrentBranchData()->id == id;
}

bool UfkTrunk::StartBranch(int id, unsigned restart) {
    if ((m_state & kUfkFlagFailed) || !(m_state & kUfkTrunkStarted) || !m_ppBranches) return false;
    bool any = false;
    for (unsigned i = 0; i < m_branchNum; ++i) {
        if (!Selected(i, id)) continue;
        if (m_ppBranches[i]) {
            // Without restart a live branch is kept and does not count towards the result, so
            // false can mean that everything selected was already live.
            if (!restart) continue;
            DeleteBranch(i);
        }
        any |= _newBranch(i, nullptr) != nullptr;
    }
    return any;
}

// Touches live branches alone. One created later by a chain or a repeat does not take over the
// sleeping flag from here.
bool UfkTrunk::SleepBranch(int id) {
    bool any = false;
    for (unsigned i = 0; m_ppBranches && i < m_branchNum; ++i)
        if (m_ppBranches[i] && Selected(i, id)) {
            m_ppBranches[i]->m_state |= kUfkBranchSleeping;
            any = true;
        }
    return any;
}

bool UfkTrunk::ResumeBranch(int id) {
    bool any = false;
    for (unsigned i = 0; m_ppBranches && i < m_branchNum; ++i)
        if (m_ppBranches[i] && Selected(i, id)) {
            m_ppBranches[i]->m_state &= ~kUfkBranchSleeping;
            any = true;
        }
    return any;
}

bool UfkTrunk::StopCreation(int id) {
    bool any = false;
    for (unsigned i = 0; m_ppBranches && i < m_branchNum; ++i) {
        if (!Selected(i, id)) continue;
        // Set before the slot is looked at, so true means that the id exists in the data, not that
        // a branch was live. ResumeCreation does the same.
        any = true;
        if (m_ppBranches[i]) m_ppBranches[i]->m_flags &= ~kUfkBranchCreation;
    }
    return any;
}

bool UfkTrunk::ResumeCreation(int id) {
    bool any = false;
    for (unsigned i = 0; m_ppBranches && i < m_branchNum; ++i) {
        if (!Selected(i, id)) continue;
        any = true;
        if (m_ppBranches[i]) m_ppBranches[i]->m_flags |= kUfkBranchCreation;
    }
    return any;
}

bool UfkTrunk::FinishBranch(int id, unsigned soft) {
    bool any = false;
    for (unsigned i = 0; m_ppBranches && i < m_branchNum; ++i) {
        if (!m_ppBranches[i] || !Selected(i, id)) continue;
        any = true;
        // A soft finish stops new leaves and lets those already out play on; a hard one ends the
        // branch now.
        if (soft)
            m_ppBranches[i]->m_flags &= ~kUfkBranchCreation;
        else
            m_ppBranches[i]->_end();
    }
    if (m_status.data) m_status.data->SetCurrentTrunkData(m_trunkNumber);
    // Starts the chain targets of ended branches at once instead of at the next post-exec. The
    // argument keeps a branch with an endless repeat from coming straight back.
    _allBranchChain(1);
    return any;
}

bool UfkTrunk::IsBranchRunning(int id) {
    if ((m_state & kUfkFlagFailed) || !m_ppBranches) return false;
    for (unsigned i = 0; i < m_branchNum; ++i) {
        _ufkBranch* b = m_ppBranches[i];
        // Compares ids directly, so -1 is no wildcard here.
        if (!b || b->IsEnded() || !b->m_pRecord || b->m_pRecord->id != id) continue;
        if (b->_isLeafsRunning() || b->m_pRecord->endFrame > 0.0f || b->IsFirstEmissionPending()) return true;
    }
    return false;
}

// Goes through Selected, so -1 reaches every live branch with a readable record; the two model and
// texture changes below want the exact id.
void UfkTrunk::SetCurrentMomlistId(int branch, unsigned control, unsigned list) {
    for (unsigned i = 0; m_ppBranches && i < m_branchNum; ++i)
        if (m_ppBranches[i] && Selected(i, branch)) m_ppBranches[i]->_setCurrentMomlistId(control, list);
}

void UfkTrunk::SetMomentumControlId(int branch, int control, int a, int b) {
    for (unsigned i = 0; m_ppBranches && i < m_branchNum; ++i)
        if (m_ppBranches[i] && Selected(i, branch)) m_ppBranches[i]->_setMomentumControlId(control, a, b);
}

int UfkTrunk::ChangeCurrentModel(int branch, int control, signed char model) {
    if (!m_status.data) return 0;
    for (unsigned i = 0; m_ppBranches && i < m_branchNum; ++i) {
        _ufkBranch* b = m_ppBranches[i];
        if (!b || !b->m_pRecord || b->m_pRecord->id != branch || !CursorOn(i)) continue;
        for (unsigned c = 0; c < b->m_controlNum; ++c)
            if (b->m_pSettings[c].control && b->m_pSettings[c].control->id == control) b->_changeCurrentModel(static_cast<int>(c), model);
    }
    // Says that the trunk has data, not that a control matched.
    return 1;
}

int UfkTrunk::ChangeCurrentTexture(int branch, int control, signed char texture) {
    if (!m_status.data) return 0;
    for (unsigned i = 0; m_ppBranches && i < m_branchNum; ++i) {
        _ufkBranch* b = m_ppBranches[i];
        if (!b || !b->m_pRecord || b->m_pRecord->id != branch || !CursorOn(i)) continue;
        for (unsigned c = 0; c < b->m_controlNum; ++c)
            if (b->m_pSettings[c].control && b->m_pSettings[c].control->id == control) b->_changeCurrentTexture(static_cast<int>(c), texture);
    }
    return 1;
}

// The first record with the id decides: if its branch is not live the result is null, even when a
// later record shares the id.
_ufkBranch* UfkTrunk::_getBranch(int id) {
    for (unsigned i = 0; m_ppBranches && i < m_branchNum; ++i)
        if (CursorOn(i) && m_status.data->GetCurrentBranchData()->id == id) return m_ppBranches[i];
    return nullptr;
}

// The pointer leads into a live branch, so callers must not hold it past that branch's deletion,
// which a post-exec or a restart can bring.
RyMatrix* UfkTrunk::_getMatrixPtr(int id) {
    if (m_state & kUfkFlagFailed) return nullptr;
    _ufkBranch* b = _getBranch(id);
    return b ? b->_getTopMatrixPtr() : nullptr;
}

RykSpangleBase* UfkTrunk::_getObjectPtr(int id) {
    if (m_state & kUfkFlagFailed) return nullptr;
    _ufkBranch* b = _getBranch(id);
    return b ? b->_getTopObjectPtr() : nullptr;
}

// Top here means slot 0 of the branch array; other live branches are not tried when that slot is
// empty.
RyMatrix* UfkTrunk::_getTopMatrixPtr() {
    if ((m_state & kUfkFlagFailed) || !m_ppBranches || !m_branchNum || !m_ppBranches[0]) return nullptr;
    return m_ppBranches[0]->_getTopMatrixPtr();
}

RykSpangleBase* UfkTrunk::_getTopObjectPtr() {
    if ((m_state & kUfkFlagFailed) || !m_ppBranches || !m_branchNum || !m_ppBranches[0]) return nullptr;
    return m_ppBranches[0]->_getTopObjectPtr();
}

// Also true before Start, while there is no record to read the flag from.
bool UfkTrunk::IsEnableRunCounter() const { return !(m_pRecord && (m_pRecord->flags & kUfdTrunkNoRunCounter)); }
