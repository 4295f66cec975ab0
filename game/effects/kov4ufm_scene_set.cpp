// The game's fog, post-effect, shadow and user-uniform commands.
#include "game/effects/kov4ufm_scene_set.h"

#include "game/camera/fog_mgr.h"
#include "game/camera/glare_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/peffect_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "scene/kernel/ryk_math.h"
#include "scene/qx/ryk_qx_spangle.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {

// Five commands pass their block and the values sent to them on to the game's fog, post-effect,
// glare, shadow and light managers, or to a model node. Senders fill m_extern through the shared
// receiver base, and the exec and draw calls read it. Each constructor chooses whether values add
// up or replace each other, and which value means cleared. Commands that store fall back to their
// block for values that were not sent; the fog and post-effect commands use the sums as they are.
// A command that needs a block and has none is marked failed and does nothing.
constexpr float kFogTime = 10.0f;
constexpr float kUniformEaseFrames = 60.0f;
// Degrees into the shadow camera's 16-bit angle, as the shadow set has always scaled them.
constexpr float kShadowDegreeToAngle = 182.04443f;
constexpr int kPerspectiveLight = 1;

constexpr bool kAdds = true, kStores = false;
// A sender cannot pass exactly -1.0 through Given: it reads as not sent, and the block's field is
// used.
constexpr float kNotGiven = -1.0f;

}  // namespace

// ---- fog (400) --------------------------------------------------------------------------------

_kov4ufmFogSetR::_kov4ufmFogSetR(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _kov4ufmReceiver(t, b, l, ZvTag("MFGS"), kAdds, 0.0f) {}

// Near and far are sums too: two senders of 100 and 50 give a near of 150. With no sender, values
// 2 and 3 are 0.0 and the fog goes off, whatever near and far hold.
void _kov4ufmFogSetR::DrawCallingNow(RyMatrix*, float) {
    if (IsFailed()) return;
    // Values 2 and 3 only say whether the fog is on.
    if (m_extern[2] == 0.0f && m_extern[3] == 0.0f) {
        FogMgr_FogOff();
        return;
    }
    // Needed only for the fog's colour, so the fog can be switched off above without a node.
    const RykSpangleBase* node = UfmNode(this);
    if (!pFogMgr || !node) return;
    const RyColorReal& c = node->m_materialColor;
    pFogMgr->SetFogEnable(1);
    pFogMgr->FogSet(c.r, c.g, c.b, m_extern[0], m_extern[1], 0, kFogTime);
}

// ---- post-effect (5001) -----------------------------------------------------------------------

_kov4ufmPostEffect2::_kov4ufmPostEffect2(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _kov4ufmReceiver(t, b, l, ZvTag("MALD"), kAdds, 0.0f), m_pBlock(Block<_kov4ufmPostEffect2Param>()) {}

void _kov4ufmPostEffect2::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    const int32_t type = m_pBlock->type;
    // Choosing a post-effect leaves the glare as it is, and choosing the glare leaves the
    // post-effect; only a type outside both ranges switches the two off.
    if (type >= POSTEFFECT_MONOCHROME && type <= POSTEFFECT_LAPLACIAN) {
        PEffectMgr_On();
        PEffectMgr_SelectEffect(type);
    } else if (type == kGlare) {
        if (CGlareMgr* glare = GlareMgr_Get()) glare->m_on = 1;
    } else {
        PEffectMgr_Off();
        GlareMgr_Off();
    }
}

// Runs on after ExecCalling1st has chosen the effect, and only feeds it parameters. A value nobody
// sent is 0.0 here, as there is no block field to fall back on.
void _kov4ufmPostEffect2::ExecCallingNow(RyMatrix*, float) {
    if (IsFailed()) return;
    const float* e = m_extern;
    switch (m_pBlock->type) {
        case POSTEFFECT_MONOCHROME:
            PEffectMgr_SetMonoParam(e[0]);
            break;
        case POSTEFFECT_SEPIA:
            PEffectMgr_SetSepiaParam(e[0]);
            break;
        case POSTEFFECT_SOLARIZATION:
            PEffectMgr_SetSolarizationParam(e[0], e[1], e[2]);
            break;
        case POSTEFFECT_POSTERIZATION:
            PEffectMgr_SetPostarizationParam(e[0]);
            break;
        case POSTEFFECT_BLUR: {
            const BlurParam p = {e[0], e[1]};
            PEffectMgr_SetBlurParam(&p);
            break;
        }
        case POSTEFFECT_DOF: {
            DoFParam p = {e[0], e[1], e[2], e[3], e[4]};
            PEffectMgr_SetDoFParam(&p);
            break;
        }
        case kGlare: {
            // The order differs from that of the senders, value 0 going last: 3, 1, 2 sent becomes
            // {1, 2, 3}.
            GlareParam p = {e[1], e[2], e[0]};
            GlareMgr_SetParam(&p);
            break;
        }
        // Types with no parameters to set, and those that switch everything off, end here.
        default:
            break;
    }
}

// ---- shadow set (5003) ------------------------------------------------------------------------

_kov4ufmShadowSet::_kov4ufmShadowSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _kov4ufmReceiver(t, b, l, ZvTag("MPRD"), kStores, kNotGiven), m_pBlock(Block<_kov4ufmShadowSetParam>()) {
    // The base has just filled this with -1.0, which is a usable offset, so the offset needs a
    // mark of its own, below the accepted range.
    m_extern[3] = kOffsetNotGiven;
}

void _kov4ufmShadowSet::ExecCallingNow(RyMatrix* matrix, float) {
    const RykSpangleBase* node = UfmNode(this);
    if (IsFailed() || !node) return;
    const _kov4ufmShadowSetParam& p = *m_pBlock;
    ShadowParam s = {};
    s.type = kPerspectiveLight;
    s.position = {matrix->m[12], matrix->m[13], matrix->m[14], 1.0f};
    // The node's z axis, tilted a hair towards y so that it is never the light camera's up.
    const RyVector ahead = {0.0f, 0.0001f, 1.0f, 0.0f};
    RykMatrixCalcVector(&s.direction, matrix, &ahead);
    s.direction.w = 0.0f;
    RykVectorNormalize(&s.direction, nullptr);
    // 65536 units make a full turn, so 45 degrees come to about 8192.
    s.fovy = _ufkFloatToInt(Given(0, p.fov) * kShadowDegreeToAngle);
    s.nearClip = Given(1, p.nearClip);
    s.farClip = Given(2, p.farClip);
    // An offset sent (from -1000.0 up) stands for the block's, even where it is too large to use.
    const float offset = m_extern[3] >= kOffsetGivenFrom ? m_extern[3] : p.offset;
    // An offset of 2000 sent over a block's 5 passes the test above but not this one:
    // g_shadowOffset keeps its old value and the 5 is not used either. With nothing sent, -1001 is
    // below the range and the 5 is written.
    if (offset <= kOffsetMax) g_shadowOffset = offset;
    // A field of view sent as 0 switches the set off even if the block's is not 0. The shared
    // offset has already been written by then.
    if (s.fovy == 0) {
        ShadowMgr_Disable(p.set);
        return;
    }
    const RyColorReal& c = node->m_materialColor;
    s.colour[0] = c.r, s.colour[1] = c.g, s.colour[2] = c.b;
    // The parameters go in before the set is enabled, so it does not come on with older ones.
    ShadowMgr_SetParam(&s, p.set);
    ShadowMgr_Enable(p.set);
}

void _kov4ufmShadowSet::ExecCallingFinished(RyMatrix*, float) {
    if (!IsFailed()) ShadowMgr_Disable(m_pBlock->set);
}

void _kov4ufmShadowSet::ClearExternControlParam() {
    // The base call must come first: it writes -1.0 to every value, and -1.0 left in value 3 would
    // count as an offset that was sent.
    _kov4ufmReceiver::ClearExternControlParam();
    m_extern[3] = kOffsetNotGiven;
}

// ---- shadow switches (5004) -------------------------------------------------------------------

_kov4ufmShadowCtrl::_kov4ufmShadowCtrl(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _kov4ufmReceiver(t, b, l, ZvTag("MPRD"), kStores, kNotGiven), m_pBlock(Block<_kov4ufmShadowCtrlParam>()) {}

void _kov4ufmShadowCtrl::ExecCallingNow(RyMatrix*, float) {
    // The cast gives null for a missing node as well as for one of another type, so one test
    // covers both.
    RykQXSpangleObject* model = dynamic_cast<RykQXSpangleObject*>(UfmNode(this));
    if (IsFailed() || !model) return;
    const int32_t block[kValues] = {m_pBlock->cast, m_pBlock->noCastAnimated, m_pBlock->noReceive};
    uint32_t on[kValues];
    // A sent value is on from 1.0 up, so 0.5 switches off even where the block says on; only -1.0,
    // nothing sent, leaves the choice to the block.
    for (unsigned k = 0; k < kValues; ++k) on[k] = m_extern[k] != kNotGiven ? m_extern[k] >= 1.0f : block[k] != 0;
    model->m_shadowCast = on[0];
    model->m_shadowNoCastAnimated = on[1];
    model->m_shadowNoReceive = on[2];
}

// ---- user uniforms (5008) ---------------------------------------------------------------------

_kov4ufmUserUniformSet::_kov4ufmUserUniformSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _kov4ufmReceiver(t, b, l, ZvTag("MPRD"), kStores, kNotGiven), m_pBlock(Block<_kov4ufmUserUniformSetParam>()) {}

void _kov4ufmUserUniformSet::ExecCallingNow(RyMatrix*, float) {
    if (IsFailed() || !pLightMgr) return;
    float u[kValues];
    // Each value falls back by itself, so senders may override one and leave the other six to the
    // block.
    for (unsigned i = 0; i < kValues; ++i) u[i] = Given(i, m_pBlock->value[i]);
    // One time serves both groups; 0.0 is passed when the block asks for no easing.
    const float time = m_pBlock->ease ? kUniformEaseFrames : 0.0f;
    pLightMgr->SetLightUniform1(u[0], u[1], u[2], time);
    pLightMgr->SetLightUniform2(u[3], u[4], u[5], u[6], time);
}
