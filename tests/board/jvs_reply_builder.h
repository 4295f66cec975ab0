// Builds node replies for JVS tests: sync, master address, count, status, the given report
// bytes and the checksum, unescaped.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "board/am_jvsp.h"

inline std::vector<uint8_t> JvsReplyFrame(const std::vector<uint8_t>& reports, uint8_t status = 1) {
    std::vector<uint8_t> f = {0xE0, 0x00, static_cast<uint8_t>(reports.size() + 2), status};
    for (uint8_t b : reports) f.push_back(b);
    unsigned s = 0;
    for (size_t i = 1; i < f.size(); i++) s += f[i];
    f.push_back(static_cast<uint8_t>(s));
    return f;
}

// The acknowledge buffer of a reply to req, indexed as the link would.
inline AM_JVS_ACK JvsIndexedAck(const AM_JVS_REQ& req, const std::vector<uint8_t>& frame) {
    AM_JVS_ACK a;
    memset(&a, 0, sizeof a);
    if (!frame.empty()) memcpy(a.frame, frame.data(), frame.size());
    a.length = static_cast<uint8_t>(frame.size());
    amJvspMakeReportIndex(&req, &a);
    return a;
}
