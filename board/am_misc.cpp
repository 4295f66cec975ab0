// Hex dumps, MAC address helpers and wall-clock stamps.
#include <cstdio>
#include <cstring>
#include <sys/time.h>

#include "board/am_lib.h"
#include "board/am_util.h"
#include "platform/lbb/pf_lbb.h"

const uint8_t TarvMacAddress[3] = {kLbbVendorMac[0], kLbbVendorMac[1], kLbbVendorMac[2]};

void amDebugDumpEx(const char* title, const char* lineFormat, uint32_t base, const void* data, size_t count) {
    // The title is text, not a format: a '%' in it must not pull arguments that are not there.
    if (title) fputs(title, stdout);
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (!p) return;
    for (size_t i = 0; i < count; i++) {
        if (i % 16 == 0 && lineFormat) printf(lineFormat, static_cast<unsigned>(base + i));
        printf("%02X ", p[i]);
        if (i % 16 == 15) putchar('\n');
    }
    if (count % 16) putchar('\n');
}

void amDebugDump(const char* title, const void* data, size_t count) { amDebugDumpEx(title, "  ", 0, data, count); }

int amMacAddressIsValid(const uint8_t* mac) {
    return mac && memcmp(mac, TarvMacAddress, 3) == 0 ? 1 : 0;
}

int amMacAddressIncrement(const uint8_t* mac, uint8_t* out) {
    if (!amMacAddressIsValid(mac) || !out) return kAmErrFailed;
    memmove(out, mac, 6);
    uint32_t low = uint32_t(out[3]) << 16 | uint32_t(out[4]) << 8 | out[5];
    if (low == 0xFFFFFF) return kAmErrFailed;
    low++;
    out[3] = static_cast<uint8_t>(low >> 16);
    out[4] = static_cast<uint8_t>(low >> 8);
    out[5] = static_cast<uint8_t>(low);
    return static_cast<int>(low);
}

AM_TIMEVAL* amTimerGet(AM_TIMEVAL* stamp) {
    if (!stamp) return nullptr;
    timeval tv;
    gettimeofday(&tv, nullptr);
    stamp->sec = tv.tv_sec;
    stamp->usec = tv.tv_usec;
    return stamp;
}

int64_t amTimerDiffUsec(const AM_TIMEVAL* from, const AM_TIMEVAL* to) {
    if (!from || !to) return kAmErrFailed;
    return (to->sec - from->sec) * 1000000 + (to->usec - from->usec);
}

int64_t amTimerDiffSec(const AM_TIMEVAL* from, const AM_TIMEVAL* to) {
    if (!from || !to) return kAmErrFailed;
    return to->sec - from->sec - (to->usec < from->usec ? 1 : 0);
}
