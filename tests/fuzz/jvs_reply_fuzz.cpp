// Random replies against the acknowledge reads and the JVS link's receive path. The input's
// first bytes choose the request; the rest is the reply as the baseboard would report it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "board/am_jvs.h"
#include "board/am_jvsp.h"
#include "board/am_lib.h"
#include "board/bc_shm.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_time.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Request shapes: the arcade server's frame, identity and node information, outputs.
void BuildRequest(AM_JVS_REQ* req, uint8_t shape, uint8_t a, uint8_t b) {
    amJvspClearPacket(req, 1);
    switch (shape % 4) {
    case 0:
        amJvspReqSwInput(req, a % 5, b % 5);
        amJvspReqAnalogInput(req, a % 9);
        amJvspReqCoinInput(req, b % 4);
        break;
    case 1:
        amJvspReqIoId(req);
        amJvspReqNodeInfo(req);
        amJvspReqMainId(req, "ZV", 3);
        break;
    case 2: {
        const uint8_t out[3] = {a, b, 0xE0};
        amJvspReqGeneralOutput1(req, 3, out);
        amJvspReqCoinDecrement(req, a % 3, b);
        amJvspReqPayoutBalance(req, a);
        amJvspReqDispPosInput(req, b);
        break;
    }
    default:
        amJvspReqRotaryInput(req, a % 8);
        amJvspReqKeyCodeInput(req);
        amJvspReqGeneralSwInput(req, b % 8);
        amJvspReqSwInput(req, 2, 2);
        break;
    }
}

void ReadEverything(const AM_JVS_REQ* req, const AM_JVS_ACK* ack) {
    uint8_t out[256];
    char text[256];
    _AM_JVS_NODE_INFO info;
    amJvspAckIoId(req, ack, text);
    amJvspAckNodeInfo(req, ack, &info);
    amJvspAckMainId(req, ack);
    for (int p : {0, 1, 2, 3, 0xFF}) amJvspAckSwInput(req, ack, static_cast<uint8_t>(p), 8, out);
    for (int s = 0; s < 4; s++) amJvspAckCoinInput(req, ack, s, out);
    for (int c = -1; c < 9; c++) {
        amJvspAckAnalogInput(req, ack, c, out);
        amJvspAckRotaryInput(req, ack, c, out);
    }
    amJvspAckKeyCodeInput(req, ack, out);
    amJvspAckDispPosInput(req, ack, out);
    amJvspAckGeneralSwInput(req, ack, 8, out);
    uint8_t status;
    amJvspAckPayoutBalance(req, ack, &status, out);
    amJvspAckCoinDecrement(req, ack);
    amJvspAckGeneralOutput1(req, ack);
}

AM_JVS_REQ s_req;
AM_JVS_ACK s_ack;
bool s_linkUp;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    PfSimReset();
    PfSimSetInstantSettle(true);
    PfSimBaseboardGet().Jvs().AddBoard();
    s_linkUp = amLibInit(nullptr) == 0 && amJvsInit() == 0;
    // Seeds: request shape bytes, then a good reply frame to that request.
    auto seed = [](const char* name, std::vector<uint8_t> head, std::vector<uint8_t> reports) {
        std::vector<uint8_t> f = {0xE0, 0x00, static_cast<uint8_t>(reports.size() + 2), 0x01};
        for (uint8_t x : reports) f.push_back(x);
        unsigned sum = 0;
        for (size_t i = 1; i < f.size(); i++) sum += f[i];
        f.push_back(static_cast<uint8_t>(sum));
        for (uint8_t x : f) head.push_back(x);
        ZvFuzzSeed(name, head);
    };
    seed("switch-analog-coin", {0, 2, 2}, {0x01, 0x80, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x10, 0x00, 0x20, 0x01,
                                           0x00, 0x05, 0x00, 0x06});
    seed("identity", {1, 0, 0}, {0x01, 'I', 'O', 0x00, 0x01, 0x13, 0x01, 0x30, 0x01, 0x10, 0x01, 0x01, 0x02, 0x10,
                                 0x00, 0x02, 0x02, 0x00, 0x00, 0x00, 0x01});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    BuildRequest(&s_req, data[0], data[1], data[2]);
    data += 3;
    size -= 3;

    // The reads on a reply taken as it is, with report positions from the indexer.
    memset(&s_ack, 0, sizeof s_ack);
    size_t n = size < sizeof s_ack.frame ? size : sizeof s_ack.frame;
    memcpy(s_ack.frame, data, n);
    s_ack.length = static_cast<uint8_t>(n);
    amJvspMakeReportIndex(&s_req, &s_ack);
    ReadEverything(&s_req, &s_ack);
    // And on an acknowledge buffer of arbitrary contents.
    if (size >= sizeof s_ack) {
        memcpy(&s_ack, data, sizeof s_ack);
        ReadEverything(&s_req, &s_ack);
    }

    // The link's receive path: the baseboard reports the input as the wire frame.
    if (s_linkUp) {
        uint32_t at = 0x40000;
        uint32_t len = static_cast<uint32_t>(size);
        if (size > 0 && data[0] == 0xFF && size >= 5) {
            // Now and then a reported offset and length that need not fit the window.
            memcpy(&at, data + 1, 4);
            len = data[0] * 3u;
        }
        PfSimBaseboardGet().InjectJvsReply(at, len, data, size);
        if (amJvsSendRequest(&s_req) == 0) {
            for (int i = 0; i < 1000; i++) {
                int r = amJvsRecvAcknowledge(&s_req, &s_ack);
                if (r != 1) {
                    if (r == 0) ReadEverything(&s_req, &s_ack);
                    break;
                }
            }
        }
    }
    return 0;
}
