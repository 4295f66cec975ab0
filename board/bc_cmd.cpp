// Baseboard commands and the composite operations built on them.
#include "board/bc_cmd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "board/bc_lib.h"
#include "board/bc_shm.h"
#include "platform/lbb/pf_boot_line.h"
#include "platform/lbb/pf_lbb.h"
#include "platform/pf_time.h"

namespace {

// Turns each baseboard operation into an eight-word record with the command code first, sends it
// for a ticket and collects the acknowledge through bcWaitAck. Memory contents travel through a
// block of the shared window, and the record carries only its offset. Changes to the configuration
// sector read all of it into such a block, patch it there and write it back to flash. Blocking
// forms either let bcWaitAck wait or repeat a polling Ret until it gives something other than 0.
int Send(uint32_t code, std::initializer_list<uint32_t> args = {}) {
    uint32_t r[8] = {code};
    int i = 1;
    for (uint32_t a : args)
        if (i < 8) r[i++] = a;
    return bcSendBaseCommand(r);
}

// Polls a …Ret until it gives a final answer, within the acknowledge bound.
template <class Ret>
int PollUntilFinal(Ret ret) {
    int64_t deadline = PfMonotonicUs() + kBcAckWaitUs;
    for (;;) {
        int r = ret();
        // Only 0 means still pending; success and error codes both end the loop. The deadline is
        // tested after the poll, so ret runs at least once.
        if (r != 0) return r;
        if (PfMonotonicUs() >= deadline) return kBcErrDriver;
        PfSleepUs(100);
    }
}

int TestRet(int ticket) {
    int r = bcWaitAck(ticket, nullptr, kBcAckPollOnce);
    return r == 0 ? 0 : (r > 0 ? 1 : kBcErrFailed);
}

// Folds failure and timeout into 0. The ticket needs no check first, because bcWaitAck answers a
// failed send's ticket with an error at once.
int TestBlocking(int ticket) {
    return PollUntilFinal([&] { return TestRet(ticket); }) == 1 ? 1 : 0;
}

// Reads size bytes of baseboard memory into a fresh window block and hands its offset to
// use, which takes what it needs from there. 1 when the read and use succeed, else 0.
template <class Use>
int WithBbRead(uint32_t address, uint32_t size, Use use) {
    uint32_t off = bcShmAlloc(size);
    // Offset 0 stands for no block, so it is not a usable offset.
    if (!off) return 0;
    int ok = 0;
    int t = bcCmdMemReadReq(off, address, size);
    // use runs only once the copy is acknowledged, since the block does not hold the data before
    // that. The block is freed right after, so use must take what it needs and not keep the
    // offset.
    if (t >= 0 && PollUntilFinal([&] { return bcCmdMemReadRet(t); }) > 0) ok = use(off);
    bcShmFree(off);
    return ok;
}

// A short copy counts as a failure: the result is 1 only when exactly size bytes were moved.
int CopyFromWindow(void* out, uint32_t offset, uint32_t size) { return bcShmCopyFrom(out, offset, size) == int(size); }
int CopyToWindow(uint32_t offset, const void* data, uint32_t size) {
    return bcShmCopyTo(offset, data, size) == int(size);
}

// Reads size bytes of baseboard memory into out through a window block. 1 or 0.
int ReadBb(uint32_t address, void* out, uint32_t size) {
    return WithBbRead(address, size, [&](uint32_t off) { return CopyFromWindow(out, off, size); });
}

// Reads the configuration sector into a window block, lets patch change its fields there
// (patch(offset of the sector) gives 1 when every field was written) and writes the block
// back. A sector that could not be read is never written: that would replace the MAC,
// serial and boot line with whatever the block held.
template <class Patch>
int RewriteConfigSector(Patch patch) {
    return WithBbRead(kLbbConfigSectorBbAddress, kLbbConfigSectorBytes, [&](uint32_t off) {
        // The && keeps a block whose patch failed halfway out of flash. The write covers the whole
        // sector, so the fields that patch does not touch go back as they were read.
        return patch(off) && bcCmdSysFlashWrite(kLbbConfigSectorFlashOffset, off, kLbbConfigSectorBytes) > 0;
    });
}

// Swaps in place, 12 34 56 78 becoming 78 56 34 12. It works on single bytes, so p needs no
// alignment.
void ReverseWord(uint8_t* p) {
    uint8_t a = p[0], b = p[1];
    p[0] = p[3];
    p[1] = p[2];
    p[2] = b;
    p[3] = a;
}

}  // namespace

int bcCmdSysInitReq() { return Send(kLbbCmdSysInit); }
int bcCmdSysInitRet(int ticket) { return bcWaitAck(ticket, nullptr, kBcAckPollOnce); }

int bcCmdSysInfoGetReq(uint32_t windowOffset, uint32_t size) { return Send(kLbbCmdSysInfoGet, {windowOffset, size}); }

int bcCmdSysInfoGet(void* info) {
    if (!info) return 0;
    const uint32_t size = 1024;
    // The block is larger than the record; only kLbbSysInfoBytes of it reach info, which must have
    // room for that many.
    uint32_t off = bcShmAlloc(size);
    if (!off) return 0;
    int ok = 0;
    if (bcWaitAck(bcCmdSysInfoGetReq(off, size), nullptr, 0) > 0 &&
        CopyFromWindow(info, off, kLbbSysInfoBytes)) {
        // The baseboard is big-endian: its firmware words arrive byte-reversed.
        uint8_t* p = static_cast<uint8_t*>(info);
        // Three words from byte 32 and three from byte 64 are swapped, that is bytes 32 to 43 and
        // 64 to 75. The rest of the record stays as it arrived.
        for (int w = 0; w < 3; w++) {
            ReverseWord(p + 32 + 4 * w);
            ReverseWord(p + 64 + 4 * w);
        }
        ok = 1;
    }
    bcShmFree(off);
    return ok;
}

int bcCmdSysFlashWrite(uint32_t flashOffset, uint32_t windowOffset, uint32_t size) {
    // Flags of 0 make bcWaitAck wait for the answer, so the window block must stay allocated until
    // this returns. Callers test for a result above 0.
    int r = bcWaitAck(Send(kLbbCmdSysFlashWrite, {flashOffset, windowOffset, size, 0}), nullptr, 0);
    return r < 1 ? kBcErrFailed : r;
}

int bcCmdJvsSenseReq() { return Send(kLbbCmdJvsSense); }

int bcCmdJvsSenseRet(int ticket, int* state) {
    uint32_t w = 0;
    // The number joined to the flags is the count of result words to copy and must not exceed the
    // buffer, here one word.
    int r = bcWaitAck(ticket, &w, kBcAckPollOnce | 1);
    // The caller's state changes only on success; while the answer is pending or after an error it
    // keeps its old value.
    if (r > 0 && state) *state = static_cast<int>(w);
    return r;
}

int bcCmdJvsSense(int* state) {
    uint32_t w = 0;
    int r = bcWaitAck(bcCmdJvsSenseReq(), &w, 1);
    if (r > 0 && state) *state = static_cast<int>(w);
    return r;
}

int bcCmdJvsUpdateReq(uint32_t requestOffset, uint32_t requestLength, uint32_t ackOffset, uint32_t ackSize) {
    return Send(kLbbCmdJvsUpdate, {requestOffset, requestLength, ackOffset, ackSize});
}

int bcCmdJvsUpdateRet(int ticket, uint32_t* offset, uint32_t* length) {
    // Checked before polling: on the old interface a final answer releases the ticket's slot, so
    // its two words could not be fetched again.
    if (!offset || !length) return kBcErrTicket;
    uint32_t w[2] = {};
    int r = bcWaitAck(ticket, w, kBcAckPollOnce | 2);
    if (r > 0) {
        *offset = w[0];
        *length = w[1];
    }
    return r;
}

int bcCmdMemEepromWriteReq(uint32_t a, uint32_t b, uint32_t c) { return Send(kLbbCmdMemEepromWrite, {a, b, c}); }
int bcCmdMemEepromWriteRet(int ticket) {
    int r = bcWaitAck(ticket, nullptr, kBcAckPollOnce);
    // The pause of 300000 us follows only a successful answer, so polls that find nothing return
    // without it.
    if (r > 0) PfSettleSleepUs(kBcSlowCommandPauseUs);
    return r;
}
int bcCmdMemEepromWrite(uint32_t a, uint32_t b, uint32_t c) {
    int t = bcCmdMemEepromWriteReq(a, b, c);
    return PollUntilFinal([&] { return bcCmdMemEepromWriteRet(t); });
}

// Unlike the write, a read also pauses after sending, whether or not the send worked. A successful
// blocking read therefore asks for two pauses, 600000 us together.
int bcCmdMemEepromReadReq(uint32_t a, uint32_t b, uint32_t c) {
    int t = Send(kLbbCmdMemEepromRead, {a, b, c});
    PfSettleSleepUs(kBcSlowCommandPauseUs);
    return t;
}
int bcCmdMemEepromReadRet(int ticket) {
    int r = bcWaitAck(ticket, nullptr, kBcAckPollOnce);
    if (r > 0) PfSettleSleepUs(kBcSlowCommandPauseUs);
    return r;
}
int bcCmdMemEepromRead(uint32_t a, uint32_t b, uint32_t c) {
    int t = bcCmdMemEepromReadReq(a, b, c);
    return PollUntilFinal([&] { return bcCmdMemEepromReadRet(t); });
}

int bcCmdCheatInitReq() { return Send(kLbbCmdCheatInit); }
int bcCmdCheatStartReq(uint32_t a, uint32_t b) { return Send(kLbbCmdCheatStart, {a, b}); }
int bcCmdCheatStopReq() { return Send(kLbbCmdCheatStop); }

int bcCmdTestEtherReq() { return Send(kLbbCmdTestEther); }
int bcCmdTestEtherRet(int ticket) { return TestRet(ticket); }
int bcCmdTestEther() { return TestBlocking(bcCmdTestEtherReq()); }
int bcCmdTestUsbReq() { return Send(kLbbCmdTestUsb); }
int bcCmdTestUsbRet(int ticket) { return TestRet(ticket); }
int bcCmdTestUsb() { return TestBlocking(bcCmdTestUsbReq()); }
int bcCmdTestUart1Req() { return Send(kLbbCmdTestUart1); }
int bcCmdTestUart1Ret(int ticket) { return TestRet(ticket); }
int bcCmdTestUart1() { return TestBlocking(bcCmdTestUart1Req()); }
int bcCmdTestUart2Req() { return Send(kLbbCmdTestUart2); }
int bcCmdTestUart2Ret(int ticket) { return TestRet(ticket); }
int bcCmdTestUart2() { return TestBlocking(bcCmdTestUart2Req()); }

// The parameters go into the record in the opposite order: data is word 1 and p is word 2.
int bcCmdDebugCommandReq(uint32_t p, uint32_t data) { return Send(kLbbCmdDebugCommand, {data, p}); }

int bcCmdDbgMemCopyReq(uint32_t destination, uint32_t source, uint32_t size) {
    return Send(kLbbCmdDbgMemCopy, {destination, source, size});
}
// Asks for three result words, so a results buffer must hold at least 12 bytes.
int bcCmdDbgMemCopyRet(int ticket, uint32_t* results) { return bcWaitAck(ticket, results, kBcAckPollOnce | 3); }

int bcCmdMemReadReq(uint32_t windowOffset, uint32_t address, uint32_t size) {
    // The copy is done by the baseboard, which needs its own address for the window; adding the
    // base turns the host's window offset into that address.
    int t = bcCmdDbgMemCopyReq(kLbbWindowBbAddress + windowOffset, address, size);
    PfSettleSleepUs(kBcSlowCommandPauseUs);
    return t;
}

int bcCmdMemReadRet(int ticket) {
    // Room for the three words the copy command returns; they are dropped, and only the status
    // goes to the caller.
    uint32_t w[3];
    int r = bcCmdDbgMemCopyRet(ticket, w);
    if (r > 0) PfSettleSleepUs(kBcSlowCommandPauseUs);
    return r;
}

int bcCmdSysBaseboardPropertyRead(BC_BASEBOARD_PROPERTY* prop) {
    if (!prop) return 0;
    uint8_t head[kLbbConfigHeadBytes], area[256];
    // If this first read fails, prop is left untouched. If a firmware area fails later, prop is
    // partly filled, so its contents count only when the result is 1.
    if (!ReadBb(kLbbConfigSectorBbAddress, head, sizeof head)) return 0;
    memset(prop, 0, sizeof *prop);
    static_assert(sizeof prop->serial == kLbbConfigSerialBytes, "serial field");
    for (uint32_t i = 0; i < kLbbConfigSerialBytes; i++) {
        uint8_t c = head[kLbbConfigSerial + i];
        // A byte of 0x80 or more becomes 0 and so ends the text: a field of erased flash, all
        // 0xFF, reads as an empty serial.
        prop->serial[i] = (c & 0x80) ? 0 : static_cast<char>(c);
    }
    // Ends the text even when all 32 bytes are in use, leaving at most 31 characters.
    prop->serial[kLbbConfigSerialBytes - 1] = 0;
    memcpy(prop->mac, head + kLbbConfigMac, 6);
    for (int a = 0; a < 2; a++) {
        if (!ReadBb(kLbbFlashBbAddress + kLbbFirmwareAreaFlashOffset[a], area, sizeof area)) return 0;
        // Eight bytes are two words: area 0 fills word[0] and word[1], area 1 fills word[2] and
        // word[3]. They keep the byte order of the flash, with no swap as in bcCmdSysInfoGet.
        memcpy(&prop->word[2 * a], area + kLbbFirmwareBuildWords, 8);
    }
    return 1;
}

int bcCmdSysNetworkPropertyRead(BC_NETWORK_PROPERTY* prop) {
    if (!prop) return 0;
    static_assert(sizeof prop->address == kLbbConfigNetAddressBytes, "address field");
    // The whole sector is read; its two fields are taken from the window block.
    const int ok = WithBbRead(kLbbConfigSectorBbAddress, kLbbConfigSectorBytes, [&](uint32_t off) {
        return CopyFromWindow(&prop->mode, off + kLbbConfigNetMode, 4) &&
               CopyFromWindow(prop->address, off + kLbbConfigNetAddress, kLbbConfigNetAddressBytes);
    });
    // The mode may have been copied before the address failed, so a failure clears both.
    if (!ok) memset(prop, 0, sizeof *prop);
    return ok;
}

int bcCmdSysMakeBootLine(char* out, size_t size, const BC_NETWORK_PROPERTY* prop) {
    if (!out || !size || !prop) return kBcErrFailed;
    // Settings the start check refuses make no line: a shortened one would boot from another
    // file, host or password than the one asked for.
    PfBootLineSettings b;
    if (PfBootLineSettingsRead(&b, false) != 0) return kBcErrFailed;
    const uint8_t* a = prop->address;
    int n = snprintf(out, size, "%s:%s e=%d.%d.%d.%d:%02x%02x%02x%02x h=%s u=%s%s%s tn=%s", b.device, b.file, a[0],
                     a[1], a[2], a[3], a[4], a[5], a[6], a[7], b.host, b.user, *b.password ? " pw=" : "", b.password,
                     b.target);
    // snprintf returns the length the full line needs without its terminator, so n equal to size
    // already means that a character was cut.
    if (n < 0 || size_t(n) >= size) return kBcErrFailed;
    return n;
}

int bcCmdSysNetworkPropertyWrite(const BC_NETWORK_PROPERTY* prop) {
    if (!prop) return 0;
    // Zeroed because the whole field is written: nothing of a longer earlier line remains behind
    // the new one.
    char line[kLbbConfigBootLineBytes] = {};
    // The line is made before the sector is read, so settings that give no line leave the flash
    // unchanged.
    if (bcCmdSysMakeBootLine(line, sizeof line, prop) < 0) return 0;
    return RewriteConfigSector([&](uint32_t off) {
        return CopyToWindow(off + kLbbConfigNetMode, &prop->mode, 4) &&
               CopyToWindow(off + kLbbConfigNetAddress, prop->address, kLbbConfigNetAddressBytes) &&
               CopyToWindow(off + kLbbConfigBootLine, line, sizeof line);
    });
}

int bcCmdSysMacWrite(const uint8_t* mac) {
    if (!mac) return 0;
    return RewriteConfigSector([&](uint32_t off) { return CopyToWindow(off + kLbbConfigMac, mac, 6); });
}

int bcCmdSysProductSerialWrite(const char* text) {
    if (!text) return 0;
    char serial[kLbbConfigSerialBytes] = {};
    // Copies at most 31 characters and leaves the last byte 0; longer text is cut.
    strncpy(serial, text, sizeof serial - 1);
    return RewriteConfigSector([&](uint32_t off) { return CopyToWindow(off + kLbbConfigSerial, serial, sizeof serial); });
}

// Works on SRAM directly, with no command or ticket: the word at byte 64 is set to all ones, and
// bcCmdTestSdramResult reads the word at byte 68.
int bcCmdTestSdramSetup() {
    const uint32_t all = 0xFFFFFFFF;
    return bcSramCopyTo(64, &all, 4) == 4 ? 1 : 0;
}

int bcCmdTestSdramResult() {
    // The alignment is required, as bcSramCopyFrom refuses a buffer that is not on a word
    // boundary.
    alignas(4) uint8_t w[4] = {};
    if (bcSramCopyFrom(w, 68, 4) != 4) return kBcErrFailed;
    // Takes the first two bytes as a big-endian number: 01 02 gives 0x0102, or 258.
    return w[0] << 8 | w[1];
}

// Sends no command; it returns 1 once the given time has passed.
int bcCmdTestMemory(int, int64_t microseconds) {
    PfSleepUs(microseconds);
    return 1;
}
