// The pose builders' reusable TRS lists.
#include "renderer/internal/qb_trs_scratch.h"

#include "framework/zv_heap.h"
#include "qxlib/Node/qxmotion.h"

namespace {

constexpr int kSlots = 4;  // the most any builder holds at once is three
struct Slot {
    QXS_TRS* p;
    int capacity;
};
Slot gSlots[kSlots];
int gUsed;

}  // namespace

QbTrsScratch::QbTrsScratch(int nodes) : p_(nullptr), slot_(-1) {
    if (nodes <= 0 || gUsed >= kSlots) return;
    Slot& s = gSlots[gUsed];
    if (s.capacity < nodes) {
        auto* grown = static_cast<QXS_TRS*>(ZvHeapAlloc(unsigned(nodes) * sizeof(QXS_TRS), 0));
        if (!grown) return;
        if (s.p) ZvHeapFree(s.p, 0);
        s.p = grown;
        s.capacity = nodes;
    }
    p_ = s.p;
    slot_ = gUsed++;
}

QbTrsScratch::~QbTrsScratch() {
    if (slot_ >= 0) --gUsed;
}
