// The billboard particle emitter and its quads.
#include "utility/ulfrex/momentum/ufm_particle_billboard_ex.h"
#include "utility/ulfrex/ufk_pool.h"

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {

// Emits textured quads, ages them and hands them to the renderer as finished vertices.
// ExecCalling1st allocates the pool and buffers and runs the pre-roll; ExecCallingNow advances the
// timers, emits and keeps the step in m_frameStep, but moves no particle. The moving happens in
// DrawCallingNow, which walks the live list through _ParticleMainExec, appending four vertices for
// each survivor, and then zeroes the stored step. Death is only a mark until the next sweep, so
// particles can die while the list is being walked.
constexpr int32_t kFacing = 0, kUpright = 1, kDirected = 2;
constexpr int32_t kRollByAngle = 0, kRollBaked = 1;

void FreeBlock(void* p) {
    if (p) UfkPoolFree(p);
}

}  // namespace

_ufmParticleBillboardEx::_ufmParticleBillboardEx(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmParticleCommand(t, b, l),
      m_pParams(Params<_ufmParticleBillboardExParam>()),
      m_vertexCount(0),
      m_entry{nullptr, 0, 4},
      m_pVertices(nullptr),
      m_pOrientations(nullptr) {
    m_type = ZvTag("MPBE");
    RykMatrixUnit(&m_billboard);
    if (!m_pParams || !m_look.Bind(m_pData->Span(), UfmAreaLookFields(m_pParams->e), kUfmFamilyBillboardEx)) Fail();
}

_ufmParticleBillboardEx::~_ufmParticleBillboardEx() { _Release(); }

// Runs at a restart, after a failed allocation, at the end and in the destructor. FreeBlock gets
// only a copy of the pointer, so the members are cleared here or a second run would free them
// again.
void _ufmParticleBillboardEx::_Release() {
    m_pool.Release();
    FreeBlock(m_pVertices);
    FreeBlock(m_pOrientations);
    m_pVertices = nullptr;
    m_pOrientations = nullptr;
    m_look.Release();
}

void _ufmParticleBillboardEx::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    _Release();
    const _ufmParticleAreaParam& e = m_pParams->e;
    m_created = 0;
    m_elapsed = 0.0f;
    bool ok = SetUpLeaf(e.texture) && m_pool.Allocate(e.pool);
    if (ok) {
        // The count is widened before the multiplication: 600000000 slots times 4 is 2400000000,
        // more than int32_t holds.
        m_pVertices =
            static_cast<_rykPrimitivePolygon*>(UfmParticleAlloc(int64_t(e.pool) * 4, sizeof(_rykPrimitivePolygon)));
        ok = m_pVertices != nullptr;
    }
    if (ok && m_pParams->billboardType == kDirected) {
        m_pOrientations = static_cast<RyMatrix*>(UfmParticleAlloc(e.pool, sizeof(RyMatrix)));
        ok = m_pOrientations != nullptr;
    }
    if (!ok) {
        _Release();
        Fail();
        return;
    }
    Primitive()->SetTextureSurfaceNumber(e.surface);
    m_pool.Init();
    // The index ties a slot to its matrix in m_pOrientations, so it is set once for the whole pool
    // and stays with the slot when it is reused.
    for (int32_t i = 0; i < m_pool.size; ++i) m_pool.slots[i].poolIndex = i;
    m_blend = e.blend;
    // The first frame of the window emits at once.
    m_timer = e.interval;
    // Each round emits, then ages and moves by a whole interval, then sweeps, so the slots of dead
    // particles can serve the next round.
    UfmPreRoll(e.interval, e.preRoll, [&] {
        // Without a node matrix: pre-rolled particles of a world emission stay at the origin.
        Emit(nullptr, true);
        for (_stParticle* p = m_pool.live; p; p = p->next) _ParticlePreExec(p, e.interval);
        _DeleteParticle();
    });
}

void _ufmParticleBillboardEx::Emit(const RyMatrix* matrix, bool preRoll) {
    const _ufmParticleAreaParam& e = m_pParams->e;
    // Returning before the timer is reset keeps the emission due, so it comes on the first frame
    // that has a camera.
    if (e.cameraRelative && !UfmCamera()) return;
    for (int32_t i = 0; i < e.count; ++i) {
        if (preRoll ? UfmPreRollLimitStops(e.limitMode, e.limit, m_created)
                    : UfmLimitStops(e.limitMode, e.limit, m_elapsed, m_created))
            return;
        // The excess is dropped, not carried over: with an interval of 10 and a timer of 13, the
        // next emission waits 10 more, not 7.
        if (!preRoll) m_timer = 0.0f;
        _stParticle* p = _GetIdlingParticle();
        if (!p) return;  // a full pool: nothing more this time
        _CreateParticle(p, matrix);
    }
}

void _ufmParticleBillboardEx::ExecCallingNow(RyMatrix* matrix, float step) {
    if (IsFailed()) return;
    const _ufmParticleAreaParam& e = m_pParams->e;
    m_frameStep = step;
    m_timer += step;
    m_elapsed += step;
    // One emission a frame at most, however long the step.
    if (m_timer >= e.interval && e.count > 0) Emit(matrix, false);
    RykCamera* camera = UfmCamera();
    if (m_pParams->billboardType == kFacing && camera) {
        RyMatrix view;
        camera->GetMatrix(&view);
        // A transpose undoes the view matrix only while that is a pure rotation, so the
        // translation is cleared first. Without a camera m_billboard keeps its last value.
        RykMatrixUnitTranslate(&view, nullptr);
        RykMatrixTranspose(&m_billboard, &view);
    }
    if (m_look.Turns(e.angleMode)) m_look.RefreshAxes();
    // Removes what the last draw marked dead. Emission has already run by now, so with a full pool
    // these slots serve the next frame at the earliest.
    _DeleteParticle();
}

void _ufmParticleBillboardEx::ExecCallingFinished(RyMatrix*, float) { _Release(); }

int _ufmParticleBillboardEx::_CreateParticle(_stParticle* p, const RyMatrix* matrix) {
    if (!p) return 0;
    const _ufmParticleBillboardExParam& b = *m_pParams;
    const _ufmParticleAreaParam& e = b.e;
    if (b.billboardType == kDirected && m_pOrientations) {
        const float x = _getBetweenValue(b.direction[0]);
        const float y = _getBetweenValue(b.direction[1]);
        const float z = _getBetweenValue(b.direction[2]);
        RyVector to = {x, y, z, 0.0f};
        RykVectorUnit(&to, nullptr);
        const RyVector from = {0.0f, 0.0f, 1.0f, 0.0f};
        RyQuaternion q;
        _createQuaternion(&q, &from, &to);
        RykQuaternionQuaternionToMatrix(&m_pOrientations[p->poolIndex], &q);
    }
    RyVector centre;
    if (!UfmEmissionCentre(&centre, e)) centre = {e.offset[0], e.offset[1], e.offset[2], 1.0f};
    _ufmAreaBirth birth;
    // Only a world emission takes the leaf matrix into its birth position. The others stay
    // relative to the leaf, and _ParticleMainExec adds the leaf's translation at each draw.
    UfmAreaBirth(&birth, e, b.area, centre, UFM_DRAW_TABLE, nullptr, b.worldEmission == 1 ? matrix : nullptr, m_look);
    UfmAreaParticle(p, birth, e.removalValue);
    const float w = birth.width / 2.0f, h = birth.height / 2.0f;
    const float corners[4][2] = {{-w, h}, {-w, -h}, {w, h}, {w, -h}};
    float s = 0.0f, c = 1.0f;
    // This mode turns the corners once, at birth, and stores them turned. A quarter turn (s 1, c
    // 0) takes the corner (-1, 2) to (-2, -1).
    if (e.angleMode == kRollBaked) RykSinCos(&s, &c, birth.angle);
    for (int k = 0; k < 4; ++k) {
        const float x = corners[k][0], y = corners[k][1];
        p->corners[k][0] = e.angleMode == kRollBaked ? x * c - y * s : x;
        p->corners[k][1] = e.angleMode == kRollBaked ? x * s + y * c : y;
    }
    m_pool.Link(p);
    ++m_created;
    return 1;
}

void _ufmParticleBillboardEx::_createQuaternion(RyQuaternion* q, const RyVector* from, const RyVector* to) {
    RyVector axis;
    RykVectorOuterProduct(&axis, from, to);
    const float d = RykVectorInnerProduct(from, to);
    const float length = RykVectorGetScalar(&axis);
    // Equal or opposite directions (or a zero one) have no axis: no turn.
    if (!(length > 0.0f) || !(1.0f - d * d > 0.0f)) {
        *q = {0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    // An arc cosine built from an arc tangent, in units where 16383 is a quarter turn: d 0 gives 0
    // + 16383, ninety degrees, and d 0.5 gives about -5461 + 16383 = 10922, sixty degrees.
    const int angle = d >= 1.0f ? 0 : RykArcTan(-d / RykSqrt(1.0f - d * d)) + 16383;
    float s, c;
    // A quaternion holds half the angle. From +Z to +X the axis is +Y and the result is about (0,
    // 0.707, 0, 0.707).
    RykSinCos(&s, &c, angle / 2);
    if (c < 0.0001f) {
        *q = {0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    *q = {axis.x / length * s, axis.y / length * s, axis.z / length * s, c};
}

int _ufmParticleBillboardEx::_CheckDelete(_stParticle* p, float step) {
    if (!UfmAreaRemoval(m_pParams->e.removalMode, &p->removal, p->velocity, step)) return 0;
    // Just a mark: the caller is still walking the list and needs p->next, so unlinking is left to
    // the sweep.
    p->dead = 1;
    return 1;
}

void _ufmParticleBillboardEx::_ParticlePreExec(_stParticle* p, float step) {
    if (!_CheckDelete(p, step)) UfmPreRollParticle(p, m_look, step);
}

void _ufmParticleBillboardEx::DrawCallingNow(RyMatrix* matrix, float) {
    if (IsFailed() || !m_pool.live) return;
    if (!m_pTexture) {
        Fail();
        return;
    }
    RykSpanglePrimitive* node = Primitive();
    // The quads face, stand or turn by the camera: without one nothing moves or draws, and the
    // stored step is dropped.
    if (!node || !_gpCurrentEnv || !UfmCamera() || !node->GetTexture()) {
        m_frameStep = 0.0f;
        return;
    }
    m_vertexCount = 0;
    for (_stParticle* p = m_pool.live; p; p = p->next) _ParticleMainExec(p, m_frameStep, matrix);
    if (!m_pVertices || m_vertexCount <= 0) return;
    m_entry = {m_pVertices, m_vertexCount, 4};
    node->m_blendMode = m_blend;
    // The vertices are already in world space, so the node's own matrix must not be applied on
    // top.
    node->m_attribute |= kRykAttrNoWorldMatrix;
    node->DrawPrimitiveEntry(kRykPrimEntryTex3D, &m_entry);
    // A second draw in the frame moves nothing.
    m_frameStep = 0.0f;
}

void _ufmParticleBillboardEx::_ParticleMainExec(_stParticle* p, float step, const RyMatrix* matrix) {
    if (p->dead) return;
    const _ufmParticleBillboardExParam& b = *m_pParams;
    const _ufmParticleAreaParam& e = b.e;
    float u[2], v[2];
    m_look.UpdateUV(&p->cell, &p->countdown, step, u, v);
    // The scale goes into temporary corners. The stored ones keep the birth size, so the factors
    // do not compound from frame to frame.
    float sx, sy;
    m_look.UpdateScale(&p->scaleTime, step, &sx, &sy);
    RyVector corner[4];
    if (b.billboardType == kUpright) {
        // Standing on world Y, turned about it to the camera; the first corner's x is the half-width.
        RykCamera* camera = UfmCamera();
        RyVector view, h;
        RykVectorSub(&view, &camera->m_target, &camera->m_position);
        const RyVector worldUp = {0.0f, 1.0f, 0.0f, 0.0f};
        RykVectorOuterProduct(&h, &view, &worldUp);
        RykVectorUnit(&h, nullptr);
        // The value is negative, minus half the width, so side 1 gives the left pair. With width
        // 2, scale 1 and h (1, 0, 0), x is -1 for corners 0 and 1 and 1 for corners 2 and 3, the
        // order the UVs expect.
        const float half = p->corners[0][0];
        h = {h.x * half * sx, 0.0f, h.z * half * sx, 0.0f};
        for (int k = 0; k < 4; ++k) {
            const float side = k < 2 ? 1.0f : -1.0f;
            corner[k] = {h.x * side, p->corners[k][1] * sy, h.z * side, 1.0f};
        }
    } else {
        // Types without a turn of their own lie in the plane of the placement.
        for (int k = 0; k < 4; ++k) corner[k] = {p->corners[k][0] * sx, p->corners[k][1] * sy, 0.0f, 1.0f};
    }
    UfmMove(&p->velocity, &p->position, p->acceleration, step);
    RyMatrix m;
    RykMatrixUnit(&m);
    // The quad follows the leaf's place but not its turn or scale. A world emission got the matrix
    // at birth and would be placed twice here.
    if (b.worldEmission != 1 && matrix) m.m[12] = matrix->m[12], m.m[13] = matrix->m[13], m.m[14] = matrix->m[14];
    RykMatrixTranslate(&m, &p->position, nullptr);
    if (e.angleMode == kRollByAngle) RykMatrixRotateZ(&m, p->angle, nullptr);
    if (b.billboardType == kFacing)
        RykMatrixMul(&m, &m_billboard, nullptr);
    else if (b.billboardType == kDirected && m_pOrientations)
        RykMatrixMul(&m, &m_pOrientations[p->poolIndex], nullptr);
    if (m_look.Turns(e.angleMode)) {
        p->angle = m_look._Vector2Angle(p->velocity, e.angleMode);
        RykMatrixRotateZ(&m, p->angle, nullptr);
    }
    if (_CheckDelete(p, step)) return;
    p->colorTime = m_look._CheckColorFrame(p->colorTime + step);
    const uint32_t color = m_look.GetColor(p->colorTime, UfmNode(this)->m_materialColor);
    const float uv[4][2] = {{u[0], v[0]}, {u[0], v[1]}, {u[1], v[0]}, {u[1], v[1]}};
    // The write stays inside the buffer: it holds four vertices a slot, and a live particle comes
    // here at most once a draw.
    _rykPrimitivePolygon* out = m_pVertices + m_vertexCount;
    for (int k = 0; k < 4; ++k) {
        RyVector w;
        RykMatrixCalcPoint(&w, &m, &corner[k]);
        out[k] = {w.x, w.y, w.z, color, uv[k][0], uv[k][1]};
    }
    m_vertexCount += 4;
}
