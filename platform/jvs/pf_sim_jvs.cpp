// Simulated JVS I/O boards.
#include "platform/jvs/pf_sim_jvs.h"

#include <cstring>

namespace {

constexpr uint8_t kSync = 0xE0;
constexpr uint8_t kMark = 0xD0;
constexpr uint8_t kStatusNormal = 1;
constexpr uint8_t kStatusUnknownCommand = 2;
constexpr uint8_t kStatusChecksum = 3;
constexpr uint8_t kReportNormal = 1;
constexpr uint8_t kReportParameterError = 2;

uint8_t Sum(const uint8_t* p, size_t from, size_t to) {
    unsigned s = 0;
    for (size_t i = from; i < to; i++) s += p[i];
    return static_cast<uint8_t>(s);
}

// Reply builder bounded by the frame size; a report that does not fit marks overflow.
struct Reply {
    uint8_t* out;
    size_t length;
    bool overflow;
    void Put(uint8_t b) {
        if (length < kPfJvsFrameBytes - 1) out[length++] = b;
        else overflow = true;
    }
};

}  // namespace

PfSimJvsBoard::PfSimJvsBoard()
    : cmdRev(0x13), jvRev(0x30), transVer(0x10), players(2), switchBytes(2), coinSlots(2),
      analogChannels(8), analogBits(10), outputSlots(16), outputWrites(0), replyDelayUs(0),
      dropReplies(0), address(0), refuseCommand(0), m_system(0), m_switch(), m_analog(), m_coin(), m_output(),
      m_outputLength(0) {
    strcpy(ioId, "ZV;I/O BD JVS;SIM-2P;Ver1.00");
    for (int ch = 4; ch < kPfJvsAnalogChannels; ch++) m_analog[ch] = kPfJvsSensorRest;
}

void PfSimJvsBoard::SetSystemSwitch(uint8_t value) { m_system = value; }
void PfSimJvsBoard::SetSwitch(int player, int byteIndex, uint8_t value) {
    if (player >= 0 && player < kPfJvsMaxPlayers && byteIndex >= 0 && byteIndex < kPfJvsMaxSwitchBytes)
        m_switch[player][byteIndex] = value;
}
void PfSimJvsBoard::SetAnalog(int channel, uint16_t value) {
    if (channel >= 0 && channel < kPfJvsAnalogChannels) m_analog[channel] = value;
}
void PfSimJvsBoard::SetCoinCounter(int slot, uint16_t value) {
    if (slot >= 0 && slot < kPfJvsCoinSlots) m_coin[slot] = value;
}
void PfSimJvsBoard::AddCoins(int slot, int coins) {
    if (slot < 0 || slot >= kPfJvsCoinSlots) return;
    m_coin[slot] = static_cast<uint16_t>((m_coin[slot] & ~kPfJvsCoinCounterMask) |
                                         ((m_coin[slot] + coins) & kPfJvsCoinCounterMask));
}
uint16_t PfSimJvsBoard::CoinCounter(int slot) const {
    return slot >= 0 && slot < kPfJvsCoinSlots ? m_coin[slot] : 0;
}
uint8_t PfSimJvsBoard::Switch(int player, int byteIndex) const {
    if (player < 0 || player >= kPfJvsMaxPlayers || byteIndex < 0 || byteIndex >= kPfJvsMaxSwitchBytes) return 0;
    return m_switch[player][byteIndex];
}
uint16_t PfSimJvsBoard::Analog(int channel) const {
    return channel >= 0 && channel < kPfJvsAnalogChannels ? m_analog[channel] : 0;
}
int PfSimJvsBoard::OutputBytes(uint8_t* out, int max) const {
    int n = m_outputLength < max ? m_outputLength : max;
    if (out && n > 0) memcpy(out, m_output, static_cast<size_t>(n));
    return m_outputLength;
}

PfSimJvsBus::PfSimJvsBus() : m_count(0), m_senseOverride(0) {}

void PfSimJvsBus::Reset() {
    for (auto& b : m_boards) b = PfSimJvsBoard();
    m_count = 0;
    m_senseOverride = 0;
}

PfSimJvsBoard* PfSimJvsBus::AddBoard() {
    if (m_count == kPfJvsMaxBoards) return nullptr;
    m_boards[m_count] = PfSimJvsBoard();
    return &m_boards[m_count++];
}

PfSimJvsBoard* PfSimJvsBus::Board(int index) {
    return index >= 0 && index < m_count ? &m_boards[index] : nullptr;
}

PfSimJvsBoard* PfSimJvsBus::BoardAt(uint8_t address) {
    for (int i = 0; i < m_count; i++)
        if (m_boards[i].address == address) return &m_boards[i];
    return nullptr;
}

int PfSimJvsBus::Sense() {
    if (m_senseOverride) return m_senseOverride;
    if (m_count == 0) return 2;
    for (int i = 0; i < m_count; i++)
        if (!m_boards[i].address) return 3;
    return 1;
}

int PfSimJvsBus::Exchange(const uint8_t* frame, size_t length, uint8_t* reply, size_t* replyLength,
                          int64_t* delayUs) {
    *replyLength = 0;
    *delayUs = 0;
    if (length < 4 || frame[0] != kSync) return 0;
    uint8_t dest = frame[1];
    PfSimJvsBoard* target = nullptr;
    if (dest == 0xFF) {
        // Broadcasts: reset and address set are the only ones the nodes act on.
        if (length >= 6 && frame[3] == 0xF0 && frame[4] == 0xD9) {
            for (int i = 0; i < m_count; i++) m_boards[i].address = 0;
            return 0;
        }
        if (length >= 6 && frame[3] == 0xF1) {
            for (int i = m_count - 1; i >= 0; i--) {
                if (!m_boards[i].address) {
                    target = &m_boards[i];
                    break;
                }
            }
            if (!target) return 0;
        } else {
            return 0;
        }
    } else {
        target = BoardAt(dest);
    }
    if (!target) return 0;
    if (target->dropReplies) {
        if (target->dropReplies > 0) target->dropReplies--;
        // A lost reply still changes the node: it took its address.
        if (dest == 0xFF && frame[3] == 0xF1 && frame[2] >= 3) target->address = frame[4];
        return 0;
    }
    *delayUs = target->replyDelayUs;
    return Answer(target, frame, length, reply, replyLength);
}

int PfSimJvsBus::Answer(PfSimJvsBoard* b, const uint8_t* frame, size_t length, uint8_t* reply,
                        size_t* replyLength) {
    Reply r{reply, 0, false};
    r.Put(kSync);
    r.Put(0x00);
    r.Put(0);  // count, set below
    size_t count = frame[2];
    size_t end = 3 + count;  // one past the checksum
    if (count < 1 || end > length || Sum(frame, 1, end - 1) != frame[end - 1]) {
        r.Put(kStatusChecksum);
    } else {
        r.Put(kStatusNormal);
        size_t p = 3;
        size_t last = end - 1;  // checksum position
        auto arg = [&](size_t k) -> int { return p + k < last ? frame[p + k] : -1; };
        while (p < last && !r.overflow) {
            uint8_t cmd = frame[p];
            size_t used = 1;
            if (cmd && cmd == b->refuseCommand) goto unknown;
            switch (cmd) {
            case 0xF1:
                if (arg(1) < 0) goto unknown;
                b->address = static_cast<uint8_t>(arg(1));
                r.Put(kReportNormal);
                used = 2;
                break;
            case 0x10:
                r.Put(kReportNormal);
                for (const char* s = b->ioId; *s; s++) r.Put(static_cast<uint8_t>(*s));
                r.Put(0);
                break;
            case 0x11: r.Put(kReportNormal); r.Put(b->cmdRev); break;
            case 0x12: r.Put(kReportNormal); r.Put(b->jvRev); break;
            case 0x13: r.Put(kReportNormal); r.Put(b->transVer); break;
            case 0x14: {
                r.Put(kReportNormal);
                const uint8_t records[][4] = {
                    {0x01, b->players, static_cast<uint8_t>(b->switchBytes * 8), 0},
                    {0x02, b->coinSlots, 0, 0},
                    {0x03, b->analogChannels, b->analogBits, 0},
                    {0x12, b->outputSlots, 0, 0},
                };
                for (const auto& rec : records)
                    if (rec[1]) for (uint8_t x : rec) r.Put(x);
                r.Put(0);
                break;
            }
            case 0x15:
                // Main id: the text runs to its zero.
                while (p + used < last && frame[p + used] != 0) used++;
                if (p + used < last) used++;
                r.Put(kReportNormal);
                break;
            case 0x20: {
                int pl = arg(1), by = arg(2);
                if (pl < 0 || by < 0) goto unknown;
                used = 3;
                if (pl > b->players || by > b->switchBytes) {
                    r.Put(kReportParameterError);
                    break;
                }
                r.Put(kReportNormal);
                r.Put(b->m_system);
                for (int i = 0; i < pl; i++)
                    for (int k = 0; k < by; k++) r.Put(b->m_switch[i][k]);
                break;
            }
            case 0x21:
            case 0x22: {
                // Coin counters and analog channels: two bytes each, high byte first.
                int n = arg(1);
                if (n < 0) goto unknown;
                used = 2;
                bool coin = cmd == 0x21;
                if (n > (coin ? b->coinSlots : b->analogChannels)) {
                    r.Put(kReportParameterError);
                    break;
                }
                r.Put(kReportNormal);
                for (int i = 0; i < n; i++) {
                    uint16_t v = coin ? b->m_coin[i] : b->m_analog[i];
                    r.Put(static_cast<uint8_t>(v >> 8));
                    r.Put(static_cast<uint8_t>(v));
                }
                break;
            }
            case 0x30:
            case 0x35: {
                int slot = arg(1), hi = arg(2), lo = arg(3);
                if (lo < 0) goto unknown;
                used = 4;
                if (slot < 1 || slot > b->coinSlots) {
                    r.Put(kReportParameterError);
                    break;
                }
                int amount = hi << 8 | lo;
                uint16_t& c = b->m_coin[slot - 1];
                int v = c & kPfJvsCoinCounterMask;
                v = cmd == 0x30 ? (v > amount ? v - amount : 0) : v + amount;
                c = static_cast<uint16_t>((c & ~kPfJvsCoinCounterMask) | (v & kPfJvsCoinCounterMask));
                r.Put(kReportNormal);
                break;
            }
            case 0x32: {
                int n = arg(1);
                if (n < 0 || p + 2 + static_cast<size_t>(n) > last) goto unknown;
                used = 2 + static_cast<size_t>(n);
                int keep = n < kPfJvsOutputBytes ? n : kPfJvsOutputBytes;
                memcpy(b->m_output, frame + p + 2, static_cast<size_t>(keep));
                b->m_outputLength = keep;
                b->outputWrites++;
                r.Put(kReportNormal);
                break;
            }
            case 0x37:
            case 0x38:
                if (arg(2) < 0) goto unknown;
                used = 3;
                r.Put(kReportNormal);
                break;
            default:
            unknown:
                // Status 2 replaces the reports: the node stops at a command it does not know.
                r.length = 3;
                r.overflow = false;
                r.Put(kStatusUnknownCommand);
                p = last;
                continue;
            }
            p += used;
        }
        if (r.overflow) {
            r.length = 3;
            r.overflow = false;
            r.Put(4);  // overflow
        }
    }
    reply[2] = static_cast<uint8_t>(r.length - 3 + 1);
    reply[r.length] = Sum(reply, 1, r.length);
    *replyLength = r.length + 1;
    return 1;
}

size_t PfJvsEscape(const uint8_t* in, size_t length, uint8_t* out, size_t max) {
    size_t n = 0;
    for (size_t i = 0; i < length; i++) {
        uint8_t b = in[i];
        if (i > 0 && (b == kSync || b == kMark)) {
            if (n + 2 > max) return 0;
            out[n++] = kMark;
            out[n++] = static_cast<uint8_t>(b - 1);
        } else {
            if (n + 1 > max) return 0;
            out[n++] = b;
        }
    }
    return n;
}

size_t PfJvsUnescape(const uint8_t* in, size_t length, uint8_t* out, size_t max) {
    size_t n = 0;
    for (size_t i = 0; i < length; i++) {
        uint8_t b = in[i];
        if (i > 0 && b == kMark) {
            if (++i == length) return 0;
            b = static_cast<uint8_t>(in[i] + 1);
        }
        if (n == max) return 0;
        out[n++] = b;
    }
    return n;
}
