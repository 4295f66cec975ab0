// ZvFIFO: equal read and write positions mean empty or full, told apart by the empty flag.
#include "framework/zv_fifo.h"

#include <cstring>

namespace {

// Copies up to `len` bytes between `outside` and the ring, from ring position *pos onward,
// in chunks that end at the buffer end or at `stop` (the other side's position, where the
// copy ends). Returns the bytes copied.
unsigned Transfer(unsigned char* ring, unsigned capacity, unsigned* pos, unsigned stop, unsigned char* outside,
                  unsigned len, bool intoRing) {
    unsigned done = 0;
    while (done < len) {
        const unsigned room = stop > *pos ? stop - *pos : capacity - *pos;
        const unsigned n = room < len - done ? room : len - done;
        if (intoRing)
            memcpy(ring + *pos, outside + done, n);
        else
            memcpy(outside + done, ring + *pos, n);
        done += n;
        *pos += n;
        if (*pos == capacity) *pos = 0;
        if (*pos == stop) break;
    }
    return done;
}

}  // namespace

ZvFIFO::ZvFIFO(void* buffer, unsigned capacity)
    : m_buffer(static_cast<unsigned char*>(buffer)),
      m_capacity(buffer ? capacity : 0),
      m_write(0),
      m_read(0),
      m_empty(1),
      m_totalRead(0) {}

unsigned ZvFIFO::GetDataSize() const {
    if (m_write == m_read) return m_empty ? 0 : m_capacity;
    return m_read > m_write ? m_capacity + m_write - m_read : m_write - m_read;
}

unsigned ZvFIFO::GetFreeSize() const {
    if (m_write == m_read) return m_empty ? m_capacity : 0;
    return m_write > m_read ? m_capacity + m_read - m_write : m_read - m_write;
}

unsigned ZvFIFO::Put(const void* src, unsigned len) {
    // A buffer of no bytes is always full; it must not spin on empty chunks.
    if (!len || !src || !m_capacity || (m_write == m_read && !m_empty)) return 0;
    // The source is only read (intoRing).
    const unsigned done = Transfer(m_buffer, m_capacity, &m_write, m_read,
                                   const_cast<unsigned char*>(static_cast<const unsigned char*>(src)), len, true);
    if (done) m_empty = 0;
    return done;
}

unsigned ZvFIFO::Get(void* dst, unsigned len) {
    if (m_empty || !len || !dst) return 0;
    const unsigned done = Transfer(m_buffer, m_capacity, &m_read, m_write, static_cast<unsigned char*>(dst), len, false);
    if (m_read == m_write) m_empty = 1;
    m_totalRead += done;
    return done;
}
