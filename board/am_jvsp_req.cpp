// JVS request packets: frames built command by command within the 255-byte wire limit.
#include <cstring>
#include <initializer_list>

#include "board/am_jvsp.h"
#include "board/am_lib.h"

int amJvspDebugLevel = 0;
const char* amJvspVersion = "\namJvsp Ver.0.37 Build:" __DATE__ " " __TIME__ "\n";

namespace {

// The longest report a reply can carry: a 256-byte frame less sync, node, count, status and
// checksum.
constexpr int kReportMax = 251;

int Add(AM_JVS_REQ* req, std::initializer_list<uint8_t> bytes) {
    uint8_t b[8];
    int n = 0;
    for (uint8_t x : bytes) b[n++] = x;
    return amJvspAddCommand(req, b, n);
}

int AddWithData(AM_JVS_REQ* req, uint8_t code, uint8_t count, const uint8_t* data, int dataBytes) {
    if (dataBytes > 0 && !data) return kAmErrFailed;
    uint8_t b[kJvsFrameMax + 1];
    if (2 + dataBytes > kJvsFrameMax) return kAmErrFailed;
    b[0] = code;
    b[1] = count;
    if (dataBytes > 0) memcpy(b + 2, data, static_cast<size_t>(dataBytes));
    return amJvspAddCommand(req, b, 2 + dataBytes);
}

int AddSlotAmount(AM_JVS_REQ* req, uint8_t code, uint8_t slot, uint16_t amount) {
    return Add(req, {code, slot, static_cast<uint8_t>(amount >> 8), static_cast<uint8_t>(amount)});
}

// Broadcast commands go to every node whatever the request held as destination.
int AddBroadcast(AM_JVS_REQ* req, std::initializer_list<uint8_t> bytes) {
    uint8_t old = req->dest;
    req->dest = kJvsBroadcast;
    int r = Add(req, bytes);
    if (r != 0) req->dest = old;
    return r;
}

}  // namespace

int amJvspClearPacket(AM_JVS_REQ* req, uint8_t node) {
    if (!req) return kAmErrFailed;
    memset(req, 0, sizeof *req);
    req->dest = node;
    return 0;
}

int amJvspMakeReportLen(const uint8_t* command, int length, uint8_t* out) {
    if (!command || length < 1 || !out) return kAmErrFailed;
    auto arg = [&](int k) { return k < length ? command[k] : -1; };
    int r;
    switch (command[0]) {
    case kJvsCmdIoId: case kJvsCmdFunctionCheck: case kJvsCmdMainId: r = kJvsReportVariable; break;
    case kJvsCmdCommandRevision: case kJvsCmdJvRevision: case kJvsCmdTransVersion: case kJvsCmdKeyCodeInput: r = 2; break;
    case kJvsCmdSwInput:
        if (arg(2) < 0) return kAmErrFailed;
        r = arg(1) * arg(2) + 2;
        break;
    case kJvsCmdCoinInput: case kJvsCmdAnalogInput: case kJvsCmdRotaryInput:
        if (arg(1) < 0) return kAmErrFailed;
        r = arg(1) * 2 + 1;
        break;
    case kJvsCmdScreenPosInput: case kJvsCmdPayoutBalance: r = 5; break;
    case kJvsCmdGeneralSwInput:
        if (arg(1) < 0) return kAmErrFailed;
        r = arg(1) + 2;
        break;
    case kJvsCmdCoinDecrement: case kJvsCmdPayoutIncrement: case kJvsCmdGeneralOutput1: case kJvsCmdAnalogOutput: case kJvsCmdCharacterOutput:
    case kJvsCmdCoinIncrement: case kJvsCmdPayoutDecrement: case kJvsCmdGeneralOutput2: case kJvsCmdGeneralOutput3: case kJvsCmdAddressSet: r = 1; break;
    default: r = 0; break;
    }
    // A report that no reply could hold makes the command useless.
    if (r != kJvsReportVariable && r > kReportMax) return kAmErrFailed;
    *out = static_cast<uint8_t>(r);
    return 0;
}

int amJvspAddCommand(AM_JVS_REQ* req, const uint8_t* bytes, int length) {
    if (!req || !bytes || length < 1 || length > kJvsFrameMax) return kAmErrFailed;
    uint8_t reportLen;
    if (amJvspMakeReportLen(bytes, length, &reportLen) != 0) return kAmErrFailed;
    // Zeroed, so the bytes behind the frame stay zero in the request as after a clear.
    uint8_t frame[256] = {};
    int cur;
    if (req->length == 0) {
        frame[0] = kJvsSync;
        frame[1] = req->dest;
        frame[2] = 1;  // the checksum alone
        cur = 4;
    } else {
        if (req->length < 4) return kAmErrFailed;
        memcpy(frame, req->frame, sizeof frame);
        cur = req->length;
    }
    int len = cur + length;
    if (len > kJvsFrameMax) return kAmErrFailed;
    int n = 0;
    while (n < 255 && req->cmdPos[n]) n++;
    if (n >= 255) return kAmErrFailed;
    memcpy(frame + cur - 1, bytes, static_cast<size_t>(length));
    frame[2] = static_cast<uint8_t>(frame[2] + length);
    unsigned sum = 0;
    for (int i = 1; i <= len - 2; i++) sum += frame[i];
    frame[len - 1] = static_cast<uint8_t>(sum);
    // Each sync or mark byte goes out as two.
    int escapes = 0;
    for (int i = 1; i <= len - 1; i++)
        if (frame[i] == kJvsSync || frame[i] == kJvsMark) escapes++;
    if (len + escapes > kJvsFrameMax) return kAmErrFailed;
    memcpy(req->frame, frame, sizeof frame);
    req->length = static_cast<uint8_t>(len);
    req->cmdPos[n] = static_cast<uint8_t>(cur - 1);
    req->cmdPos[n + 1] = 0;
    req->reportLen[n] = reportLen;
    return 0;
}

int amJvspReqReset(AM_JVS_REQ* req) { return req ? AddBroadcast(req, {kJvsCmdReset, kJvsResetArgument}) : kAmErrFailed; }
int amJvspReqAddressSet(AM_JVS_REQ* req, uint8_t address) { return req ? AddBroadcast(req, {kJvsCmdAddressSet, address}) : kAmErrFailed; }
int amJvspReqIoId(AM_JVS_REQ* req) { return Add(req, {kJvsCmdIoId}); }
int amJvspReqCommandRevision(AM_JVS_REQ* req) { return Add(req, {kJvsCmdCommandRevision}); }
int amJvspReqJvRevision(AM_JVS_REQ* req) { return Add(req, {kJvsCmdJvRevision}); }
int amJvspReqTransVersion(AM_JVS_REQ* req) { return Add(req, {kJvsCmdTransVersion}); }
int amJvspReqNodeFunctionInfo(AM_JVS_REQ* req) { return Add(req, {kJvsCmdFunctionCheck}); }

int amJvspReqMainId(AM_JVS_REQ* req, const char* text, int length) {
    if (!text || length < 0 || length > kJvsFrameMax - 1) return kAmErrFailed;
    uint8_t b[kJvsFrameMax];
    b[0] = kJvsCmdMainId;
    memcpy(b + 1, text, static_cast<size_t>(length));
    return amJvspAddCommand(req, b, 1 + length);
}

int amJvspReqNodeInfo(AM_JVS_REQ* req) {
    if (!req) return kAmErrFailed;
    // All four or none: a half-built request would ask for reports nobody reads.
    const AM_JVS_REQ saved = *req;
    int r;
    if ((r = amJvspReqCommandRevision(req)) != 0 || (r = amJvspReqJvRevision(req)) != 0 ||
        (r = amJvspReqTransVersion(req)) != 0 || (r = amJvspReqNodeFunctionInfo(req)) != 0)
        *req = saved;
    return r;
}

int amJvspReqSwInput(AM_JVS_REQ* req, uint8_t players, uint8_t bytesPerPlayer) {
    return Add(req, {kJvsCmdSwInput, players, bytesPerPlayer});
}
int amJvspReqCoinInput(AM_JVS_REQ* req, uint8_t slots) { return Add(req, {kJvsCmdCoinInput, slots}); }
int amJvspReqAnalogInput(AM_JVS_REQ* req, uint8_t channels) { return Add(req, {kJvsCmdAnalogInput, channels}); }
int amJvspReqRotaryInput(AM_JVS_REQ* req, uint8_t channels) { return Add(req, {kJvsCmdRotaryInput, channels}); }
int amJvspReqKeyCodeInput(AM_JVS_REQ* req) { return Add(req, {kJvsCmdKeyCodeInput}); }
int amJvspReqDispPosInput(AM_JVS_REQ* req, uint8_t channel) { return Add(req, {kJvsCmdScreenPosInput, channel}); }
int amJvspReqGeneralSwInput(AM_JVS_REQ* req, uint8_t bytes) { return Add(req, {kJvsCmdGeneralSwInput, bytes}); }
int amJvspReqPayoutBalance(AM_JVS_REQ* req, uint8_t channel) { return Add(req, {kJvsCmdPayoutBalance, channel}); }
int amJvspReqCoinDecrement(AM_JVS_REQ* req, uint8_t slot, uint16_t amount) { return AddSlotAmount(req, kJvsCmdCoinDecrement, slot, amount); }
int amJvspReqPayoutIncrement(AM_JVS_REQ* req, uint8_t slot, uint16_t amount) { return AddSlotAmount(req, kJvsCmdPayoutIncrement, slot, amount); }
int amJvspReqGeneralOutput1(AM_JVS_REQ* req, uint8_t length, const uint8_t* data) {
    return AddWithData(req, kJvsCmdGeneralOutput1, length, data, length);
}
int amJvspReqAnalogOutput(AM_JVS_REQ* req, uint8_t channels, const uint8_t* data) {
    return AddWithData(req, kJvsCmdAnalogOutput, channels, data, channels * 2);
}
int amJvspReqCharacterOutput(AM_JVS_REQ* req, uint8_t length, const uint8_t* data) {
    return AddWithData(req, kJvsCmdCharacterOutput, length, data, length);
}
int amJvspReqCoinIncrement(AM_JVS_REQ* req, uint8_t slot, uint16_t amount) { return AddSlotAmount(req, kJvsCmdCoinIncrement, slot, amount); }
int amJvspReqPayoutDecrement(AM_JVS_REQ* req, uint8_t slot, uint16_t amount) { return AddSlotAmount(req, kJvsCmdPayoutDecrement, slot, amount); }
int amJvspReqGeneralOutput2(AM_JVS_REQ* req, uint8_t index, uint8_t value) { return Add(req, {kJvsCmdGeneralOutput2, index, value}); }
int amJvspReqGeneralOutput3(AM_JVS_REQ* req, uint8_t index, uint8_t value) { return Add(req, {kJvsCmdGeneralOutput3, index, value}); }
