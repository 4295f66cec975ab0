// The motion-info commands' shared part.
#include "utility/ulfrex/momentum/ufm_motion_info.h"

#include "scene/kernel/ryk_util.h"
#include "scene/qx/ryk_qx_spangle.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {
constexpr unsigned kMotionList = 1;  // resource list 2

// The list with every info's values `bytes` long and inside the data, or null.
const _ufmEntryList<uint32_t>* CheckedInfos(const _ufkSpan& span, ZvPtr32<const _ufmEntryList<uint32_t>> word,
                                            unsigned bytes) {
    const _ufmEntryList<uint32_t>* list = UfmCheckList(span, word);
    if (!list) return nullptr;
    // One entry outside the data rejects the whole list, which is why Info can hand out entries
    // later without a check of its own.
    for (unsigned i = 0; i < list->num; ++i)
        if (!span.Holds(&(*list)[i], bytes)) return nullptr;
    return list;
}
}  // namespace

_ufmMotionInfoBase::_ufmMotionInfoBase(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_index(0),
      m_count(0),
      m_listRepeats(0),
      m_pResources(nullptr),
      m_linkRate(0.0f),
      m_linkStep(0.0f),
      m_linkFrame(0.0f),
      m_loopHold(0.0f),
      m_endHold(0.0f),
      m_pMotion(nullptr),
      m_pInfos(nullptr) {}

// The list is typed by its first word only, so the derived class has to pass the true size of its
// info for the check. A link length of 20 gives a step of 0.05 a frame.
void _ufmMotionInfoBase::TakeInfos(ZvPtr32<const _ufmEntryList<uint32_t>> infos, unsigned infoBytes,
                                   int32_t listRepeats, float linkLength) {
    m_pInfos = CheckedInfos(m_pData->Span(), infos, infoBytes);
    m_listRepeats = listRepeats;
    // A length of -1 gives a step of -1: such a link never ends (the node sees the rates).
    m_linkStep = 1.0f / linkLength;
    // An empty list is refused because the picks take a remainder by m_count, and a longer one
    // than INT32_MAX because index and count are signed 32-bit.
    if (!m_pInfos || !m_pInfos->num || m_pInfos->num > INT32_MAX)
        m_state |= kUfkFlagFailed;
    else
        m_count = static_cast<int32_t>(m_pInfos->num);
}

const void* _ufmMotionInfoBase::Info(int32_t i) const { return &(*m_pInfos)[static_cast<unsigned>(i)]; }

// In order, 3 infos with 1 list repeat play as 0 1 2 0 1 2 and then end. A negative repeat count
// is never lowered, so the list goes round for ever.
bool _ufmMotionInfoBase::_NextIndex(uint32_t selection, uint32_t pick) {
    const bool running = m_work & kUfmMotionRunning;
    switch (selection) {
        case kUfmMotionInOrder:
            // The first load keeps the index as it stands; advancing here would skip info 0.
            if (!running) return true;
            if (m_index + 1 < m_count) {
                ++m_index;
                return true;
            }
            if (m_listRepeats == 0) {
                m_state |= kUfmMotionEnded;
                return false;
            }
            if (m_listRepeats > 0) --m_listRepeats;
            m_index = 0;
            return true;
        case kUfmMotionPickEach:
            _DetermineInfoNum(pick);
            return true;
        case kUfmMotionPickOnce:
            if (!running) _DetermineInfoNum(pick);
            return true;
        default:
            return true;
    }
}

void _ufmMotionInfoBase::_DetermineInfoNum(uint32_t pick) {
    // Counters as seeds through the checked conversion: the leaves of one batch read
    // consecutive table entries, the same in every play.
    switch (pick) {
        case 0:
        case 1: {
            const float counter = pick == 0 ? static_cast<float>(GetMyCounter()) : m_pBranchStatus->counter;
            const unsigned n = static_cast<unsigned>(_ufkFloatToInt(counter)) + m_pLeafStatus->batchIndex;
            // Counter 7 in batch place 2 reads table entry 9; if that holds 11 and there are 4
            // infos, the index is 3.
            m_index = static_cast<int32_t>(_ufkGetEasyRndInteger(n) % static_cast<unsigned>(m_count));
            return;
        }
        case 2:
            m_index = static_cast<int32_t>(RykRandomI(static_cast<unsigned>(m_count)));
            return;
        default:
            return;
    }
}

unsigned _ufmMotionInfoBase::LeafMotionCount() const {
    return m_pResources ? m_pData->Span().Count(m_pResources[kMotionList]) : 0;
}

RykEssenceBase* _ufmMotionInfoBase::LeafMotion(uint32_t n) const {
    const _ufdResourceData* e = m_pResources ? m_pData->Span().Item(m_pResources[kMotionList], n) : nullptr;
    return e ? m_pData->GetResourcePtr(e->number) : nullptr;
}

// An earlier blend is dropped first, even when no new one starts. Before the first running frame
// there is no motion to blend from.
void _ufmMotionInfoBase::_SetMotionLink(uint32_t link, float frame, float frames) {
    m_work &= ~kUfmMotionLinking;
    if (!link || !(m_work & kUfmMotionRunning)) return;
    m_linkRate = 0.0f;
    m_linkFrame = frame == -1.0f ? frames : frame;
    m_work |= kUfmMotionLinking;
}

// The rate is sent before it grows, so a blend begins at 0. With length 4 and step 1, five calls
// send 0, 0.25, 0.5, 0.75 and 1; after the fifth the rate is 1.25 and the link ends.
void _ufmMotionInfoBase::RunLink(float step) {
    RykSpangleBase* node = UfmNode(this);
    if (!node || !(m_work & kUfmMotionLinking)) return;
    node->m_attribute |= kRykAttrMotionLink;
    node->SetMotionLinkFrame(m_linkFrame, m_linkRate);
    m_linkRate += m_linkStep * step;
    if (m_linkRate > 1.0f) {
        node->m_attribute &= ~kRykAttrMotionLink;
        m_work &= ~kUfmMotionLinking;
    }
}

// Nothing is sent when the block switches messages off or the trunk has no callback.
void _ufmMotionInfoBase::SendMessage(uint32_t on, uint32_t type, uint32_t value) const {
    const UfkMessageCallback callback = m_pTrunkStatus->callback;
    if (on && callback)
        callback(kUfmMotionMessage, static_cast<float>(GetMyCounter()), static_cast<int>(type), static_cast<int>(value));
}
