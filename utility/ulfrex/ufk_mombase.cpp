// The command base: the exec and draw windows, the counters and the shared helpers.
#include "utility/ulfrex/ufk_mombase.h"

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "scene/kernel/ryk_spangle.h"
#include "utility/ulfrex/ufk_util.h"

namespace {
// Steps one effect command through its frame window and supplies the helpers its class draws on.
// _serverExec compares the counter with the record's start and end, calls the exec hooks in order
// and keeps the active flag; _serverDraw reads that flag instead of the counter, so drawing
// follows the last exec. Commands of a leaf are chained through m_pNext and talk to it through the
// trunk, branch and leaf status records, which they hold by pointer. The remaining helpers turn
// record values into clocks, colours, translations, goal rates and resources.
constexpr float kDegreeToAngle = 182.04444885253906f;
constexpr uint32_t kResourceTextures = 3;  // list 4
constexpr uint32_t kResourceModels = 0;    // list 1
}  // namespace

// The record and leaf control come from the data's cursor, so the cursor has to stand on this
// command while it is constructed. The initialisers build on each other in the order the header
// declares the fields: data, then record, then parameter block. With no trunk they all end up
// null.
_ufkMomBase::_ufkMomBase(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf)
    : m_pData(trunk ? trunk->data : nullptr),
      m_pRecord(m_pData ? m_pData->GetCurrentMomData() : nullptr),
      m_pLeafControl(m_pData ? m_pData->GetCurrentLeafData() : nullptr),
      m_flags(0),
      m_counter(0.0f),
      m_pNext(nullptr),
      m_pTrunkStatus(trunk),
      m_pBranchStatus(branch),
      m_pLeafStatus(leaf),
      m_work(0),
      m_pParam(m_pRecord ? m_pRecord->param.get() : nullptr) {
    m_type = ZvTag("UKMB");
    m_state &= ~0x03;
}

_ufkMomBase::~_ufkMomBase() { m_state |= kUfkFlagDead; }

// With start 10 and end 12, counters 10, 11 and 12 are inside, and the first exec at 13 calls the
// finishing hook. A negative end leaves the window open. If one step carries the counter right
// over the window, neither the first nor the finishing hook runs.
void _ufkMomBase::_serverExec(RyMatrix* matrix, float step) {
    const float s = m_pRecord->start, e = m_pRecord->end, c = m_counter;
    const bool keep = m_pRecord->flags & kUfdMomKeep;
    if (s <= c && (e < 0.0f || c <= e)) {
        if (!(m_flags & kUfkMomExecStarted)) {
            // The started flag is set after the first-call hook, and the same exec goes on to
            // ExecCallingNow, so the opening frame gets both calls.
            ExecCalling1st(matrix, step);
            m_flags |= kUfkMomExecStarted | kUfkMomActive;
        }
        ExecCallingNow(matrix, step);
    } else if (m_flags & kUfkMomExecStarted) {
        if (!(m_flags & kUfkMomExecFinished)) {
            ExecCallingFinished(matrix, step);
            // Cleared after the finishing hook, so the hook still sees the command as active. From
            // here on Exec below runs just for records with the keep flag.
            m_flags &= ~kUfkMomActive;
            m_flags |= kUfkMomExecFinished;
        }
        if (keep) ExecCallingAfter(matrix, step);
    }
    // The keep flag alone is enough here, so a kept command has Exec called before its window
    // opens as well as after it closes.
    if ((m_flags & kUfkMomActive) || keep) Exec(matrix, step);
}

// Tests the flag left by _serverExec and not the counter. A window that opened and closed without
// a draw in between gets no draw hooks at all, because the finishing call needs the draw-started
// flag.
void _ufkMomBase::_serverDraw(RyMatrix* matrix, float step) {
    const bool keep = m_pRecord->flags & kUfdMomKeep;
    if (m_flags & kUfkMomActive) {
        if (!(m_flags & kUfkMomDrawStarted)) {
            DrawCalling1st(matrix, step);
            m_flags |= kUfkMomDrawStarted;
        }
        DrawCallingNow(matrix, step);
    } else if (m_flags & kUfkMomDrawStarted) {
        if (!(m_flags & kUfkMomDrawFinished)) {
            DrawCallingFinished(matrix, step);
            m_flags |= kUfkMomDrawFinished;
        }
        if (keep) DrawCallingAfter(matrix, step);
    }
    if ((m_flags & kUfkMomActive) || keep) Draw(matrix, step);
}

void _ufkMomBase::_setMomentumControlId(int id, int a, int b) {
    if (m_pRecord && m_pRecord->control == id) ControlCallback(a, b);
}

// Frames since the window opened: start 10 and counter 12.5 give 2.5. A negative start counts as
// 0, which returns the counter unchanged.
double _ufkMomBase::GetMyCounter() const {
    const float s = m_pRecord->start;
    return static_cast<double>(m_counter) - (s > 0.0f ? s : 0.0f);
}

float _ufkMomBase::GetGTCounter(_GT_COUNTER kind) const {
    const float branch = m_pBranchStatus->counter;
    const float emission = m_pLeafControl ? m_pLeafControl->emitStart : 0.0f;
    switch (kind) {
        case GT_OWN:
            return static_cast<float>(GetMyCounter());
        case GT_BRANCH:
            return branch;
        case GT_EMISSION:
            return branch - emission;
        // Takes GT_EMISSION_WINDOW and any unlisted value from the data. With the branch at 50,
        // emission starting at 20 and a record start of 10, the branch clock reads 50, the
        // emission clock 30 and this one 20.
        default:
            return branch - emission - m_pRecord->start;
    }
}

// Senders in a row share one target: in a chain of sender, sender, command, both senders find the
// command. Null means that just senders, or nothing, follow.
_ufkMomBase* _ufkMomBase::FindSendTarget() const {
    for (_ufkMomBase* m = m_pNext; m; m = m->m_pNext)
        if (!m->IsSendParam()) return m;
    return nullptr;
}

void _ufkMomBase::DetachCoordinate() { m_pLeafStatus->flags |= kUfkLeafDetached; }

bool _ufkMomBase::IsDebug() const { return m_pTrunkStatus->debug && (m_pRecord->flags & kUfdMomDebug); }

void _ufkMomBase::SetLocalTimeRate(float rate) {
    m_pLeafStatus->localRate = rate;
    m_pLeafStatus->flags |= kUfkLeafLocalRate;
}

// Drops the flag and leaves the stored rate, which has no effect until SetLocalTimeRate raises the
// flag again.
void _ufkMomBase::ResetLocalTimeRate() { m_pLeafStatus->flags &= ~kUfkLeafLocalRate; }

void _ufkMomBase::SetColor(RyColorReal* out, _COLOR_BLEND_MODE mode, const RyColorReal* value,
                           const RyColorReal* base) const {
    // Copied before anything is written, so base may be the output itself, which is also what a
    // null base means. Results are not clamped: adding 0.5 to 0.8 stores 1.3. An unlisted mode
    // leaves the output untouched.
    const RyColorReal b = base ? *base : *out;
    switch (mode) {
        case COLOR_MUL:
            *out = {b.r * value->r, b.g * value->g, b.b * value->b, b.a * value->a};
            break;
        case COLOR_ADD:
            *out = {value->r + b.r, value->g + b.g, value->b + b.b, value->a + b.a};
            break;
        case COLOR_SUB:
            *out = {b.r - value->r, b.g - value->g, b.b - value->b, b.a - value->a};
            break;
        default:
            break;
    }
}

void _ufkMomBase::CalcTranslateVectorMain(RyMatrix* m, _TRANS_VEC_TYPE type, const RyVector* v, int) const {
    switch (type) {
        case TRANS_OWN_AXES:
            RykMatrixTranslate(m, v, nullptr);
            return;
        case TRANS_WORLD_ADD:
            (*m)[12] += v->x, (*m)[13] += v->y, (*m)[14] += v->z;
            return;
        case TRANS_WORLD_SET:
            (*m)[12] = v->x, (*m)[13] = v->y, (*m)[14] = v->z;
            return;
        case TRANS_CAMERA_ADD:
        case TRANS_CAMERA_SET: {
            RykCamera* camera = _gpCurrentEnv ? _gpCurrentEnv->m_pCamera : nullptr;
            // Without a current camera the matrix keeps its old position, even in the set mode.
            if (!camera) return;
            RyMatrix t;
            // The transpose of a pure rotation is its inverse, so a vector given along the
            // camera's axes comes out along the world's.
            RykMatrixTranspose(&t, camera->GetMatrix());
            RyVector w;
            RykMatrixCalcVector(&w, &t, v);
            if (type == TRANS_CAMERA_ADD)
                (*m)[12] += w.x, (*m)[13] += w.y, (*m)[14] += w.z;
            else
                (*m)[12] = w.x, (*m)[13] = w.y, (*m)[14] = w.z;
            return;
        }
        default:
            return;
    }
}

float _ufkMomBase::CalcGoalInterpolationRate(_GOAL_INTERPOLATION kind, float t, float total, unsigned flag,
                                             float power) const {
    // The goal commands never ask with a total of 0; a guard all the same.
    if (total == 0.0f) return 1.0f;
    // Not clamped: a time past the total gives a rate above 1. The power curve below also needs
    // the time within 0 to total, or the base of its power turns negative.
    const float x = t / total;
    switch (kind) {
        case GOAL_LINEAR:
            return x;
        case GOAL_SINE: {
            // The quarter turn is the whole curve. Halfway is 45 degrees: the sine gives about
            // 0.71, a fast start, and the flagged form gives about 0.29, a slow one.
            const int a = _ufkFloatToInt(x * 90.0f * kDegreeToAngle);
            return flag ? 1.0f - RykCos(a) : RykSin(a);
        }
        default:
            // Any kind other than linear and sine lands here. With power 2, halfway gives 0.25
            // when flagged and 0.75 otherwise.
            return flag ? RykPow(x, power) : 1.0f - RykPow((total - t) / total, power);
    }
}

namespace {
unsigned ListCount(const _ufkLeafStatus* l, const UfkDataInst* d, unsigned list) {
    return l->resources && d ? d->Span().Count(l->resources[list]) : 0;
}
RykEssenceBase* ListResource(const _ufkLeafStatus* l, UfkDataInst* d, unsigned list, unsigned n) {
    if (!l->resources || !d) return nullptr;
    // The list holds resource numbers, not pointers, so an entry is looked up in the data on each
    // call. An absent entry yields null.
    const _ufdResourceData* e = d->Span().Item(l->resources[list], n);
    return e ? d->GetResourcePtr(e->number) : nullptr;
}
}  // namespace

unsigned _ufkMomBase::GetLeafTextureCount() const {
    // A primitive node takes its textures from the first list, where other nodes have their
    // models. The count and the getter must choose the list alike, or an index valid for one would
    // miss in the other.
    const bool primitive = m_pLeafStatus->node && m_pLeafStatus->nodeKind == kRykSpanglePrimitive;
    return ListCount(m_pLeafStatus, m_pData, primitive ? kResourceModels : kResourceTextures);
}

RykEssenceBase* _ufkMomBase::GetLeafTexture(unsigned n) const {
    const bool primitive = m_pLeafStatus->node && m_pLeafStatus->nodeKind == kRykSpanglePrimitive;
    return ListResource(m_pLeafStatus, m_pData, primitive ? kResourceModels : kResourceTextures, n);
}

unsigned _ufkMomBase::GetLeafModelCount() const {
    const bool model = m_pLeafStatus->node && m_pLeafStatus->nodeKind == kRykSpangleQXObject;
    return model ? ListCount(m_pLeafStatus, m_pData, kResourceModels) : 0;
}

RykEssenceBase* _ufkMomBase::GetLeafModel(unsigned n) const {
    // Bounded by the model count, which is 0 for other kinds of node, so a primitive's textures in
    // the same list are not handed out as models.
    return n < GetLeafModelCount() ? ListResource(m_pLeafStatus, m_pData, kResourceModels, n) : nullptr;
}
