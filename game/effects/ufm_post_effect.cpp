// The screen quad.
#include "game/effects/ufm_post_effect.h"

#include "game/effects/ufm_texture_copy.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"
#include "scene/kernel/ryk_buffer.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Draws a textured quad over the screen from within the scene's sorted drawing. The effect owns a
// small scene node: ExecCalling1st makes it and loads the parameters, and DrawCallingNow copies
// the leaf's state and queues the node with the sort manager. When the node is drawn, ServerDraw
// calls back into the effect's DrawSpangleCall, which issues the GL calls. The node holds a plain
// pointer to its effect, so it must not be drawn after the effect is gone.
float RykSpanglePostEffect::GetDistanceToCamera(RykCamera* camera) {
    if (!camera) return 0.0f;
    const RyVector at = {m_matrix.m[12], m_matrix.m[13], m_matrix.m[14], 1.0f};
    return RykCollisionDistanceP2P(&camera->m_position, &at);
}

void RykSpanglePostEffect::ServerDraw(unsigned char) {
    if (m_pOwner) m_pOwner->DrawSpangleCall(&m_matrix);
}

_ufmPostEffect::_ufmPostEffect(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_pNode(nullptr),
      m_key(0),
      m_shaderKey(kNoShader),
      m_copy(0),
      m_color{1.0f, 1.0f, 1.0f, 1.0f},
      m_words{},
      m_cleared{},
      m_pBlock(Params<_ufmPostEffectParam>()) {
    m_type = ZvTag("TRSR");
    m_flags |= kUfkMomDraws;
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

_ufmPostEffect::~_ufmPostEffect() { delete m_pNode; }

void _ufmPostEffect::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    // The node is made once and kept; a repeated call only reloads the parameters below.
    if (!m_pNode) m_pNode = new RykSpanglePostEffect(this);
    m_key = m_pBlock->key;
    m_shaderKey = m_pBlock->shaderKey;
    m_copy = m_pBlock->copy;
    for (int i = 0; i < 4; ++i) m_words[i] = m_pBlock->words[i];
}

void _ufmPostEffect::ExecCallingNow(RyMatrix*, float) { m_cleared[0] = m_cleared[1] = 0; }

void _ufmPostEffect::DrawCallingNow(RyMatrix*, float) {
    RykSpangleBase* leaf = UfmNode(this);
    if (IsFailed() || !m_pNode || !leaf) return;
    // Colour, matrix and priority are copied now because the drawing happens later, through the
    // sort manager.
    m_color = leaf->m_materialColor;
    m_pNode->m_matrix = leaf->m_matrix;
    m_pNode->m_priority = leaf->m_priority;
    RykSpangleServer* server = _rykGetDefaultSpangleServer();
    if (server && server->m_pSortManager) server->m_pSortManager->AttachSpangle(m_pNode);
}

void _ufmPostEffect::DrawSpangleCall(RyMatrix* node) {
    if (!_gpCurrentEnv) return;
    const GLsizei w = static_cast<GLsizei>(_gpCurrentEnv->m_screenWidth);
    const GLsizei h = static_cast<GLsizei>(_gpCurrentEnv->m_screenHeight);
    // y grows downwards in normalised screen space.
    qxgGL.MatrixMode(GL_PROJECTION);
    // Both matrix stacks are pushed before the texture is looked up and popped after that block,
    // so a missing texture still leaves them balanced.
    qxgGL.PushMatrix();
    qxgGL.LoadIdentity();
    // Bottom is 1 and top is -1, so (-1, -1) is the top left corner of the screen.
    qxgGL.Ortho(-1.0, 1.0, 1.0, -1.0, -1.0, 1.0);
    qxgGL.MatrixMode(GL_MODELVIEW);
    qxgGL.PushMatrix();
    qxgGL.LoadMatrixf(node->m);
    const QXS_TEXLIST* list = UfmRegisteredList(m_key);
    const unsigned texture = UfmFirstTexture(list);
    if (texture) {
        // The copy comes before the quad, so the texture holds the picture drawn so far. The
        // texture must be at least w by h, or GL rejects the copy.
        if (m_copy) {
            qxgGL.Enable(GL_TEXTURE_2D);
            qxgGL.BindTexture(GL_TEXTURE_2D, texture);
            qxgGL.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
        }
        GLhandleARB program = 0;
        if (m_shaderKey != kNoShader) {
            unsigned user = 0;
            program = static_cast<GLhandleARB>(reinterpret_cast<uintptr_t>(RykBufferManagerGetData(m_shaderKey, &user)));
            qxgGL.UseProgramObjectARB(program);
            // A uniform is set on the program in use, so this must follow UseProgramObjectARB. The
            // 0 is texture unit 0, where the texture is bound below.
            qxgGL.Uniform1iARB(qxgGL.GetUniformLocationARB(program, "sampler1"), 0);
        }
        qxgGL.ActiveTexture(GL_TEXTURE0);
        qxgGL.Enable(GL_TEXTURE_2D);
        qxgGL.BindTexture(GL_TEXTURE_2D, texture);
        qxgGL.Enable(GL_BLEND);
        qxgGL.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        qxgGL.Color4f(m_color.r, m_color.g, m_color.b, m_color.a);
        qxgGL.Begin(GL_QUADS);
        // Each row is u, v, x, y. GL keeps the bottom row of a copied screen at v = 0, so the top
        // edge (y = -1) takes v = 1 and the picture stands upright.
        const float corners[4][4] = {{0, 1, -1, -1}, {0, 0, -1, 1}, {1, 0, 1, 1}, {1, 1, 1, -1}};
        for (const auto& c : corners) {
            qxgGL.MultiTexCoord2fARB(GL_TEXTURE0, c[0], c[1]);
            qxgGL.Vertex3f(c[2], c[3], 0.0f);
        }
        qxgGL.End();
        if (m_shaderKey != kNoShader) qxgGL.UseProgramObjectARB(0);
        qxgGL.Disable(GL_TEXTURE_2D);
    }
    // The stacks are popped in the reverse order, and modelview is left as the current matrix
    // mode.
    qxgGL.MatrixMode(GL_MODELVIEW);
    qxgGL.PopMatrix();
    qxgGL.MatrixMode(GL_PROJECTION);
    qxgGL.PopMatrix();
    qxgGL.MatrixMode(GL_MODELVIEW);
}
