// JVS packets: request frames built command by command, and typed reads of the reports in a
// node's reply. No I/O here; the JVS link carries the frames.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/jvs/pf_jvs_protocol.h"

constexpr int kJvsFrameMax = 255;        // a frame's length on the wire, escapes included
constexpr uint8_t kJvsReportVariable = 255;

// Failures besides kAmErrFailed (a frame over its limit, a null request).
constexpr int kAmJvspErrArgument = -2;  // no such command in the request, a null argument, a text past
                                        // the frame, an unknown function code
constexpr int kAmJvspErrReport = -4;     // the report byte is not normal, or the report is cut short
constexpr int kAmJvspErrOutput = -7;     // a null output, or an entry outside those requested

// A request: one or more commands to one node.
struct AM_JVS_REQ {
    uint8_t dest;            // destination node (0xFF broadcast)
    uint8_t length;          // length of the frame, 0 when empty
    uint8_t frame[256];      // the frame, unescaped
    uint8_t cmdPos[256];     // each command's start in the frame; 0 ends the list
    uint8_t reportLen[256];  // each command's report length (0 none, 255 variable)
};
static_assert(sizeof(AM_JVS_REQ) == 770, "request buffer layout");

// A reply, indexed against its request.
struct AM_JVS_ACK {
    uint8_t unused;
    uint8_t reportPos[256];  // each command's report position in the frame
    uint8_t length;          // length of the reply frame
    uint8_t frame[256];      // the reply frame, unescaped
};
static_assert(sizeof(AM_JVS_ACK) == 514, "acknowledge buffer layout");

// A node's functions, each a presence word and its parameters.
struct AM_JVS_FUNCTION {
    struct { uint32_t present; uint8_t players, switches; } sw;
    struct { uint32_t present; uint8_t slots; } coin;
    struct { uint32_t present; uint8_t channels, bits; } analog;
    struct { uint32_t present; uint8_t channels; } rotary;
    struct { uint32_t present; } keycode;
    struct { uint32_t present; uint8_t xBits, yBits, channels; } screen;
    struct { uint32_t present; uint8_t param[2]; } gpsw;
    struct { uint32_t present; uint8_t slots; } card;
    struct { uint32_t present; uint8_t channels; } medal;
    struct { uint32_t present; uint8_t slots; } gpout;
    struct { uint32_t present; uint8_t channels; } anaout;
    struct { uint32_t present; uint8_t width, height, type; } charout;
    struct { uint32_t present; } backup;
};
static_assert(sizeof(AM_JVS_FUNCTION) == 96, "function table layout");

struct _AM_JVS_NODE_INFO {
    char ioId[256];
    uint8_t cmdRev;    // BCD
    uint8_t jvRev;     // BCD
    uint8_t transVer;  // BCD
    uint8_t pad;
    AM_JVS_FUNCTION function;
};
static_assert(sizeof(_AM_JVS_NODE_INFO) == 356, "node information layout");

// Request building; a failure leaves the request as it was.
int amJvspClearPacket(AM_JVS_REQ* req, uint8_t node);
int amJvspAddCommand(AM_JVS_REQ* req, const uint8_t* bytes, int length);
int amJvspMakeReportLen(const uint8_t* command, int length, uint8_t* out);
int amJvspReqReset(AM_JVS_REQ* req);
int amJvspReqAddressSet(AM_JVS_REQ* req, uint8_t address);
int amJvspReqIoId(AM_JVS_REQ* req);
int amJvspReqCommandRevision(AM_JVS_REQ* req);
int amJvspReqJvRevision(AM_JVS_REQ* req);
int amJvspReqTransVersion(AM_JVS_REQ* req);
int amJvspReqNodeFunctionInfo(AM_JVS_REQ* req);
int amJvspReqMainId(AM_JVS_REQ* req, const char* text, int length);
int amJvspReqNodeInfo(AM_JVS_REQ* req);
int amJvspReqSwInput(AM_JVS_REQ* req, uint8_t players, uint8_t bytesPerPlayer);
int amJvspReqCoinInput(AM_JVS_REQ* req, uint8_t slots);
int amJvspReqAnalogInput(AM_JVS_REQ* req, uint8_t channels);
int amJvspReqRotaryInput(AM_JVS_REQ* req, uint8_t channels);
int amJvspReqKeyCodeInput(AM_JVS_REQ* req);
int amJvspReqDispPosInput(AM_JVS_REQ* req, uint8_t channel);
int amJvspReqGeneralSwInput(AM_JVS_REQ* req, uint8_t bytes);
int amJvspReqPayoutBalance(AM_JVS_REQ* req, uint8_t channel);
int amJvspReqCoinDecrement(AM_JVS_REQ* req, uint8_t slot, uint16_t amount);
int amJvspReqPayoutIncrement(AM_JVS_REQ* req, uint8_t slot, uint16_t amount);
int amJvspReqGeneralOutput1(AM_JVS_REQ* req, uint8_t length, const uint8_t* data);
int amJvspReqAnalogOutput(AM_JVS_REQ* req, uint8_t channels, const uint8_t* data);
int amJvspReqCharacterOutput(AM_JVS_REQ* req, uint8_t length, const uint8_t* data);
int amJvspReqCoinIncrement(AM_JVS_REQ* req, uint8_t slot, uint16_t amount);
int amJvspReqPayoutDecrement(AM_JVS_REQ* req, uint8_t slot, uint16_t amount);
int amJvspReqGeneralOutput2(AM_JVS_REQ* req, uint8_t index, uint8_t value);
int amJvspReqGeneralOutput3(AM_JVS_REQ* req, uint8_t index, uint8_t value);

// Reply indexing and lookup. Every read is bounded by the reply's own length.
int amJvspMakeReportIndex(const AM_JVS_REQ* req, AM_JVS_ACK* reply);
int amJvspCheckCommand(const AM_JVS_REQ* req, uint8_t code);
int amJvspCheckAcknowledge(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t code, int* index, int* position);

int amJvspAckAddressSet(const AM_JVS_REQ* req, const AM_JVS_ACK* reply);
int amJvspAckIoId(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, char* text);  // text: 256 chars
int amJvspAckCommandRevision(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* out);
int amJvspAckJvRevision(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* out);
int amJvspAckTransVersion(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* out);
int amJvspAckNodeFunctionInfo(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, AM_JVS_FUNCTION* table);
int amJvspAckNodeInfo(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, _AM_JVS_NODE_INFO* info);
int amJvspAckMainId(const AM_JVS_REQ* req, const AM_JVS_ACK* reply);
// Player kJvspSystemSwitches reads the system switch byte; others their switch bytes (0-based).
constexpr uint8_t kJvspSystemSwitches = 0xFF;
int amJvspAckSwInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t player, int wanted, uint8_t* out);
int amJvspAckCoinInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, int slot, uint8_t* out);
int amJvspAckAnalogInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, int channel, uint8_t* out);
int amJvspAckRotaryInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, int channel, uint8_t* out);
int amJvspAckKeyCodeInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* out);
int amJvspAckDispPosInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* out);
int amJvspAckGeneralSwInput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, int wanted, uint8_t* out);
int amJvspAckPayoutBalance(const AM_JVS_REQ* req, const AM_JVS_ACK* reply, uint8_t* status, uint8_t* balance);
int amJvspAckCoinDecrement(const AM_JVS_REQ* req, const AM_JVS_ACK* reply);
int amJvspAckPayoutIncrement(const AM_JVS_REQ* req, const AM_JVS_ACK* reply);
int amJvspAckGeneralOutput1(const AM_JVS_REQ* req, const AM_JVS_ACK* reply);
int amJvspAckAnalogOutput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply);
int amJvspAckCharacterOutput(const AM_JVS_REQ* req, const AM_JVS_ACK* reply);
int amJvspAckCoinIncrement(const AM_JVS_REQ* req, const AM_JVS_ACK* reply);
int amJvspAckPayoutDecrement(const AM_JVS_REQ* req, const AM_JVS_ACK* reply);
int amJvspAckGeneralOutput2(const AM_JVS_REQ* req, const AM_JVS_ACK* reply);
int amJvspAckGeneralOutput3(const AM_JVS_REQ* req, const AM_JVS_ACK* reply);

extern int amJvspDebugLevel;
extern const char* amJvspVersion;
