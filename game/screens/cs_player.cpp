// The screens' sprite player: stepping and the draw queue's batch.
#include "game/screens/cs_player.h"

#include <cmath>
#include <new>
#include <utility>

#include "game/core/data_container.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_texture.h"

using ZeroZedozo::DrawQueue;

namespace {

// These bits lie above the low byte of drawFlags, which _DrawProcess tests on its own to pick the
// blend, so mirroring a cell does not also make it additive.
constexpr int32_t kMirrorU = 0x400, kMirrorV = 0x800;
// The batch blend modes: additive cells, and normal translucent blending.
constexpr int kCsBlendAdd = 4, kCsBlendNormal = 3;

// The scale is ordered red, green, blue, alpha, so alpha takes scale[3]. Each product is clamped
// before the cast, since a larger value would spill into the next channel: 200 × 1.5 gives 255,
// while 255 × 0.5 truncates to 127.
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
    // The casts from the data manager's pointer are unchecked, so the kind has to be tested first.
    // Every failing path returns null with the size already zeroed.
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
    // An entry that is no texture still yields a crop set, only without a texture; _DrawProcess
    // then skips every cell.
    if (crops && DataMgr_GetKind(bank, textureEntry) == kDataTexture)
        crops->SetQbTexture(static_cast<QbTexture*>(DataMgr_GetData(bank, textureEntry)));
    return crops;
}

ZeroZedozo::CScene* CsNewScene(int bank, int entry) {
    size_t size;
    void* block = CsBankBlock(bank, entry, &size);
    return block ? new (std::nothrow) ZeroZedozo::CScene(block, size) : nullptr;
}

CCsPlayer::CCsPlayer() {
    SetPriority(kCsDefaultPriority);
    // This mode counts only while kCsControlBlend is set in m_control; otherwise each cell's
    // drawFlags choose the blend.
    SetBlendMode(2);
}

void CCsPlayer::NextFrameSkip(float rate) {
    if (!playFlag) return;
    waitTime -= FrameRateMgr_GetDiffByVcntf() * rate;
    // A negative remainder is the part of the step left after the delay: a wait of 0.5 and a step
    // of 2 move the animation by 1.5. With no delay the whole step passes through.
    if (!(waitTime >= 0.0f)) {
        NextFrame(-waitTime);
        waitTime = 0.0f;
    }
    // Tested after the step, so the change happens in the same call that reaches the end; any
    // overshoot is dropped. Clearing m_nextBank makes it happen once.
    if (m_nextBank >= 0 && GetFrame() >= GetEndFrame()) {
        SetAnimBankNo(m_nextBank);
        SetFrame(0);
        SetLoop(true);
        m_nextBank = -1;
    }
}

void CCsPlayer::_DrawProcess(unsigned mode, RyMatrix* rm) {
    // Cleared before the environment test, so a draw without an environment reports no quads.
    m_drawn = 0;
    QbEnv* env = _qb_env_current;
    if (!env) return;
    const bool screen = mode == kCsDrawScreen;
    const KfMatrixQXGL* matrix = reinterpret_cast<const KfMatrixQXGL*>(rm);
    KfMatrixQXGL savedMatrix;
    uint32_t savedControl = 0;
    if (screen) {
        savedMatrix = *env->GetCurrentMatrix();
        savedControl = env->GetAttribute()->control;
    }
    if (env->GetAttribute()->depthWrite[2]) {
        QbAttribute* a = env->_stackAttribute();
        a->depthWrite[2] = 0;
        a->depthWrite[1] = a->depthWrite[0] ? 1 : 0;
    }
    // Capped at 399 entries, which add 399 × 2.4e-7 = 0.0000958, just under the 0.0001 between
    // priorities. Priority 5000 with nothing recorded before gives -1.01 - 0.5 = -1.51.
    const int before = env->GetEntryCount() < kCsOrderEntries ? env->GetEntryCount() : kCsOrderEntries - 1;
    const float depth = kCsDepthBase - float(m_priority) * kCsDepthStep + float(before) * kCsOrderStep;
    if (screen) {
        KfMatrixQXGL at;
        KfUnitMatrix(&at);
        at.m[14] = depth;
        env->SetCurrentMatrix(&at);
        env->_stackAttribute()->_setControl(~0u, kQbAttrScreenSpace);
    }
    QbTexture* texture = m_pGameCrops ? m_pGameCrops->GetQbTexture() : nullptr;
    QbPrimitiveBegin();
    for (int i = 0; i < GetQueueCount(); ++i) {
        const DrawQueue* e = GetDrawQueue(i);
        if (!e->used || !e->visible || e->texture < 0 || !texture) continue;
        QbPrimitiveSetType(screen ? kKfPrimTexture2D : kKfPrimTexture3D, 1);
        QbPrimitiveSetTexture(texture, e->texture);
        bool swapU = false, swapV = false;
        for (const CsTextureExchange& x : m_exchange) {
            // The surface replaces the texture set just above, but the crop still comes from the
            // queue entry.
            if (x.id != i || !x.data) continue;
            QbPrimitiveSetTextureSurface(static_cast<QbTextureSurface*>(x.data));
            swapV = x.a != 0;
            swapU = x.b != 0;
        }
        float uA = e->crop.left, vA = e->crop.top, uB = e->crop.right, vB = e->crop.bottom;
        // A mirror bit and an exchange's swap do not cancel out: with both set the coordinates are
        // swapped once.
        if ((e->drawFlags & kMirrorU) || swapU) std::swap(uA, uB);
        if ((e->drawFlags & kMirrorV) || swapV) std::swap(vA, vB);
        const float u[4] = {uA, uB, uA, uB}, v[4] = {vA, vA, vB, vB};
        KfTextureVertex q[4];
        for (int k = 0; k < 4; ++k) {
            float x = e->point[k].x, y = e->point[k].y, z = depth;
            if (!screen) {
                x *= kCsModelScale;
                y *= -kCsModelScale;
                z = float(i) * kCsModelCellStep;
            }
            // The flips mirror about the layout's origin, not the cell's own centre, and come
            // before the matrix, which therefore moves the flipped picture.
            if (m_flipH) x = -x;
            if (m_flipV) y = -y;
            if (matrix) {
                KfMatrixQXGL p;
                KfUnitMatrix(&p);
                // The corner becomes the translation of a unit matrix, so the product's
                // translation is the moved corner. Screen mode ignores the resulting z, keeping
                // the priority's depth whatever the matrix holds.
                p.m[12] = x, p.m[13] = y, p.m[14] = screen ? 0.0f : z;
                qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(&p), reinterpret_cast<const QXS_MATRIX*>(matrix),
                                 reinterpret_cast<const QXS_MATRIX*>(&p));
                x = p.m[12], y = p.m[13];
                if (!screen) z = p.m[14];
            }
            q[k] = {x, y, z, u[k], v[k], Argb(e->vertexColor[k], m_color)};
        }
        if (m_control & kCsControlBlend)
            QbPrimitiveSetBlendMode(m_blendMode);
        else
            QbPrimitiveSetBlendMode((e->drawFlags & 0xFF) ? kCsBlendAdd : kCsBlendNormal);
        QbPrimitiveSetTextureVertex(q, 4, 4);
        ++m_drawn;
    }
    if (screen) {
        // Only screen mode replaced the matrix and control word, so only it puts back the saved
        // ones.
        env->_stackAttribute()->_setControl(0, savedControl);
        env->SetCurrentMatrix(&savedMatrix);
    }
    QbPrimitiveSetBlendMode(kCsBlendNormal);
    QbPrimitiveEnd();
}
