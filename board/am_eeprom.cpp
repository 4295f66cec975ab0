// EEPROM over SMBus.
#include "board/am_eeprom.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

#include "board/am_lib.h"
#include "board/internal/am_debug.h"
#include "platform/pf_device.h"

// Drives a serial EEPROM through SMBus requests on an I2C device. amEepromRead, amEepromWrite and
// amEepromCopy work on byte ranges; they build on the M24Cxx functions, which fit a 16-bit address
// into SMBus transfers, and every transfer goes through amEepromSmbusAccess. All of them share
// amEepromContext, so amEepromInit has to succeed first and amEepromExit ends the work.
// amEepromWrite pauses after each byte it wrote and closes the run with EndWrites.
AM_EEPROM_CONTEXT amEepromContext = {0, -1, 0, kAmEepromWriteDelayUs};
int amEepromDebugLevel = 0;
const char* amEepromVersion = "\namEeprom Ver.1.00 Build:" __DATE__ " " __TIME__ "\n";

namespace {

struct NeededFunction {
    unsigned long bit;
    const char* name;
};
// In the order they are checked: the first missing one is reported.
const NeededFunction kNeeded[] = {
    {kI2cFuncSmbusReadByte, "READ_BYTE"},
    {kI2cFuncSmbusWriteByte, "WRITE_BYTE"},
    {kI2cFuncSmbusReadByteData, "READ_BYTE_DATA"},
    {kI2cFuncSmbusWriteByteData, "WRITE_BYTE_DATA"},
    {kI2cFuncSmbusReadWordData, "READ_WORD_DATA"},
    {kI2cFuncSmbusWriteWordData, "WRITE_WORD_DATA"},
    {kI2cFuncSmbusReadBlockData, "READ_BLOCK_DATA"},
    {kI2cFuncSmbusWriteBlockData, "WRITE_BLOCK_DATA"},
};

// Resets fd as well, so that a later amEepromInit or amEepromExit does not close the same
// descriptor twice.
int CloseWith(int code) {
    PfDevClose(amEepromContext.fd);
    amEepromContext.fd = -1;
    return code;
}

// Splits a 16-bit address: 0x1234 gives 0x12 here and 0x34 from Low. Higher bits are dropped.
uint8_t High(uint32_t address) { return static_cast<uint8_t>(address >> 8); }
uint8_t Low(uint32_t address) { return static_cast<uint8_t>(address); }

// Ends a run of byte writes: the simulated chip keeps the run in its image now. Only a run the
// image could not take fails (EIO); a real adapter refuses the request, its chip needing none.
bool EndWrites() {
    return PfDevIoctl(amEepromContext.fd, kPfI2cIoctlEndWrites, nullptr) == 0 || errno != EIO;
}

}  // namespace

int amEepromInit() {
    if (amEepromContext.fd >= 0) PfDevClose(amEepromContext.fd);
    // Also puts the write delay back to its default, so a value from amEepromSetWorkaround lasts
    // only when it is set after this.
    amEepromContext = {0, -1, 0, kAmEepromWriteDelayUs};
    int fd = PfDevOpen(kI2cDevicePath, O_RDWR);
    // Descriptor 0 is refused like a failed open, but has to be closed.
    if (fd < 1) {
        if (fd >= 0) PfDevClose(fd);
        AM_DPRINT(amEepromDebugLevel, "amEepromInit: open failed.\n");
        return kAmErrFailed;
    }
    amEepromContext.fd = fd;
    unsigned long funcs = 0;
    if (PfDevIoctl(fd, kI2cIoctlFuncs, &funcs) < 0) {
        AM_DPRINT(amEepromDebugLevel, "amEepromInit: ioctl(func) failed.\n");
        return CloseWith(kAmEepromErrAdapter);
    }
    for (const NeededFunction& f : kNeeded) {
        if (!(funcs & f.bit)) {
            AM_DPRINT(amEepromDebugLevel, "amEepromInit: AM_EEPROM_FUNC_%s not available.\n", f.name);
            return CloseWith(kAmEepromErrAdapter);
        }
    }
    // The slave address itself travels in the pointer argument; nothing is stored behind it.
    if (PfDevIoctl(fd, kI2cIoctlSlave, reinterpret_cast<void*>(uintptr_t(kEepromSlaveAddress))) < 0) {
        AM_DPRINT(amEepromDebugLevel, "amEepromInit: ioctl(port) failed.\n");
        return CloseWith(kAmEepromErrAdapter);
    }
    amEepromContext.funcs = funcs;
    amEepromContext.initialized = 1;
    return 0;
}

int amEepromExit() {
    if (amEepromContext.fd >= 0) {
        // Byte writes made without amEepromWrite are kept too.
        EndWrites();
        PfDevClose(amEepromContext.fd);
    }
    amEepromContext = {0, -1, 0, kAmEepromWriteDelayUs};
    return 0;
}

// Only the name i2csleep is known; its value is the pause after each written byte, in
// microseconds. Other names are ignored.
void amEepromSetWorkaround(const char* name, int64_t value) {
    if (name && strcmp(name, "i2csleep") == 0) amEepromContext.writeDelayUs = value;
}

// data carries the payload in either direction; it is null only where the command byte is all
// there is to send, as in amEepromWriteByte.
int amEepromSmbusAccess(uint8_t readWrite, uint8_t command, uint32_t size, I2cSmbusData* data) {
    I2cSmbusTransfer t{readWrite, command, size, data};
    if (PfDevIoctl(amEepromContext.fd, kI2cIoctlSmbus, &t) < 0) {
        AM_DPRINT(amEepromDebugLevel, "amEepromSmbusAccess: access error. (access=%c, cmd=%02X, type=%08X)\n",
                  readWrite == kI2cSmbusRead ? 'r' : 'w', command, size);
        return kAmEepromErrTransfer;
    }
    return 0;
}

// Sends no address: the chip answers with the byte at its own internal address counter. A null
// value pointer still does the transfer and drops the byte.
int amEepromReadByte(uint8_t* value) {
    I2cSmbusData d;
    if (amEepromSmbusAccess(kI2cSmbusRead, 0, kI2cSmbusByte, &d) != 0) return kAmEepromErrTransfer;
    if (value) *value = d.byte;
    return 0;
}

int amEepromWriteByte(uint8_t value) { return amEepromSmbusAccess(kI2cSmbusWrite, value, kI2cSmbusByte, nullptr); }

int amEepromReadByteData(uint8_t command, uint8_t* value) {
    I2cSmbusData d;
    if (amEepromSmbusAccess(kI2cSmbusRead, command, kI2cSmbusByteData, &d) != 0) return kAmEepromErrTransfer;
    if (value) *value = d.byte;
    return 0;
}

int amEepromWriteByteData(uint8_t command, uint8_t value) {
    I2cSmbusData d;
    d.byte = value;
    return amEepromSmbusAccess(kI2cSmbusWrite, command, kI2cSmbusByteData, &d);
}

int amEepromReadWordData(uint8_t command, uint16_t* value) {
    I2cSmbusData d;
    if (amEepromSmbusAccess(kI2cSmbusRead, command, kI2cSmbusWordData, &d) != 0) return kAmEepromErrTransfer;
    if (value) *value = d.word;
    return 0;
}

int amEepromWriteWordData(uint8_t command, uint16_t value) {
    I2cSmbusData d;
    d.word = value;
    return amEepromSmbusAccess(kI2cSmbusWrite, command, kI2cSmbusWordData, &d);
}

// Returns the number of bytes on success, not 0. out needs room for kI2cSmbusBlockMax bytes, since
// the length comes from the other side.
int amEepromReadBlockData(uint8_t command, uint8_t* out) {
    I2cSmbusData d;
    if (amEepromSmbusAccess(kI2cSmbusRead, command, kI2cSmbusBlockData, &d) != 0) return kAmEepromErrTransfer;
    // The adapter reports the length; more than a block holds is not believed.
    int n = d.block[0] > kI2cSmbusBlockMax ? kI2cSmbusBlockMax : d.block[0];
    if (out) memcpy(out, d.block + 1, static_cast<size_t>(n));
    return n;
}

int amEepromWriteBlockData(uint8_t command, uint8_t length, const uint8_t* data) {
    // The length must fit the block array; null data is accepted only with length 0.
    if (length > kI2cSmbusBlockMax || (length && !data)) return kAmEepromErrTransfer;
    I2cSmbusData d;
    d.block[0] = length;
    if (length) memcpy(d.block + 1, data, length);
    return amEepromSmbusAccess(kI2cSmbusWrite, command, kI2cSmbusBlockData, &d);
}

int amEepromM24CxxRandomAddressRead(uint32_t address, uint8_t* value) {
    // A write with an address and no data only sets the chip's address counter: for 0x1234 the
    // command is 0x12 and the data byte 0x34. The read that follows then returns the byte there.
    if (amEepromWriteByteData(High(address), Low(address)) != 0) {
        AM_DPRINT(amEepromDebugLevel, "amEepromM24CxxRandomAddressRead: read error 1. (adr=%04X)\n", address & 0xFFFF);
        return kAmEepromErrAddress;
    }
    if (amEepromReadByte(value) != 0) {
        AM_DPRINT(amEepromDebugLevel, "amEepromM24CxxRandomAddressRead: read error 2. (adr=%04X)\n", address & 0xFFFF);
        return kAmEepromErrRead;
    }
    return 0;
}

// Depends on an earlier read: the chip moves its counter on after each byte, so this returns the
// one after the last.
int amEepromM24CxxCurrentAddressRead(uint8_t* value) {
    if (amEepromReadByte(value) != 0) {
        AM_DPRINT(amEepromDebugLevel, "amEepromM24CxxCurrentAddressRead: read error 2. (adr=\?\?\?)\n");
        return kAmEepromErrRead;
    }
    return 0;
}

// Writing 0xAB to 0x1234 sends command 0x12 and word 0xAB34, which reach the chip as 12 34 AB. The
// chip is still storing the byte when this returns, so the next access has to wait, as
// amEepromWrite does.
int amEepromM24CxxByteWrite(uint32_t address, uint8_t value) {
    // The word goes out low byte first: address low, then the value.
    if (amEepromWriteWordData(High(address), static_cast<uint16_t>(value << 8 | Low(address))) != 0) {
        AM_DPRINT(amEepromDebugLevel, "amEepromM24CxxByteWrite: write error. (adr=%04X)\n", address & 0xFFFF);
        return kAmEepromErrWrite;
    }
    return 0;
}

int amEepromM24CxxPageWrite(uint32_t address, const uint8_t* data, int size) {
    if (!data || size < 0 || size > kAmEepromPageMax) return kAmEepromErrWrite;
    // The block carries the address low byte first; the bus puts the SMBus length before it.
    uint8_t block[kAmEepromPageMax + 1];
    block[0] = Low(address);
    memcpy(block + 1, data, static_cast<size_t>(size));
    if (amEepromWriteBlockData(High(address), static_cast<uint8_t>(size + 1), block) != 0) {
        AM_DPRINT(amEepromDebugLevel, "amEepromM24CxxPageWrite: write error. (adr=%04X)\n", address & 0xFFFF);
        return kAmEepromErrWrite;
    }
    return 0;
}

int amEepromRead(uint32_t address, void* buffer, uint32_t size) {
    if (!buffer) {
        AM_DPRINT(amEepromDebugLevel, "amEepromRead: argument error.\n");
        return kAmErrFailed;
    }
    uint8_t* out = static_cast<uint8_t*>(buffer);
    for (uint32_t i = 0; i < size; i++) {
        // Keeps a block-device layer between us and the chip from answering from its cache.
        PfDevIoctl(amEepromContext.fd, kBlkFlushBuffers, nullptr);
        uint32_t a = (address + i) & 0xFFFF;
        // Only the first byte sends an address. For the others a serves just the log, and the
        // chip's own counter picks the byte.
        int r = i == 0 ? amEepromM24CxxRandomAddressRead(a, out + i) : amEepromM24CxxCurrentAddressRead(out + i);
        if (r != 0) {
            AM_DPRINT(amEepromDebugLevel, "amEepromRead: read error. (adr=%04X)\n", a);
            return r;
        }
    }
    return 0;
}

int amEepromWrite(const void* buffer, uint32_t address, uint32_t size) {
    if (!buffer) {
        AM_DPRINT(amEepromDebugLevel, "amEepromWrite: argument error.\n");
        return kAmErrFailed;
    }
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    for (uint32_t i = 0; i < size; i++) {
        // Addresses wrap at 16 bits: two bytes from 0xFFFF go to 0xFFFF and 0x0000.
        uint32_t a = (address + i) & 0xFFFF;
        // Each byte is sent with its own address, so a range may cross the chip's page borders, at
        // the cost of one write cycle per byte.
        int r = amEepromM24CxxByteWrite(a, in[i]);
        if (r != 0) {
            AM_DPRINT(amEepromDebugLevel, "amEepromWrite: write error. (adr=%04X)\n", a);
            // The bytes before it stay written.
            EndWrites();
            return r;
        }
        // The chip ignores the bus during its internal write cycle.
        PfDevSettleSleepUs(amEepromContext.fd, amEepromContext.writeDelayUs);
    }
    // With size 0 nothing was sent, so there is no run to end.
    if (size > 0 && !EndWrites()) {
        AM_DPRINT(amEepromDebugLevel, "amEepromWrite: write error. (adr=%04X)\n", address & 0xFFFF);
        return kAmEepromErrWrite;
    }
    return 0;
}

int amEepromCopy(uint32_t from, uint32_t to, uint32_t size) {
    uint8_t piece[kAmEepromCopyPiece];
    // A destination above an overlapping source is filled from the end, so no piece is read
    // after it was overwritten.
    const bool backward = to > from && to < from + size;
    uint32_t done = 0;
    while (done < size) {
        uint32_t n = size - done < kAmEepromCopyPiece ? size - done : kAmEepromCopyPiece;
        // Going backward, the offset counts down from the end. If a piece were 16 bytes, 40 bytes
        // would go as offsets 24, 8 and 0, the last with 8 bytes.
        uint32_t at = backward ? size - done - n : done;
        int r = amEepromRead(from + at, piece, n);
        if (r == 0) r = amEepromWrite(piece, to + at, n);
        // Pieces already copied stay in the destination.
        if (r != 0) return r;
        done += n;
    }
    return 0;
}
