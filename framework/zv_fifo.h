// A byte ring buffer over caller memory. No lock: one producer and one consumer on the same
// thread, or an outside lock.
#pragma once

#include "framework/zv_base.h"

class ZvFIFO : public ZvBase {
public:
    ZvFIFO(void* buffer, unsigned capacity);

    unsigned GetDataSize() const;
    unsigned GetFreeSize() const;
    unsigned Put(const void* src, unsigned len);  // bytes written, until full
    unsigned Get(void* dst, unsigned len);        // bytes read, until empty

    unsigned char* m_buffer;  // belongs to the caller
    unsigned m_capacity;
    unsigned m_write;
    unsigned m_read;
    int m_empty;
    unsigned m_totalRead;
};
