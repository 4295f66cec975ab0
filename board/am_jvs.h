// JVS link: bus reset and addressing at start, then up to 16 requests in flight, each
// carried by the baseboard's JVS update command and collected by polling.
#pragma once

#include <cstdint>

#include "board/am_jvsp.h"

constexpr int kJvsSlots = 16;       // requests in flight
constexpr int kJvsSlotRecords = 64;  // slot records, each with two window blocks
constexpr int kJvsBlockBytes = 256;
constexpr int kJvsMaxNodes = 31;
// Longest wait for a reply during start-up; its expiry fails the step.
constexpr int64_t kJvsStartReplyWaitUs = 1000000;
constexpr int64_t kJvsResetSettleUs = 1000000;

// Failures besides kAmErrFailed and kAmErrNotInit. The baseboard's own negative statuses for a
// reply map by their range.
constexpr int kAmJvsErrNoSlot = -2;        // no request slot free; a baseboard status of -30 or below
constexpr int kAmJvsErrReply = -3;         // the reply's sync byte, checksum or status is wrong
constexpr int kAmJvsErrNoRequest = -6;     // no request for this node is in flight
constexpr int kAmJvsErrStatus20 = -7;      // a baseboard status from -20 to -29
constexpr int kAmJvsErrStatus1 = -8;       // a baseboard status from -1 to -9
constexpr int kAmJvsErrStatus10 = -9;      // a baseboard status from -10 to -19 (a failed driver call)

extern int amJvsNodeCount;
extern int amJvsDebugLevel;
extern const char* amJvsVersion;

int amJvsInit();   // 0 up (nodes counted, possibly none), -1 failure or already up
int amJvsExit();   // 0, or -5 when not up
int amJvsCheckInit();
int amJvsGetNodes();  // the count, or -5
// 0 handed over; -5 a command other than reset or address set before the link is up; -2 no
// slot free; -1 a request that holds no frame.
int amJvsSendRequest(const AM_JVS_REQ* req);
// 1 pending, 0 received (report positions filled), or -6, -8, -9, -7, -2, -3.
int amJvsRecvAcknowledge(const AM_JVS_REQ* req, AM_JVS_ACK* reply);
int amJvsGetSense(int* state);
