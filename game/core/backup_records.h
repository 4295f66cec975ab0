// The game's three backup records as stored (little-endian, each twice, with a CRC-32 word and
// the identification "TQZM"): the user EEPROM record (settings and gun calibration), the user
// backup record (bookkeeping) and the ranking record, with their places and defaults.
#pragma once

#include <cstdint>

#include "board/am_backup.h"

#pragma pack(push, 4)

struct GunAdjust {
    uint16_t position[6];
    uint16_t accel[2];  // x, y
};

struct UserEepRecord {
    uint32_t crc;
    char id[8];
    uint8_t region;  // the region the record was written for
    uint8_t difficulty;
    uint8_t lifeInitial;
    uint8_t lifeMax;
    uint8_t bloodColor;
    uint8_t violenceLevel;
    uint8_t adverSound;
    uint8_t spare;
    GunAdjust gun[2];
};
static_assert(sizeof(UserEepRecord) == 52, "user EEPROM record");

constexpr int kPlayTimeBuckets = 21;

struct PlayerBook {
    uint32_t triggerPresses;
    uint64_t triggerHoldMs;
    uint32_t weaponPresses;
    uint32_t shakes;
};
static_assert(sizeof(PlayerBook) == 20, "player bookkeeping");

struct UserBackupRecord {
    uint32_t crc;
    char id[8];
    uint64_t powerOnMs;
    uint32_t plays;
    uint64_t gameMs;
    uint32_t firstPlays;
    uint32_t continuedGames;
    uint32_t continues;
    uint64_t playMs;
    uint64_t longestMs;
    uint64_t shortestMs;  // all ones: none yet
    uint32_t histogram[kPlayTimeBuckets];
    PlayerBook player[2];
};
static_assert(sizeof(UserBackupRecord) == 192, "user backup record");

constexpr int kRankEntries = 10;

// One row: the score, the name's three character codes (0 to 25 the letters, 26 one more
// character, -1 an empty place), the end mark and the total rank.
struct RankEntry {
    int32_t score;
    int32_t name[3];
    int32_t marker;
    int32_t level;
};
constexpr int32_t kRankEndMark = -999;

struct RankRecord {
    uint32_t crc;
    char id[8];
    RankEntry entry[kRankEntries];
};
static_assert(sizeof(RankRecord) == 252, "ranking record");

#pragma pack(pop)

// Places of the two copies.
constexpr uint32_t kUserEepOffset[2] = {0x1000, 0x1080};
constexpr uint32_t kUserBackupOffset[2] = {0xC000, 0xC180};
constexpr uint32_t kRankOffset[2] = {0xC300, 0xC480};

// The defaults (the same for all three regions).
void UserEepRecordDefault(UserEepRecord* r);
void UserBackupRecordDefault(UserBackupRecord* r);
void RankRecordDefault(RankRecord* r);

// The record pairs on the simulated (or real) devices.
void GameRecordPair(AM_BACKUP_RECORD out[2], const AM_BACKUP_DEVICE_INFO* device, const uint32_t offsets[2],
                    uint32_t size);

// The credit configuration the records' reset gives the board: the default with the region's
// maximum credits (9 for region 0, 24 otherwise).
constexpr int kCreditConfigBytes = 32;
void CreditConfigDefault(uint8_t out[kCreditConfigBytes], int region);
