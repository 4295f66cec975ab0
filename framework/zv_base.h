// Root class of framework, renderer and task objects: a four-character type tag that a memory
// dump reads as text, and the status words derived classes report through.
#pragma once

#include <cstdint>

// Four characters packed in memory order ("BASE" reads as B, A, S, E in a dump).
constexpr uint32_t ZvTag(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

// Status word bits shared by every derived class.
constexpr uint32_t kZvStatusBusy = 1u << 31;
constexpr uint32_t kZvStatusError = 1u << 30;
constexpr uint32_t kZvStatusDone = 1u << 29;

// An object owns what it holds (queues, blocks, devices, threads) and has an identity of its
// own (its object number): it cannot be copied, nor can anything derived from it.
class ZvBase {
public:
    ZvBase();
    virtual ~ZvBase();
    ZvBase(const ZvBase&) = delete;
    ZvBase& operator=(const ZvBase&) = delete;

    // Line output that ignores the output level: "(TAG)/text\n", and the error forms with
    // the location prefix in front.
    void LogPrint(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));
    void ErrorPrint(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));
    void ErrorPrint(int code, const char* fmt, ...) const __attribute__((format(printf, 3, 4)));

    static unsigned GetObjectNumber();

    uint32_t m_type;    // type tag
    uint32_t m_status;  // busy / error / done bits
    uint32_t m_error;   // code of the last error
    uint32_t m_work;    // free for derived classes

    static unsigned _zv_object_number;
};
