// The buffer manager and the data-transfer registry: doubly linked chains on the kernel heap.
#include "scene/kernel/ryk_buffer.h"

#include <cstring>
#include <new>

#include "scene/kernel/ryk_heap.h"

namespace {

// Keeps registered pointers in doubly linked chains, worked by four templates that take a chain
// head and, except for freeing, a match test. The buffer manager has a single chain, while the
// transfer registry first picks one of 20 buckets by key or by name. The global functions forward
// to one object of each class, present between its Init and Exit calls. Nodes live on the kernel
// heap, so Exit has to run while that heap still exists.
_rykBufferManager* _ryk_buffer_manager = nullptr;
_rykDataTransfer* _ryk_data_transfer = nullptr;

// Appends a fresh element to the chain unless `same` matches one already there: 1, or 0.
template <class T, class Same>
int ChainAttach(T** head, const T& value, Same same) {
    // One pass does both jobs: it looks for a duplicate and leaves the tail in last, so new
    // elements go to the end and the chain keeps its order of registration.
    T* last = nullptr;
    for (T* e = *head; e; e = e->next) {
        if (same(*e)) return 0;
        last = e;
    }
    void* p = RykHeapAlloc(sizeof(T), 0);
    if (!p) return 0;
    T* e = new (p) T(value);
    // The links copied from value are placeholders; the real ones are set here, before the chain
    // points at the element.
    e->prev = last;
    e->next = nullptr;
    if (last)
        last->next = e;
    else
        *head = e;
    return 1;
}

template <class T, class Same>
T* ChainFind(T* head, Same same) {
    for (T* e = head; e; e = e->next)
        if (same(*e)) return e;
    return nullptr;
}

template <class T, class Same>
int ChainDetach(T** head, Same same) {
    T* e = ChainFind(*head, same);
    if (!e) return 0;
    // An element without a predecessor is the head, so the head pointer itself has to move on.
    if (e->prev)
        e->prev->next = e->next;
    else
        *head = e->next;
    if (e->next) e->next->prev = e->prev;
    RykHeapFree(e, 0);
    return 1;
}

template <class T>
void ChainFree(T** head) {
    for (T* e = *head; e;) {
        // Read before the free, since the element's memory is gone afterwards.
        T* next = e->next;
        RykHeapFree(e, 0);
        e = next;
    }
    *head = nullptr;
}

// Keys are meant to be non-negative and names to start below 128; any other value still
// lands in a bucket rather than before the array.
unsigned KeyBucket(int key) { return static_cast<unsigned>(key) % kRykTransferBuckets; }
// Names with the same first character share a bucket: 'A' is 65, and 65 % 20 gives bucket 5. The
// cast keeps characters from 128 up positive where char is signed.
unsigned NameBucket(const char* name) { return static_cast<unsigned char>(name[0]) % kRykTransferBuckets; }

}  // namespace

_rykBufferManager::_rykBufferManager() : m_pHead(nullptr) { m_type = ZvTag("RBMB"); }
_rykBufferManager::~_rykBufferManager() { ChainFree(&m_pHead); }

int _rykBufferManager::Attach(const void* data, int key, unsigned user) {
    if (!data) return 0;
    return ChainAttach(&m_pHead, _rykBufferMember{nullptr, nullptr, data, key, user},
                       [key](const _rykBufferMember& m) { return m.key == key; });
}

int _rykBufferManager::Detach(int key) {
    return ChainDetach(&m_pHead, [key](const _rykBufferMember& m) { return m.key == key; });
}

// A missing key leaves *user as it was, so the returned pointer must be checked before the user
// word is read.
const void* _rykBufferManager::GetData(int key, unsigned* user) const {
    const _rykBufferMember* m = ChainFind(m_pHead, [key](const _rykBufferMember& e) { return e.key == key; });
    if (!m) return nullptr;
    if (user) *user = m->user;
    return m->data;
}

_rykDataTransfer::_rykDataTransfer() : m_keyBuckets{}, m_nameBuckets{} { m_type = ZvTag("RDTB"); }

_rykDataTransfer::~_rykDataTransfer() {
    for (unsigned i = 0; i < kRykTransferBuckets; ++i) {
        ChainFree(&m_keyBuckets[i]);
        ChainFree(&m_nameBuckets[i]);
    }
}

namespace {

auto KeyIs(int key) {
    return [key](const _rykTransferEntry& e) { return e.key == key; };
}
auto NameIs(const char* name) {
    // Compares text, not addresses, so a lookup may pass a different copy of the name. The entry
    // holds only the registrant's pointer, and that string must therefore stay valid and unchanged
    // until the entry is detached.
    return [name](const _rykTransferEntry& e) { return strcmp(e.name, name) == 0; };
}

// Takes ChainFind's result directly, null included; the user words are written only for a found
// entry and only where the caller passed a place for them.
const void* Found(const _rykTransferEntry* e, unsigned* user1, unsigned* user2) {
    if (!e) return nullptr;
    if (user1) *user1 = e->user1;
    if (user2) *user2 = e->user2;
    return e->data;
}

}  // namespace

// A negative key works too: -1 becomes 4294967295, which lands in bucket 15. Attach, Detach and
// GetData must use the same bucket function, or entries could not be found again.
int _rykDataTransfer::Attach(const void* data, int key, unsigned user1, unsigned user2) {
    if (!data) return 0;
    return ChainAttach(&m_keyBuckets[KeyBucket(key)], _rykTransferEntry{nullptr, nullptr, data, key, nullptr, 0, user1, user2},
                       KeyIs(key));
}

// The key is stored as 0 but never compared, because named entries sit in their own bucket array;
// a name cannot collide with integer key 0.
int _rykDataTransfer::Attach(const void* data, const char* name, unsigned user1, unsigned user2) {
    if (!data || !name) return 0;
    return ChainAttach(&m_nameBuckets[NameBucket(name)], _rykTransferEntry{nullptr, nullptr, data, 0, name, 0, user1, user2},
                       NameIs(name));
}

int _rykDataTransfer::Detach(int key) { return ChainDetach(&m_keyBuckets[KeyBucket(key)], KeyIs(key)); }

int _rykDataTransfer::Detach(const char* name) {
    return name ? ChainDetach(&m_nameBuckets[NameBucket(name)], NameIs(name)) : 0;
}

const void* _rykDataTransfer::GetData(int key, unsigned* user1, unsigned* user2) const {
    return Found(ChainFind(m_keyBuckets[KeyBucket(key)], KeyIs(key)), user1, user2);
}

const void* _rykDataTransfer::GetData(const char* name, unsigned* user1, unsigned* user2) const {
    return name ? Found(ChainFind(m_nameBuckets[NameBucket(name)], NameIs(name)), user1, user2) : nullptr;
}

// The method's result is dropped, so a refused duplicate looks like a success here;
// RykBufferManagerGetData shows which pointer is held under the key.
int RykBufferManagerAttach(const void* data, int key, unsigned user) {
    if (_ryk_buffer_manager) _ryk_buffer_manager->Attach(data, key, user);
    return 0;
}

int RykBufferManagerDetach(int key) {
    if (_ryk_buffer_manager) _ryk_buffer_manager->Detach(key);
    return 0;
}

// The const given up here was added at registration; writing through the result is valid only if
// the registrant's object is itself writable.
void* RykBufferManagerGetData(int key, unsigned* user) {
    return _ryk_buffer_manager ? const_cast<void*>(_ryk_buffer_manager->GetData(key, user)) : nullptr;
}

void _rykBufferManagerInit() {
    if (!_ryk_buffer_manager) _ryk_buffer_manager = new _rykBufferManager;
}

// Deleting the manager frees its nodes but not the registered data. Clearing the pointer turns
// later calls into no-ops and lets Init make a new manager.
void _rykBufferManagerExit() {
    delete _ryk_buffer_manager;
    _ryk_buffer_manager = nullptr;
}

int RykTransferAttachData(const void* data, int key, unsigned user1, unsigned user2) {
    if (_ryk_data_transfer) _ryk_data_transfer->Attach(data, key, user1, user2);
    return 0;
}

int RykTransferAttachData(const void* data, const char* name, unsigned user1, unsigned user2) {
    if (_ryk_data_transfer) _ryk_data_transfer->Attach(data, name, user1, user2);
    return 0;
}

int RykTransferDetachData(int key) {
    if (_ryk_data_transfer) _ryk_data_transfer->Detach(key);
    return 0;
}

int RykTransferDetachData(const char* name) {
    if (_ryk_data_transfer) _ryk_data_transfer->Detach(name);
    return 0;
}

void* RykTransferGetData(int key, unsigned* user1, unsigned* user2) {
    return _ryk_data_transfer ? const_cast<void*>(_ryk_data_transfer->GetData(key, user1, user2)) : nullptr;
}

void* RykTransferGetData(const char* name, unsigned* user1, unsigned* user2) {
    return _ryk_data_transfer ? const_cast<void*>(_ryk_data_transfer->GetData(name, user1, user2)) : nullptr;
}

void _rykTransferInit() {
    if (!_ryk_data_transfer) _ryk_data_transfer = new _rykDataTransfer;
}

void _rykTransferExit() {
    delete _ryk_data_transfer;
    _ryk_data_transfer = nullptr;
}
