// The anchored and the percentage screen-texture quads.
#include "game/effects/ufm_tex_screen_2.h"

#include "game/core/resolution.h"
#include "scene/kernel/ryk_env.h"

namespace {

// Without a current environment the size is 0 by 0, which puts every percentage position at 0.
void ScreenSize(float* w, float* h) {
    *w = _gpCurrentEnv ? static_cast<float>(_gpCurrentEnv->m_screenWidth) : 0.0f;
    *h = _gpCurrentEnv ? static_cast<float>(_gpCurrentEnv->m_screenHeight) : 0.0f;
}

}  // namespace

// The base is built without a block, so the head is set here. m_pKey starts null and stays so if
// the block or its key chain is missing, and the one test at the end covers both.
_ufmTexScreen_2::_ufmTexScreen_2(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmTexScreen(t, b, l, NoBlock{}), m_pBlock2(Params<_ufmTexScreen2Param>()), m_pKey(nullptr) {
    if (m_pBlock2) {
        m_pHead = &m_pBlock2->h;
        m_pKey = static_cast<const _ufmTexScreen2Key*>(
            UfmKeyChain(m_pData->Span(), m_pBlock2->key, sizeof(_ufmTexScreen2Key)));
    }
    if (!m_pKey) m_state |= kUfkFlagFailed;
}

void _ufmTexScreen_2::ExecCalling1st(RyMatrix*, float) {
    // The element arrays are written only after _SetUpCommon has succeeded.
    if (IsFailed() || !_SetUpCommon(*m_pHead)) return;
    const _ufmTexScreen2Key& k = *m_pKey;
    float w, h;
    ScreenSize(&w, &h);
    // The scale is a percentage: a size of 64 at scale 50 gives 32 pixels.
    const float dx = static_cast<float>(k.size[0]) * k.scale[0] / 100.0f;
    const float dy = static_cast<float>(k.size[1]) * k.scale[1] / 100.0f;
    // The anchors are percentages of the screen: 50 on a width of 1280 gives 640.
    const float s[2] = {k.anchorStart[0] / 100.0f * w, k.anchorStart[1] / 100.0f * h};
    const float e[2] = {k.anchorEnd[0] / 100.0f * w, k.anchorEnd[1] / 100.0f * h};
    // Vertex 0 top left, 1 bottom left, 2 top right (the anchor), 3 bottom right.
    const float corner[4][2] = {{-dx, 0.0f}, {-dx, dy}, {0.0f, 0.0f}, {0.0f, dy}};
    // The same corner offset is added to the start and the end anchor, so the rectangle travels
    // without changing its size. The corners also share one colour key.
    for (int i = 0; i < 4; ++i) {
        const float a[4] = {s[0] + corner[i][0], s[1] + corner[i][1], 0.0f, 0.0f};
        const float b[4] = {e[0] + corner[i][0], e[1] + corner[i][1], 0.0f, 0.0f};
        _SetElement(&m_pPositions[i], a, b, k.positionFrames[0], k.positionFrames[1]);
        _SetElement(&m_pColors[i], k.color[0], k.color[1], k.colorFrames[0], k.colorFrames[1]);
    }
    _FinishSetUp(*m_pHead, m_pBlock2->colorSource, m_coordinateMode == 0 || m_coordinateMode == 1);
}

// Unlike the anchored rectangle, each vertex has a key of its own, so the four can move and change
// colour independently.
void _ufmTexScreenP::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed() || !_SetUpCommon(*m_pHead)) return;
    const int32_t mode = m_coordinateMode;
    float w, h;
    if (mode == 3 || mode == 4 || mode == 5) {
        const unsigned row = GetResolutionType();
        // A resolution type beyond the table falls back to row 0, so the lookup stays inside it.
        const ScreenSizeRow& r = screenSizeTbl[row < unsigned(kScreenSizeRows) ? row : 0];
        w = static_cast<float>(r.gameWidth);
        h = static_cast<float>(r.gameHeight);
    } else {
        ScreenSize(&w, &h);
    }
    for (int i = 0; i < 4; ++i) {
        const _ufmTexScreenKey& k = *m_pKeys[i];
        const float s[4] = {k.position[0][0] / 100.0f * w, k.position[0][1] / 100.0f * h, 0.0f, 0.0f};
        const float e[4] = {k.position[1][0] / 100.0f * w, k.position[1][1] / 100.0f * h, 0.0f, 0.0f};
        _SetElement(&m_pPositions[i], s, e, k.positionFrames[0], k.positionFrames[1]);
        _SetElement(&m_pColors[i], k.color[0], k.color[1], k.colorFrames[0], k.colorFrames[1]);
    }
    // Mode 5 is measured in the game's size like 3 and 4, but passes false here.
    _FinishSetUp(*m_pHead, m_pBlock->colorSource, mode == 0 || mode == 1 || mode == 3 || mode == 4);
}
