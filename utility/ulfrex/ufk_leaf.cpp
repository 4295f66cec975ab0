// The effect leaf: its scene node and resources, its command list and the three passes.
#include "utility/ulfrex/ufk_leaf.h"

#include <new>

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/ufk_momserver.h"
#include "utility/ulfrex/ufk_mombase.h"
#include "utility/ulfrex/ufk_util.h"

namespace {

// Runs one effect leaf from its record: the constructor takes the leaf under the data cursor,
// makes a scene node with its resources, and chains the commands of one list. In a frame,
// ServerExec places the matrix and lets the commands change it, ServerDraw draws the node or
// queues it for sorting, and ServerPostExec advances the clocks and marks the leaf dead at the end
// of its life. Commands share the leaf's status block, and they read their records through the
// data instance's cursor, which is therefore set before each command call. A failed leaf does
// nothing in the three passes.
RyMatrix Identity() {
    RyMatrix m;
    RykMatrixUnit(&m);
    return m;
}

// Null when the pool gives no memory. The matrix goes back through UfkPoolFree, not delete.
RyMatrix* NewIdentity() {
    void* p = UfkPoolAlloc(sizeof(RyMatrix));
    if (!p) return nullptr;
    RyMatrix* m = static_cast<RyMatrix*>(p);
    RykMatrixUnit(m);
    return m;
}

void SetAttribute(RykSpangleBase* node, uint32_t bit, bool on) {
    if (on)
        node->m_attribute |= bit;
    else
        node->m_attribute &= ~bit;
}

RyVector Position(const RyMatrix& m) { return {m[12], m[13], m[14], 1.0f}; }

}  // namespace

// The data cursor must already stand on the wanted leaf, because its record is taken from there.
// The status block is filled before the commands are made, as they receive its address.
_ufkLeaf::_ufkLeaf(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, const _ufkLeafSetup* setup)
    : m_matrix(Identity()),
      m_status{},
      m_pControl(trunk->data ? trunk->data->GetCurrentLeafData() : nullptr),
      m_pPrev(nullptr),
      m_pNextLeaf(nullptr),
      m_pParent(nullptr),
      m_pChild(nullptr),
      m_pAttach(nullptr),
      m_age(0.0f),
      m_childAccumulator(0.0f),
      m_control(setup->control),
      m_pTrunkStatus(trunk),
      m_pBranchStatus(branch),
      m_pData(trunk->data),
      m_life(-1.0f),
      m_pMoms(nullptr),
      m_pListMatrix(nullptr),
      m_pCoordMatrix(nullptr),
      m_pDetachedMatrix(nullptr),
      m_listId(-1),
      m_clip(kUfkLeafSkipClip) {
    m_type = ZvTag("UKLF");
    m_state = 0;
    m_status.localRate = 1.0f;
    m_status.batchCount = static_cast<uint16_t>(setup->batchCount);
    m_status.batchIndex = static_cast<uint16_t>(setup->batchIndex);
    if (!m_pControl) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_status.nodeKind = static_cast<int32_t>(m_pControl->nodeKind);
    m_status.resources = m_pControl->resources;
    const float lo = m_pControl->lifeMin, hi = m_pControl->lifeMax;
    // A negative lifeMin means no limit and a negative lifeMax a fixed life of lifeMin. Otherwise
    // 10 and 20 ask RykRandom for a span of 11 and add the rounded-off result to 10. A life of 0
    // does not expire either, since ServerPostExec tests for more than 0.
    m_life = lo < 0.0f ? -1.0f : hi < 0.0f ? lo : lo + RykRoundOff(RykRandom(hi + 1.0f - lo));
    _setupResource(setup->model, setup->texture);
    if (!m_status.node) {
        m_state |= kUfkFlagFailed;
        return;
    }
    MakeMomentumList();
    // Set or cleared after the commands exist, so the record decides both depth bits whatever the
    // node's setup left in them.
    SetAttribute(m_status.node, kRykAttrNoDepthWrite, m_pControl->flags & kUfdLeafNoDepthWrite);
    SetAttribute(m_status.node, kRykAttrNoDepthTest, m_pControl->flags & kUfdLeafNoDepthTest);
}

_ufkLeaf::~_ufkLeaf() {
    // The commands go while the node reached through their status block still exists.
    EraseMomentumList();
    RyMatrix* const matrices[] = {m_pListMatrix, m_pCoordMatrix, m_pDetachedMatrix};
    for (RyMatrix* m : matrices)
        if (m) UfkPoolFree(m);
    ReleaseNode();
    m_state |= kUfkFlagDead;
}

void _ufkLeaf::ReleaseNode() {
    delete m_status.node;
    m_status.node = nullptr;
}

// With a frameStep of 2 and a localRate of 0.5 the step is 1 when kUfkLeafLocalRate is set,
// otherwise 2.
float _ufkLeaf::Step() const {
    const float step = m_pTrunkStatus->frameStep;
    return m_status.flags & kUfkLeafLocalRate ? step * m_status.localRate : step;
}

// A command on the trunk clock gets trunkRate as it is, untouched by the leaf's local rate.
float _ufkLeaf::MomStep(const _ufkMomBase* m) const {
    return m->m_pRecord->flags & kUfdMomTrunkClock ? m_pTrunkStatus->trunkRate : Step();
}

void _ufkLeaf::_setupResource(int8_t model, int8_t texture) {
    if (!m_pControl) return;
    RykSpangleServer* server = _rykGetDefaultSpangleServer();
    const RykSpangleSetupFunc make = server ? server->_GetSpangleSetup(m_pControl->nodeKind) : nullptr;
    const _ufkSpan& span = m_pData->Span();
    // Entry n of resource list k (from 0) as the data instance's resource; an index outside the
    // list attaches nothing.
    const auto attach = [&](unsigned k, int n) {
        if (n < 0) return;
        const _ufdResourceData* e = span.Item(m_pControl->resources[k], static_cast<unsigned>(n));
        if (e) m_status.node->AttachResource(m_pData->GetResourcePtr(e->number));
    };
    const auto count = [&](unsigned k) { return span.Count(m_pControl->resources[k]); };
    // A QXObject gets a new node on each call; another kind keeps the node it has and attaches its
    // resources again.
    const bool create = !m_status.node || m_pControl->nodeKind == kRykSpangleQXObject;
    if (create) {
        ReleaseNode();
        m_status.node = make ? make() : nullptr;
        // Without a server or a maker for this kind the node stays null, which the constructor
        // turns into a failed leaf.
        if (!m_status.node) return;
    }
    RykSpangleBase* node = m_status.node;
    switch (m_pControl->nodeKind) {
        case kRykSpangleQXObject: {
            node->m_blendMode = static_cast<int>(m_pControl->blend);
            SetAttribute(node, kRykAttrNoAlphaWrite, m_pControl->flags & kUfdLeafNoAlphaWrite);
            node->m_priority = m_pBranchStatus->word;
            // The setup chooses the entries of lists 0 and 3, while lists 1 and 2 give their first
            // entry.
            attach(0, model);
            attach(3, texture);
            attach(1, 0);
            attach(2, 0);
            // A second entry in list 2 is attached only when its essence carries the morph tag
            // tested here.
            if (count(2) > 1) {
                const _ufdResourceData* e = span.Item(m_pControl->resources[2], 1);
                RykEssenceBase* morph = e ? m_pData->GetResourcePtr(e->number) : nullptr;
                if (morph && morph->m_type == ZvTag("QXMT")) node->AttachResource(morph);
            }
            break;
        }
        case kRykSpangleZeroZedozo:
            attach(0, 0);
            // The two entries of list 1 go together; a single one is not attached.
            if (count(1) >= 2) {
                attach(1, 0);
                attach(1, 1);
            }
            break;
        case kRykSpangleCamera:
            attach(1, 0);
            break;
        case kRykSpangleLight:
            attach(0, 0);
            attach(1, 0);
            break;
        case kRykSpanglePrimitive: {
            // A reused node keeps its blend mode and alpha-write bit, so changes made to them
            // since its creation survive.
            if (create) {
                node->m_blendMode = static_cast<int>(m_pControl->blend);
                SetAttribute(node, kRykAttrNoAlphaWrite, m_pControl->flags & kUfdLeafNoAlphaWrite);
            }
            attach(0, 0);
            node->m_priority = m_pBranchStatus->word;
            // The kind number does not prove which class the maker returned, so the extents are
            // written only after the cast succeeds.
            if (RykSpanglePrimitive* p = dynamic_cast<RykSpanglePrimitive*>(node)) {
                p->m_halfWidth = m_pControl->extent1;
                p->m_halfHeight = m_pControl->extent2;
                p->SetUpLeafPrimitive();
            }
            break;
        }
        default:
            break;
    }
}

// The list is looked up through the cursor's current leaf, not through m_pControl, so the cursor
// must stand on this leaf. The chain must be empty on entry, since the first new command
// overwrites m_pMoms.
void _ufkLeaf::MakeMomentumList() {
    UfkDataInst* d = m_pData;
    m_pList = d->GetMomlist(m_listId);
    UfkMomServer* registry = m_pTrunkStatus->registry;
    const unsigned n = d->GetMomNum(m_listId);
    // Appending at the tail keeps the commands in record order, which is the order the passes run
    // them in.
    _ufkMomBase** tail = &m_pMoms;
    for (unsigned i = 0; i < n; ++i) {
        if (!d->SetCurrentMomData(m_listId, i)) continue;
        // The maker is given no record, so the cursor has to stand on it before the call.
        const UfkMomSetupFunc make = registry ? registry->_GetMomentumSetup(d->GetCurrentMomData()->kind) : nullptr;
        _ufkMomBase* m = make ? make(m_pTrunkStatus, m_pBranchStatus, &m_status) : nullptr;
        // One command that cannot be made drops the whole chain and fails the leaf, so no partial
        // list runs.
        if (!m) {
            EraseMomentumList();
            m_state |= kUfkFlagFailed;
            return;
        }
        *tail = m;
        tail = &m->m_pNext;
    }
}

void _ufkLeaf::EraseMomentumList() {
    for (_ufkMomBase* m = m_pMoms; m;) {
        // Read before the delete, which takes the link with it.
        _ufkMomBase* next = m->m_pNext;
        delete m;
        m = next;
    }
    m_pMoms = nullptr;
}

// Made as identity on first use and kept until the destructor. Null when the pool is empty, so
// callers check it.
RyMatrix* _ufkLeaf::_getMlsMatrixPtr() {
    if (!m_pListMatrix) m_pListMatrix = NewIdentity();
    return m_pListMatrix;
}

RyMatrix* _ufkLeaf::_getCoordMatrixPtr() {
    if (!m_pCoordMatrix) m_pCoordMatrix = NewIdentity();
    return m_pCoordMatrix;
}

void _ufkLeaf::ServerExec(const RyMatrix* parent) {
    if (m_state & (kUfkFlagDead | kUfkFlagFailed)) return;
    const uint32_t cf = m_pControl->flags;
    // Until the first pass has ended m_matrix may still be the constructor's identity, and the
    // tests would judge the origin. Later they use the position left by the previous pass, as this
    // frame's matrix is set further down.
    if (!(m_clip & kUfkLeafSkipClip)) {
        RyVector p = Position(m_matrix);
        if (cf & (kUfdLeafSkipExecOffScreen | kUfdLeafSkipDrawOffScreen)) {
            const bool inside = !_gpCurrentEnv || _gpCurrentEnv->CheckInnerScreen(&p, m_pControl->screenMargin, nullptr, nullptr);
            // The result is kept even when only drawing depends on it, because ServerDraw reads
            // the bit.
            m_clip = inside ? m_clip & ~kUfkLeafScreenClipped : m_clip | kUfkLeafScreenClipped;
            if ((cf & kUfdLeafSkipExecOffScreen) && !inside) return;
        }
        if (cf & (kUfdLeafSkipExecDepth | kUfdLeafSkipDrawDepth)) {
            RykCamera* camera = _gpCurrentEnv ? _gpCurrentEnv->m_pCamera : nullptr;
            bool clipped = false;
            if (camera) {
                const float dx = p.x - camera->m_position.x, dy = p.y - camera->m_position.y,
                            dz = p.z - camera->m_position.z;
                const float d2 = dx * dx + dy * dy + dz * dz;
                // Both limits are compared with a squared distance, so they are squares
                // themselves; 0 or less turns one off. With farDepth 2500, an offset of (30, 40,
                // 0) gives 2500 and stays, while (31, 40, 0) gives 2561 and is clipped.
                clipped = (m_pControl->farDepth > 0.0f && d2 > m_pControl->farDepth) ||
                          (m_pControl->nearDepth > 0.0f && d2 < m_pControl->nearDepth);
            }
            m_clip = clipped ? m_clip | kUfkLeafDepthClipped : m_clip & ~kUfkLeafDepthClipped;
            if ((cf & kUfdLeafSkipExecDepth) && clipped) return;
        }
    }
    // Once the trunk reports execDone, a leaf goes on only if kUfkLeafRunRepeated is set;
    // otherwise it keeps its last matrix.
    if (m_pTrunkStatus->execDone && !(m_status.flags & kUfkLeafRunRepeated)) return;
    const bool detached = m_status.flags & kUfkLeafDetached;
    if (detached)
        m_matrix = m_pDetachedMatrix ? *m_pDetachedMatrix : Identity();
    else
        m_matrix = *parent;
    // With followRotation 0 the leaf takes its parent's position but not its rotation.
    if (!m_pControl->followRotation) RykMatrixUnitRotate(&m_matrix, nullptr);
    // The list matrix was stored when _setCurrentMomlistId switched lists. For the list made by
    // the constructor it is still identity.
    if (m_pList && m_pList->matrixMode) {
        if (RyMatrix* list = _getMlsMatrixPtr()) {
            const RyVector p = Position(m_matrix);
            RykMatrixTranslate(&m_matrix, &p, list);
        }
    }
    RykSpangleBase* node = m_status.node;
    // Colours restart from the trunk's multiplier in each pass, so changes made by commands do not
    // build up over frames.
    node->m_materialColor = m_pTrunkStatus->colorMultiplier;
    node->m_generalColor = m_pTrunkStatus->colorMultiplier;
    if (m_status.nodeKind == static_cast<int32_t>(kRykSpanglePrimitive))
        node->SetUV(0, 0.0f, 0.0f, 1.0f, 1.0f);
    else
        node->ClearUV();
    m_status.flags &= ~(kUfkLeafColorMark1 | kUfkLeafColorMark2);
    for (_ufkMomBase* m = m_pMoms; m; m = m->m_pNext) {
        m_pData->SetCurrentMomRecord(m->m_pRecord);
        m->_serverExec(&m_matrix, MomStep(m));
    }
    // A command of this frame may have detached the leaf: it stays where its parent is now.
    if ((m_status.flags & kUfkLeafDetached) && !m_pDetachedMatrix) {
        // The parent's matrix is stored rather than m_matrix, because the next pass applies the
        // rotation rule and the list matrix to it again; storing m_matrix would apply them twice.
        m_pDetachedMatrix = NewIdentity();
        if (m_pDetachedMatrix) *m_pDetachedMatrix = *parent;
    }
    // Copied after the commands, which change m_matrix through the pointer they were given.
    node->m_matrix = m_matrix;
    node->ServerExec();
}

// The argument is ignored: drawing uses the matrix left by ServerExec.
void _ufkLeaf::ServerDraw(const RyMatrix*) {
    if (m_state & (kUfkFlagDead | kUfkFlagFailed)) return;
    const uint32_t cf = m_pControl->flags;
    if ((cf & kUfdLeafAttach) && !m_pAttach) return;
    if (((cf & kUfdLeafSkipDrawOffScreen) && (m_clip & kUfkLeafScreenClipped)) ||
        ((cf & kUfdLeafSkipDrawDepth) && (m_clip & kUfkLeafDepthClipped)))
        return;
    for (_ufkMomBase* m = m_pMoms; m; m = m->m_pNext) {
        // This loop comes before the hidden test, so drawing commands run for a hidden leaf too.
        if (!(m->m_flags & kUfkMomDraws)) continue;
        m_pData->SetCurrentMomRecord(m->m_pRecord);
        m->_serverDraw(&m_matrix, MomStep(m));
    }
    RykSpangleBase* node = m_status.node;
    const unsigned kind = m_pControl->nodeKind;
    if (cf & kUfdLeafHidden) {
        node->m_attribute |= kRykAttrNoLeafPolygon;
        // A hidden primitive still reaches the draw call, with its leaf polygon switched off by
        // the attribute; other hidden kinds stop here.
        if (kind != kRykSpanglePrimitive) return;
    }
    SetAttribute(node, kRykAttrBlendControl, cf & kUfdLeafBlendControl);
    const uint32_t selector = m_pControl->blendSelector;
    // Judged after the commands have had their chance to change the colour. With blend control on,
    // selectors 0 and 0x8 make the node translucent, while 0x4 does so only if the material alpha
    // is below 1.
    SetAttribute(node, kRykAttrTranslucent,
                 node->m_materialColor.a < 1.0f ||
                     ((cf & kUfdLeafBlendControl) && (selector == 0 || (selector & 0x8))));
    if (kind != kRykSpangleQXObject && kind != kRykSpangleZeroZedozo && kind != kRykSpanglePrimitive) return;
    // Copied again because drawing commands also had a pointer to m_matrix.
    node->m_matrix = m_matrix;
    if (m_pTrunkStatus->sortedDrawing) {
        RykSpangleServer* server = _rykGetDefaultSpangleServer();
        // In sorted mode nothing is drawn here, and without a sort manager the node is left out of
        // this pass.
        if (server && server->m_pSortManager) server->m_pSortManager->AttachSpangle(node);
    } else {
        node->ServerDraw(kRykDrawAll);
    }
}

// Clocks advance even when ServerExec returned early, so a clipped leaf still ages and its
// commands keep time.
void _ufkLeaf::ServerPostExec() {
    if (m_state & (kUfkFlagDead | kUfkFlagFailed)) return;
    for (_ufkMomBase* m = m_pMoms; m; m = m->m_pNext) {
        m_pData->SetCurrentMomRecord(m->m_pRecord);
        m->ClearExternControlParam();
        m->m_counter += MomStep(m);
    }
    const float step = Step();
    // Tests the age before this step is added. With emitStart 2 and a step of 1, the frames at age
    // 0 and 1 add nothing and the one at age 2 adds the first 1.
    if (m_age >= m_pControl->emitStart) m_childAccumulator += step;
    m_age += step;
    m_clip &= ~kUfkLeafSkipClip;
    // Only a mark: the node and commands stay until the destructor, and the node still gets its
    // call below.
    if (m_life > 0.0f && m_age >= m_life) m_state |= kUfkFlagDead;
    m_status.node->ServerPostExec();
}

void _ufkLeaf::DirectDrawInitial(const RyMatrix* matrix) {
    if ((m_state & kUfkFlagFailed) || !m_status.node || !m_pControl) return;
    if (m_status.nodeKind != static_cast<int32_t>(kRykSpangleQXObject) || m_pControl->nodeKind != kRykSpangleQXObject ||
        (m_pControl->flags & kUfdLeafHidden))
        return;
    // A copy, so the caller's matrix stays as it was.
    RyMatrix m = *matrix;
    m_status.node->DirectDrawInitial(&m);
}

bool _ufkLeaf::_setCurrentMomlistId(unsigned listId) {
    if (m_state & kUfkFlagFailed) return false;
    const int id = static_cast<int>(listId);
    const _ufdMomList* list = m_pData->GetMomlist(id);
    if (!list) return false;
    // The id must fit in 16 signed bits, because MakeMomentumList searches for the narrowed value.
    m_listId = static_cast<int16_t>(id);
    EraseMomentumList();
    // Fixes the place where the new list starts: the leaf's present matrix, combined in mode 2
    // with that of the list's node if the scene node can supply it. ServerExec reads it in each
    // later pass.
    if (list->matrixMode) {
        RyMatrix* lm = _getMlsMatrixPtr();
        if (!lm) return false;
        *lm = m_matrix;
        RyMatrix node;
        if (list->matrixMode == 2 && m_status.node && m_status.node->GetNodeMatrix(&node, list->node))
            RykMatrixMul(lm, &node, nullptr);
        if (!list->keepRotation) RykMatrixUnitRotate(lm, nullptr);
    }
    // Cleared before the new commands are made, so a mark set while they are made is kept.
    m_status.flags &= ~kUfkLeafRunRepeated;
    MakeMomentumList();
    return true;
}

// The id goes to each command in turn, and the cursor is left on the last one's record.
void _ufkLeaf::_setMomentumControlId(int id, int a, int b) {
    for (_ufkMomBase* m = m_pMoms; m; m = m->m_pNext) {
        m_pData->SetCurrentMomRecord(m->m_pRecord);
        m->_setMomentumControlId(id, a, b);
    }
}

void _ufkLeaf::_clearControlStatus(unsigned count, unsigned index) {
    // The pointer is dropped without a delete, so the node must already have been released or
    // handed over.
    m_status.node = nullptr;
    m_status.nodeKind = m_pControl ? static_cast<int32_t>(m_pControl->nodeKind) : 0;
    m_status.resources = m_pControl ? m_pControl->resources : nullptr;
    m_status.localRate = 1.0f;
    m_status.batchCount = static_cast<uint16_t>(count);
    m_status.batchIndex = static_cast<uint16_t>(index);
    m_status.flags = 0;
}

RyColorReal* _ufkLeaf::_colorRealClip(RyColorReal* c) { return _ufkColorRealClipUnderZero(c); }
