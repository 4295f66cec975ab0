// Simulated baseboard: answers the commands of the baseboard command library.
#include "platform/lbb/pf_sim_baseboard.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/pf_state.h"
#include "platform/pf_time.h"

namespace {

constexpr const char* kSramFile = "bbsram.bin";
constexpr const char* kFlashFile = "bbflash.bin";
constexpr int32_t kStatusOk = 1;
constexpr int32_t kStatusFailed = -1;   // the command could not be carried out
constexpr int32_t kStatusNoReply = -1;  // no JVS node answered
constexpr int32_t kStatusBadRange = -20;
constexpr int32_t kStatusBadFrame = -21;

PfSimBaseboard s_board;

void PutBytes(uint8_t* p, const void* src, size_t n) { memcpy(p, src, n); }

}  // namespace

PfSimBaseboard& PfSimBaseboardGet() { return s_board; }

void PfSimBaseboard::SetDriverVersion(uint8_t major, uint8_t minor, uint8_t letter, uint8_t revision) {
    m_version[0] = major;
    m_version[1] = minor;
    m_version[2] = letter;
    m_version[3] = revision;
}

void PfSimBaseboard::InjectJvsReply(uint32_t offset, uint32_t length, const uint8_t* bytes, size_t count) {
    m_injectReply = true;
    m_injectOffset = offset;
    m_injectLength = length;
    if (bytes && offset < kLbbWindowBytes) {
        size_t room = kLbbWindowBytes - offset;
        memcpy(m_window + offset, bytes, count < room ? count : room);
    }
}

void PfSimBaseboard::InjectJvsStatus(int32_t status) {
    m_injectStatusOn = true;
    m_injectStatus = status;
}

void PfSimBaseboard::PowerOn() {
    SetDriverVersion(1, 0x00, 'A', 1);
    m_neverAnswer = m_hostBusy = m_sramFail = m_startFail = false;
    m_ackDelayUs = 0;
    m_ioctls = 0;
    m_lastCode = 0;
    m_nextTicket = 1;
    memset(m_pending, 0, sizeof m_pending);
    memset(m_targets, 0, sizeof m_targets);
    m_injectReply = m_injectStatusOn = false;
    m_injectOffset = m_injectLength = 0;
    m_injectStatus = 0;
    m_sramDir.clear();
    m_flashDir.clear();
    m_sramFound.Clear();
    m_jvs.Reset();
    memset(m_window, 0, sizeof m_window);
    memset(m_sram, 0, sizeof m_sram);
    DefaultFlash();
}

void PfSimBaseboard::DefaultFlash() {
    memset(m_flash, 0xFF, sizeof m_flash);
    uint8_t* c = ConfigSector();
    memset(c, 0, kLbbConfigHeadBytes);
    const uint8_t mac[6] = {kLbbVendorMac[0], kLbbVendorMac[1], kLbbVendorMac[2], 0x00, 0x00, 0x01};
    PutBytes(c + kLbbConfigMac, mac, 6);
    strcpy(reinterpret_cast<char*>(c + kLbbConfigSerial), "ZVSIM-0000001");
    const uint32_t mode = 1;
    PutBytes(c + kLbbConfigNetMode, &mode, 4);
    const uint8_t addr[8] = {192, 168, 0, 2, 255, 255, 255, 0};
    PutBytes(c + kLbbConfigNetAddress, addr, 8);
    // Firmware build words of the two boot areas.
    const uint32_t words[2] = {0x20240615, 0x00000100};
    for (uint32_t area : kLbbFirmwareAreaFlashOffset) PutBytes(m_flash + area + kLbbFirmwareBuildWords, words, 8);
}

void PfSimBaseboard::AttachStateDir(const char* dir) {
    m_sramDir = m_flashDir = dir ? dir : "";
    m_sramFound.Clear();
    if (m_sramDir.empty()) return;
    PfStateMakeDir(dir);
    // An image that is there but could not be moved aside is never saved over.
    int r = PfStateLoad(dir, kSramFile, m_sram, sizeof m_sram);
    if (r == 1) m_sramFound.bytes.assign(m_sram, m_sram + sizeof m_sram);
    if (r < 0) m_sramDir.clear();
    if (PfStateLoad(dir, kFlashFile, ConfigSector(), kLbbConfigSectorBytes) < 0) m_flashDir.clear();
}

int PfSimBaseboard::NoteRecordsReset(const char* records) {
    return PfStateReportReset(m_sramDir.c_str(), kSramFile, &m_sramFound, records);
}

bool PfSimBaseboard::SaveFlash() {
    return m_flashDir.empty() ||
           PfStateSave(m_flashDir.c_str(), kFlashFile, ConfigSector(), kLbbConfigSectorBytes) == 0;
}

bool PfSimBaseboard::BbRange(uint32_t address, uint32_t size, uint8_t** out) {
    uint64_t a = address, end = a + size;
    if (a >= kLbbWindowBbAddress && end <= uint64_t(kLbbWindowBbAddress) + kLbbWindowBytes) {
        *out = m_window + (a - kLbbWindowBbAddress);
        return true;
    }
    if (a >= kLbbFlashBbAddress && end <= uint64_t(kLbbFlashBbAddress) + kLbbFlashBytes) {
        *out = m_flash + (a - kLbbFlashBbAddress);
        return true;
    }
    return false;
}

static bool InWindow(uint32_t offset, uint32_t size) {
    return offset <= kLbbWindowBytes && size <= kLbbWindowBytes - offset;
}

int32_t PfSimBaseboard::JvsUpdate(const LbbRecord& cmd, uint32_t* results, int64_t* delayUs) {
    if (m_injectStatusOn) {
        m_injectStatusOn = false;
        return m_injectStatus;
    }
    if (m_injectReply) {
        m_injectReply = false;
        results[0] = m_injectOffset;
        results[1] = m_injectLength;
        return kStatusOk;
    }
    uint32_t reqOff = cmd.word[1], reqLen = cmd.word[2], ackOff = cmd.word[3], ackSize = cmd.word[4];
    if (!InWindow(reqOff, reqLen) || !InWindow(ackOff, ackSize)) return kStatusBadRange;
    uint8_t frame[kPfJvsFrameBytes], reply[kPfJvsFrameBytes], wire[2 * kPfJvsFrameBytes];
    size_t n = PfJvsUnescape(m_window + reqOff, reqLen, frame, sizeof frame);
    if (n == 0) return kStatusBadFrame;
    size_t replyLen = 0;
    int answered;
    {
        std::lock_guard<std::mutex> g(m_jvs.Lock());
        answered = m_jvs.Exchange(frame, n, reply, &replyLen, delayUs);
    }
    if (!answered) return kStatusNoReply;
    size_t w = PfJvsEscape(reply, replyLen, wire, sizeof wire);
    if (w == 0 || w > ackSize) return kStatusBadFrame;
    memcpy(m_window + ackOff, wire, w);
    results[0] = ackOff;
    results[1] = static_cast<uint32_t>(w);
    return kStatusOk;
}

int32_t PfSimBaseboard::Execute(const LbbRecord& cmd, uint32_t* results, int64_t* delayUs) {
    uint32_t code = cmd.word[0] & 0xFFFFFF;
    m_lastCode = code;
    switch (code) {
    case kLbbCmdSysInit:
        return kStatusOk;
    case kLbbCmdSysInfoGet: {
        uint32_t off = cmd.word[1], size = cmd.word[2];
        if (size < kLbbSysInfoBytes || !InWindow(off, size)) return kStatusBadRange;
        uint8_t* p = m_window + off;
        memset(p, 0, kLbbSysInfoBytes);
        // Firmware words go out big-endian: {revision, letter, minor, major} as stored.
        const uint8_t image1[12] = {2, 'A', 0x05, 1, 0x15, 0x06, 0x24, 0x20, 0, 0, 0, 0};
        const uint8_t image2[12] = {1, 'A', 0x04, 1, 0x01, 0x03, 0x23, 0x20, 0, 0, 0, 0};
        memcpy(p + 32, image1, 12);
        memcpy(p + 64, image2, 12);
        memcpy(p + 96, "ZVBB-SIM-0000001", 16);  // 16 characters, no terminator
        return kStatusOk;
    }
    case kLbbCmdSysFlashWrite: {
        uint32_t flashOff = cmd.word[1], winOff = cmd.word[2], size = cmd.word[3];
        if (!InWindow(winOff, size) || flashOff > kLbbFlashBytes || size > kLbbFlashBytes - flashOff)
            return kStatusBadRange;
        // The configuration sector is kept; as with the SRAM, a write to it counts only once
        // the image holds it.
        const bool kept = flashOff < kLbbConfigSectorFlashOffset + kLbbConfigSectorBytes &&
                          flashOff + size > kLbbConfigSectorFlashOffset;
        static uint8_t before[kLbbFlashBytes];
        if (kept) memcpy(before, m_flash + flashOff, size);
        memcpy(m_flash + flashOff, m_window + winOff, size);
        if (kept && !SaveFlash()) {
            memcpy(m_flash + flashOff, before, size);
            return kStatusFailed;
        }
        return kStatusOk;
    }
    case kLbbCmdJvsSense: {
        std::lock_guard<std::mutex> g(m_jvs.Lock());
        results[0] = static_cast<uint32_t>(m_jvs.Sense());
        return kStatusOk;
    }
    case kLbbCmdJvsUpdate:
        return JvsUpdate(cmd, results, delayUs);
    case kLbbCmdDbgMemCopy: {
        uint8_t *dst, *src;
        uint32_t size = cmd.word[3];
        if (!BbRange(cmd.word[1], size, &dst) || !BbRange(cmd.word[2], size, &src)) return kStatusBadRange;
        memmove(dst, src, size);
        results[0] = cmd.word[1];
        results[1] = cmd.word[2];
        results[2] = size;
        return kStatusOk;
    }
    case kLbbCmdMemEepromWrite:
    case kLbbCmdMemEepromRead:
    case kLbbCmdCheatInit:
    case kLbbCmdCheatStart:
    case kLbbCmdCheatStop:
    case kLbbCmdTestEther:
    case kLbbCmdTestUsb:
    case kLbbCmdTestUart1:
    case kLbbCmdTestUart2:
    case kLbbCmdDebugCommand:
        return kStatusOk;
    default:
        return kStatusFailed;
    }
}

void PfSimBaseboard::Submit(const LbbRecord& cmd, uint32_t ticket, bool oldInterface) {
    uint32_t results[6] = {};
    int64_t delay = 0;
    int32_t status = Execute(cmd, results, &delay);
    int64_t now = PfMonotonicUs();
    Pending e;
    e.ticket = ticket;
    e.readyAt = m_neverAnswer ? INT64_MAX : now + m_ackDelayUs + delay;
    e.used = true;
    memset(&e.ack, 0, sizeof e.ack);
    e.ack.word[0] = cmd.word[0];
    e.ack.word[1] = static_cast<uint32_t>(status);
    memcpy(&e.ack.word[2], results, sizeof results);
    if (!oldInterface) {
        m_pending[ticket % kPending] = e;
        return;
    }
    // The target command area: a full area loses its oldest entry.
    int slot = 0;
    for (int i = 0; i < kPending; i++) {
        if (!m_targets[i].used) {
            slot = i;
            break;
        }
        if (m_targets[i].ticket < m_targets[slot].ticket) slot = i;
    }
    m_targets[slot] = e;
}

int PfSimBaseboard::Ioctl(uint64_t* position, unsigned long request, void* arg) {
    m_ioctls++;
    switch (request) {
    case kLbbIoctlGetVersion:
        if (!arg) return -EFAULT;
        if (!m_version[0] && !m_version[1] && !m_version[2] && !m_version[3]) return -ENOTTY;
        memcpy(arg, m_version, 4);
        return 0;
    case kLbbIoctlStart:
        return m_startFail ? -EIO : 0;
    case kLbbIoctlSendCommand: {
        if (!arg) return -EFAULT;
        LbbRecord* r = static_cast<LbbRecord*>(arg);
        uint32_t ticket = m_nextTicket;
        m_nextTicket = (m_nextTicket + 1) & 0x7FFFFFFF;
        Submit(*r, ticket, false);
        r->word[0] = ticket | kLbbAckArrived;
        return 0;
    }
    case kLbbIoctlGetAck: {
        if (!arg) return -EFAULT;
        LbbRecord* r = static_cast<LbbRecord*>(arg);
        uint32_t ticket = r->word[0] & 0x7FFFFFFF;
        Pending& e = m_pending[ticket % kPending];
        if (!e.used || e.ticket != ticket) return -EINVAL;
        if (PfMonotonicUs() < e.readyAt) {
            r->word[0] = ticket;
            return 0;
        }
        *r = e.ack;
        r->word[0] = ticket | kLbbAckArrived;
        e.used = false;
        return 0;
    }
    case kLbbIoctlHostStatus:
        if (!arg) return -EFAULT;
        *static_cast<int32_t*>(arg) = m_hostBusy ? INT32_MIN : 0;
        return 0;
    case kLbbIoctlHostWrite: {
        if (!arg) return -EFAULT;
        if (m_hostBusy) return -EBUSY;
        const LbbRecord* r = static_cast<const LbbRecord*>(arg);
        Submit(*r, m_nextTicket++, true);
        return 0;
    }
    case kLbbIoctlTargetRead: {
        if (!arg) return -EFAULT;
        int64_t now = PfMonotonicUs();
        int best = -1;
        for (int i = 0; i < kPending; i++) {
            const Pending& e = m_targets[i];
            if (e.used && e.readyAt <= now && (best < 0 || e.ticket < m_targets[best].ticket)) best = i;
        }
        if (best < 0) return -EAGAIN;
        *static_cast<LbbRecord*>(arg) = m_targets[best].ack;
        m_targets[best].used = false;
        return 0;
    }
    case kLbbIoctlSeek: {
        uint64_t off = reinterpret_cast<uintptr_t>(arg);
        if (off > kLbbWindowBytes) return -EINVAL;
        *position = off;
        return 0;
    }
    case kLbbIoctlSramWrite:
    case kLbbIoctlSramRead: {
        if (!arg) return -EFAULT;
        const LbbSramCopy* c = static_cast<const LbbSramCopy*>(arg);
        bool toSram = request == kLbbIoctlSramWrite;
        uint64_t sramOff = toSram ? c->first : c->second;
        uintptr_t user = static_cast<uintptr_t>(toSram ? c->second : c->first);
        if (sramOff > kLbbSramBytes || c->size > kLbbSramBytes - sramOff || (!user && c->size)) return -EINVAL;
        if (m_sramFail) return -EIO;
        if (!toSram) {
            memcpy(reinterpret_cast<void*>(user), m_sram + sramOff, c->size);
            return 0;
        }
        if (m_sramDir.empty()) {
            memcpy(m_sram + sramOff, reinterpret_cast<const void*>(user), c->size);
            return 0;
        }
        // Battery-backed memory: the write counts only once the image holds it.
        static uint8_t before[kLbbSramBytes];
        memcpy(before, m_sram + sramOff, c->size);
        memcpy(m_sram + sramOff, reinterpret_cast<const void*>(user), c->size);
        if (PfStateSave(m_sramDir.c_str(), kSramFile, m_sram, sizeof m_sram) != 0) {
            memcpy(m_sram + sramOff, before, c->size);
            return -EIO;
        }
        return 0;
    }
    default:
        return -ENOTTY;
    }
}

long PfSimBaseboard::Read(uint64_t* position, void* buffer, size_t bytes) {
    if (*position > kLbbWindowBytes || bytes > kLbbWindowBytes - *position) return -EINVAL;
    memcpy(buffer, m_window + *position, bytes);
    *position += bytes;
    return static_cast<long>(bytes);
}

long PfSimBaseboard::Write(uint64_t* position, const void* buffer, size_t bytes) {
    if (*position > kLbbWindowBytes || bytes > kLbbWindowBytes - *position) return -EINVAL;
    memcpy(m_window + *position, buffer, bytes);
    *position += bytes;
    return static_cast<long>(bytes);
}

int PfSimBaseboard::WaitReadable(int64_t timeoutUs) {
    int64_t deadline = PfMonotonicUs() + timeoutUs;
    for (;;) {
        int64_t now = PfMonotonicUs(), next = INT64_MAX;
        for (const Pending& e : m_targets) {
            if (!e.used) continue;
            if (e.readyAt <= now) return 1;
            if (e.readyAt < next) next = e.readyAt;
        }
        if (now >= deadline) return 0;
        PfSleepUs((next < deadline ? next : deadline) - now);
    }
}
