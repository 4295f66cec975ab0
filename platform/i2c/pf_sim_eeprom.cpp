// Simulated SMBus EEPROM.
#include "platform/i2c/pf_sim_eeprom.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/pf_state.h"
#include "platform/pf_time.h"

namespace {
constexpr const char* kImageFile = "eeprom.bin";
PfSimEeprom s_eeprom;
}  // namespace

PfSimEeprom& PfSimEepromGet() { return s_eeprom; }

void PfSimEeprom::PowerOn() {
    // A blank chip reads 0xFF.
    memset(m_mem, 0xFF, sizeof m_mem);
    memcpy(m_kept, m_mem, sizeof m_kept);
    m_unsaved = false;
    m_pointer = 0;
    m_funcs = kI2cFuncSmbusReadByte | kI2cFuncSmbusWriteByte | kI2cFuncSmbusReadByteData |
              kI2cFuncSmbusWriteByteData | kI2cFuncSmbusReadWordData | kI2cFuncSmbusWriteWordData |
              kI2cFuncSmbusReadBlockData | kI2cFuncSmbusWriteBlockData;
    m_funcsFail = false;
    m_slave = -1;
    m_failAt = -1;
    m_cycleUs = 0;
    m_lastWriteAt = m_lastGapUs = -1;
    m_byteWrites = m_transfers = m_saves = 0;
    m_stateDir.clear();
    m_found.Clear();
}

void PfSimEeprom::AttachStateDir(const char* dir) {
    m_stateDir = dir ? dir : "";
    m_found.Clear();
    if (m_stateDir.empty()) return;
    PfStateMakeDir(dir);
    // An image that is there but could not be moved aside is never saved over.
    int r = PfStateLoad(dir, kImageFile, m_mem, sizeof m_mem);
    if (r == 1) m_found.bytes.assign(m_mem, m_mem + sizeof m_mem);
    if (r < 0) m_stateDir.clear();
    memcpy(m_kept, m_mem, sizeof m_kept);
    m_unsaved = false;
}

int PfSimEeprom::NoteRecordsReset(const char* records) {
    return PfStateReportReset(m_stateDir.c_str(), kImageFile, &m_found, records);
}

bool PfSimEeprom::Busy() {
    return m_cycleUs > 0 && m_lastWriteAt >= 0 && PfMonotonicUs() - m_lastWriteAt < m_cycleUs;
}

int64_t PfSimEeprom::SettleUs(int64_t us) {
    if (m_cycleUs <= 0 || m_lastWriteAt < 0) return 0;
    const int64_t left = m_cycleUs - (PfMonotonicUs() - m_lastWriteAt);
    return left <= 0 ? 0 : (left < us ? left : us);
}

void PfSimEeprom::Wrote(int bytes) {
    int64_t now = PfMonotonicUs();
    m_lastGapUs = m_lastWriteAt >= 0 ? now - m_lastWriteAt : -1;
    m_lastWriteAt = now;
    m_byteWrites += bytes;
}

// A run counts only once the image holds it: a save that fails undoes the run, so memory
// stays what a restart would find, and the caller hears of it and writes again.
bool PfSimEeprom::EndWrites() {
    if (!m_unsaved) return true;
    m_unsaved = false;
    if (!m_stateDir.empty()) {
        if (PfStateSave(m_stateDir.c_str(), kImageFile, m_mem, sizeof m_mem) != 0) {
            memcpy(m_mem, m_kept, sizeof m_mem);
            return false;
        }
        m_saves++;
    }
    memcpy(m_kept, m_mem, sizeof m_kept);
    return true;
}

int PfSimEeprom::Transfer(I2cSmbusTransfer* t) {
    m_transfers++;
    // No chip at another address, and a chip in its write cycle does not acknowledge.
    if (m_slave != kEepromSlaveAddress || Busy()) return -EIO;
    I2cSmbusData* d = t->data;
    bool read = t->readWrite == kI2cSmbusRead;
    if (t->size != kI2cSmbusByte && !d) return -EFAULT;
    auto failing = [&](uint32_t a) { return m_failAt >= 0 && uint32_t(m_failAt) == (a & (kEepromBytes - 1)); };
    switch (t->size) {
    case kI2cSmbusByte:
        if (!read) {
            m_pointer = (uint32_t(t->command) << 8 | (m_pointer & 0xFF)) & (kEepromBytes - 1);
            return 0;
        }
        if (!d) return -EFAULT;
        if (failing(m_pointer)) return -EIO;
        d->byte = m_mem[m_pointer];
        m_pointer = (m_pointer + 1) & (kEepromBytes - 1);
        return 0;
    case kI2cSmbusByteData:
        if (read) {
            if (failing(m_pointer)) return -EIO;
            d->byte = m_mem[m_pointer];
            m_pointer = (m_pointer + 1) & (kEepromBytes - 1);
            return 0;
        }
        // Address high, address low: sets the chip's address (the first half of a random read).
        m_pointer = (uint32_t(t->command) << 8 | d->byte) & (kEepromBytes - 1);
        return failing(m_pointer) ? -EIO : 0;
    case kI2cSmbusWordData: {
        if (read) {
            if (failing(m_pointer)) return -EIO;
            uint8_t lo = m_mem[m_pointer];
            uint8_t hi = m_mem[(m_pointer + 1) & (kEepromBytes - 1)];
            d->word = static_cast<uint16_t>(hi << 8 | lo);
            m_pointer = (m_pointer + 2) & (kEepromBytes - 1);
            return 0;
        }
        // Bytes on the bus: address high, address low (word low byte), value (word high byte).
        uint32_t a = (uint32_t(t->command) << 8 | (d->word & 0xFF)) & (kEepromBytes - 1);
        if (failing(a)) return -EIO;
        m_mem[a] = static_cast<uint8_t>(d->word >> 8);
        m_unsaved = true;
        Wrote(1);
        m_pointer = (a + 1) & (kEepromBytes - 1);
        return 0;
    }
    case kI2cSmbusBlockData: {
        if (read) {
            // The chip has no block protocol: it streams bytes from its address.
            int n = kI2cSmbusBlockMax;
            d->block[0] = static_cast<uint8_t>(n);
            for (int i = 0; i < n; i++) {
                if (failing(m_pointer)) return -EIO;
                d->block[1 + i] = m_mem[m_pointer];
                m_pointer = (m_pointer + 1) & (kEepromBytes - 1);
            }
            return 0;
        }
        int n = d->block[0];
        if (n < 1 || n > kI2cSmbusBlockMax) return -EINVAL;
        // Bytes on the bus: address high, the block length, then the block; the chip takes
        // the length byte as its address low byte.
        uint32_t a = (uint32_t(t->command) << 8 | d->block[0]) & (kEepromBytes - 1);
        // Page writes wrap within the chip's 32-byte page.
        const auto at = [a](int i) { return (a & ~31u) | ((a + uint32_t(i)) & 31u); };
        for (int i = 0; i < n; i++)
            if (failing(at(i))) return -EIO;
        for (int i = 0; i < n; i++) m_mem[at(i)] = d->block[1 + i];
        m_unsaved = true;
        // A page the image cannot hold is not acknowledged (and starts no write cycle).
        if (!EndWrites()) return -EIO;
        Wrote(n);
        return 0;
    }
    default:
        return -EINVAL;
    }
}

int PfSimEeprom::Ioctl(uint64_t*, unsigned long request, void* arg) {
    switch (request) {
    case kI2cIoctlFuncs:
        if (!arg) return -EFAULT;
        if (m_funcsFail) return -EIO;
        *static_cast<unsigned long*>(arg) = m_funcs;
        return 0;
    case kI2cIoctlSlave:
        m_slave = static_cast<int>(reinterpret_cast<uintptr_t>(arg));
        return m_slave >= 0 && m_slave < 0x80 ? 0 : -EINVAL;
    case kI2cIoctlSmbus:
        if (!arg) return -EFAULT;
        return Transfer(static_cast<I2cSmbusTransfer*>(arg));
    case kPfI2cIoctlEndWrites:
        return EndWrites() ? 0 : -EIO;
    default:
        // The block-device flush and anything else: not a block device.
        return -ENOTTY;
    }
}
