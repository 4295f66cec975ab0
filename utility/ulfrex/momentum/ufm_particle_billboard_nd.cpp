// The node particle emitter.
#include "utility/ulfrex/momentum/ufm_particle_billboard_nd.h"
#include "utility/ulfrex/ufk_pool.h"

#include <cmath>
#include <cstddef>

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"
#include "utility/ulfrex/ufk_util.h"

// Emits sprites from a list of model nodes and lets them trail after the node that bore them.
// ExecCalling1st allocates the pool, the sprite records and three vectors a node, then runs the
// pre-roll. Each ExecCallingNow first places the nodes, storing their movement and their pull
// toward the camera, and emits when due; only then does it move the particles, because
// _ParticleMainExec reads those vectors through the particle's node index. The survivors fill the
// record array from the start, and DrawCallingNow only passes that array on, so drawing twice
// moves nothing.
static_assert(offsetof(_ufmParticleBillboardNDParam, drag) == 0x84, "drag");
// A member added or resized ahead of these two stops the build here instead of silently shifting
// the fields behind it.
static_assert(offsetof(_ufmParticleBillboardNDParam, nodes) == 0xcc, "emitter nodes");

namespace {

float Between(const float range[2]) { return RykRandomRange(range[0], range[1]); }

void FreeBlock(RyVector*& p) {
    if (p) UfkPoolFree(p);
    p = nullptr;
}

}  // namespace

_ufmParticleBillboardND::_ufmParticleBillboardND(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmParticleCommand(t, b, l),
      m_pParams(Params<_ufmParticleBillboardNDParam>()),
      m_pNodes(nullptr),
      m_pBranchRecord(m_pData ? m_pData->GetCurrentBranchData() : nullptr),
      m_nodeScale{1.0f, 1.0f, 1.0f, 0.0f},
      m_pLastPositions(nullptr),
      m_pNodeMoves(nullptr),
      m_pPulls(nullptr),
      m_moveValid(false),
      m_pRecords(nullptr),
      m_recordCount(0),
      m_entry{nullptr, 0} {
    m_type = ZvTag("MPBN");
    const _ufmParticleBillboardNDParam* p = m_pParams;
    if (p) {
        // Filled by position, so the order here must follow the members of _ufmParticleLookFields.
        // Swapped int fields would still compile.
        const _ufmParticleLookFields look = {
            p->scaleOn,    p->scaleKeys, p->scaleLoop, p->colorMode, p->colorKeys, p->colorLoop, p->cellOn,
            p->cellFrames, p->cellLoop,  p->across,    p->down,      p->startCell, p->endCell,   0,
            p->randomCell};
        m_pNodes = UfmCheckList(m_pData->Span(), p->nodes);
        if (m_pNodes && m_look.Bind(m_pData->Span(), look, kUfmFamilyBillboardND)) return;
    }
    Fail();
}

_ufmParticleBillboardND::~_ufmParticleBillboardND() { _Release(); }

void _ufmParticleBillboardND::_Release() {
    m_look.Release();
    m_pool.Release();
    if (m_pRecords) UfkPoolFree(m_pRecords);
    m_pRecords = nullptr;
    m_recordCount = 0;
    FreeBlock(m_pLastPositions);
    FreeBlock(m_pNodeMoves);
    FreeBlock(m_pPulls);
}

// Picks the space the nodes are placed in: mode 1 the trunk's coordinate, mode 2 the caller's
// matrix. No branch record, another mode, or mode 2 with a null matrix gives the identity.
void _ufmParticleBillboardND::_GetUseMatrix(RyMatrix* out, const RyMatrix* matrix) const {
    const uint32_t mode = m_pBranchRecord ? m_pBranchRecord->coordinateMode : 0;
    if (mode == 1)
        *out = m_pTrunkStatus->coordinate;
    else if (mode == 2 && matrix)
        *out = *matrix;
    else
        RykMatrixUnit(out);
}

void _ufmParticleBillboardND::NodeMatrix(RyMatrix* local, RyMatrix* world, RyVector* position, const RyMatrix& use,
                                         const _ufdMomParam& node) const {
    // A node the model does not have leaves the identity.
    RykMatrixUnit(local);
    m_pBranchStatus->coordinateObject->GetNodeMatrix(local, node.node);
    // The node is placed first and the coordinate matrix applied after it: a node at (0, 2, 0)
    // under a plain shift of (10, 0, 0) ends at (10, 2, 0).
    RykMatrixMul(world, &use, local);
    *position = {world->m[12], world->m[13], world->m[14], 1.0f};
}

void _ufmParticleBillboardND::EmitAt(const RyMatrix& direction, const RyMatrix& local, const RyVector& position,
                                     const _ufdMomParam& node, int32_t index) {
    const RyVector own = {node.direction[0], node.direction[1], node.direction[2], 0.0f};
    RyVector dir;
    RykMatrixCalcVector(&dir, &direction, &own);
    for (int32_t c = 0; c < node.count; ++c) {
        _stParticleND* p = _GetIdlingParticle();
        if (!p) return;  // a full pool
        // Births are spread along the segment from the node to the tip of its direction. With dir
        // (0, 4, 0) and 0.25 drawn, the point lies one unit above the node.
        const float along = RykRandom(1.0f);
        const RyVector point = {position.x + dir.x * along, position.y + dir.y * along, position.z + dir.z * along,
                                1.0f};
        _CreateParticleND(p, point, node, index, local);
    }
}

void _ufmParticleBillboardND::ExecCalling1st(RyMatrix* matrix, float) {
    if (IsFailed()) return;
    _Release();
    const _ufmParticleBillboardNDParam& b = *m_pParams;
    const unsigned nodes = m_pNodes->num;
    m_created = 0;
    m_elapsed = 0.0f;
    m_moveValid = false;
    bool ok = SetUpLeaf(b.texture) && m_pool.Allocate(b.pool);
    if (ok) {
        m_pRecords = static_cast<_rykPrimitiveParticle*>(UfmParticleAlloc(b.pool, sizeof(_rykPrimitiveParticle)));
        ok = m_pRecords != nullptr;
    }
    // An empty node list leaves the three arrays null. That holds because the loops over nodes do
    // not run and no particle is born to index them.
    if (ok && nodes) {
        m_pLastPositions = static_cast<RyVector*>(UfmParticleAlloc(nodes, sizeof(RyVector)));
        m_pNodeMoves = static_cast<RyVector*>(UfmParticleAlloc(nodes, sizeof(RyVector)));
        m_pPulls = static_cast<RyVector*>(UfmParticleAlloc(nodes, sizeof(RyVector)));
        ok = m_pLastPositions && m_pNodeMoves && m_pPulls;
    }
    if (!ok || !m_pBranchStatus->coordinateObject) {
        _Release();
        Fail();
        return;
    }
    _InitParticleList();
    m_blend = b.blend;
    m_timer = b.interval;
    RyMatrix use;
    _GetUseMatrix(&use, matrix);
    // The count limit ends the pre-roll itself: no step after it moves a particle.
    bool stopped = false;
    UfmPreRoll(b.interval, b.preRoll, [&] {
        // The assignment inside the test latches the stop: once the limit is met, the remaining
        // rounds return at once and the particles stay as they are.
        if (stopped || (stopped = UfmPreRollLimitStops(b.limitMode, b.limit, m_created))) return;
        for (unsigned i = 0; i < nodes; ++i) {
            RyMatrix local, world;
            RyVector at;
            NodeMatrix(&local, &world, &at, use, (*m_pNodes)[i]);
            // Directions turned by the node matrix alone: the coordinate matrix only places.
            EmitAt(local, local, at, (*m_pNodes)[i], static_cast<int32_t>(i));
            m_pLastPositions[i] = at;
        }
        for (_stParticleND* p = m_pool.live; p; p = p->next) _ParticlePreExec(p, b.interval);
        _DeleteParticle();
    });
}

void _ufmParticleBillboardND::ExecCallingNow(RyMatrix* matrix, float step) {
    if (IsFailed()) return;
    const _ufmParticleBillboardNDParam& b = *m_pParams;
    m_frameStep = step;
    m_timer += step;
    m_elapsed += step;
    m_nodeScale = UfmAxisLengths(matrix);
    if (!m_pBranchStatus->coordinateObject) {
        Fail();
        return;
    }
    // The limit is looked at once a frame, not a particle.
    const bool emit = m_timer >= b.interval && !UfmLimitStops(b.limitMode, b.limit, m_elapsed, m_created);
    // Time past the interval is lost, and the timer is cleared before the loop so that all nodes
    // emit in the same frame.
    if (emit) m_timer = 0.0f;
    RykCamera* camera = UfmCamera();
    RyMatrix use;
    _GetUseMatrix(&use, matrix);
    for (unsigned i = 0; i < m_pNodes->num; ++i) {
        const _ufdMomParam& node = (*m_pNodes)[i];
        RyMatrix local, world;
        RyVector at;
        NodeMatrix(&local, &world, &at, use, node);
        // The pull is a vector toward the camera of length node.pull, shared by the particles of
        // the node. A camera at (0, 0, 10), a node at the origin and a pull of 2 give (0, 0, 2).
        if (std::fabs(node.pull) > 0.0001f && camera) {
            RyVector& pull = m_pPulls[i];
            RykVectorSub(&pull, &camera->m_position, &at);
            pull.w = 0.0f;
            RykVectorUnit(&pull, nullptr);
            RykVectorMul(&pull, node.pull, nullptr);
        }
        // A move needs a position from an earlier frame, so the first frame only records where the
        // nodes are. The flag is set after the loop because each node tests it.
        if (m_moveValid) {
            RykVectorSub(&m_pNodeMoves[i], &at, &m_pLastPositions[i]);
            m_pNodeMoves[i].w = 0.0f;
        }
        if (emit) EmitAt(world, local, at, node, static_cast<int32_t>(i));
        m_pLastPositions[i] = at;
    }
    m_moveValid = true;
    if (m_look.Turns(b.directionMode)) m_look.RefreshAxes();
    m_recordCount = 0;
    for (_stParticleND* p = m_pool.live; p; p = p->next) _ParticleMainExec(p, nullptr, step);
    _DeleteParticle();
}

void _ufmParticleBillboardND::ExecCallingFinished(RyMatrix*, float) { _Release(); }

void _ufmParticleBillboardND::_CreateParticleND(_stParticleND* p, const RyVector& point, const _ufdMomParam& node,
                                                int32_t index, const RyMatrix& nodeMatrix) {
    if (!p) return;
    const _ufmParticleBillboardNDParam& b = *m_pParams;
    // A reused slot may still carry kDead from its last life, and _ParticleMainExec would then
    // skip the new particle.
    p->flags = 0;
    const float length = b.shape == 0 ? RykRandom(node.radius) : node.radius;
    RyVector dir;
    UfmRandomDirection(&dir);
    p->position = {point.x + dir.x * length, point.y + dir.y * length, point.z + dir.z * length, 1.0f};
    RyVector v = {0.0f, 0.0f, 0.0f, 0.0f};
    if (b.velocityMode == 1) {
        RykVectorSub(&v, &p->position, &point);
        v.w = 0.0f;
        // With a radius of zero the particle sits on the point itself and has no outward
        // direction, so a random one stands in.
        if (RykVectorGetScalar(&v) < 0.0001f)
            UfmRandomDirection(&v);
        else
            RykVectorUnit(&v, nullptr);
        RykVectorMul(&v, Between(b.velocity[0]), nullptr);
    } else if (b.velocityMode == 0) {
        const float x = Between(b.velocity[0]);
        const float y = Between(b.velocity[1]);
        const float z = Between(b.velocity[2]);
        v = {x, y, z, 0.0f};
        // Turned by the node's local matrix, which leaves the coordinate matrix out of the
        // velocity; the acceleration below is treated the same way.
        if (node.turnVelocity == 1) RykMatrixCalcVector(&v, &nodeMatrix, nullptr);
    }
    p->velocity = v;
    const float ax = Between(b.acceleration[0]);
    const float ay = Between(b.acceleration[1]);
    const float az = Between(b.acceleration[2]);
    p->acceleration = {ax, ay, az, 0.0f};
    if (node.turnAcceleration == 1) RykMatrixCalcVector(&p->acceleration, &nodeMatrix, nullptr);
    p->width = Between(b.width);
    // Height follows the drawn width in the ratio of the two lower bounds: bounds of 10 and 4 with
    // a width of 15 give 15 / 10 * 4 = 6.
    p->height = b.keepAspect ? p->width / b.width[0] * b.height[0] : Between(b.height);
    p->angle = UfmDegreesToAngle(Between(b.angle));
    if (m_look.RandomCellStart()) {
        p->cell = m_look._getRandomPattern();
        p->countdown = RykRandom(b.cellFrames);
    } else {
        p->cell = b.startCell;
        p->countdown = b.cellFrames;
    }
    p->followWeight = 1.0f;
    p->followDecay = Between(b.followDecay);
    p->age = p->scaleTime = p->colorTime = 0.0f;
    p->life = Between(b.life);
    p->node = index;
    m_pool.Link(p);
    ++m_created;
}

// Life counts down by the step and reaching exactly zero is death: life 3 with steps of 1 ends on
// the third update. Immortal particles return before the subtraction, so their life never changes.
int _ufmParticleBillboardND::_CheckDelete(_stParticleND* p, float step) {
    if (Immortal()) return 0;
    p->life -= step;
    if (p->life > 0.0f) return 0;
    p->flags |= kDead;
    return 1;
}

void _ufmParticleBillboardND::_ParticlePreExec(_stParticleND* p, float step) {
    // The pre-roll changes the stored velocity; the frames after it read it as the initial one.
    if (!_CheckDelete(p, step)) UfmPreRollParticle(p, m_look, step);
}

// Adds a fading share of the node's movement. With a decay of 0.25 the shares are 1, 0.75, 0.5 and
// 0.25, then none. The move is already a distance for the frame, so it is not multiplied by the
// step.
void _ufmParticleBillboardND::_AddNodeMove(_stParticleND* p) {
    const RyVector& move = m_pNodeMoves[p->node];
    const float w = p->followWeight;
    p->position.x += move.x * w, p->position.y += move.y * w, p->position.z += move.z * w;
    // Per update, whatever the step.
    const float next = w - p->followDecay;
    p->followWeight = next > 0.0f ? next : 0.0f;
}

void _ufmParticleBillboardND::_ParticleMainExec(_stParticleND* p, const RyMatrix*, float step) {
    if ((p->flags & kDead) || m_recordCount >= m_pool.size) return;
    const _ufmParticleBillboardNDParam& b = *m_pParams;
    p->age += step;
    if (_CheckDelete(p, step)) return;
    float u[2], v[2];
    m_look.UpdateUV(&p->cell, &p->countdown, step, u, v);
    float sx, sy;
    m_look.UpdateScale(&p->scaleTime, step, &sx, &sy);
    sx *= m_nodeScale.x;
    sy *= m_nodeScale.y;
    // Speed is worked out anew from the birth velocity and the age, so p->velocity must stay
    // unchanged here. With drag -0.1 the factor f reaches 0 at age 10; dragStops holds it there,
    // otherwise it goes negative and the birth velocity's share reverses.
    float k = b.drag * p->age;
    if (b.dragStops == 1 && k < -1.0f) k = -1.0f;
    const RyVector& v0 = p->velocity;
    const RyVector& a = p->acceleration;
    const float f = 1.0f + k, age = p->age;
    p->position.x += (v0.x * f + a.x * age) * step;
    p->position.y += (v0.y * f + a.y * age) * step;
    p->position.z += (v0.z * f + a.z * age) * step;
    // On its first update a particle only sets the flag: one born this frame started from the
    // node's current position, which already contains this frame's move, and adding it would count
    // it twice.
    if (p->followWeight <= 0.0001f || !(p->flags & kFollowStarted))
        p->flags |= kFollowStarted;
    else
        _AddNodeMove(p);
    // The angle comes from the birth velocity, not the current speed, so drag and acceleration do
    // not turn the sprite.
    if (m_look.Turns(b.directionMode)) p->angle = m_look._Vector2Angle(v0, b.directionMode);
    p->colorTime = m_look._CheckColorFrame(p->colorTime + step);
    uint32_t color = m_look.GetColor(p->colorTime, UfmNode(this)->m_materialColor);
    // Immortal particles keep the life they were born with, which says nothing about an end.
    if (!Immortal() && p->life < b.fade) {
        // Alpha is the low byte and shrinks with the life left: alpha 200, life 5 and fade 20 give
        // 50. Life is above zero after _CheckDelete, so the test lets only a positive fade reach
        // the division.
        const uint32_t alpha = static_cast<uint32_t>(_ufkFloatToInt(float(color & 0xFF) * p->life / b.fade));
        color = (color & 0xFFFFFF00u) | (alpha & 0xFF);
    }
    // The pull shifts only the drawn copy. Added to p->position it would pile up frame after
    // frame.
    const RyVector& pull = m_pPulls[p->node];
    const RyVector at = {p->position.x + pull.x, p->position.y + pull.y, p->position.z + pull.z, 1.0f};
    UfmSprite(&m_pRecords[m_recordCount++], at, color, p->width * sx, p->height * sy, u, v, p->angle, b.surface);
}

void _ufmParticleBillboardND::DrawCallingNow(RyMatrix*, float) {
    DrawSprites(m_pool.live != nullptr, &m_entry, m_pRecords, m_recordCount);
}
