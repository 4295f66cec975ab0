// Baseboard command library: the baseboard driver "/dev/lbb" opened, its two command
// interfaces (chosen by the driver's version), backup SRAM copies, stopwatches and the log.
#pragma once

#include <cstdint>
#include <sys/time.h>

extern int g_fdBb;  // descriptor of "/dev/lbb", -1 until opened
extern int bcLibDebugLevel;
extern const char* bcLibVersion;

// Flags of bcWaitAck: bits 0-2 the number of result words wanted (0 and 1 both give one, at
// most six); this bit polls once instead of waiting.
constexpr uint32_t kBcAckPollOnce = 0x100;
// Longest wait for an acknowledge or a target command; its expiry is a failed driver call.
constexpr int64_t kBcAckWaitUs = 1000000;

// Failures of the baseboard command library.
constexpr int kBcErrFailed = -1;
constexpr int kBcErrDriver = -11;  // a failed driver call, an expired wait, ticket -1
constexpr int kBcErrBusy = -21;    // the old interface's command area stayed busy
constexpr int kBcErrTicket = -22;  // a bad ticket or a missing output

int bcLibInit();
int bcLibExit();
int bcLibIsOpen();
uint32_t bcGetDriverVersion();
int bcIsUse015ioctl();  // 1 on the new command interface
const char* bcGetVersionString();
const char* bcGetRevisionString();
const char* bcGetBasefirmDateString(const uint8_t* date);

// record: eight words, the command code in bits 0-23 of the first. Returns a ticket (0 or
// more), -1 when the driver refused it, -21 when the old interface's command area stayed busy.
int bcSendBaseCommand(const uint32_t* record);
// The acknowledge status of a ticket (positive success, negative failure), 0 when not yet
// there (poll-once only), -11 for ticket -1, a failed driver call or an expired wait, -22 for
// a bad ticket on the old interface.
int bcWaitAck(int ticket, uint32_t* results, uint32_t flags);
// Old interface, one look: 1 when the acknowledge has arrived (its slot is released), -1 when
// more than 10 s have passed since the send or the ticket is not outstanding, else 0.
int bcCmdGetWait(int ticket);

// Backup SRAM. Offsets, buffer addresses and sizes are multiples of 4; the result is size, or
// -1 for misaligned arguments, a closed device or a failed transfer.
int bcSramCopyTo(uint32_t sramOffset, const void* buffer, uint32_t size);
int bcSramCopyFrom(void* buffer, uint32_t sramOffset, uint32_t size);
int bcSramSet(uint32_t sramOffset, uint8_t value, uint32_t size);

// Stopwatches 0-255; the snaps give microseconds since the start (-1 for a bad index).
void bcStartTime(int index);
int64_t bcSnapTime(int index);
int64_t bcSnapTimeP(int index);
int64_t bcSubTv(const timeval* a, const timeval* b);

void bcLog(uint32_t mask, const char* format, ...) __attribute__((format(printf, 2, 3)));
uint32_t bcSetLogMask(uint32_t mask);
