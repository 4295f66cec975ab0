// The JVS packet protocol as both ends speak it: the framing bytes, the command codes, the
// status and report bytes of a reply, and the codes of a node's function table. The board
// library's packets and link and the simulated I/O boards use these names.
#pragma once

#include <cstdint>

// Framing: a frame starts with the sync byte; after it every sync or mark byte travels as the
// mark followed by the byte minus one.
constexpr uint8_t kJvsSync = 0xE0;
constexpr uint8_t kJvsMark = 0xD0;
// Node addresses: 1-31 for the nodes, the broadcast address, and the master's in replies.
constexpr uint8_t kJvsBroadcast = 0xFF;
constexpr uint8_t kJvsMaster = 0x00;

enum JvsCommand : uint8_t {
    kJvsCmdIoId = 0x10,
    kJvsCmdCommandRevision = 0x11,
    kJvsCmdJvRevision = 0x12,
    kJvsCmdTransVersion = 0x13,
    kJvsCmdFunctionCheck = 0x14,
    kJvsCmdMainId = 0x15,
    kJvsCmdSwInput = 0x20,
    kJvsCmdCoinInput = 0x21,
    kJvsCmdAnalogInput = 0x22,
    kJvsCmdRotaryInput = 0x23,
    kJvsCmdKeyCodeInput = 0x24,
    kJvsCmdScreenPosInput = 0x25,
    kJvsCmdGeneralSwInput = 0x26,
    kJvsCmdPayoutBalance = 0x2E,
    kJvsCmdCoinDecrement = 0x30,
    kJvsCmdPayoutIncrement = 0x31,
    kJvsCmdGeneralOutput1 = 0x32,
    kJvsCmdAnalogOutput = 0x33,
    kJvsCmdCharacterOutput = 0x34,
    kJvsCmdCoinIncrement = 0x35,
    kJvsCmdPayoutDecrement = 0x36,
    kJvsCmdGeneralOutput2 = 0x37,
    kJvsCmdGeneralOutput3 = 0x38,
    kJvsCmdReset = 0xF0,  // followed by kJvsResetArgument
    kJvsCmdAddressSet = 0xF1,
};
constexpr uint8_t kJvsResetArgument = 0xD9;

// The status byte that opens a reply.
constexpr uint8_t kJvsStatusNormal = 1;
constexpr uint8_t kJvsStatusUnknownCommand = 2;
constexpr uint8_t kJvsStatusChecksum = 3;
constexpr uint8_t kJvsStatusOverflow = 4;  // the reports did not fit the reply
// The report byte ahead of each command's answer.
constexpr uint8_t kJvsReportNormal = 1;
constexpr uint8_t kJvsReportParameterError = 2;

// Function codes of the function-check reply's 4-byte records (a zero code ends them).
enum JvsFunction : uint8_t {
    kJvsFnEnd = 0x00,
    kJvsFnSwitch = 0x01,
    kJvsFnCoin = 0x02,
    kJvsFnAnalog = 0x03,
    kJvsFnRotary = 0x04,
    kJvsFnKeyCode = 0x05,
    kJvsFnScreenPos = 0x06,
    kJvsFnGeneralSw = 0x07,
    kJvsFnCard = 0x10,
    kJvsFnMedal = 0x11,
    kJvsFnGeneralOut = 0x12,
    kJvsFnAnalogOut = 0x13,
    kJvsFnCharacterOut = 0x14,
    kJvsFnBackup = 0x15,
};
