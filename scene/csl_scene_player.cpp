// The scene kernel's sprite players and their quad drawing.
#include "scene/csl_scene_player.h"

#include <cmath>
#include <utility>

#include "qxlib/DrawPrim/qxprim.h"
#include "qxlib/qxglproc.h"
#include "scene/kernel/ryk_env.h"
#include "scene/qx/ryk_primitive.h"

using namespace ZeroZedozo;

namespace {

// Prepares sprite playback and turns the evaluated draw queue into immediate-mode GL quads.
// Initialize binds crops and scene before it sets up playback; after that the caller moves the
// frame, evaluates the scene and draws, since drawing only reads the queue. A queued bank takes
// over when NextFrameSkip reaches the end frame, or at once through SkipAnimation. Colour, flips
// and the blend override are applied while drawing and leave the queue entries unchanged.
constexpr uint32_t kMirrorU = 0x400, kMirrorV = 0x800;

// With c = 200 and k = 1.5 the product 300 is stored as 44. NaN fails the range test and gives 0.
uint8_t Scaled(uint8_t c, float k) {
    const float v = static_cast<float>(c) * k;
    // Truncated toward zero, not clamped: the byte keeps the low bits of the integer.
    if (!(v > -2147483649.0f && v < 2147483648.0f)) return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(v));
}

}  // namespace

CCsPlayerSP::CCsPlayerSP()
    : m_flipH(0),
      m_flipV(0),
      m_color{1.0f, 1.0f, 1.0f, 1.0f},
      m_blendMode(3),
      m_control(0),
      m_priority(5000),
      m_nextBank(-1),
      m_pCrops(nullptr),
      m_pCsScene(nullptr) {
    for (auto& e : m_exchange) e = {-1, nullptr, 0, 0};
}

CCsPlayerSP::~CCsPlayerSP() {}

void CCsPlayerSP::_DrawProcess(unsigned, RyMatrix*) {}

// Crops and scene go in first because InitializeScene takes no arguments and works from what the
// player already holds.
void CCsPlayerSP::Initialize(CCsTextureCropsSP* crops, CScene* scene, unsigned loop, float speed, int priority) {
    SetCsTextures(crops);
    SetCsScene(scene);
    SetLoop(loop != 0);
    SetSpeed(speed);
    m_priority = priority;
    InitializeScene();
}

void CCsPlayerSP::SetCsTextures(CCsTextureCropsSP* crops) {
    SetTexCrops(crops);
    m_pCrops = crops;
}

void CCsPlayerSP::SetCsScene(CScene* scene) {
    SetScene(scene);
    m_pCsScene = scene;
}

float CCsPlayerSP::GetEndFrame() const {
    const CAnimBank* bank = GetScene() ? GetScene()->GetAnimBank(GetAnimBankNo()) : nullptr;
    return bank ? static_cast<float>(bank->GetEndFrame()) : -1.0f;
}

// Clears the queued number last, since it is the source of the new bank; -1 means nothing is
// queued.
void CCsPlayerSP::SwitchToNextBank() {
    SetAnimBankNo(m_nextBank);
    SetFrame(0);
    SetLoop(true);
    m_nextBank = -1;
}

// Any overshoot is dropped: with an end frame of 60, stepping from 59.5 to 60.5 starts the next
// bank at 0, not 0.5. Without a current bank the end is -1, so a queued bank starts at once.
void CCsPlayerSP::NextFrameSkip(float step) {
    NextFrame(step);
    if (m_nextBank >= 0 && GetFrame() >= GetEndFrame()) SwitchToNextBank();
}

// Looping goes off so that the current bank can run to its end; SwitchToNextBank turns it on
// again.
void CCsPlayerSP::SetNextAnimBank(int bank) {
    m_nextBank = bank;
    SetLoop(false);
}

void CCsPlayerSP::SkipAnimation() {
    if (m_nextBank >= 0) SwitchToNextBank();
    // Read after the switch, so this is the end frame of the new bank when one was queued.
    SetFrame(GetEndFrame());
}

void CCsPlayerSP::RegistTextureExchange(int slot, int32_t id, void* data, uint32_t a, uint32_t b) {
    if (slot >= 0 && slot < kCsTextureExchanges) m_exchange[slot] = {id, data, a, b};
}

void CCsPlayerSP::CancelTextureExchange(int slot) {
    if (slot >= 0 && slot < kCsTextureExchanges) m_exchange[slot] = {-1, nullptr, 0, 0};
}

void CCsPlayerQX::_DrawProcess(unsigned mode, RyMatrix* matrix) {
    // Quads are placed through the current environment's screen and projection.
    if (!_gpCurrentEnv) return;
    const QXS_TEXLIST* list = m_pCrops ? m_pCrops->GetTexture() : nullptr;
    // Only the lengths of the matrix's first two rows are used, as scales, so its rotation does
    // not turn the quads.
    const float sx = matrix ? std::sqrt(matrix->m[0] * matrix->m[0] + matrix->m[1] * matrix->m[1] + matrix->m[2] * matrix->m[2]) : 1.0f;
    const float sy = matrix ? std::sqrt(matrix->m[4] * matrix->m[4] + matrix->m[5] * matrix->m[5] + matrix->m[6] * matrix->m[6]) : 1.0f;
    const float tx = matrix ? matrix->m[12] : 0.0f, ty = matrix ? matrix->m[13] : 0.0f;
    for (int i = 0; i < GetQueueCount(); ++i) {
        const DrawQueue* e = GetDrawQueue(i);
        if (!e->used || !e->visible) continue;
        TPOINTF p[4];
        for (int k = 0; k < 4; ++k) {
            // Mode 1 shrinks the points to a tenth and turns y upward: (50, 20) becomes (5, -2).
            p[k] = mode == 1 ? TPOINTF{e->point[k].x * 0.1f, -e->point[k].y * 0.1f} : e->point[k];
            if (m_flipH) p[k].x = -p[k].x;
            if (m_flipV) p[k].y = -p[k].y;
        }
        TCOLOR c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = {Scaled(e->vertexColor[k].r, m_color[0]), Scaled(e->vertexColor[k].g, m_color[1]),
                    Scaled(e->vertexColor[k].b, m_color[2]), Scaled(e->vertexColor[k].a, m_color[3])};
        float left = e->crop.left, top = e->crop.top, right = e->crop.right, bottom = e->crop.bottom;
        if (e->drawFlags & kMirrorU) std::swap(left, right);
        if (e->drawFlags & kMirrorV) std::swap(top, bottom);
        qxSetPrimitiveTexNum(list, e->texture);
        qxSetPrimitiveTexState(0, 0, 0, 0);
        qxSetPrimitiveBlend(kQxPrimBlendNormal);
        // The control flag makes the player's blend mode win over the entry's; otherwise a nonzero
        // low byte in drawFlags selects additive blending.
        if (m_control & kCsControlBlend)
            RykPrimitiveSetUpBlendMode(static_cast<unsigned>(m_blendMode));
        else
            qxSetPrimitiveBlend((e->drawFlags & 0xFF) ? kQxPrimBlendAdd : kQxPrimBlendNormal);
        // Half edge vectors from the top-left corner let the matrix scale the quad about its own
        // centre. The fourth point is not read, so the quad must be a parallelogram.
        float ax = (p[1].x - p[0].x) / 2, ay = (p[1].y - p[0].y) / 2;
        float bx = (p[2].x - p[0].x) / 2, by = (p[2].y - p[0].y) / 2;
        const float cx = p[0].x + ax + bx + tx, cy = p[0].y + ay + by + ty;
        ax *= sx, bx *= sx;
        ay *= sy, by *= sy;
        qxBeginDrawPrimitive2D(kQxPrim2DColorTexture, 1);
        qxgGL.DepthMask(GL_FALSE);
        qxgGL.ShadeModel(GL_SMOOTH);
        // Strip order is top-left, bottom-left, top-right, bottom-right, hence colours 0, 2, 1, 3
        // from the queue's corner order.
        const struct {
            float x, y;
            const TCOLOR* color;
            float u, v;
        } corner[4] = {{cx - ax - bx, cy - ay - by, &c[0], left, top},
                       {cx - ax + bx, cy - ay + by, &c[2], left, bottom},
                       {cx + ax - bx, cy + ay - by, &c[1], right, top},
                       {cx + ax + bx, cy + ay + by, &c[3], right, bottom}};
        qxgGL.Begin(GL_TRIANGLE_STRIP);
        for (const auto& v : corner) {
            qxgGL.Color4ub(v.color->r, v.color->g, v.color->b, v.color->a);
            qxgGL.TexCoord2f(v.u, v.v);
            float vx, vy;
            RykPrimitiveScreenToView(v.x, v.y, &vx, &vy);
            qxgGL.Vertex3f(vx, vy, -1.0f);
        }
        qxgGL.End();
        qxgGL.DepthMask(GL_TRUE);
    }
    RykPopCurrentTexParameter();
}
