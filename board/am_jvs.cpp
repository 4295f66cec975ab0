// JVS link over the baseboard.
#include "board/am_jvs.h"

#include <cstring>
#include <pthread.h>

#include "board/am_lib.h"
#include "board/bc_cmd.h"
#include "board/bc_lib.h"
#include "board/bc_shm.h"
#include "board/internal/am_debug.h"
#include "platform/pf_time.h"

int amJvsNodeCount = 0;
int amJvsDebugLevel = 0;
const char* amJvsVersion = "\namJvs Ver.0.37 Build:" __DATE__ " " __TIME__ "\n";

namespace {

constexpr int kReplyMin = 5;    // sync, node, count, status, checksum
constexpr int kReplyMax = 256;  // the acknowledge block

struct BcBuf {
    uint32_t reqOffset;
    uint32_t ackOffset;
    int busy;
    int ticket;
    uint8_t node;
};

int sg_JvsInitFlag = 0;
// Statically made, so a send or receive before the start meets a valid lock.
pthread_mutex_t sg_Mutex = PTHREAD_MUTEX_INITIALIZER;
BcBuf bc_buf[kJvsSlotRecords];
bool sg_BlocksReady = false;

struct Lock {
    Lock() { pthread_mutex_lock(&sg_Mutex); }
    ~Lock() { pthread_mutex_unlock(&sg_Mutex); }
};

void Message(const char* text) { AM_DPRINT(amJvsDebugLevel, "%s\n", text); }

void FreeBlocks() {
    for (BcBuf& b : bc_buf) {
        if (b.reqOffset) bcShmFree(b.reqOffset);
        if (b.ackOffset) bcShmFree(b.ackOffset);
        b = {};
    }
    sg_BlocksReady = false;
}

bool TakeBlocks() {
    for (BcBuf& b : bc_buf) {
        b = {};
        b.ticket = -1;
        b.reqOffset = bcShmAlloc(kJvsBlockBytes);
        b.ackOffset = bcShmAlloc(kJvsBlockBytes);
        if (!b.reqOffset || !b.ackOffset) {
            FreeBlocks();
            return false;
        }
    }
    sg_BlocksReady = true;
    return true;
}

int MapStatus(int status) {
    if (status >= -9) return kAmJvsErrStatus1;
    if (status >= -19) return kAmJvsErrStatus10;
    if (status >= -29) return kAmJvsErrStatus20;
    return kAmJvsErrNoSlot;
}

// Polls until the reply is no longer pending, within the start-up bound (1: expired).
int WaitReply(const AM_JVS_REQ* req, AM_JVS_ACK* reply) {
    int64_t deadline = PfMonotonicUs() + kJvsStartReplyWaitUs;
    for (;;) {
        int r = amJvsRecvAcknowledge(req, reply);
        if (r != 1) return r;
        if (PfMonotonicUs() >= deadline) {
            // Give the slot back so a later start finds it free.
            Lock g;
            for (int i = 0; i < kJvsSlots; i++)
                if (bc_buf[i].busy && bc_buf[i].node == req->dest) bc_buf[i].busy = 0;
            return 1;
        }
        PfSleepUs(100);
    }
}

int Fail(const char* text) {
    Message(text);
    {
        Lock g;
        FreeBlocks();
        sg_JvsInitFlag = 0;
        amJvsNodeCount = 0;
    }
    return kAmErrFailed;
}

// Unescapes in place; false when an escape ends the frame.
bool Unescape(uint8_t* f, int* length) {
    int out = 1;
    for (int i = 1; i < *length; i++) {
        uint8_t b = f[i];
        if (b == kJvsMark) {
            if (++i == *length) return false;
            b = static_cast<uint8_t>(f[i] + 1);
        }
        f[out++] = b;
    }
    *length = out;
    return true;
}

}  // namespace

int amJvsInit() {
    static AM_JVS_REQ req;
    static AM_JVS_ACK reply;
    {
        Lock g;
        if (sg_JvsInitFlag == 1) return kAmErrFailed;
        amJvsNodeCount = 0;
        sg_JvsInitFlag = 0;
        if (sg_BlocksReady) FreeBlocks();
        if (!TakeBlocks()) {
            Message("amJvsInit: no shared memory.");
            return kAmErrFailed;
        }
    }
    if (!amLibIsBasebdAvailable()) return Fail("amJvsInit: no baseboard.");
    for (int n = 0; n < 2; n++) {
        amJvspClearPacket(&req, kJvsBroadcast);
        if (amJvspReqReset(&req) != 0) return Fail("amJvsReqReset() : NG");
        if (amJvsSendRequest(&req) != 0) return Fail("amJvsSendRequest() : NG");
        // The reset has no reply; only a baseboard that never answers is an error here.
        if (WaitReply(&req, &reply) == 1) return Fail("amJvsRecvAcknowledge() : NG");
        PfSettleSleepUs(kJvsResetSettleUs);
    }
    int sense = 0;
    if (amJvsGetSense(&sense) != 0) return Fail("amJvsGetSense() : NG");
    if (sense == 1) return Fail("Reset Error1");
    if (sense == 2) {
        Message("No JVS I/O Board");
        Lock g;
        amJvsNodeCount = 0;
        sg_JvsInitFlag = 1;
        return 0;
    }
    if (sense != 3) return Fail("Reset Error2");
    for (int n = 0;; ) {
        // JVS has room for 31 nodes; a sense line still asking for more is broken.
        if (n >= kJvsMaxNodes) return Fail("Failed amJvsReqAddressSet()");
        amJvspClearPacket(&req, kJvsBroadcast);
        if (amJvspReqAddressSet(&req, static_cast<uint8_t>(n + 1)) != 0) return Fail("Failed amJvsReqAddressSet()");
        if (amJvsSendRequest(&req) != 0) return Fail("amJvsSendRequest() : NG");
        if (WaitReply(&req, &reply) != 0) return Fail("amJvsRecvAcknowledge() : NG");
        if (amJvsGetSense(&sense) != 0) return Fail("amJvsGetSense() : NG");
        if (sense == 2) return Fail("amJvsGetSense() : NG");
        n++;
        if (sense == 1) {
            Lock g;
            amJvsNodeCount = n;
            sg_JvsInitFlag = 1;
            return 0;
        }
    }
}

int amJvsExit() {
    Lock g;
    if (sg_JvsInitFlag != 1) return kAmErrNotInit;
    sg_JvsInitFlag = 0;
    amJvsNodeCount = 0;
    FreeBlocks();
    return 0;
}

int amJvsCheckInit() {
    Lock g;
    return sg_JvsInitFlag;
}

int amJvsGetNodes() {
    Lock g;
    return sg_JvsInitFlag == 1 ? amJvsNodeCount : kAmErrNotInit;
}

int amJvsGetSense(int* state) {
    if (!state) return kAmErrFailed;
    int t = bcCmdJvsSenseReq();
    if (t < 0) return kAmErrFailed;
    int s = 0;
    uint32_t w = 0;
    // A wait that ends without an answer is no sense state either.
    if (bcWaitAck(t, &w, 1) <= 0) return kAmErrFailed;
    s = static_cast<int>(w);
    *state = s;
    return 0;
}

int amJvsSendRequest(const AM_JVS_REQ* req) {
    if (!req || req->length < 4) return kAmErrFailed;
    {
        Lock g;
        if (sg_JvsInitFlag != 1) {
            for (int i = 0; i < 256 && req->cmdPos[i]; i++) {
                uint8_t c = req->cmdPos[i] < req->length ? req->frame[req->cmdPos[i]] : 0;
                if (c != kJvsCmdReset && c != kJvsCmdAddressSet) return kAmErrNotInit;
            }
        }
    }
    uint8_t wire[kJvsBlockBytes];
    int n = 0;
    wire[n++] = req->frame[0];
    for (int i = 1; i < req->length; i++) {
        uint8_t b = req->frame[i];
        if (n + 2 > kJvsBlockBytes) return kAmErrFailed;
        if (b == kJvsSync || b == kJvsMark) {
            wire[n++] = kJvsMark;
            wire[n++] = static_cast<uint8_t>(b - 1);
        } else {
            wire[n++] = b;
        }
    }
    Lock g;
    if (!sg_BlocksReady) return kAmErrFailed;
    for (int i = 0; i < kJvsSlots; i++) {
        BcBuf& s = bc_buf[i];
        if (s.busy) continue;
        s.busy = 1;
        s.node = req->dest;
        s.ticket = -1;
        if (bcShmCopyTo(s.reqOffset, wire, static_cast<uint32_t>(n)) == n)
            s.ticket = bcCmdJvsUpdateReq(s.reqOffset, static_cast<uint32_t>(n), s.ackOffset, kJvsBlockBytes);
        return 0;
    }
    return kAmJvsErrNoSlot;
}

int amJvsRecvAcknowledge(const AM_JVS_REQ* req, AM_JVS_ACK* reply) {
    if (!req || !reply) return kAmJvsErrNoRequest;
    uint8_t frame[kReplyMax];
    int length;
    {
        Lock g;
        BcBuf* s = nullptr;
        for (int i = 0; i < kJvsSlots; i++) {
            if (bc_buf[i].busy && bc_buf[i].node == req->dest) {
                s = &bc_buf[i];
                break;
            }
        }
        if (!s) return kAmJvsErrNoRequest;
        uint32_t offset = 0, len = 0;
        int r = bcCmdJvsUpdateRet(s->ticket, &offset, &len);
        if (r == 0) return 1;
        s->busy = 0;
        if (r < 0) return MapStatus(r);
        // What the baseboard reports is checked before anything is read.
        if (len < kReplyMin || len > kReplyMax || offset > kBcShmWindowBytes || len > kBcShmWindowBytes - offset)
            return kAmJvsErrReply;
        if (bcShmCopyFrom(frame, offset, len) != int(len)) return kAmJvsErrReply;
        length = static_cast<int>(len);
    }
    if (frame[0] != kJvsSync) {
        Message("Ack SYNC Code Error");
        return kAmJvsErrReply;
    }
    if (!Unescape(frame, &length) || length < kReplyMin || length > 255) return kAmJvsErrReply;
    if (frame[2] != length - 3) return kAmJvsErrReply;
    unsigned sum = 0;
    for (int i = 1; i <= length - 2; i++) sum += frame[i];
    if (static_cast<uint8_t>(sum) != frame[length - 1] || frame[3] != kJvsStatusNormal) return kAmJvsErrReply;
    memcpy(reply->frame, frame, static_cast<size_t>(length));
    reply->length = static_cast<uint8_t>(length);
    amJvspMakeReportIndex(req, reply);
    return 0;
}
