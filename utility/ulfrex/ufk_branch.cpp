// The effect branch: placement, emission, the leaf lists and trees, and the three passes.
#include "utility/ulfrex/ufk_branch.h"

#include <cstring>

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/ufk_leaf.h"
#include "utility/ulfrex/ufk_util.h"

namespace {

// Below this frame step the branch counter and the accumulators stand still.
constexpr float kBranchMinStep = 0.01f;
// Ranges of 10 entries or fewer go straight to the insertion sort; _quickSort partitions only from
// 11 upwards.
constexpr int kInsertSortRange = 11;

RyVector Position(const RyMatrix& m) { return {m[12], m[13], m[14], 1.0f}; }

// The squared distance from the current camera to a position, or -1 without a camera.
float CameraDistance2(const RyMatrix& m) {
    // No root is taken. The result is compared as it is with depthDistance, nearDistance and
    // farDistance, so those act as squared distances. The -1 lets callers tell a missing camera
    // from a real distance, which cannot be negative.
    RykCamera* camera = _gpCurrentEnv ? _gpCurrentEnv->m_pCamera : nullptr;
    if (!camera) return -1.0f;
    const float dx = m[12] - camera->m_position.x, dy = m[13] - camera->m_position.y, dz = m[14] - camera->m_position.z;
    return dx * dx + dy * dy + dz * dz;
}

// A leaf without a control counts as no model, so callers need no null check of their own.
bool IsModel(const _ufkLeaf* l) { return l->m_pControl && l->m_pControl->nodeKind == kRykSpangleQXObject; }

// Leaves from a probability, a minimum and a maximum (negative: exactly the minimum).
unsigned Count(float p, float lo, float hi) {
    // p is on a scale of 100 here.
    if (RykRandom(100.0f) > p) return 0;
    // The span includes both ends: with lo 2 and hi 5 the random range is 4, one for each of the
    // counts 2, 3, 4 and 5.
    const int n = hi < 0.0f ? _ufkFloatToInt(lo) : _ufkFloatToInt(lo + RykRoundOff(RykRandom(hi + 1.0f - lo)));
    // A negative n cast to unsigned would become a huge leaf count, so it ends as 0.
    return n > 0 ? static_cast<unsigned>(n) : 0;
}

}  // namespace

// Reads the record at the data object's current branch, so that position must be set before
// construction. Without a record, or without memory for the arrays, the object is marked failed
// and m_ppLists stays null, which the passes test before they index anything.
_ufkBranch::_ufkBranch(_ufkTrunkStatus* trunk, _ufkBranch** trunkBranches, const RyMatrix* initial)
    : m_status{},
      m_pTrunkStatus(trunk),
      m_pData(trunk->data),
      m_pRecord(trunk->data ? trunk->data->GetCurrentBranchData() : nullptr),
      m_ppTrunkBranches(trunkBranches),
      m_ppLists(nullptr),
      m_flags(kUfkBranchCreation),
      m_delay(0.0f),
      m_pAccumulators(nullptr),
      m_pFirstEmission(nullptr),
      m_controlNum(0),
      m_pSettings(nullptr) {
    m_type = ZvTag("UKBR");
    m_state = 0;
    RykMatrixUnit(&m_own);
    RykMatrixUnit(&m_status.world);
    if (initial) {
        m_flags |= kUfkBranchInitialMatrix;
        m_own = *initial;
    }
    if (!m_pRecord) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_status.repeat = m_pRecord->repeat;
    m_status.flag004 = (m_pRecord->flags & 0x004) ? 1 : 0;
    m_status.flag200 = (m_pRecord->flags & 0x200) ? 1 : 0;
    m_status.word = m_pRecord->word;
    m_status.coordinateObject = trunk->coordinateObject;
    const _ufkSpan& span = m_pData->Span();
    if (const _ufdTrunkData* t = m_pData->GetCurrentTrunkData()) m_trunkBranchNum = span.Count(t->branches);
    m_controlNum = span.Count(m_pRecord->leaves);
    // A record without leaf controls is not a failure: the branch stays empty, and the null
    // m_ppLists makes all three passes return at once.
    if (!m_controlNum) return;
    // The four per-control arrays in one block.
    const uint64_t bytes = uint64_t(m_controlNum) * (sizeof(_ufkControlSetting) + sizeof(_ufkLeaf*) + 8);
    void* block = bytes < 0xFFFFFF00u ? UfkPoolAlloc(bytes) : nullptr;
    if (!block) {
        m_controlNum = 0;
        m_state |= kUfkFlagFailed;
        return;
    }
    // Zero is the needed start state: empty lists, accumulators at 0, no first emission made and
    // no list switch pending.
    memset(block, 0, static_cast<size_t>(bytes));
    uint8_t* p = static_cast<uint8_t*>(block);
    m_pSettings = reinterpret_cast<_ufkControlSetting*>(p);
    m_ppLists = reinterpret_cast<_ufkLeaf**>(p + m_controlNum * sizeof(_ufkControlSetting));
    m_pAccumulators = reinterpret_cast<float*>(p + m_controlNum * (sizeof(_ufkControlSetting) + sizeof(_ufkLeaf*)));
    m_pFirstEmission = reinterpret_cast<uint32_t*>(m_pAccumulators + m_controlNum);
    for (unsigned i = 0; i < m_controlNum; ++i) m_pSettings[i].control = span.Item(m_pRecord->leaves, i);
}

_ufkBranch::~_ufkBranch() { _end(); }

bool _ufkBranch::Nested() const { return m_pRecord->flags & kUfdBranchNested; }

// The data object has one leaf position, shared by everything that reads it. It has to be set
// again before each call into a leaf, since any recursion into children has moved it on.
bool _ufkBranch::Cursor(unsigned level) const { return m_pData->SetCurrentLeafData(level); }

// Runs once: the dead bit stops the destructor from repeating what ServerPostExec already did. The
// leaves go first because their list heads lie in the block that is freed after them.
void _ufkBranch::_end() {
    if (m_state & kUfkFlagDead) return;
    if (m_ppLists) {
        // When the record has chains, the first leaf's matrix is saved in m_own, which outlives
        // the leaf.
        if (m_pData->Span().Count(m_pRecord->chains) && m_ppLists[0]) m_own = m_ppLists[0]->m_matrix;
        for (unsigned i = 0; i < m_controlNum; ++i) DeleteAll(m_ppLists[i]);
        // m_pSettings is the start of the shared block, so this one call releases all four arrays.
        UfkPoolFree(m_pSettings);
    }
    if (m_status.primitives) UfkPoolFree(m_status.primitives);
    m_status.primitives = nullptr;
    m_pSettings = nullptr;
    m_ppLists = nullptr;
    m_pAccumulators = nullptr;
    m_pFirstEmission = nullptr;
    // With a count of 0, the loops and getters that index the arrays do nothing on an ended
    // branch, although the pointers are now null.
    m_controlNum = 0;
    m_state |= kUfkFlagDead;
}

// The successor is read before the delete, and children go before their parent. Recursion follows
// only the nesting depth; siblings are handled by the loop, however long the list is.
void _ufkBranch::DeleteAll(_ufkLeaf* head) {
    for (_ufkLeaf* l = head; l;) {
        _ufkLeaf* next = l->m_pNextLeaf;
        DeleteAll(l->m_pChild);
        delete l;
        l = next;
    }
}

bool _ufkBranch::_isLeafsRunning() const {
    for (unsigned i = 0; i < m_controlNum; ++i)
        if (m_ppLists[i]) return true;
    return false;
}

bool _ufkBranch::IsFirstEmissionPending() const {
    for (unsigned i = 0; i < m_controlNum; ++i)
        if (!m_pFirstEmission[i]) return true;
    return false;
}

// The pointer refers into the leaf and is valid only until that leaf is deleted. The count is
// tested first because m_ppLists is null when it is 0.
RyMatrix* _ufkBranch::_getTopMatrixPtr() const {
    return m_controlNum && m_ppLists[0] ? &m_ppLists[0]->m_matrix : nullptr;
}

RykSpangleBase* _ufkBranch::_getTopObjectPtr() const {
    return m_controlNum && m_ppLists[0] ? m_ppLists[0]->m_status.node : nullptr;
}

// Works in layers: the trunk's coordinate, then the initial matrix if one was given, then the
// coordinate mode. Mode 0 stops there, mode 2 follows the first leaf of another branch, and other
// modes go through a node of the trunk's coordinate object.
void _ufkBranch::Place() {
    const _ufdBranchData* r = m_pRecord;
    if (!(r->flags & kUfdBranchOwnPlace)) m_status.world = m_pTrunkStatus->coordinate;
    if (m_flags & kUfkBranchInitialMatrix) m_status.world = m_own;
    const char* name = m_pData->Span().String(r->nodeName);
    // A node is asked for by name or by number; the name wins, and -1 without a name means none.
    const bool named = name || r->node != -1;
    RyMatrix node;
    if (r->coordinateMode == 0) return;
    if (r->coordinateMode == 2) {
        _ufkBranch* other =
            m_ppTrunkBranches && r->otherBranch < m_trunkBranchNum ? m_ppTrunkBranches[r->otherBranch] : nullptr;
        // A branch cannot follow itself. The count check also covers a branch that has ended,
        // whose m_ppLists is null while its slot may still point to it.
        _ufkLeaf* top = other && other != this && other->m_controlNum ? other->m_ppLists[0] : nullptr;
        // No leaf to follow now: nor its node, which may have gone with an earlier leaf.
        if (!top) {
            m_status.coordinateObject = nullptr;
            return;
        }
        RykSpangleBase* object = top->m_status.node;
        m_status.coordinateObject = object;
        // Without a node to look up, the leaf's own matrix is the place.
        if (!named || !object) {
            m_status.world = top->m_matrix;
            if (!r->keepRotation) RykMatrixUnitRotate(&m_status.world, nullptr);
            return;
        }
        RykMatrixUnit(&node);
        if (name)
            object->GetNodeMatrix(&node, const_cast<char*>(name));
        else
            object->GetNodeMatrix(&node, static_cast<unsigned>(r->node));
        if (!r->keepRotation) RykMatrixUnitRotate(&node, nullptr);
        RykMatrixMul(&m_status.world, &top->m_matrix, &node);
        return;
    }
    RykSpangleBase* object = m_pTrunkStatus->coordinateObject;
    m_status.coordinateObject = object;
    if (!named || !object) return;
    if (r->keepRotation) {
        // The input is copied because the conversion writes its result into the same matrix that
        // it would be reading.
        const RyMatrix in = m_status.world;
        if (name)
            object->GetNodeConverted(&m_status.world, &in, const_cast<char*>(name));
        else
            object->GetNodeConverted(&m_status.world, &in, r->node);
        return;
    }
    RykMatrixUnit(&node);
    if (name)
        object->GetNodeMatrix(&node, const_cast<char*>(name));
    else
        object->GetNodeMatrix(&node, static_cast<unsigned>(r->node));
    RykMatrixUnitRotate(&node, nullptr);
    RykMatrixMul(&m_status.world, &node, nullptr);  // world = world x node
}

// When execDone is set this is a repeated run: it places the branch and runs the leaves again, but
// start delay, emission and list switches are left alone, so they take effect once.
void _ufkBranch::ServerExec() {
    if ((m_state & (kUfkFlagDead | kUfkFlagFailed)) || !m_ppLists) return;
    const bool repeated = m_pTrunkStatus->execDone;
    if (!repeated) {
        if (!(m_state & kUfkBranchStarted)) {
            // The test comes before the addition, so a delay of 0 starts in the first call. With a
            // delay of 2 and a step of 1, two calls wait and the third starts.
            if (m_delay >= m_pRecord->startDelay) {
                m_state |= kUfkBranchStarted;
            } else {
                m_delay += m_pTrunkStatus->frameStep;
                return;
            }
        }
        if (m_state & kUfkBranchSleeping) return;
    }
    Place();
    const _ufdBranchData* r = m_pRecord;
    // Both clip bits are worked out afresh here, and ServerDraw reads them later. Skipping
    // execution and skipping drawing are separate record flags. ServerPostExec does not look at
    // the clip bits, so the branch counter runs on while execution is skipped.
    m_flags &= ~(kUfkBranchScreenClipped | kUfkBranchDepthClipped);
    if (r->flags & (kUfdBranchSkipExecOffScreen | kUfdBranchSkipDrawOffScreen)) {
        RyVector p = Position(m_status.world);
        if (_gpCurrentEnv && !_gpCurrentEnv->CheckInnerScreen(&p, r->screenMargin, nullptr, nullptr)) {
            m_flags |= kUfkBranchScreenClipped;
            if (r->flags & kUfdBranchSkipExecOffScreen) return;
        }
    }
    // Without a camera the distance is -1, which never exceeds a positive depthDistance, so
    // nothing is clipped.
    if ((r->flags & (kUfdBranchSkipExecDepth | kUfdBranchSkipDrawDepth)) && r->depthDistance > 0.0f &&
        CameraDistance2(m_status.world) > r->depthDistance) {
        m_flags |= kUfkBranchDepthClipped;
        if (r->flags & kUfdBranchSkipExecDepth) return;
    }
    if (!repeated) {
        // One call covers all levels, since MakeLeaf goes on to the next control by itself. The
        // primitive count restarts before the leaves run; ServerDraw sizes its array by what it
        // holds afterwards.
        MakeLeaf(&m_ppLists[0], 0, nullptr);
        m_status.primitiveNum = 0;
    }
    for (unsigned i = 0; i < m_controlNum; ++i) {
        _ufkControlSetting& s = m_pSettings[i];
        // Leaves that already exist are switched before they run, so the new list counts in this
        // pass. A switch that arrives before a repeated run stays pending until the next run that
        // is not repeated.
        if (!repeated && (s.flags & 0x01)) SwitchLists(m_ppLists[i], s.key, s.listId, i);
        ExecList(m_ppLists[i], &m_status.world, i);
        if (!repeated) s.flags &= ~0x01;
    }
}

// Emits for one control and then moves on to the next. In a nested branch every leaf of the list,
// those just made included, gets a chance to emit children, so a parent and its first children can
// appear in the same pass. In a flat branch the next control fills its own list.
void _ufkBranch::MakeLeaf(_ufkLeaf** list, unsigned level, _ufkLeaf* parent) {
    if (level >= m_controlNum || !Cursor(level)) return;
    const _ufdLeafControl* c = m_pSettings[level].control;
    if (IsMakeLeaf(level, parent)) {
        // New leaves go to the end, so the head stays the oldest leaf. AttachNew and the top
        // getters rely on the head.
        _ufkLeaf** tail = list;
        _ufkLeaf* last = nullptr;
        while (*tail) {
            last = *tail;
            tail = &(*tail)->m_pNextLeaf;
        }
        // The report is sent before the count is drawn, so it also goes out for an emission that
        // then makes no leaf.
        if ((c->flags & kUfdLeafReport) && m_pTrunkStatus->callback)
            m_pTrunkStatus->callback(2, m_status.counter, c->a, c->b);
        const unsigned n = GetLeafMakeNum(c);
        const _ufkControlSetting& s = m_pSettings[level];
        for (unsigned k = 0; k < n; ++k) {
            const _ufkLeafSetup setup = {n, k, level, s.model, s.texture};
            _ufkLeaf* leaf = new _ufkLeaf(m_pTrunkStatus, &m_status, &setup);
            // The kernel heap is full: the rest of this emission could not be made either.
            if (!leaf) break;
            // The setting keeps key and list after the switch is done, so leaves made later start
            // on the selected list as well.
            if (static_cast<uint32_t>(c->id) == s.key) leaf->_setCurrentMomlistId(s.listId);
            leaf->m_pPrev = last;
            leaf->m_pParent = parent;
            *tail = leaf;
            tail = &leaf->m_pNextLeaf;
            last = leaf;
            if (c->flags & kUfdLeafAttach) AttachNew(leaf, level);
        }
    }
    if (Nested()) {
        for (_ufkLeaf* l = *list; l; l = l->m_pNextLeaf) MakeLeaf(&l->m_pChild, level + 1, l);
    } else if (level + 1 < m_controlNum) {
        MakeLeaf(&m_ppLists[level + 1], level + 1, nullptr);
    }
}

// Decides whether a control emits in this pass. Children of a nested branch are timed by their
// parent's age and use the accumulator and first-emission bit kept in the parent, so each parent
// emits in its own rhythm; other controls use the branch counter and the per-control arrays.
bool _ufkBranch::IsMakeLeaf(unsigned level, _ufkLeaf* parent) {
    const _ufdLeafControl* c = m_pSettings[level].control;
    const bool own = Nested() && level > 0 && parent;
    const float clock = own ? parent->m_age : m_status.counter;
    float& acc = own ? parent->m_childAccumulator : m_pAccumulators[level];
    if (clock < c->emitStart) return false;
    const bool first = own ? (parent->m_clip & kUfkLeafChildFirstEmission) : m_pFirstEmission[level];
    // The first emission comes as soon as the clock reaches emitStart. It waits for no interval
    // and ignores the creation flag and the duration.
    if (!first) {
        if (own)
            parent->m_clip |= kUfkLeafChildFirstEmission;
        else
            m_pFirstEmission[level] = 1;
        return true;
    }
    const float interval = c->emitInterval;
    // Such a control emits only once. For children any interval that is not above 0 means this;
    // for the others only exactly 0 does.
    if (own ? !(interval > 0.0f) : interval == 0.0f) return false;
    if (acc < interval) return false;
    // The remainder is kept so that the rhythm does not drift: with an interval of 4 and 9
    // collected, one emission is due and 1 stays. This comes before the checks below, so a refused
    // emission uses up its interval too.
    acc = RykMod(acc, interval);
    if (!(m_flags & kUfkBranchCreation)) return false;
    // A negative duration has no end. With emitStart 10 and emitDuration 30, emission stops once
    // the clock reaches 40.
    if (c->emitDuration >= 0.0f && clock - c->emitStart >= c->emitDuration) return false;
    return RykRandom(1.0f) < c->probability;
}

// Picks the near values, the far values or a blend by camera distance. A negative near or far
// distance, or no camera, gives -1 and thereby the near values.
unsigned _ufkBranch::GetLeafMakeNum(const _ufdLeafControl* c) const {
    const float nearD = c->nearDistance, farD = c->farDistance;
    const float d = nearD >= 0.0f && farD >= 0.0f ? CameraDistance2(m_status.world) : -1.0f;
    if (d < 0.0f || d < nearD) return Count(c->probability, c->countMin, c->countMax);
    if (d > farD) return Count(c->farProbability, c->farMin, c->farMax);
    // At equal distances the near values hold (no 0 / 0).
    if (!(farD > nearD)) return Count(c->probability, c->countMin, c->countMax);
    // g runs from 0 at the near distance to 1 at the far one. With near 100, far 400 and d 250 it
    // is 0.5, so a minimum of 10 near and 2 far becomes 6, and a probability of 80 near and 40 far
    // becomes 60.
    const float g = (d - nearD) / (farD - nearD);
    if (RykRandom(100.0f) > c->probability - (c->probability - c->farProbability) * g) return 0;
    const float lo = c->countMin - (c->countMin - c->farMin) * g;
    int n;
    // As in Count, a negative maximum means exactly the minimum, here the blended one.
    if (c->farMax < 0.0f) {
        n = _ufkFloatToInt(lo);
    } else {
        const float hi = c->countMax - (c->countMax - c->farMax) * g;
        n = _ufkFloatToInt(lo + RykRoundOff(RykRandom(1.0f - lo + hi)));
    }
    return n > 0 ? static_cast<unsigned>(n) : 0;
}

// Ties a new leaf to the leaf it follows. Two models are joined through their scene nodes; any
// other pair gets the m_pAttach link, and the target is marked so that ServerPostExec knows that
// links to it must be cleared before it is deleted.
void _ufkBranch::AttachNew(_ufkLeaf* leaf, unsigned level) {
    const unsigned target = leaf->m_pControl->attachTarget;
    if (Nested()) {
        // In a tree only an ancestor can be the target, so its level must be lower; the walk up
        // the parents then finds the leaf of that control.
        if (target >= level) return;
        _ufkLeaf* a = leaf->m_pParent;
        while (a && a->m_control != target) a = a->m_pParent;
        if (!a) return;
        if (IsModel(leaf) && IsModel(a)) {
            if (a->m_status.node) a->m_status.node->Attach(leaf->m_status.node);
            return;
        }
        leaf->m_pAttach = a;
        a->m_targeted = true;
        return;
    }
    // In a flat branch the target is the first leaf of the other control's list. If that list is
    // empty now, the new leaf stays unattached.
    _ufkLeaf* first = target < m_controlNum ? m_ppLists[target] : nullptr;
    if (!first) return;
    if (!IsModel(leaf) || !IsModel(first)) {
        leaf->m_pAttach = first;
        first->m_targeted = true;
        return;
    }
    if (first->m_status.node) first->m_status.node->Attach(leaf->m_status.node);
}

// A parent runs before its children, because their base matrix is taken from the one it has just
// computed.
void _ufkBranch::ExecList(_ufkLeaf* head, const RyMatrix* matrix, unsigned level) {
    for (_ufkLeaf* l = head; l; l = l->m_pNextLeaf) {
        // Needed in each round: the recursion at the end of the previous one left the position on
        // a deeper level.
        Cursor(level);
        l->ServerExec(matrix);
        _ufkLeaf* child = l->m_pChild;
        if (!child) continue;
        if (l->m_status.flags & kUfkLeafRunRepeated) child->m_status.flags |= kUfkLeafRunRepeated;
        // The first child stands for the whole child list: its control and its attach link choose
        // the base matrix that all its siblings get.
        const _ufdLeafControl* cc = child->m_pControl;
        const RyMatrix* at = &l->m_matrix;
        if (cc && cc->nestedMode == 1) {
            RyMatrix* coord = child->_getCoordMatrixPtr();
            // The matrix is refreshed only if the parent is a model with a node; otherwise the
            // children use it as it stands.
            if (coord) {
                RykSpangleBase* node = l->m_status.node;
                if (IsModel(l) && node) {
                    if (!cc->nestedConverted) {
                        RyMatrix nm;
                        RykMatrixUnit(&nm);
                        node->GetNodeMatrix(&nm, cc->nestedNode);
                        RykMatrixUnitRotate(&nm, nullptr);
                        RykMatrixMul(coord, &l->m_matrix, &nm);
                    } else {
                        node->GetNodeConverted(coord, &l->m_matrix, static_cast<int>(cc->nestedNode));
                    }
                }
                at = coord;
            }
        } else if (cc && (cc->flags & kUfdLeafAttach) && child->m_pAttach) {
            at = &child->m_pAttach->m_matrix;
        }
        ExecList(child, at, level + 1);
    }
}

void _ufkBranch::SwitchLists(_ufkLeaf* head, unsigned key, unsigned list, unsigned level) {
    for (_ufkLeaf* l = head; l; l = l->m_pNextLeaf) {
        // Children come first, and the position is set afterwards, since the recursion would move
        // it away again.
        SwitchLists(l->m_pChild, key, list, level + 1);
        if (!Cursor(level)) continue;
        if (l->m_pControl && static_cast<uint32_t>(l->m_pControl->id) == key) l->_setCurrentMomlistId(list);
    }
}

void _ufkBranch::ServerDraw() {
    if ((m_state & (kUfkFlagDead | kUfkFlagFailed | kUfkBranchSleeping)) || !(m_state & kUfkBranchStarted) ||
        !m_ppLists)
        return;
    if (((m_pRecord->flags & kUfdBranchSkipDrawOffScreen) && (m_flags & kUfkBranchScreenClipped)) ||
        ((m_pRecord->flags & kUfdBranchSkipDrawDepth) && (m_flags & kUfkBranchDepthClipped)))
        return;
    // The array lives from one draw to the next and is replaced here. primitiveNum gives the size
    // to allocate and then restarts at 0 for the draw pass.
    if (m_status.primitives) UfkPoolFree(m_status.primitives);
    m_status.primitives = nullptr;
    if (m_status.primitiveNum) {
        const uint64_t bytes = uint64_t(m_status.primitiveNum) * sizeof(_ufkPrimitiveControl);
        if (bytes < 0xFFFFFF00u) m_status.primitives = static_cast<_ufkPrimitiveControl*>(UfkPoolAlloc(bytes));
        m_status.primitiveNum = 0;
    }
    for (unsigned i = 0; i < m_controlNum; ++i) DrawList(m_ppLists[i], i);
}

void _ufkBranch::DrawList(_ufkLeaf* head, unsigned level) {
    for (_ufkLeaf* l = head; l; l = l->m_pNextLeaf) {
        Cursor(level);
        // Every leaf is given the branch's world matrix here, at any depth, unlike in ExecList,
        // where children get a base from their parent.
        l->ServerDraw(&m_status.world);
        DrawList(l->m_pChild, level + 1);
    }
}

void _ufkBranch::PostList(_ufkLeaf* head, unsigned level) {
    for (_ufkLeaf* l = head; l; l = l->m_pNextLeaf) {
        Cursor(level);
        l->ServerPostExec();
        PostList(l->m_pChild, level + 1);
    }
}

// Closes the frame: leaves finish, dead ones are unlinked and deleted, then time moves on. Links
// to leaves that go must be cleared before DeleteFinished, because the check reads m_going in the
// target itself.
void _ufkBranch::ServerPostExec() {
    if ((m_state & (kUfkFlagDead | kUfkFlagFailed | kUfkBranchSleeping)) || !(m_state & kUfkBranchStarted) ||
        !m_ppLists)
        return;
    for (unsigned i = 0; i < m_controlNum; ++i) PostList(m_ppLists[i], i);
    // The last matrix of a dead first leaf is saved now, as the deletion below may free it.
    if (m_controlNum && m_ppLists[0] && m_ppLists[0]->IsDead()) m_own = m_ppLists[0]->m_matrix;
    // Leaves of any control may hold a leaf that goes now as their attach target: one pass over
    // the leaves lets go of all of them (a pass per leaf that goes would be quadratic).
    bool targets = false;
    for (unsigned i = 0; i < m_controlNum; ++i) MarkGoing(m_ppLists[i], &targets);
    if (targets)
        for (unsigned i = 0; i < m_controlNum; ++i) ForgetGoingTargets(m_ppLists[i]);
    for (unsigned i = 0; i < m_controlNum; ++i) {
        Cursor(i);
        DeleteFinished(&m_ppLists[i], i);
    }
    const float step = m_pTrunkStatus->frameStep;
    if (step < kBranchMinStep) return;
    for (unsigned i = 0; i < m_controlNum; ++i) {
        const _ufdLeafControl* c = m_pSettings[i].control;
        // Time is collected only from emitStart on. If the control has leaves, the first one's own
        // step is used instead of the frame step.
        if (c && m_status.counter >= c->emitStart) m_pAccumulators[i] += m_ppLists[i] ? m_ppLists[i]->Step() : step;
    }
    m_status.counter += step;
    // A negative endFrame means no end by time. At the end, leaves that are still running are
    // deleted too, and the arrays are gone after this call.
    if (m_pRecord->endFrame >= 0.0f && m_status.counter >= m_pRecord->endFrame) _end();
}

bool _ufkBranch::MarkGoing(_ufkLeaf* head, bool* targets) {
    bool all = true;
    for (_ufkLeaf* l = head; l; l = l->m_pNextLeaf) {
        // As DeleteFinished decides: dead, and its children all going with it.
        const bool goes = MarkGoing(l->m_pChild, targets) && l->IsDead();
        if (goes && l->m_targeted) l->m_going = *targets = true;
        all = all && goes;
    }
    return all;
}

void _ufkBranch::ForgetGoingTargets(_ufkLeaf* head) {
    for (_ufkLeaf* l = head; l; l = l->m_pNextLeaf) {
        if (l->m_pAttach && l->m_pAttach->m_going) l->m_pAttach = nullptr;
        ForgetGoingTargets(l->m_pChild);
    }
}

void _ufkBranch::DeleteFinished(_ufkLeaf** list, unsigned level) {
    // link points at the pointer that leads to the current leaf, so the head needs no special
    // case. After a removal it stays put, as it already leads to the successor.
    for (_ufkLeaf** link = list; *link;) {
        _ufkLeaf* l = *link;
        DeleteFinished(&l->m_pChild, level + 1);
        // A dead leaf stays while any child is left, because the children are reached only through
        // it.
        if (l->m_pChild || !l->IsDead()) {
            link = &l->m_pNextLeaf;
            continue;
        }
        *link = l->m_pNextLeaf;
        if (l->m_pNextLeaf) l->m_pNextLeaf->m_pPrev = l->m_pPrev;
        if (l->m_pControl && (l->m_pControl->flags & kUfdLeafAttach)) {
            // The kernel's attach and detach do nothing; the link is what must go.
            l->m_pAttach = nullptr;
        }
        delete l;
    }
}

// Draws without the frame passes: if the first list is empty, leaves are made on the spot, with no
// placement and no start delay. All leaves get the same matrix.
void _ufkBranch::DirectDrawInitial(const RyMatrix* matrix) {
    if ((m_state & kUfkFlagFailed) || !m_ppLists) return;
    if (!m_ppLists[0]) {
        MakeLeaf(&m_ppLists[0], 0, nullptr);
        m_status.primitiveNum = 0;
    }
    struct Walk {
        static void Draw(_ufkLeaf* head, const RyMatrix* m) {
            for (_ufkLeaf* l = head; l; l = l->m_pNextLeaf) {
                l->DirectDrawInitial(m);
                Draw(l->m_pChild, m);
            }
        }
    };
    for (unsigned i = 0; i < m_controlNum; ++i) Walk::Draw(m_ppLists[i], matrix);
}

// Only notes the switch, for every control with this id; ServerExec applies it to the existing
// leaves.
void _ufkBranch::_setCurrentMomlistId(unsigned control, unsigned list) {
    if (m_state & kUfkFlagFailed) return;
    for (unsigned i = 0; i < m_controlNum; ++i) {
        const _ufdLeafControl* c = m_pSettings[i].control;
        if (!c || static_cast<uint32_t>(c->id) != control) continue;
        m_pSettings[i].key = control;
        m_pSettings[i].listId = list;
        m_pSettings[i].flags |= 0x01;
    }
}

void _ufkBranch::_setMomentumControlId(int control, int a, int b) {
    struct Walk {
        static void Run(const _ufkBranch* br, _ufkLeaf* head, unsigned level, int id, int va, int vb) {
            for (_ufkLeaf* l = head; l; l = l->m_pNextLeaf) {
                br->Cursor(level);
                l->_setMomentumControlId(id, va, vb);
                Run(br, l->m_pChild, level + 1, id, va, vb);
            }
        }
    };
    for (unsigned i = 0; i < m_controlNum; ++i) Walk::Run(this, m_ppLists[i], i, control, a, b);
}

// Here control is an index into the settings, not an id as in _setCurrentMomlistId. The stored
// model is also handed to leaves made later, while ChangeResource deals with existing ones.
void _ufkBranch::_changeCurrentModel(int control, int8_t model) {
    if ((m_state & kUfkFlagFailed) || control < 0 || static_cast<unsigned>(control) >= m_controlNum) return;
    m_pSettings[control].model = model;
    ChangeResource(static_cast<unsigned>(control));
}

void _ufkBranch::_changeCurrentTexture(int control, int8_t texture) {
    if ((m_state & kUfkFlagFailed) || control < 0 || static_cast<unsigned>(control) >= m_controlNum) return;
    m_pSettings[control].texture = texture;
    ChangeResource(static_cast<unsigned>(control));
}

void _ufkBranch::ChangeResource(unsigned control) {
    if (!m_ppLists || !Cursor(control)) return;
    _ufkLeaf* head = m_ppLists[control];
    if (Nested()) {
        head = m_ppLists[0];
        for (unsigned level = 0; head && level < control; ++level) head = head->m_pChild;
    }
    const _ufkControlSetting& s = m_pSettings[control];
    for (_ufkLeaf* l = head; l; l = l->m_pNextLeaf) l->_setupResource(s.model, s.texture);
}

// Sorts in descending order, with last included: keys 2, 5, 3 become 5, 2, 3 and then 5, 3, 2. The
// strict comparison keeps equal keys in their order.
void _ufkBranch::_insertSort(_ufkPrimitiveControl* e, int first, int last) {
    for (int i = first + 1; i <= last; ++i) {
        const _ufkPrimitiveControl v = e[i];
        int j = i - 1;
        while (j >= first && e[j].key < v.key) {
            e[j + 1] = e[j];
            --j;
        }
        e[j + 1] = v;
    }
}

void _ufkBranch::_quickSort(_ufkPrimitiveControl* e, unsigned count) {
    if (count < 2) return;
    // Descending keys; the smaller side recurses, so the depth stays logarithmic.
    int lo = 0, hi = static_cast<int>(count) - 1;
    while (hi - lo + 1 >= kInsertSortRange) {
        // The mean of the two end keys lies between them, so one end stops each scan inside the
        // range.
        const float pivot = (e[lo].key + e[hi].key) * 0.5f;
        int i = lo, j = hi;
        while (i <= j) {
            while (e[i].key > pivot) ++i;
            while (e[j].key < pivot) --j;
            // Entries equal to the pivot are swapped as well, so both indexes advance after every
            // stop and the loop must end.
            if (i <= j) {
                const _ufkPrimitiveControl t = e[i];
                e[i++] = e[j];
                e[j--] = t;
            }
        }
        // With lo 0, hi 19, j 5 and i 6, the left part is smaller: 0 to 5 recurses, and the loop
        // goes on with 6 to 19.
        if (j - lo < hi - i) {
            if (j > lo) _quickSort(e + lo, static_cast<unsigned>(j - lo + 1));
            lo = i;
        } else {
            if (hi > i) _quickSort(e + i, static_cast<unsigned>(hi - i + 1));
            hi = j;
        }
    }
    _insertSort(e, lo, hi);
}
