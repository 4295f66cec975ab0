// The registry shared by the essence and spangle servers: factories under ids, chained in
// buckets by id mod 5, with nodes on the kernel heap.
#pragma once

#include <new>

#include "scene/kernel/ryk_essence.h"
#include "scene/kernel/ryk_heap.h"

template <class Factory>
int _rykServerAttach(_rykServerNode<Factory>** buckets, Factory factory, RykMatchingIdFunc id) {
    if (!factory || !id) return 0;
    const unsigned first = id();
    _rykServerNode<Factory>** link = &buckets[first % kRykServerBuckets];
    for (; *link; link = &(*link)->next)
        if ((*link)->id == first) return 0;
    void* p = RykHeapAlloc(sizeof(_rykServerNode<Factory>), 0);
    if (!p) return 0;
    const unsigned second = id();
    // A second answer that names another bucket goes there: the id decides the bucket.
    link = &buckets[second % kRykServerBuckets];
    while (*link) link = &(*link)->next;
    *link = new (p) _rykServerNode<Factory>{factory, second, nullptr};
    return 1;
}

template <class Factory>
Factory _rykServerFind(_rykServerNode<Factory>* const* buckets, unsigned id) {
    for (const _rykServerNode<Factory>* n = buckets[id % kRykServerBuckets]; n; n = n->next)
        if (n->id == id) return n->factory;
    return nullptr;
}

template <class Factory>
void _rykServerClear(_rykServerNode<Factory>** buckets) {
    for (unsigned b = 0; b < kRykServerBuckets; ++b) {
        for (_rykServerNode<Factory>* n = buckets[b]; n;) {
            _rykServerNode<Factory>* next = n->next;
            RykHeapFree(n, 0);
            n = next;
        }
        buckets[b] = nullptr;
    }
}
