// Arbitrary backup contents under record descriptors of any shape: duplicate reads never read
// past a record, a record read as good is good, and what is written reads back the same. Now
// and then the arcade server starts over the same contents, so stored credit configurations,
// credit data and bookkeeping of any value meet the credit engine; and now and then the game's
// configuration manager reads its three records from them, whose settings then stay in their
// ranges and whose records are good afterwards, and whose ranking rows the attract ranking's
// rows are built from: every score shows in seven digits, every total rank as one of eight.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "board/am_backup.h"
#include "board/am_eeprom.h"
#include "board/am_lib.h"
#include "board/am_sysdata.h"
#include "framework/zv_arcade.h"
#include "game/program/app_main.h"
#include "framework/task/ml_task.h"
#include "game/core/config_mgr.h"
#include "game/screens/attract_screens.h"
#include "platform/i2c/pf_sim_eeprom.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_time.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr uint32_t kSramWindow = 0x4000;  // where the fuzzed SRAM bytes go
constexpr size_t kDeviceBytes = 0x2000;

void EnsureDevices() {
    if (!amLibIsBasebdAvailable()) amLibInit(nullptr);
    if (!amEepromContext.initialized) amEepromInit();
    amBackupInit();
}

void RunServer() {
    if (ZvArcadeServerStart() == 0) {
        ZvArcadeServerInitialize();
        for (int i = 0; i < 3; i++) {
            ZvArcadeServerExecute();
            ZvArcadeServerIdleExecute();
        }
    }
    ZvArcadeServerFinish();
}

std::vector<uint8_t> ValidPair() {
    // A credit record pair as the board writes it, at its place in the EEPROM image.
    std::vector<uint8_t> in = {0x00, 0x01, 0x00, 0x00, 0x40, 0x02};  // mode, offset, size, CRC
    std::vector<uint8_t> eeprom(0x400, 0xFF);
    AM_SYSDATAwH_CREDIT c;
    amSysData_InitCredit(&c);
    amBackupRecordValidate(&amSysDataRecord_Credit[0], &c);
    memcpy(eeprom.data() + 0x100, &c, sizeof c);
    memcpy(eeprom.data() + 0x140, &c, sizeof c);
    in.insert(in.end(), eeprom.begin(), eeprom.end());
    return in;
}

// The attract ranking's rows over the record's rows (without the data tree: no scenes, their
// banks chosen all the same).
void RankingRows() {
    RankEntry* rows = ConfigMgr_GetRankDataPtr();
    ZvFuzzCheck(rows != nullptr);
    MlTaskSystem tasks;
    MlTask* root = new MlTask(&tasks);
    for (int r = 0; r < kRankingRows; ++r) {
        auto* e = new CRankingElement(root, nullptr, &rows[r], r, g_fRankingDelay[r]);
        for (const CCsPlayer& d : e->scoreDigits) {
            const int bank = d.GetAnimBankNo();
            ZvFuzzCheck((bank >= 21 && bank <= 31) || (bank >= 0 && bank <= 10));
        }
        ZvFuzzCheck(e->totalRankPlayer.GetAnimBankNo() >= 0 && e->totalRankPlayer.GetAnimBankNo() <= 16);
    }
    delete root;
}

// The game's records read from the bytes at their places, repaired, used and written.
void RunConfig(uint8_t region) {
    EnsureDevices();
    bHaveJvs = 1;
    ZvArcadeServerGetSharedContext()->sysStatic.region = region % 4;
    ConfigMgr_Init(640, 480);
    ConfigMgr_DeviceStart();
    CConfigMgr& c = *pConfigMgr;
    ZvFuzzCheck(c.GetDifficulty() >= 0 && c.GetDifficulty() <= 4);
    ZvFuzzCheck(c.GetLifeInitial() >= 1 && c.GetLifeInitial() <= 9 && c.GetLifeMax() >= c.GetLifeInitial());
    ZvFuzzCheck(c.GetBloodColor() <= 1 && c.GetViolenceLevel() <= 1 && c.GetAdverSound() <= 1);
    ZvFuzzCheck(c.GetUserEepData()->region == c.GetRegion());
    tagBOOKKEEPING_DATA book;
    c.GetBookkeepingData(&book);
    c.ReqEepDataUpdate();
    c.ReqRankDataUpdate();
    ConfigMgr_ExecServer();
    UserEepRecord e;
    ZvFuzzCheck(amBackupRecordReadDup(c.m_eepRecords, &e) == 0);
    RankingRows();
    ConfigMgr_Finish();
    bHaveJvs = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    PfSimReset();
    PfSimSetInstantSettle(true);
    EnsureDevices();
    ZvFuzzSeed("credit-pair", ValidPair());
    std::vector<uint8_t> server = ValidPair();
    server[0] = 0xF0;
    ZvFuzzSeed("server", server);
    // The game's records as the configuration manager writes them, laid out from their first place.
    std::vector<uint8_t> game = {0xE0, 0, 0, 0, 0, 1};
    std::vector<uint8_t> records(0x600, 0);
    UserEepRecord e;
    UserEepRecordDefault(&e);
    e.region = 1;
    AM_BACKUP_RECORD pair[2];
    GameRecordPair(pair, &amBackupDevInfo_MbEeprom, kUserEepOffset, sizeof e);
    amBackupRecordValidate(&pair[0], &e);
    memcpy(records.data(), &e, sizeof e);
    memcpy(records.data() + 0x80, &e, sizeof e);
    game.insert(game.end(), records.begin(), records.end());
    ZvFuzzSeed("game-records", game);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    const uint8_t mode = data[0];
    const uint32_t offset = uint32_t(data[1]) << 8 | data[2];
    const uint32_t recordSize = (uint32_t(data[3]) << 8 | data[4]) % 0x400;
    const uint8_t flags = data[5];
    data += 6;
    size -= 6;

    // The stored bytes: the same input in the EEPROM and in the SRAM's record area.
    const size_t n = size < kDeviceBytes ? size : kDeviceBytes;
    uint8_t* eeprom = PfSimEepromGet().Memory();
    memset(eeprom, 0xFF, kDeviceBytes);
    memcpy(eeprom, data, n);
    uint8_t* sram = PfSimBaseboardGet().Sram();
    memset(sram + kSramWindow, 0, kDeviceBytes);
    memcpy(sram + kSramWindow, data, n);

    if ((mode & 0xF0) == 0xF0) {
        RunServer();
        return 0;
    }
    if ((mode & 0xF0) == 0xE0) {
        // The same bytes at the places of the game's records: both copies of each.
        memset(eeprom + kUserEepOffset[0], 0xFF, 0x100);
        memcpy(eeprom + kUserEepOffset[0], data, n < 0x100 ? n : 0x100);
        memset(sram + kUserBackupOffset[0], 0, 0x600);
        memcpy(sram + kUserBackupOffset[0], data, n < 0x600 ? n : 0x600);
        RunConfig(flags);
        return 0;
    }
    EnsureDevices();
    const AM_BACKUP_DEVICE_INFO* dev = (flags & 1) ? &amBackupDevInfo_BbBuSram : &amBackupDevInfo_MbEeprom;
    const uint32_t base = (flags & 1) ? kSramWindow : 0;
    AM_BACKUP_RECORD pair[2] = {
        {dev, base + offset, recordSize, uint32_t(flags & 2), uint32_t(flags & 4), "TQZM"},
        {dev, base + offset + recordSize, recordSize, uint32_t(flags & 2), uint32_t(flags & 4), "TQZM"},
    };
    // Exactly the record's size, so any read past it is caught.
    std::vector<uint8_t> buf(recordSize ? recordSize : 1);
    int r = amBackupRecordReadDup(pair, buf.data());
    if (r == 0 && amBackupRecordCheckValid(&pair[0], buf.data()) != 0) abort();
    if (mode & 1) {
        std::vector<uint8_t> mine(buf), back(buf.size());
        if (amBackupRecordWriteDup(mine.data(), pair) == 0) {
            if (amBackupRecordReadDup(pair, back.data()) != 0 || memcmp(mine.data(), back.data(), recordSize) != 0)
                abort();
        }
    }
    return 0;
}
