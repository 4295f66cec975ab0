// System records: places and defaults.
#include "board/am_lib.h"
#include "board/am_sysdata.h"

#include <cstring>

namespace {

// Pairs descriptors that say where the two copies of each system record lie with functions that
// fill a caller's buffer with that record's defaults. The EEPROM pairs keep the second copy 0x200
// above the first; the last pair sits on the other backup device. Each default starts in Blank and
// then sets the fields that are not zero. The functions only fill memory and leave storing the
// record to whoever uses the descriptors.
constexpr AM_BACKUP_RECORD Eeprom(uint32_t offset, uint32_t size) {
    return {&amBackupDevInfo_MbEeprom, offset, size, 1, 0, {}};
}

// Every default starts as zeros with the marker in the CRC word.
uint8_t* Blank(void* record, size_t size) {
    uint8_t* p = static_cast<uint8_t*>(record);
    if (!p) return nullptr;
    memset(p, 0, size);
    // The marker follows the zeroing, which would wipe it, and the fields set later must stay
    // clear of these four bytes.
    memcpy(p, &kAmBackupDefaultMarker, 4);
    return p;
}

void Address(uint32_t* field, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    const uint8_t bytes[4] = {a, b, c, d};
    memcpy(field, bytes, 4);
}

void NetworkDefaults(void* record, uint8_t host) {
    auto* n = reinterpret_cast<AM_SYSDATAwH_NETWORK*>(Blank(record, sizeof(AM_SYSDATAwH_NETWORK)));
    if (!n) return;
    n->mode = 1;
    if (host) {
        Address(&n->address, 10, 0, 0, host);
        Address(&n->netmask, 255, 255, 255, 0);
    }
}

}  // namespace

const char kAmSysDataModelCode[5] = "ZVK4";

// Neighbouring ranges must not overlap: Config starts at 0x020, is 0x80 long and so ends at 0x0A0,
// where NetworkType starts.
const AM_BACKUP_RECORD amSysDataRecord_Static[2] = {Eeprom(0x000, 0x20), Eeprom(0x200, 0x20)};
const AM_BACKUP_RECORD amSysDataRecord_Config[2] = {Eeprom(0x020, 0x80), Eeprom(0x220, 0x80)};
const AM_BACKUP_RECORD amSysDataRecord_NetworkType[2] = {Eeprom(0x0A0, 0x10), Eeprom(0x2A0, 0x10)};
const AM_BACKUP_RECORD amSysDataRecord_Eth0[2] = {Eeprom(0x0B0, 0x20), Eeprom(0x2B0, 0x20)};
const AM_BACKUP_RECORD amSysDataRecord_Eth1[2] = {Eeprom(0x0D0, 0x20), Eeprom(0x2D0, 0x20)};
const AM_BACKUP_RECORD amSysDataRecord_Credit[2] = {Eeprom(0x100, 0x40), Eeprom(0x300, 0x40)};
const AM_BACKUP_RECORD amSysDataRecord_BootIdCrc[2] = {Eeprom(0x140, 0x30), Eeprom(0x340, 0x30)};
const AM_BACKUP_RECORD amSysDataRecord_Backup[2] = {
    {&amBackupDevInfo_BbBuSram, 0x4000, 0x60, 1, 0, {}},
    {&amBackupDevInfo_BbBuSram, 0x4080, 0x60, 1, 0, {}},
};

void amSysData_InitStatic(void* record) {
    auto* s = reinterpret_cast<AM_SYSDATAwH_STATIC*>(Blank(record, sizeof(AM_SYSDATAwH_STATIC)));
    if (!s) return;
    s->region = 0;
    memcpy(s->serial, kAmSysDataModelCode, 4);
    // 4 + 12 characters fill serial completely, so the text ends only at the zeroed terminator
    // byte behind it.
    memcpy(s->serial + 4, "-01A00009999", 12);
}

void amSysData_InitConfig(void* record) {
    uint8_t* c = Blank(record, kAmSysDataConfigBytes);
    if (!c) return;
    c[40] = 1;
    c[41] = 1;
    c[42] = 5;
    c[48] = 1;
    c[72] = 1;
    c[96] = 99;
    c[97] = 99;
    c[98] = 4;
    c[102] = 1;
    c[104] = 1;
    c[105] = 1;
    c[107] = 1;
    memset(c + 108, 1, 8);
}

void amSysData_InitNetworkType(void* record) { Blank(record, sizeof(AM_SYSDATAwH_NETWORK_TYPE)); }
void amSysData_InitNetwork(void* record) { NetworkDefaults(record, 0); }
void amSysData_InitNetwork0(void* record) { NetworkDefaults(record, 1); }
void amSysData_InitNetwork1(void* record) { NetworkDefaults(record, 2); }

void amSysData_InitCredit(void* record) {
    auto* c = reinterpret_cast<AM_SYSDATAwH_CREDIT*>(Blank(record, sizeof(AM_SYSDATAwH_CREDIT)));
    if (!c) return;
    const uint8_t head[12] = {99, 9, 4, 0, 1, 0, 1, 0, 1, 1, 0, 1};
    memcpy(c->config, head, sizeof head);
    // These are config[12] to config[19]; the last 12 of the 32 bytes stay 0.
    memset(c->config + 12, 1, 8);  // cost of every game kind
}

void amSysData_InitBackup(void* record) {
    auto* b = reinterpret_cast<AM_SYSDATAwH_BACKUP*>(Blank(record, sizeof(AM_SYSDATAwH_BACKUP)));
    if (!b) return;
    // Coins per credit 1 in each player's copy, for the credit text.
    for (int p = 0; p < kAmCreditPlayers; p++) b->creditData[p * kAmCreditDataBytes + 2] = 1;
}

void amSysData_InitBootIdCrc(void* record) { Blank(record, kAmSysDataBootIdCrcBytes); }

int amSysDataGetResolution(int type, int* width, int* height) {
    if (!width && !height) return kAmErrFailed;
    struct Size { int w, h; };
    static const Size kSizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024},
                                  {800, 480}, {1024, 600}, {1280, 768}, {1360, 768}};
    // Type 5 gives 1024 x 600, while 0, 8 or -1 fall back to the first entry. The bound 7 has to
    // grow with the table.
    Size s = type >= 1 && type <= 7 ? kSizes[type] : kSizes[0];
    if (width) *width = s.w;
    if (height) *height = s.h;
    return 0;
}
