// The entry lists of the command blocks: a count and a word naming an array of that many
// words, each naming a record whose second word names the entry's values. A command checks
// the lists of its block whole when it is made, so its per-frame reads index them directly.
#pragma once

#include <cstdint>

#include "utility/ulfrex/ufk_data.h"

template <class V>
struct _ufmEntryRecord {
    uint32_t unused;
    ZvPtr32<const V> values;
};

template <class V>
struct _ufmEntryList : _ufdList<_ufmEntryRecord<V>> {
    // Entry i's values; only for a list UfmCheckList accepted and i below its count.
    const V& operator[](unsigned i) const { return *this->items.get()[i].get()->values.get(); }
};
static_assert(sizeof(_ufmEntryList<int>) == 8, "entry list");

// The list `word` names when it, its array, every record and every entry's values lie inside
// the data (a record whose values word is 0 does not); otherwise null.
template <class V>
const _ufmEntryList<V>* UfmCheckList(const _ufkSpan& span, ZvPtr32<const _ufmEntryList<V>> word) {
    const _ufmEntryList<V>* list = span.Record(word);
    if (!list || span.Count(*list) != list->num) return nullptr;
    for (unsigned i = 0; i < list->num; ++i) {
        const _ufmEntryRecord<V>* r = span.Item(*list, i);
        if (!r || !span.Record(r->values)) return nullptr;
    }
    return list;
}
