// The arcade server's JVS side: node identities at start, the per-frame send, the bounded
// wait for replies, parsing of switches, analog channels and coin counters, and the next
// requests.
#include <cstring>

#include "board/am_credit.h"
#include "board/am_dipsw.h"
#include "board/am_jvs.h"
#include "framework/internal/zv_arcade_internal.h"
#include "platform/pf_time.h"

namespace {

// Edges come from comparing the new level with the last stored one: with current 0x05 and now
// 0x06, pressed becomes 0x02 and released 0x01.
void Update(DIGITALSW* s, uint8_t now) {
    s->previous = s->current;
    s->current = now;
    s->pressed = static_cast<uint8_t>(now & ~s->previous);
    s->released = static_cast<uint8_t>(s->previous & ~now);
}

// Used when a read fails: the level stays and both edges clear, so a held button neither repeats
// its press nor seems let go.
void Hold(DIGITALSW* s) {
    s->previous = s->current;
    s->pressed = s->released = 0;
}

// Polls until the reply is no longer pending or the wait is over; 1 while still pending.
int Collect(JVS_NODE* node, int64_t waitUs) {
    for (;;) {
        int r = amJvsRecvAcknowledge(&node->req, &node->reply);
        // The wait counts from the send, not from entry here, so time already spent in the frame
        // is deducted; even with none left the link is polled once.
        if (r != 1 || PfMonotonicUs() - node->sendTime >= waitUs) return r;
    }
}

// One exchange at start: send, then wait for the reply. A baseboard that never answers must
// not hang the start, so the wait is bounded like the link's own start-up waits.
bool Exchange(JVS_NODE* node) {
    if (amJvsSendRequest(&node->req) != 0) return false;
    node->sendTime = PfMonotonicUs();
    return Collect(node, kJvsStartReplyWaitUs) == 0;
}

void RecordOutcome(JVS_NODE* node, uint8_t ok) {
    node->okRingPos = (node->okRingPos + 1) % kZvArcadeOkRing;
    // okCount is a running sum of the ring, so the oldest entry must be subtracted before its slot
    // is overwritten.
    node->okCount -= node->okRing[node->okRingPos];
    node->okRing[node->okRingPos] = ok;
    node->okCount += ok;
}

uint16_t Pair(const uint8_t* b) { return static_cast<uint16_t>(b[0] << 8 | b[1]); }

}  // namespace

int ZvArcadeServedNodes() {
    const ARCADE_CONTEXT& c = g_zvArcadeContext;
    int n = c.nodeCount < 0 ? 0 : (c.nodeCount > kZvArcadeNodes ? kZvArcadeNodes : c.nodeCount);
    // Test mode serves every identified node that fits the array; otherwise kZvArcadeServedNodes
    // is the cap.
    return c.testMode || n < kZvArcadeServedNodes ? n : kZvArcadeServedNodes;
}

JVS_NODE* ZvArcadeNodeAt(uint8_t address) {
    // An empty slot and an unset coinNode entry both hold 0, so without this test they would match
    // each other.
    if (!address) return nullptr;
    for (int i = 0; i < ZvArcadeServedNodes(); i++)
        if (g_zvArcadeContext.node[i].address == address) return &g_zvArcadeContext.node[i];
    return nullptr;
}

bool ZvArcadeIdentifyNode(JVS_NODE* node, uint8_t address) {
    node->address = address;
    amJvspClearPacket(&node->req, address);
    if (amJvspReqIoId(&node->req) != 0 || !Exchange(node)) return false;
    if (amJvspAckIoId(&node->req, &node->reply, node->info.ioId) != 0) return false;
    // The acknowledgement is parsed against its own request, so the request is cleared for the
    // second exchange only after the first reply is read.
    amJvspClearPacket(&node->req, address);
    if (amJvspReqNodeInfo(&node->req) != 0 || !Exchange(node)) return false;
    if (amJvspAckNodeInfo(&node->req, &node->reply, &node->info) != 0) return false;
    node->pending = 0;
    node->errorCount = 0;
    memset(node->okRing, 1, sizeof node->okRing);
    node->okRingPos = 0;
    node->okRingSize = kZvArcadeOkRing;
    node->okCount = kZvArcadeOkRing;
    // The first frame's request is ready before the first send.
    JvsNodeSend(node);
    return true;
}

void PushswServer() {
    uint8_t b;
    if (amDipswGetData(&b) == 0) Update(&g_zvArcadeContext.pushsw, b);
    else Hold(&g_zvArcadeContext.pushsw);
}

void JvsSend() {
    for (int i = 0; i < ZvArcadeServedNodes(); i++) {
        JVS_NODE* n = &g_zvArcadeContext.node[i];
        if (!n->address || n->pending) continue;
        if (amJvsSendRequest(&n->req) == 0) {
            // Set only when the send succeeds; until JvsReceive clears it, the request is neither
            // rebuilt nor sent again.
            n->pending = 1;
            n->sendTime = PfMonotonicUs();
        }
    }
}

void JvsReceive() {
    for (int i = 0; i < ZvArcadeServedNodes(); i++) {
        JVS_NODE* n = &g_zvArcadeContext.node[i];
        if (!n->address || !n->pending) continue;
        int r = Collect(n, kZvArcadeReplyWaitUs);
        if (r == 1) {
            // Still in flight: no new request for this node until it comes or fails.
            JvsNodeReceiveSkip(n);
            continue;
        }
        n->pending = 0;
        uint8_t ok = 0;
        if (r == 0) {
            n->errorCount = 0;
            JvsNodeReceive(n);
            ok = 1;
        } else {
            // Counts failures in a row, since a good reply zeroes it; a reply still in flight
            // changes neither this nor the ring.
            n->errorCount++;
            JvsNodeReceiveSkip(n);
        }
        RecordOutcome(n, ok);
    }
}

// Builds the request without sending it, which JvsSend does. The clear drops whatever was appended
// before, so coin decrements must be added after this has run.
void JvsNodeSend(JVS_NODE* node) {
    const AM_JVS_FUNCTION& f = node->info.function;
    amJvspClearPacket(&node->req, node->address);
    if (f.sw.present && f.sw.players) amJvspReqSwInput(&node->req, 2, 2);
    if (f.analog.present && f.analog.channels) amJvspReqAnalogInput(&node->req, kZvArcadeAnalogChannels);
    if (f.coin.present && f.coin.slots) amJvspReqCoinInput(&node->req, f.coin.slots);
}

void JvsSendPre() {
    for (int i = 0; i < ZvArcadeServedNodes(); i++) {
        JVS_NODE* n = &g_zvArcadeContext.node[i];
        // A request in flight stays as it was sent: its reply is read against it.
        if (n->address && !n->pending) JvsNodeSend(n);
    }
}

void JvsNodeReceiveSkip(JVS_NODE* node) {
    for (DIGITALSW& s : node->sw) Hold(&s);
    for (JVS_ANALOG& a : node->analog) {
        a.previous = a.current;
        a.delta = 0;
    }
}

int JvsNodeReceive(JVS_NODE* node) {
    ARCADE_CONTEXT& c = g_zvArcadeContext;
    const AM_JVS_REQ* req = &node->req;
    const AM_JVS_ACK* reply = &node->reply;
    uint8_t b[2];
    if (amJvspAckSwInput(req, reply, kJvspSystemSwitches, 1, b) == 0) Update(&node->sw[kJvsSwSystem], b[0]);
    else Hold(&node->sw[kJvsSwSystem]);
    for (int p = 0; p < 2; p++) {
        // Player 0 fills sw[1] and sw[2], player 1 sw[3] and sw[4].
        DIGITALSW* s = &node->sw[1 + 2 * p];
        if (amJvspAckSwInput(req, reply, static_cast<uint8_t>(p), 2, b) == 0) {
            Update(&s[0], b[0]);
            Update(&s[1], b[1]);
        } else {
            Hold(&s[0]);
            Hold(&s[1]);
        }
    }
    for (int ch = 0; ch < kZvArcadeAnalogChannels; ch++) {
        JVS_ANALOG& a = node->analog[ch];
        a.previous = a.current;
        if (amJvspAckAnalogInput(req, reply, ch, b) == 0) {
            a.current = static_cast<int16_t>(Pair(b));
            // The difference wraps at 16 bits, so a step over the end of the range stays small:
            // from 32767 to -32768 gives 1.
            a.delta = static_cast<int16_t>(static_cast<uint16_t>(a.current) - static_cast<uint16_t>(a.previous));
        } else {
            a.delta = 0;
        }
    }
    // With two nodes, RouteCoins makes address 2 group 1 and address 1 group 2. With one node
    // coinNode[1] stays 0, which matches no node that JvsReceive lets through.
    const int group = node->address == c.coinNode[0] ? 1 : (node->address == c.coinNode[1] ? 2 : 0);
    if (!group) return 0;
    const AM_JVS_FUNCTION& f = node->info.function;
    const int slots = f.coin.present ? (f.coin.slots > 2 ? 2 : f.coin.slots) : 0;
    uint16_t counters[2] = {0, 0};
    for (int k = 0; k < slots; k++) {
        int r = amJvspAckCoinInput(req, reply, k + 1, b);
        // One bad slot ends the step before amCreditUpdate, so the engine gets neither counters
        // nor service bits from this reply; switches and analog values are already updated.
        if (r != 0) return r;
        counters[k] = c.testMode ? kAmCreditCounterInvalid : Pair(b);
    }
    uint32_t service = 0;
    if (!c.testMode) {
        // The held level is passed on, not the press edge; the engine is called even when no bit
        // is set.
        if (node->sw[kJvsSwP1First].current & kJvsSwService) service |= 0x10;
        if (node->sw[kJvsSwP2First].current & kJvsSwService) service |= 0x20;
    }
    amCreditUpdate(group, slots, counters, service);
    return 0;
}
