// The simulated baseboard behind "/dev/lbb": driver version, both command interfaces, the
// shared-memory window, backup SRAM (kept in the board-state directory), the flash
// configuration sector, and the JVS port with its simulated I/O boards. Tests reach it here
// to chain boards, set inputs, delay or drop replies, and inject faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/jvs/pf_sim_jvs.h"
#include "platform/lbb/pf_lbb.h"
#include "platform/pf_device.h"
#include "platform/pf_state.h"
#include "platform/pf_sim.h"

class PfSimBaseboard;
PfSimBaseboard& PfSimBaseboardGet();

class PfSimBaseboard : public PfSimDevice {
public:
    // Driver version reported by the driver: {major, minor, letter, revision}; all zero
    // makes the version query fail.
    void SetDriverVersion(uint8_t major, uint8_t minor, uint8_t letter, uint8_t revision);
    // No acknowledge ever arrives (the firmware hangs).
    void SetNeverAnswer(bool on) { m_neverAnswer = on; }
    // Every acknowledge arrives this long after its command.
    void SetAckDelayUs(int64_t us) { m_ackDelayUs = us; }
    // Old interface: the host command area reads busy.
    void SetHostAreaBusy(bool on) { m_hostBusy = on; }
    // SRAM transfers fail in the driver.
    void SetSramFailure(bool on) { m_sramFail = on; }
    // The start request (ioctl 0x300) fails.
    void SetStartFailure(bool on) { m_startFail = on; }
    // The next JVS update acknowledge reports these words and writes these bytes at offset
    // (when it lies inside the window) instead of carrying the request to the bus.
    void InjectJvsReply(uint32_t offset, uint32_t length, const uint8_t* bytes, size_t count);
    // The next JVS update acknowledge reports this status.
    void InjectJvsStatus(int32_t status);

    PfSimJvsBus& Jvs() { return m_jvs; }
    uint8_t* Window() { return m_window; }
    uint8_t* Sram() { return m_sram; }
    uint8_t* ConfigSector() { return m_flash + kLbbConfigSectorFlashOffset; }
    uint64_t IoctlCount() const { return m_ioctls; }
    uint32_t LastCommandCode() const { return m_lastCode; }

    // Board-state persistence of SRAM and flash ("" keeps them in memory).
    void AttachStateDir(const char* dir);
    // The board library or the game reset these records of the SRAM image to their defaults:
    // the image as loaded is kept beside it (once) and the reset is said. 1 when it was said,
    // 0 when no image was loaded.
    int NoteRecordsReset(const char* records);

    // Device entry points (through PfDevIoctl, PfDevRead, PfDevWrite).
    int Ioctl(uint64_t* position, unsigned long request, void* arg) override;
    long Read(uint64_t* position, void* buffer, size_t bytes) override;
    long Write(uint64_t* position, const void* buffer, size_t bytes) override;
    int WaitReadable(int64_t timeoutUs) override;

    void PowerOn();

private:
    struct Pending {
        uint32_t ticket;
        int64_t readyAt;
        LbbRecord ack;
        bool used;
    };
    static constexpr int kPending = 256;

    void Submit(const LbbRecord& cmd, uint32_t ticket, bool oldInterface);
    int32_t Execute(const LbbRecord& cmd, uint32_t* results, int64_t* delayUs);
    int32_t JvsUpdate(const LbbRecord& cmd, uint32_t* results, int64_t* delayUs);
    bool BbRange(uint32_t address, uint32_t size, uint8_t** out);
    bool SaveFlash();
    void DefaultFlash();

    uint8_t m_version[4];
    bool m_neverAnswer, m_hostBusy, m_sramFail, m_startFail;
    int64_t m_ackDelayUs;
    uint64_t m_ioctls;
    uint32_t m_lastCode;
    uint32_t m_nextTicket;
    Pending m_pending[kPending];  // new interface, by ticket
    Pending m_targets[kPending];  // old interface: target commands waiting to be read
    bool m_injectReply;
    uint32_t m_injectOffset, m_injectLength;
    bool m_injectStatusOn;
    int32_t m_injectStatus;
    std::string m_sramDir, m_flashDir;  // "" when the image is not kept
    PfStateFound m_sramFound;           // the SRAM image as loaded, for reports of records reset in it

    PfSimJvsBus m_jvs;
    uint8_t m_window[kLbbWindowBytes];
    uint8_t m_sram[kLbbSramBytes];
    uint8_t m_flash[kLbbFlashBytes];
};
