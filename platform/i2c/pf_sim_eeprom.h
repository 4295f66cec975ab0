// The simulated main-board EEPROM behind "/dev/i2c/0": an 8 KB chip with two-byte addresses
// at slave 0x57, answering SMBus transfers as the chip sees their bytes, kept in the
// board-state directory ("eeprom.bin").
//
// The image is saved once a run of writes ends (kPfI2cIoctlEndWrites, which the EEPROM module
// sends after each write it was asked for; a page write is a run by itself), not after every
// byte: a power cut keeps the image as of the last run that ended, never half a run. A run
// whose save fails is undone in memory too and its end is refused, so the writer hears of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/i2c/pf_i2c.h"
#include "platform/pf_device.h"
#include "platform/pf_state.h"

class PfSimEeprom : public PfSimDevice {
public:
    void PowerOn();
    void AttachStateDir(const char* dir);
    // The board library or the game reset these records of the image to their defaults: the
    // image as loaded is kept beside it (once) and the reset is said. 1 when it was said, 0
    // when no image was loaded.
    int NoteRecordsReset(const char* records);

    uint8_t* Memory() { return m_mem; }
    // Adapter function bits reported (all eight SMBus functions at power-on).
    void SetFunctions(unsigned long bits) { m_funcs = bits; }
    void SetFuncsQueryFailure(bool on) { m_funcsFail = on; }
    // Transfers that touch this address fail (-1: none).
    void SetFailAddress(int address) { m_failAt = address; }
    // After a write the chip ignores transfers for this long (its internal write cycle).
    void SetWriteCycleUs(int64_t us) { m_cycleUs = us; }
    int ByteWrites() const { return m_byteWrites; }
    int Transfers() const { return m_transfers; }
    int64_t LastWriteGapUs() const { return m_lastGapUs; }  // between the last two writes
    int ImageSaves() const { return m_saves; }

    int Ioctl(uint64_t* position, unsigned long request, void* arg) override;
    // The write cycle left to wait, at most us.
    int64_t SettleUs(int64_t us) override;

private:
    int Transfer(I2cSmbusTransfer* t);
    bool Busy();
    void Wrote(int bytes);
    bool EndWrites();

    uint8_t m_mem[kEepromBytes];
    uint8_t m_kept[kEepromBytes];  // the memory as the image holds it
    bool m_unsaved;                // writes of a run not yet in the image
    uint32_t m_pointer;
    unsigned long m_funcs;
    bool m_funcsFail;
    int m_slave;
    int m_failAt;
    int64_t m_cycleUs, m_lastWriteAt, m_lastGapUs;
    int m_byteWrites, m_transfers, m_saves;
    std::string m_stateDir;        // "" when the image is not kept
    PfStateFound m_found;          // the image as loaded, for reports of records reset in it
};

PfSimEeprom& PfSimEepromGet();
