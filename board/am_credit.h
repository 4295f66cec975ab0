// The credit engine: coin-mechanism counts and service buttons into credits for up to four
// players, game costs, coin and credit bookkeeping, and the notices it queues: sounds for the
// game and coin-counter events for the arcade server.
#pragma once

#include <cstdint>
#include <semaphore.h>

#include "board/am_sysdata.h"

constexpr int kAmCreditGroups = 3;      // 0 switch-fed, 1 and 2 coin counters of I/O nodes
constexpr int kAmCreditGroupSlots = 4;
constexpr int kAmCreditRing = 16;
constexpr int kAmCreditMeterTicks = 13;  // updates between two coin meter pulses
constexpr int kAmCreditServiceHold = 7;  // updates a service button is held for one credit
constexpr uint16_t kAmCreditCounterInvalid = 0x8000;
constexpr uint16_t kAmCreditCounterLimit = 0x4000;  // counters at or above it are not valid

// Configuration bytes.
enum AmCreditConfigByte {
    kAmCreditMax = 0,
    kAmCreditServiceMax = 1,
    kAmCreditPlayerCount = 2,
    kAmCreditOwnCredits = 3,
    kAmCreditServicePerPlayer = 4,
    kAmCreditFreePlay = 7,
    kAmCreditCoinRate0 = 8,
    kAmCreditCoinRate1 = 9,
    kAmCreditBonus = 10,
    kAmCreditCoinsPerCredit = 11,
    kAmCreditCost = 12,  // 12-19: cost of game kinds 0-7
};

// Credit data bytes of one player.
enum AmCreditDataByte { kAmCdCredits = 0, kAmCdCoins = 1, kAmCdCoinsPerCredit = 2, kAmCdBonus = 3, kAmCdService = 4 };

// Bookkeeping counters.
enum AmCreditBook { kAmBookCoinSlot0 = 0, kAmBookCoins = 4, kAmBookCoinCredits = 5, kAmBookService = 6, kAmBookCredits = 7 };

enum AmCreditSound { kAmCreditSoundCoin = 1, kAmCreditSoundCredit = 2 };
enum AmCreditEventKind { kAmCreditEventDecrement = 1, kAmCreditEventMeter = 2 };

struct AM_CREDIT_EVENT {
    int32_t kind;
    int32_t a, b, c;  // decrement: group, slot (1-based), amount; meter: slot mask
};

struct AM_CREDIT_GROUP {
    uint8_t code;  // distribution code
    uint16_t lastCounter[kAmCreditGroupSlots];
    int32_t meterCountdown;
    uint32_t lastService;
    int32_t serviceHold[kAmCreditGroupSlots];
    int32_t meterPending[kAmCreditGroupSlots];
    // Decrements that found the event ring full, merged until there is room.
    uint32_t decrementPending[kAmCreditGroupSlots];
};

struct AM_CREDIT_INFO {
    uint8_t config[kAmCreditConfigBytes];
    uint8_t data[kAmCreditPlayers][kAmCreditDataBytes];
    uint32_t bookkeeping[kAmCreditBookCounters];
    int32_t modified[3];  // configuration, data, bookkeeping
    int32_t distMode;
    AM_CREDIT_GROUP group[kAmCreditGroups];
    uint8_t sound[kAmCreditRing];
    int32_t soundRead, soundWrite;
    AM_CREDIT_EVENT event[kAmCreditRing];
    int32_t eventRead, eventWrite;
    sem_t sem;
    int32_t started;
};

extern AM_CREDIT_INFO amCreditInfo;
// amCreditContext after a start with the default configuration (0 after one with a valid one).
constexpr int kAmCreditDefaultsInUse = -2;
extern int amCreditContext;
extern int amCreditDebugLevel;
extern const char* amCreditVersion;

// 0, or -1 when the semaphore cannot be made. Any argument may be null.
int amCreditInit(const uint8_t* config, const uint8_t* data, const uint32_t* bookkeeping);
int amCreditExit();
// 1 between a successful amCreditInit and amCreditExit. Every other call fails cleanly
// (-1, 0 or null) outside that time.
int amCreditCheckInit();

// Replaces the configuration of the running engine as a start with it would take it (the
// credit data are checked against it; routing, counters and rings stay) and marks it
// modified. 0, or -1 before the start or for a configuration that is not valid.
int amCreditSetConfig(const uint8_t* config);
int amCreditClear();
int amCreditClearRemain(int alsoCredits);
int amCreditSetDistribution(int code1, int code2);
int amCreditIsValidConfig(const uint8_t* config);
// The first configuration byte outside its valid values (*lo and *hi its range; the bonus byte
// also takes 0), or -1 for a valid configuration (and for none).
int amCreditConfigFault(const uint8_t* config, int* lo, int* hi);
int amCreditIsPresetConfig(const uint8_t* config);
int amCreditIsModified(int which);
int amCreditUpdate(int group, int count, const uint16_t* counters, uint32_t serviceWord);
int amCreditGetStatus(int player, int kind);
int amCreditIsEnough(int player, int kind);
int amCreditGetSound();
const AM_CREDIT_EVENT* amCreditGetEvent();
const char* amCreditGetCreditString(int player);
int amCreditLoadConfig(uint8_t* out);
int amCreditLoadData(uint8_t* out);
int amCreditLoadBookkeeping(uint32_t* out);

// Internal steps, called with the engine held.
int amCreditGetPlayer(int group, int slot);
int amCreditGetCoinRate(int slot);
int amCreditAddCoin(int player, int coins);
int amCreditAddService(int player, int credits);
int amCreditBookAddCoin(int slot, int coins, int credits);
int amCreditBookAddService(int credits);
int amCreditSetSound(int sound);
int amCreditSetEvent(int kind, int a, int b, int c);
