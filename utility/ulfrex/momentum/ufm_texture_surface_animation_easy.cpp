// The easy surface run.
#include "utility/ulfrex/momentum/ufm_texture_surface_animation_easy.h"

#include "scene/kernel/ryk_util.h"
#include "scene/qx/ryk_qx_texture.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {
// Walks the surfaces of consecutive textures from a start pair to an end pair. The constructor
// checks the range and picks the first pair, and SetAnimationParam shows the current pair and
// refills the time. ExecCallingNow counts that time down and moves on by at most one surface a
// call, so m_pTexture and m_surfaceNum must be refreshed through _getTexture after each move.
constexpr float kMinFrames = 0.0001f;
}

_ufmTextureSurfaceAnimationEasy::_ufmTextureSurfaceAnimationEasy(_ufkTrunkStatus* t, _ufkBranchStatus* b,
                                                                 _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_textureNum(_getTextureCount()),
      m_pTexture(nullptr),
      m_texture(0),
      m_surfaceNum(0),
      m_surface(0),
      m_remaining(0.0f),
      m_pBlock(Params<_ufmTextureSurfaceAnimationEasyParam>()) {
    m_type = ZvTag("MTAE");
    const _ufmTextureSurfaceAnimationEasyParam* p = m_pBlock;
    // The surfaces are compared only within a single texture; across textures the end surface may
    // be the lower one, as each new texture begins at 0.
    if (!p || m_textureNum == 0 || p->startTexture > p->endTexture || p->endTexture >= m_textureNum ||
        (p->startTexture == p->endTexture && p->startSurface > p->endSurface)) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_texture = p->startTexture;
    m_surface = p->startSurface;
    if (p->startMode == 1) {
        // The end texture is drawn only when it is the start texture as well.
        if (p->startTexture != p->endTexture)
            m_texture = static_cast<int32_t>(p->startTexture +
                                             int64_t(RykRandomI(static_cast<unsigned>(int64_t(p->endTexture) - p->startTexture))));
        // Loads the drawn texture's surface count, which the limit below may use.
        _getTexture();
        const int32_t limit = m_texture == p->endTexture ? p->endSurface : m_surfaceNum;
        m_surface = static_cast<int32_t>(RykRandomI(static_cast<unsigned>(limit)));
    }
    _getTexture();
    if (p->startSurface >= m_surfaceNum || !(p->framesPerSurface >= kMinFrames)) m_state |= kUfkFlagFailed;
}

// A missing texture counts as having no surfaces, which makes ExecCallingNow go on to the next
// texture when there is one.
void _ufmTextureSurfaceAnimationEasy::_getTexture() {
    m_pTexture = GetLeafTexture(static_cast<unsigned>(m_texture));
    m_surfaceNum = m_pTexture ? RykTexGetSurfaceNum(m_pTexture) : 0;
}

void _ufmTextureSurfaceAnimationEasy::SetAnimationParam() {
    m_remaining = m_pBlock->framesPerSurface;
    UfmShowSurface(UfmNode(this), m_pTexture, static_cast<unsigned>(m_surface));
}

void _ufmTextureSurfaceAnimationEasy::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    SetAnimationParam();
    m_remaining -= static_cast<float>(GetMyCounter());
}

void _ufmTextureSurfaceAnimationEasy::ExecCallingNow(RyMatrix*, float step) {
    if (m_state & (kUfkFlagFailed | kUfmAnimationEnded)) return;
    const _ufmTextureSurfaceAnimationEasyParam* p = m_pBlock;
    // The equality lets a full surface take a step longer than itself. With 4 frames and a step of
    // 1, four calls bring 4 down to 0 and the fifth moves on.
    if (m_remaining >= step || m_remaining == p->framesPerSurface) {
        m_remaining -= step;
        return;
    }
    if (m_texture < p->endTexture) {
        // Past the last surface (or a texture without surfaces): the next texture's first.
        if (int64_t(m_surface) + 1 >= m_surfaceNum) {
            m_surface = 0;
            ++m_texture;
        } else {
            ++m_surface;
        }
    } else if (m_surface >= p->endSurface || m_surface >= m_surfaceNum - 1) {
        // The run ends at the end surface or at the texture's last one, whichever comes first: an
        // end of 9 on 4 surfaces stops at 3.
        if (!p->loop) {
            m_state |= kUfmAnimationEnded;
            return;
        }
        m_texture = p->startTexture;
        m_surface = p->startSurface;
    } else {
        ++m_surface;
    }
    // Must precede SetAnimationParam, which shows m_pTexture.
    _getTexture();
    SetAnimationParam();
    // Replaces the full time just set, because the current step already counts toward the new
    // surface; time overrun on the old one is dropped.
    m_remaining = p->framesPerSurface - step;
}

void _ufmTextureSurfaceAnimationEasy::ExecCallingAfter(RyMatrix*, float) {
    // The block is tested directly, since the constructor may have failed without one.
    if (_isKeepAffection() || !m_pBlock) return;
    m_texture = m_pBlock->startTexture;
    m_surface = m_pBlock->startSurface;
}
