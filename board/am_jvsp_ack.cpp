// JVS replies: report positions indexed against the request, and typed reads of the reports.
// The reply's own length bounds every read; the request's counts bound every copy.
#include <cstring>

#include "board/am_jvsp.h"
#include "board/am_lib.h"

namespace {

constexpr int kFirstReport = 4;  // after sync, node, count and status

// Reports lie before the checksum.
int Limit(const AM_JVS_ACK* r) { return r->length > 0 ? r->length - 1 : 0; }
bool Fits(const AM_JVS_ACK* r, int from, int n) { return from >= kFirstReport && n >= 0 && from + n <= Limit(r); }

bool IsFixedLength(uint8_t c) {
    return (c >= kJvsCmdCommandRevision && c <= kJvsCmdTransVersion) || (c >= kJvsCmdSwInput && c <= kJvsCmdGeneralSwInput) ||
           c == kJvsCmdPayoutBalance || (c >= kJvsCmdCoinDecrement && c <= kJvsCmdGeneralOutput3) || c == kJvsCmdAddressSet;
}

// Parameter byte k of command i (k = 1 is the first after the code), or -1 past the frame.
int Arg(const AM_JVS_REQ* req, int i, int k) {
    int at = req->cmdPos[i] + k;
    return at < req->length - 1 ? req->frame[at] : -1;
}

// Looks the command up and checks its report; the position comes back for the reads.
int Report(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t code, int* index, int* pos) {
    if (!req || !reply) return kAmJvspErrArgument;
    return amJvspCheckAcknowledge(req, reply, code, index, pos);
}

int ReadBytes(const AM_JVS_ACK* reply, int from, int n, uint8_t* out) {
    if (!Fits(reply, from, n)) return kAmJvspErrReport;
    memcpy(out, reply->frame + from, static_cast<size_t>(n));
    return 0;
}

// Reports of one byte after the report byte (revisions, key code).
int ByteAfterReport(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t code, uint8_t* out, int nullCode) {
    int i, pos;
    int r = Report(req, reply, code, &i, &pos);
    if (r != 0) return r;
    if (!out) return nullCode;
    return ReadBytes(reply, pos + 1, 1, out);
}

// A pair of bytes of a counter or channel: entry index (0-based) of count entries.
int PairOf(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t code, int entry, uint8_t* out, int badCode) {
    int i, pos;
    int r = Report(req, reply, code, &i, &pos);
    if (r != 0) return r;
    if (!out) return badCode;
    int count = Arg(req, i, 1);
    if (entry < 0 || entry >= count) return badCode;
    return ReadBytes(reply, pos + 1 + entry * 2, 2, out);
}

}  // namespace

int amJvspCheckCommand(const AM_JVS_REQ* req, uint8_t code) {
    if (!req) return kAmErrFailed;
    for (int i = 0; i < 256 && req->cmdPos[i]; i++)
        if (req->cmdPos[i] < req->length && req->frame[req->cmdPos[i]] == code) return i;
    return kAmErrFailed;
}

int amJvspMakeReportIndex(const AM_JVS_REQ* req, AM_JVS_ACK* reply) {
    if (!req || !reply) return kAmErrFailed;
    const int limit = Limit(reply);
    int p = kFirstReport;
    for (int i = 0; i < 256 && req->cmdPos[i]; i++) {
        // Position 0 marks a report the reply does not hold.
        reply->reportPos[i] = static_cast<uint8_t>(p < limit ? p : 0);
        if (p >= limit || req->cmdPos[i] >= req->length) continue;
        uint8_t code = req->frame[req->cmdPos[i]];
        bool normal = reply->frame[p] == kJvsReportNormal;
        if (code == kJvsCmdIoId || code == kJvsCmdFunctionCheck || code == kJvsCmdMainId) {
            if (!normal) {
                p += 1;
                continue;
            }
            int step = code == kJvsCmdFunctionCheck ? 4 : 1;
            int q = p + 1;
            while (q < limit && reply->frame[q] != 0) q += step;
            p = q + 1;
        } else if (IsFixedLength(code)) {
            p += normal ? req->reportLen[i] : 1;
        }
    }
    return 0;
}

int amJvspCheckAcknowledge(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t code, int* index, int* position) {
    int i = amJvspCheckCommand(req, code);
    if (i < 0 || !reply) return kAmJvspErrArgument;
    int pos = reply->reportPos[i];
    if (index) *index = i;
    if (position) *position = pos;
    if (!Fits(reply, pos, 1) || reply->frame[pos] != kJvsReportNormal) return kAmJvspErrReport;
    // A fixed-length report must be whole; variable ones are walked by their readers.
    uint8_t len = req->reportLen[i];
    if (len != kJvsReportVariable && len > 1 && !Fits(reply, pos, len)) return kAmJvspErrReport;
    return 0;
}

int amJvspAckAddressSet(const AM_JVS_REQ* req, const AM_JVS_ACK* reply) {
    return Report(req, reply, kJvsCmdAddressSet, nullptr, nullptr);
}

int amJvspAckIoId(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, char* text) {
    int i, pos;
    int r = Report(req, reply, kJvsCmdIoId, &i, &pos);
    if (r != 0) return r;
    if (!text) return kAmJvspErrOutput;
    const int limit = Limit(reply);
    int n = 0;
    for (int q = pos + 1; q < limit && n < 255; q++, n++) {
        text[n] = static_cast<char>(reply->frame[q]);
        if (!reply->frame[q]) return 0;
    }
    text[n] = 0;
    return kAmJvspErrArgument;  // the text ran past the end of the frame
}

int amJvspAckCommandRevision(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* out) {
    return ByteAfterReport(req, reply, kJvsCmdCommandRevision, out, kAmJvspErrOutput);
}
int amJvspAckJvRevision(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* out) {
    return ByteAfterReport(req, reply, kJvsCmdJvRevision, out, kAmJvspErrOutput);
}
int amJvspAckTransVersion(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* out) {
    return ByteAfterReport(req, reply, kJvsCmdTransVersion, out, kAmJvspErrOutput);
}

int amJvspAckNodeFunctionInfo(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, AM_JVS_FUNCTION* t) {
    int i, pos;
    int r = Report(req, reply, kJvsCmdFunctionCheck, &i, &pos);
    if (r != 0) return r;
    if (!t) return kAmJvspErrArgument;
    memset(t, 0, sizeof *t);
    for (int q = pos + 1; Fits(reply, q, 4) && reply->frame[q] != 0; q += 4) {
        const uint8_t* f = reply->frame + q;
        switch (f[0]) {
        case kJvsFnSwitch: t->sw = {1, f[1], f[2]}; break;
        case kJvsFnCoin: t->coin = {1, f[1]}; break;
        case kJvsFnAnalog: t->analog = {1, f[1], f[2]}; break;
        case kJvsFnRotary: t->rotary = {1, f[1]}; break;
        case kJvsFnKeyCode: t->keycode = {1}; break;
        case kJvsFnScreenPos: t->screen = {1, f[1], f[2], f[3]}; break;
        case kJvsFnGeneralSw: t->gpsw = {1, {f[1], f[2]}}; break;
        case kJvsFnCard: t->card = {1, f[1]}; break;
        case kJvsFnMedal: t->medal = {1, f[1]}; break;
        case kJvsFnGeneralOut: t->gpout = {1, f[1]}; break;
        case kJvsFnAnalogOut: t->anaout = {1, f[1]}; break;
        case kJvsFnCharacterOut: t->charout = {1, f[1], f[2], f[3]}; break;
        case kJvsFnBackup: t->backup = {1}; break;
        default: return kAmJvspErrArgument;
        }
    }
    return 0;
}

int amJvspAckNodeInfo(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, _AM_JVS_NODE_INFO* info) {
    if (!info) return kAmJvspErrOutput;
    int r;
    if ((r = amJvspAckCommandRevision(req, reply, &info->cmdRev)) != 0) return r;
    if ((r = amJvspAckJvRevision(req, reply, &info->jvRev)) != 0) return r;
    if ((r = amJvspAckTransVersion(req, reply, &info->transVer)) != 0) return r;
    return amJvspAckNodeFunctionInfo(req, reply, &info->function);
}

int amJvspAckMainId(const AM_JVS_REQ* req, const AM_JVS_ACK* reply) {
    return Report(req, reply, kJvsCmdMainId, nullptr, nullptr);
}

int amJvspAckSwInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t player, int wanted, uint8_t* out) {
    int i, pos;
    int r = Report(req, reply, kJvsCmdSwInput, &i, &pos);
    if (r != 0) return r;
    if (!out) return kAmJvspErrOutput;
    int players = Arg(req, i, 1), bytes = Arg(req, i, 2);
    if (player != kJvspSystemSwitches && (player >= players || bytes < 0)) return kAmJvspErrOutput;
    if (wanted > 0) memset(out, 0, static_cast<size_t>(wanted));
    if (player == kJvspSystemSwitches) return ReadBytes(reply, pos + 1, 1, out);
    int n = wanted < bytes ? wanted : bytes;
    if (n <= 0) return 0;
    return ReadBytes(reply, pos + 2 + player * bytes, n, out);
}

int amJvspAckCoinInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, int slot, uint8_t* out) {
    return PairOf(req, reply, kJvsCmdCoinInput, slot - 1, out, kAmJvspErrOutput);
}
int amJvspAckAnalogInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, int channel, uint8_t* out) {
    return PairOf(req, reply, kJvsCmdAnalogInput, channel, out, kAmJvspErrOutput);
}
int amJvspAckRotaryInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, int channel, uint8_t* out) {
    return PairOf(req, reply, kJvsCmdRotaryInput, channel, out, kAmJvspErrArgument);
}
int amJvspAckKeyCodeInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* out) {
    return ByteAfterReport(req, reply, kJvsCmdKeyCodeInput, out, kAmJvspErrArgument);
}

int amJvspAckDispPosInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* out) {
    int i, pos;
    int r = Report(req, reply, kJvsCmdScreenPosInput, &i, &pos);
    if (r != 0) return r;
    if (!out) return kAmJvspErrArgument;
    return ReadBytes(reply, pos + 1, 4, out);
}

// The general-purpose switch report: the report byte, then the switch bytes asked for.
int amJvspAckGeneralSwInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, int wanted, uint8_t* out) {
    int i, pos;
    int r = Report(req, reply, kJvsCmdGeneralSwInput, &i, &pos);
    if (r != 0) return r;
    if (!out) return kAmJvspErrArgument;
    if (wanted > 0) memset(out, 0, static_cast<size_t>(wanted));
    int bytes = Arg(req, i, 1);
    int n = wanted < bytes ? wanted : bytes;
    return n > 0 ? ReadBytes(reply, pos + 1, n, out) : 0;
}

int amJvspAckPayoutBalance(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* status, uint8_t* balance) {
    int i, pos;
    int r = Report(req, reply, kJvsCmdPayoutBalance, &i, &pos);
    if (r != 0) return r;
    if (!balance) return kAmJvspErrArgument;
    uint8_t b[4];
    if ((r = ReadBytes(reply, pos + 1, 4, b)) != 0) return r;
    if (status) *status = b[0];
    memcpy(balance, b + 1, 3);
    return 0;
}

#define AM_JVSP_REPORT_ONLY(name, code) \
    int name(const AM_JVS_REQ* req, const AM_JVS_ACK* reply) { return Report(req, reply, code, nullptr, nullptr); }
AM_JVSP_REPORT_ONLY(amJvspAckCoinDecrement, kJvsCmdCoinDecrement)
AM_JVSP_REPORT_ONLY(amJvspAckPayoutIncrement, kJvsCmdPayoutIncrement)
AM_JVSP_REPORT_ONLY(amJvspAckGeneralOutput1, kJvsCmdGeneralOutput1)
AM_JVSP_REPORT_ONLY(amJvspAckAnalogOutput, kJvsCmdAnalogOutput)
AM_JVSP_REPORT_ONLY(amJvspAckCharacterOutput, kJvsCmdCharacterOutput)
AM_JVSP_REPORT_ONLY(amJvspAckCoinIncrement, kJvsCmdCoinIncrement)
AM_JVSP_REPORT_ONLY(amJvspAckPayoutDecrement, kJvsCmdPayoutDecrement)
AM_JVSP_REPORT_ONLY(amJvspAckGeneralOutput2, kJvsCmdGeneralOutput2)
AM_JVSP_REPORT_ONLY(amJvspAckGeneralOutput3, kJvsCmdGeneralOutput3)
