// The JVS work of one frame: build the arcade server's request, and on the reply index it and
// read every input; and the full exchange over the simulated baseboard.
#include <benchmark/benchmark.h>

#include <cstring>

#include "board/am_jvs.h"
#include "board/am_jvsp.h"
#include "board/am_lib.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_time.h"

namespace {

void BuildFrameRequest(AM_JVS_REQ* req) {
    amJvspClearPacket(req, 1);
    amJvspReqSwInput(req, 2, 2);
    amJvspReqAnalogInput(req, 8);
    amJvspReqCoinInput(req, 2);
}

void ReadInputs(const AM_JVS_REQ* req, const AM_JVS_ACK* ack, uint8_t* sink) {
    amJvspAckSwInput(req, ack, 0xFF, 1, sink);
    amJvspAckSwInput(req, ack, 0, 2, sink + 1);
    amJvspAckSwInput(req, ack, 1, 2, sink + 3);
    for (int ch = 0; ch < 8; ch++) amJvspAckAnalogInput(req, ack, ch, sink + 5 + 2 * ch);
    amJvspAckCoinInput(req, ack, 1, sink + 21);
    amJvspAckCoinInput(req, ack, 2, sink + 23);
}

void BM_JvsPacketFrame(benchmark::State& state) {
    static AM_JVS_REQ req;
    static AM_JVS_ACK ack;
    uint8_t reply[32] = {0xE0, 0x00, 0x1D, 0x01, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x01};
    unsigned s = 0;
    for (int i = 1; i < 31; i++) s += reply[i];
    reply[31] = static_cast<uint8_t>(s);
    memcpy(ack.frame, reply, sizeof reply);
    ack.length = sizeof reply;
    uint8_t sink[32];
    for (auto _ : state) {
        BuildFrameRequest(&req);
        amJvspMakeReportIndex(&req, &ack);
        ReadInputs(&req, &ack, sink);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_JvsPacketFrame);

void BM_JvsLinkExchange(benchmark::State& state) {
    PfSimReset();
    PfSimSetInstantSettle(true);
    PfSimBaseboardGet().Jvs().AddBoard();
    if (amLibInit(nullptr) != 0 || amJvsInit() != 0) {
        state.SkipWithError("no simulated link");
        return;
    }
    static AM_JVS_REQ req;
    static AM_JVS_ACK ack;
    uint8_t sink[32];
    for (auto _ : state) {
        BuildFrameRequest(&req);
        amJvsSendRequest(&req);
        while (amJvsRecvAcknowledge(&req, &ack) == 1) {
        }
        ReadInputs(&req, &ack, sink);
        benchmark::DoNotOptimize(sink);
    }
    amJvsExit();
    amLibExit();
}
BENCHMARK(BM_JvsLinkExchange);

}  // namespace
