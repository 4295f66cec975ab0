// The screens' sprite player.
#include "game/screens/cs_player.h"

#include <cmath>
#include <new>
#include <utility>

#include "game/core/data_container.h"
#include "game/core/data_mgr.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_texture.h"

using ZeroZedozo::DrawQueue;

namespace {

constexpr int32_t kMirrorU = 0x400, kMirrorV = 0x800;

uint32_t Argb(const ZeroZedozo::TCOLOR& c, const float (&scale)[4]) {
    auto s = [](uint8_t v, float f) {
        const float r = float(v) * f;
        return uint32_t(r < 0.0f ? 0.0f : r > 255.0f ? 255.0f : r);
    };
    return s(c.a, scale[3]) << 24 | s(c.r, scale[0]) << 16 | s(c.g, scale[1]) << 8 | s(c.b, scale[2]);
}

}  // namespace

void* CsBankBlock(int bank, int entry, size_t* size) {
    *size = 0;
    const int kind = DataMgr_GetKind(bank, entry);
    if (kind != kDataQCSA && kind != kDataQCSC) return nullptr;
    CDataContainer* c = static_cast<CDataContainer*>(DataMgr_GetData(bank, entry));
    if (!c || !c->GetData()) return nullptr;
    *size = c->GetDataSize();
    return c->GetData();
}

CCsTextureCrops* CsNewTextureCrops(int bank, int cropsEntry, int textureEntry) {
    size_t size;
    void* block = CsBankBlock(bank, cropsEntry, &size);
    if (!block) return nullptr;
    CCsTextureCrops* crops = new (std::nothrow) CCsTextureCrops(block, size);
    if (crops && DataMgr_GetKind(bank, textureEntry) == kDataTexture)
        crops->SetQbTexture(static_cast<QbTexture*>(DataMgr_GetData(bank, textureEntry)));
    return crops;
}

ZeroZedozo::CScene* CsNewScene(int bank, int entry) {
    size_t size;
    void* block = CsBankBlock(bank, entry, &size);
    return block ? new (std::nothrow) ZeroZedozo::CScene(block, size) : nullptr;
}

void CCsPlayer::_DrawProcess(unsigned, RyMatrix* matrix) {
    m_drawn = 0;
    QbTexture* texture = m_pGameCrops ? m_pGameCrops->GetQbTexture() : nullptr;
    if (!GetScene() || !texture) return;
    const float* m = matrix ? matrix->m : nullptr;
    const float sx = m ? std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]) : 1.0f;
    const float sy = m ? std::sqrt(m[4] * m[4] + m[5] * m[5] + m[6] * m[6]) : 1.0f;
    const float tx = m ? m[12] : 0.0f, ty = m ? m[13] : 0.0f;
    for (int i = 0; i < GetQueueCount(); ++i) {
        const DrawQueue* e = GetDrawQueue(i);
        if (!e->used || !e->visible || e->texture < 0) continue;
        QbTextureSurface* surface = nullptr;
        bool swapU = false, swapV = false;
        for (const CsTextureExchange& x : m_exchange) {
            if (x.id != i || !x.data) continue;
            surface = static_cast<QbTextureSurface*>(x.data);
            swapV = x.a != 0;
            swapU = x.b != 0;
        }
        float left = e->crop.left, top = e->crop.top, right = e->crop.right, bottom = e->crop.bottom;
        if ((e->drawFlags & kMirrorU) || swapU) std::swap(left, right);
        if ((e->drawFlags & kMirrorV) || swapV) std::swap(top, bottom);
        const float u[4] = {left, right, left, right}, v[4] = {top, top, bottom, bottom};
        KfTextureVertex q[4];
        for (int k = 0; k < 4; ++k) {
            float x = e->point[k].x, y = e->point[k].y;
            if (m_flipH) x = -x;
            if (m_flipV) y = -y;
            q[k] = {x * sx + tx, y * sy + ty, kCsQuadDepth, u[k], v[k], Argb(e->vertexColor[k], m_color)};
        }
        QbPrimitiveBegin();
        QbPrimitiveSetType(kKfPrimTexture2D, 1);
        QbPrimitiveSetTexture(texture, e->texture);
        if (surface) QbPrimitiveSetTextureSurface(surface);
        QbPrimitiveSetTextureVertex(q, 4, 4);
        QbPrimitiveEnd();
        ++m_drawn;
    }
}
