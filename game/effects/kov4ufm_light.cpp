// The game's light commands and the forced-light node.
#include "game/effects/kov4ufm_light.h"

#include <cmath>
#include <limits>


#include "game/camera/light_mgr.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Math/qxmath.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {

// Two commands drive lighting from an effect's node, and a scene node loads light state while the
// scene is being drawn. The parallel light command either writes a slot of the light manager
// directly or, for the high modes, creates the scene node in ExecCallingNow and queues it in
// DrawCallingNow. The queued node sorts by its distance functions and then loads its lights in
// ServerDraw. The ambient command writes the current environment on each exec call and the light
// manager in ExecCalling1st. All of them do without a light manager when there is none.
constexpr int kGameLightScene = 4;   // the scene the commands set
constexpr int kForceLightScene = 2;  // the scene the forced-light node loads
constexpr float kPassOffset = 0.001f;
constexpr float kTranslucentZ = 100000.0f;
constexpr float kAmbientEaseFrames = 60.0f;

}  // namespace

// ---- the forced-light node -------------------------------------------------------------------

RykSpangleForceLight::RykSpangleForceLight() : m_pass(kTranslucent) { m_drawFlags = kTranslucent; }

void RykSpangleForceLight::SetPass(int32_t pass) {
    m_pass = pass;
    // The same value in both places: m_pass picks the sort offsets below, m_drawFlags holds its
    // low eight bits.
    m_drawFlags = static_cast<uint8_t>(pass);
}

float RykSpangleForceLight::GetDistanceToCamera(RykCamera* camera) {
    if (!camera) return 0.0f;
    // The translation of m_matrix, which DrawCallingNow copies from the leaf. At a distance of 10
    // the translucent node reports 10.001 and the opaque one 9.999.
    const RyVector at = {m_matrix.m[12], m_matrix.m[13], m_matrix.m[14], 1.0f};
    const float d = RykCollisionDistanceP2P(&camera->m_position, &at);
    return m_pass == kTranslucent ? d + kPassOffset : d - kPassOffset;
}

float RykSpangleForceLight::GetZDistanceToCamera(RykCamera* camera) {
    if (!camera) return 0.0f;
    return m_pass == kTranslucent ? kTranslucentZ : 0.0f;
}

void RykSpangleForceLight::ServerDraw(unsigned char) {
    // A scene without its ambient light answers without a colour: then nothing is loaded.
    const float unset = std::numeric_limits<float>::quiet_NaN();
    // NaN marks a channel the manager did not write; 0.0 could not, since black is a valid ambient
    // colour.
    float r = unset, g = unset, b = unset;
    if (!pLightMgr || !pLightMgr->GetGlobalAmbient(kForceLightScene, &r, &g, &b)) return;
    if (std::isnan(r) || std::isnan(g) || std::isnan(b)) return;
    qxSetAmbientColor(r, g, b);
    // A parallel light that is off or missing leaves the ambient colour and no direction.
    float color[4] = {r, g, b, 1.0f};
    KfVectorQXGL d = {0.0f, 0.0f, 0.0f, 0.0f};
    // On failure the direction is reset, so nothing the call may have left in d is used.
    if (!pLightMgr->GetParallelLight(kForceLightScene, 0, &color[0], &color[1], &color[2], &d))
        d = {0.0f, 0.0f, 0.0f, 0.0f};
    // The stored direction is reversed before it is loaded: (0, -1, 0) becomes (0, 1, 0).
    QXS_VECTOR toward = {-d.x, -d.y, -d.z};
    qxNormalizeVector(&toward, &toward);
    QXS_LIGHT_PARALLEL light = {};
    qxSetUpParallelLight(&light, color, 1.0f, toward.x, toward.y, toward.z);
    qxSetLight(0, &light, kQxLightParallel);
    qxSetLightSwitch(0, 1);
    // Comes last, once the ambient colour, light 0 and its switch are all set.
    qxPutLightSettings();
}

// ---- kind 371 -------------------------------------------------------------------------------

_kov4ufmParallelLightDirect::_kov4ufmParallelLightDirect(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_extern(-1.0f), m_pNode(nullptr), m_pBlock(Params<_kov4ufmParallelLightDirectParam>()) {
    m_type = ZvTag("MPRD");
    m_flags |= kUfkMomDraws;
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

_kov4ufmParallelLightDirect::~_kov4ufmParallelLightDirect() { delete m_pNode; }

void _kov4ufmParallelLightDirect::ExecCallingNow(RyMatrix* matrix, float) {
    if (IsFailed()) return;
    const int32_t mode = m_pBlock->mode;
    // Tested before the node and the light manager, because this mode needs neither here. Modes
    // below 0, and those from kLightSlots to 97, do nothing.
    if (mode >= kForceLightMode) {
        // A failed allocation tries again next frame.
        if (!m_pNode) m_pNode = new RykSpangleForceLight;
        return;
    }
    RykSpangleBase* node = UfmNode(this);
    if (mode < 0 || mode >= kLightSlots || !node || !pLightMgr) return;
    // The effect node's position is the light's direction.
    KfVectorQXGL d = {0.0f, 0.0f, 0.0f, 0.0f};
    // The translation goes over at its full length: an effect node at (0, -5, 0) gives the
    // direction (0, -5, 0). The colour comes from the leaf's node.
    RykMatrixGetTranslate(&d, matrix);
    const RyColorReal& c = node->m_materialColor;
    pLightMgr->SetParallelLight(kGameLightScene, mode, c.r, c.g, c.b, &d, 1, 0.0f, -1, -1);
}

void _kov4ufmParallelLightDirect::DrawCallingNow(RyMatrix*, float) {
    RykSpangleBase* leaf = UfmNode(this);
    // m_pNode is made by ExecCallingNow, so nothing is queued until that has run.
    if (IsFailed() || m_pBlock->mode < kForceLightMode || !m_pNode || !leaf) return;
    // Only 99 is translucent; 98, and 100 or more, are opaque.
    m_pNode->SetPass(m_pBlock->mode == kTranslucentMode ? RykSpangleForceLight::kTranslucent
                                                        : RykSpangleForceLight::kOpaque);
    // Place and priority are copied afresh on each draw call, before the node is attached, so that
    // it sorts with the leaf as it stands now.
    m_pNode->m_matrix = leaf->m_matrix;
    m_pNode->m_priority = leaf->m_priority;
    RykSpangleServer* server = _rykGetDefaultSpangleServer();
    // A full list leaves the node out of this frame.
    if (server && server->m_pSortManager) server->m_pSortManager->AttachSpangle(m_pNode);
}

void _kov4ufmParallelLightDirect::SetExternControlParam(unsigned index, float value) {
    if (index == 0) m_extern = value;
}

// ---- kind 372 -------------------------------------------------------------------------------

_kov4ufmAmbientLightDirect::_kov4ufmAmbientLightDirect(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_pBlock(Params<_kov4ufmAmbientLightDirectParam>()) {
    m_type = ZvTag("MALD");
    m_flags |= kUfkMomDraws;
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

// Writes *color only when it returns true, so a caller must test the result before using the
// colour.
bool _kov4ufmAmbientLightDirect::SetEnvAmbient(RyColorReal* color) const {
    if (IsFailed() || !_gpCurrentEnv) return false;
    if (m_pBlock->source) {
        const RykSpangleBase* node = UfmNode(this);
        if (!node) return false;
        *color = node->m_materialColor;
    } else {
        *color = {m_pBlock->color[0], m_pBlock->color[1], m_pBlock->color[2], 0.0f};
    }
    // The environment takes the colour at once, without the easing that light scene 4 gets.
    _gpCurrentEnv->m_ambient = *color;
    return true;
}

void _kov4ufmAmbientLightDirect::ExecCalling1st(RyMatrix*, float) {
    RyColorReal c;
    // SetEnvAmbient must come first, as it fills c. Without a light manager the environment is
    // still set.
    if (SetEnvAmbient(&c) && pLightMgr) pLightMgr->SetGlobalAmbient(kGameLightScene, c.r, c.g, c.b, kAmbientEaseFrames);
}

void _kov4ufmAmbientLightDirect::ExecCallingNow(RyMatrix*, float) {
    RyColorReal c;
    // The colour is not needed here; the call is made for its write to the environment, which
    // follows a node colour that changes.
    SetEnvAmbient(&c);
}
