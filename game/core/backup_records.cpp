// The game's backup record defaults and places.
#include "game/core/backup_records.h"

#include <cstring>

namespace {

// Fills caller-supplied structs with their starting contents. The three record defaults clear the
// whole struct, stamp the identification and then set the fields whose default is not zero, so crc
// is 0 afterwards and not a checksum of the contents. GameRecordPair describes the two stored
// copies of a record with that same identification.
const char kRecordId[8] = {'T', 'Q', 'Z', 'M', 0, 0, 0, 0};
const GunAdjust kGunDefault = {{3072, 3072, 32768, 32768, 62464, 62464}, {29952, 28672}};
// The ranking's default names: three letters each.
const char kRankNames[kRankEntries][4] = {"KOV", "VRN", "HLT", "ZMB", "GUN", "ARC", "JVS", "QXL", "RYK", "UFK"};

// Twenty values for 32 bytes: the language sets the remaining twelve to 0.
const uint8_t kCreditDefault[kCreditConfigBytes] = {0x09, 0x09, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x01,
                                                    0x00, 0x01, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};

}  // namespace

void UserEepRecordDefault(UserEepRecord* r) {
    memset(r, 0, sizeof *r);
    memcpy(r->id, kRecordId, sizeof kRecordId);
    r->region = 0xFF;
    r->difficulty = 2;
    r->lifeInitial = 3;
    r->lifeMax = 5;
    r->bloodColor = 0;
    r->violenceLevel = 1;
    r->adverSound = 1;
    r->gun[0] = r->gun[1] = kGunDefault;
}

void UserBackupRecordDefault(UserBackupRecord* r) {
    memset(r, 0, sizeof *r);
    memcpy(r->id, kRecordId, sizeof kRecordId);
    // The zero left by memset would already be the shortest possible time, so this field needs its
    // own mark.
    r->shortestMs = ~uint64_t(0);
}

void RankRecordDefault(RankRecord* r) {
    memset(r, 0, sizeof *r);
    memcpy(r->id, kRecordId, sizeof kRecordId);
    for (int i = 0; i < kRankEntries; ++i) {
        RankEntry& e = r->entry[i];
        // Scores fall from 210000 in row 0 to 75000 in row 9, already in descending order.
        e.score = 210000 - 15000 * i;
        // Names are stored as character codes (A is 0) and end in the row's end mark.
        for (int c = 0; c < 3; ++c) e.name[c] = kRankNames[i][c] - 'A';
        e.marker = kRankEndMark;
        e.level = 3 + i / 2;
    }
}

void GameRecordPair(AM_BACKUP_RECORD out[2], const AM_BACKUP_DEVICE_INFO* device, const uint32_t offsets[2],
                    uint32_t size) {
    for (int i = 0; i < 2; ++i) {
        out[i] = {device, offsets[i], size, 1, 1, {}};
        memcpy(out[i].id, kRecordId, sizeof kRecordId);
    }
}

void CreditConfigDefault(uint8_t out[kCreditConfigBytes], int region) {
    memcpy(out, kCreditDefault, kCreditConfigBytes);
    // Has to follow the memcpy, which would otherwise put the table's 9 back.
    out[0] = region == 0 ? 9 : 24;
}
