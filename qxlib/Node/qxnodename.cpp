// Node-name lookups in both directions over a "QVNN" list sorted either way.
#include "qxlib/Node/qxnode.h"

namespace {
// Byte-wise as unsigned characters up to the terminating zero.
int qxsCompareName(const char* a, const char* b) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
    // Stops at the first difference or at the end of a; if b is shorter, its zero already differs,
    // so neither string is read past its end. "ab" against "abc" leaves 0 and 'c', giving -99.
    while (*p && *p == *q) {
        ++p;
        ++q;
    }
    return static_cast<int>(*p) - static_cast<int>(*q);
}

inline const char* qxsEntryName(const QXS_NODENAME& e) {
    const char* n = e.name.get();
    return n ? n : "";
}
}  // namespace

int qxGetNodeIndex(const QXS_NODENAMELIST* list, const char* name) {
    if (!list || !name || list->count <= 0) return -1;
    const QXS_NODENAME* e = list->entries.get();
    if (!e) return -1;
    if (list->order == kQxNodeNameByIndex) {
        // Index order says nothing about names, so this is a linear scan, and the first of equal
        // names wins.
        for (int i = 0; i < list->count; ++i)
            if (qxsCompareName(name, qxsEntryName(e[i])) == 0) return e[i].node;
        return -1;
    }
    if (list->order != kQxNodeNameByName) return -1;
    // Halving [lo, hi) works only if the entries are sorted in the same unsigned byte order as
    // qxsCompareName uses. With 5 entries mid is 2, and a larger name moves on to lo 3 and mid 4.
    int lo = 0, hi = list->count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = qxsCompareName(name, qxsEntryName(e[mid]));
        if (c == 0) return e[mid].node;
        if (c < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return -1;
}

// Null also comes back for an entry that is found but stores no name.
const char* qxGetNodeName(const QXS_NODENAMELIST* list, int nodeIndex) {
    if (!list || list->count <= 0) return nullptr;
    const QXS_NODENAME* e = list->entries.get();
    if (!e) return nullptr;
    if (list->order == kQxNodeNameByName) {
        for (int i = 0; i < list->count; ++i)
            if (e[i].node == nodeIndex) return e[i].name.get();
        return nullptr;
    }
    if (list->order != kQxNodeNameByIndex) return nullptr;
    int lo = 0, hi = list->count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (e[mid].node == nodeIndex) return e[mid].name.get();
        if (nodeIndex < e[mid].node)
            hi = mid;
        else
            lo = mid + 1;
    }
    return nullptr;
}
