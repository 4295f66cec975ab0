// Two registries that hand data pointers between code that does not know each other: the
// buffer manager (integer key, one user word) and the data-transfer registry (integer key or
// name, two user words). They store pointers only; the data stays its registrant's. Both are
// single objects made by the kernel start-up.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_base.h"

struct _rykBufferMember {
    _rykBufferMember* prev;
    _rykBufferMember* next;
    const void* data;
    int key;
    unsigned user;
};

class _rykBufferManager : public RykBase {
public:
    _rykBufferManager();
    ~_rykBufferManager() override;

    // 1 attached; 0 for null data, a key already present or no memory.
    int Attach(const void* data, int key, unsigned user);
    int Detach(int key);  // 1 when a member went
    const void* GetData(int key, unsigned* user) const;

    _rykBufferMember* m_pHead;
};

// Integer keys and names each have this many buckets.
constexpr unsigned kRykTransferBuckets = 20;

struct _rykTransferEntry {
    _rykTransferEntry* prev;
    _rykTransferEntry* next;
    const void* data;
    int key;           // 0 for a named entry
    const char* name;  // the caller's string; null for a keyed entry
    unsigned word;
    unsigned user1;
    unsigned user2;
};

class _rykDataTransfer : public RykBase {
public:
    _rykDataTransfer();
    ~_rykDataTransfer() override;

    int Attach(const void* data, int key, unsigned user1, unsigned user2);
    int Attach(const void* data, const char* name, unsigned user1, unsigned user2);
    int Detach(int key);
    int Detach(const char* name);
    const void* GetData(int key, unsigned* user1, unsigned* user2) const;
    const void* GetData(const char* name, unsigned* user1, unsigned* user2) const;

    _rykTransferEntry* m_keyBuckets[kRykTransferBuckets];
    _rykTransferEntry* m_nameBuckets[kRykTransferBuckets];
};

// C entry points on the global objects; each does nothing (null) without its object.
int RykBufferManagerAttach(const void* data, int key, unsigned user);  // always 0
int RykBufferManagerDetach(int key);                                   // always 0
void* RykBufferManagerGetData(int key, unsigned* user);
void _rykBufferManagerInit();
void _rykBufferManagerExit();

int RykTransferAttachData(const void* data, int key, unsigned user1, unsigned user2);  // always 0
int RykTransferAttachData(const void* data, const char* name, unsigned user1, unsigned user2);
int RykTransferDetachData(int key);  // always 0
int RykTransferDetachData(const char* name);
void* RykTransferGetData(int key, unsigned* user1, unsigned* user2);
void* RykTransferGetData(const char* name, unsigned* user1, unsigned* user2);
void _rykTransferInit();
void _rykTransferExit();
