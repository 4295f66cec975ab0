// The texture swap.
#include "game/effects/ufm_texture_swap.h"

#include <cstring>

#include "game/effects/ufm_texture_copy.h"
#include "qxlib/Texture/qxtexture.h"
#include "scene/kernel/ryk_heap.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Makes a private copy of a leaf texture's list, overwrites one slot of it on each draw and shows
// it on the leaf's node, then returns the node to its own texture. The copy is built once, on the
// first draw that finds a usable leaf texture, and kept until the effect object goes.
// ExecCalling1st fills m_words from the parameter block, and DrawCallingNow relies on those
// values. The give-back does nothing unless the node still shows the copy.
RykEssenceTextureSwap::~RykEssenceTextureSwap() {
    // Cleared first, so the base releases no texture of the borrowed list.
    m_pTexList = nullptr;
}

RykEssenceTextureSwap* RykEssenceTextureSwap::CopyOf(RykEssenceTextureBase* source) {
    const QXS_TEXLIST* from = source->m_pTexList;
    // A missing list or a count of zero or less gives n = 0, so the loop below never reads through
    // a null `from`.
    const int n = from && from->count > 0 ? from->count : 0;
    RykEssenceTextureSwap* swap = new RykEssenceTextureSwap;
    if (!swap) return nullptr;
    swap->m_pTexListMemory = RykHeapAlloc(static_cast<unsigned>(qxEstimateTexlistSize(n)), 0);
    // Four bytes per size, with room for at least one: n = 3 asks for 12 bytes, n = 0 for 4, so an
    // empty list does not request a zero-byte block that the null test might take for a failure.
    const unsigned sizes = static_cast<unsigned>(n ? 4 * n : 4);
    swap->m_pWidths = static_cast<uint32_t*>(RykHeapAlloc(sizes, 0));
    swap->m_pHeights = static_cast<uint32_t*>(RykHeapAlloc(sizes, 0));
    if (!swap->m_pTexListMemory || !swap->m_pWidths || !swap->m_pHeights) {
        delete swap;
        return nullptr;
    }
    qxSetUpTexlist(&swap->m_pTexList, n, swap->m_pTexListMemory);
    swap->m_pTexList->count = n;
    for (int i = 0; i < n; ++i) {
        swap->m_pTexList->entries.get()[i] = from->entries.get()[i];
        // Sizes the source already holds are copied; a source without the arrays is asked for each
        // one.
        swap->m_pWidths[i] = source->m_pWidths ? source->m_pWidths[i] : source->GetTextureSizeW(unsigned(i));
        swap->m_pHeights[i] = source->m_pHeights ? source->m_pHeights[i] : source->GetTextureSizeH(unsigned(i));
    }
    swap->AttachChunkData(nullptr);
    return swap;
}

_ufmTextureSwap::_ufmTextureSwap(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_pSwap(nullptr), m_pOwn(nullptr), m_words{}, m_pBlock(Params<_ufmTextureSwapParam>()) {
    m_type = ZvTag("TRSR");
    m_flags |= kUfkMomDraws;
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

_ufmTextureSwap::~_ufmTextureSwap() {
    // The node may outlive this frame's draw: it must not be left on the copy.
    GiveBack();
    delete m_pSwap;
}

void _ufmTextureSwap::GiveBack() {
    RykSpangleBase* node = UfmNode(this);
    // A node that has since been given another texture keeps it, because only the copy is
    // replaced.
    if (m_pSwap && m_pOwn && node && node->GetTexture() == m_pSwap) node->AttachResource(m_pOwn);
}

void _ufmTextureSwap::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    m_words[0] = m_pBlock->unused0;
    m_words[1] = m_pBlock->texture;
    m_words[2] = m_pBlock->slot;
    m_words[3] = m_pBlock->key;
}

void _ufmTextureSwap::DrawCallingNow(RyMatrix*, float) {
    RykSpangleBase* node = UfmNode(this);
    if (IsFailed() || !node) return;
    if (!m_pSwap) {
        // A negative index is stopped here, before the conversion to unsigned could turn it into a
        // huge one.
        RykEssenceBase* own = m_words[1] >= 0 ? GetLeafTexture(unsigned(m_words[1])) : nullptr;
        // Tried again next frame.
        if (!own || own->m_type != kRykTypeTexture) return;
        m_pSwap = RykEssenceTextureSwap::CopyOf(static_cast<RykEssenceTextureBase*>(own));
        if (!m_pSwap) return;
        m_pOwn = own;
    }
    // Looked up at each draw, so a list registered later under the key is picked up; until then
    // the attach below is skipped.
    const QXS_TEXLIST* source = UfmRegisteredList(m_words[3]);
    if (!source || source->count < 1 || !source->entries) return;
    QXS_TEXLIST* list = m_pSwap->m_pTexList;
    // A slot the copy lacks is left alone.
    if (m_words[2] >= 0 && m_words[2] < list->count) list->entries.get()[m_words[2]] = source->entries.get()[0];
    node->AttachResource(m_pSwap);
}

void _ufmTextureSwap::DrawCallingFinished(RyMatrix*, float) { GiveBack(); }
