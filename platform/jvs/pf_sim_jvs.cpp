// Simulated JVS I/O boards.
#include "platform/jvs/pf_sim_jvs.h"

#include <cstring>

#include "platform/jvs/pf_jvs_protocol.h"

namespace {

// Adds the bytes from "from" up to but not including "to", modulo 256. Callers start at 1 because
// the sync byte is not part of the checksum.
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
        // Stops one byte short of the frame size to leave room for the checksum, which Answer
        // stores directly. The buffer behind out must therefore hold kPfJvsFrameBytes.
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
    // Must fit ioId's 100 bytes with its zero, since Answer sends the text up to that zero.
    strcpy(ioId, "ZV;I/O BD JVS;SIM-2P;Ver1.00");
    // Channels 4 to 7 start at their rest value, the others at 0.
    for (int ch = 4; ch < kPfJvsAnalogChannels; ch++) m_analog[ch] = kPfJvsSensorRest;
}

void PfSimJvsBoard::SetSystemSwitch(uint8_t value) { m_system = value; }
void PfSimJvsBoard::SetSwitch(int player, int byteIndex, uint8_t value) {
    // Writes outside the arrays are ignored, and the matching getters return 0 there.
    if (player >= 0 && player < kPfJvsMaxPlayers && byteIndex >= 0 && byteIndex < kPfJvsMaxSwitchBytes)
        m_switch[player][byteIndex] = value;
}
void PfSimJvsBoard::SetAnalog(int channel, uint16_t value) {
    if (channel >= 0 && channel < kPfJvsAnalogChannels) m_analog[channel] = value;
}
// Replaces all 16 bits, the condition bits included, unlike AddCoins.
void PfSimJvsBoard::SetCoinCounter(int slot, uint16_t value) {
    if (slot >= 0 && slot < kPfJvsCoinSlots) m_coin[slot] = value;
}
void PfSimJvsBoard::AddCoins(int slot, int coins) {
    if (slot < 0 || slot >= kPfJvsCoinSlots) return;
    // Only the low 14 bits count, and they wrap without carrying into the condition bits: 0xBFFF
    // plus one coin becomes 0x8000.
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
// Copies at most max bytes but returns the full stored length, so a caller can pass a null buffer
// to ask for the length or notice that its buffer was too short.
int PfSimJvsBoard::OutputBytes(uint8_t* out, int max) const {
    int n = m_outputLength < max ? m_outputLength : max;
    if (out && n > 0) memcpy(out, m_output, static_cast<size_t>(n));
    return m_outputLength;
}

PfSimJvsBus::PfSimJvsBus() : m_count(0), m_senseOverride(0) {}

// Boards live in a fixed array, so pointers handed out earlier now refer to default boards that
// are no longer on the chain.
void PfSimJvsBus::Reset() {
    for (auto& b : m_boards) b = PfSimJvsBoard();
    m_count = 0;
    m_senseOverride = 0;
}

PfSimJvsBoard* PfSimJvsBus::AddBoard() {
    if (m_count == kPfJvsMaxBoards) return nullptr;
    // The slot is set to defaults before it joins the chain. The returned pointer stays usable
    // while more boards are added, because the array never moves.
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

// An override other than 0 wins. Otherwise the answer comes from the addresses, so it moves from 3
// to 1 once the last board has been given one.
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
    // The shortest frame is four bytes: sync, destination, count and checksum.
    if (length < 4 || frame[0] != kJvsSync) return 0;
    uint8_t dest = frame[1];
    PfSimJvsBoard* target = nullptr;
    if (dest == kJvsBroadcast) {
        // Broadcasts: reset and address set are the only ones the nodes act on.
        if (length >= 6 && frame[3] == kJvsCmdReset && frame[4] == kJvsResetArgument) {
            // All nodes forget their addresses and none replies, so the master can begin
            // addressing afresh.
            for (int i = 0; i < m_count; i++) m_boards[i].address = 0;
            return 0;
        }
        if (length >= 6 && frame[3] == kJvsCmdAddressSet) {
            // Searches from the far end. With three fresh boards, successive address commands
            // reach index 2, then 1, then 0.
            for (int i = m_count - 1; i >= 0; i--) {
                if (!m_boards[i].address) {
                    target = &m_boards[i];
                    break;
                }
            }
            // With every board addressed there is nobody left to take the address, so no reply
            // comes.
            if (!target) return 0;
        } else {
            return 0;
        }
    } else {
        target = BoardAt(dest);
    }
    if (!target) return 0;
    if (target->dropReplies) {
        // A positive count runs down to 0, after which replies resume; a negative one is left
        // alone and silences the board for good.
        if (target->dropReplies > 0) target->dropReplies--;
        // A lost reply still changes the node: it took its address.
        if (dest == kJvsBroadcast && frame[3] == kJvsCmdAddressSet && frame[2] >= 3) target->address = frame[4];
        return 0;
    }
    *delayUs = target->replyDelayUs;
    return Answer(target, frame, length, reply, replyLength);
}

// Works through all commands in one frame and builds a single reply: a status byte, then a report
// byte and any data for each command. The target board's state changes as the commands are read.
int PfSimJvsBus::Answer(PfSimJvsBoard* b, const uint8_t* frame, size_t length, uint8_t* reply,
                        size_t* replyLength) {
    Reply r{reply, 0, false};
    r.Put(kJvsSync);
    r.Put(kJvsMaster);
    r.Put(0);  // count, set below
    // Counts the bytes after itself, checksum included. In E0 01 02 10 13 the count is 2, so end
    // is 5 and the checksum at index 4 is 01 + 02 + 10 = 13 hex.
    size_t count = frame[2];
    size_t end = 3 + count;  // one past the checksum
    // The order matters: count and end are checked first, so that the sum and the checksum are
    // read only within the frame.
    if (count < 1 || end > length || Sum(frame, 1, end - 1) != frame[end - 1]) {
        r.Put(kJvsStatusChecksum);
    } else {
        r.Put(kJvsStatusNormal);
        size_t p = 3;
        size_t last = end - 1;  // checksum position
        // Gives -1 for a byte at or past the checksum, which keeps a missing argument apart from a
        // real 0.
        auto arg = [&](size_t k) -> int { return p + k < last ? frame[p + k] : -1; };
        while (p < last && !r.overflow) {
            uint8_t cmd = frame[p];
            size_t used = 1;
            // Zero means that nothing is refused, so it must not match a command byte of 0.
            if (cmd && cmd == b->refuseCommand) goto unknown;
            switch (cmd) {
            case kJvsCmdAddressSet:
                if (arg(1) < 0) goto unknown;
                b->address = static_cast<uint8_t>(arg(1));
                r.Put(kJvsReportNormal);
                used = 2;
                break;
            case kJvsCmdIoId:
                r.Put(kJvsReportNormal);
                for (const char* s = b->ioId; *s; s++) r.Put(static_cast<uint8_t>(*s));
                r.Put(0);
                break;
            case kJvsCmdCommandRevision: r.Put(kJvsReportNormal); r.Put(b->cmdRev); break;
            case kJvsCmdJvRevision: r.Put(kJvsReportNormal); r.Put(b->jvRev); break;
            case kJvsCmdTransVersion: r.Put(kJvsReportNormal); r.Put(b->transVer); break;
            case kJvsCmdFunctionCheck: {
                r.Put(kJvsReportNormal);
                const uint8_t records[][4] = {
                    {kJvsFnSwitch, b->players, static_cast<uint8_t>(b->switchBytes * 8), 0},
                    {kJvsFnCoin, b->coinSlots, 0, 0},
                    {kJvsFnAnalog, b->analogChannels, b->analogBits, 0},
                    {kJvsFnGeneralOut, b->outputSlots, 0, 0},
                };
                // A capability with a count of 0 is left out of the table altogether.
                for (const auto& rec : records)
                    if (rec[1]) for (uint8_t x : rec) r.Put(x);
                r.Put(kJvsFnEnd);
                break;
            }
            case kJvsCmdMainId:
                // Main id: the text runs to its zero.
                while (p + used < last && frame[p + used] != 0) used++;
                // Takes the closing zero too, if there is one; otherwise the text has already used
                // up the frame.
                if (p + used < last) used++;
                r.Put(kJvsReportNormal);
                break;
            case kJvsCmdSwInput: {
                int pl = arg(1), by = arg(2);
                if (pl < 0 || by < 0) goto unknown;
                // Set before the range check, so that after a parameter error the next command is
                // still found at the right place.
                used = 3;
                if (pl > b->players || by > b->switchBytes) {
                    r.Put(kJvsReportParameterError);
                    break;
                }
                r.Put(kJvsReportNormal);
                // The system byte is sent once, ahead of all players. Asking for 2 players with 2
                // bytes each gives a report byte, this byte and 4 switch bytes.
                r.Put(b->m_system);
                for (int i = 0; i < pl; i++)
                    for (int k = 0; k < by; k++) r.Put(b->m_switch[i][k]);
                break;
            }
            case kJvsCmdCoinInput:
            case kJvsCmdAnalogInput: {
                // Coin counters and analog channels: two bytes each, high byte first.
                int n = arg(1);
                if (n < 0) goto unknown;
                used = 2;
                bool coin = cmd == kJvsCmdCoinInput;
                // Asking for fewer entries than the board has is fine; asking for more is a
                // parameter error and sends no data.
                if (n > (coin ? b->coinSlots : b->analogChannels)) {
                    r.Put(kJvsReportParameterError);
                    break;
                }
                r.Put(kJvsReportNormal);
                for (int i = 0; i < n; i++) {
                    uint16_t v = coin ? b->m_coin[i] : b->m_analog[i];
                    r.Put(static_cast<uint8_t>(v >> 8));
                    r.Put(static_cast<uint8_t>(v));
                }
                break;
            }
            case kJvsCmdCoinDecrement:
            case kJvsCmdCoinIncrement: {
                int slot = arg(1), hi = arg(2), lo = arg(3);
                // Testing the last argument is enough: if it is present, so are the two before it.
                if (lo < 0) goto unknown;
                used = 4;
                // Slots count from 1 on the wire, but from 0 in m_coin and in the setters.
                if (slot < 1 || slot > b->coinSlots) {
                    r.Put(kJvsReportParameterError);
                    break;
                }
                int amount = hi << 8 | lo;
                uint16_t& c = b->m_coin[slot - 1];
                int v = c & kPfJvsCoinCounterMask;
                // Taking away more than the counter holds leaves 0: 5 minus 8 gives 0. An
                // increment wraps at 14 bits through the mask below.
                v = cmd == kJvsCmdCoinDecrement ? (v > amount ? v - amount : 0) : v + amount;
                c = static_cast<uint16_t>((c & ~kPfJvsCoinCounterMask) | (v & kPfJvsCoinCounterMask));
                r.Put(kJvsReportNormal);
                break;
            }
            case kJvsCmdGeneralOutput1: {
                int n = arg(1);
                // All announced bytes must lie ahead of the checksum; a short command is treated
                // as unknown and stores nothing.
                if (n < 0 || p + 2 + static_cast<size_t>(n) > last) goto unknown;
                used = 2 + static_cast<size_t>(n);
                // Bytes beyond the 32 that fit are dropped, but used still covers them, so the
                // next command is read from the right position.
                int keep = n < kPfJvsOutputBytes ? n : kPfJvsOutputBytes;
                memcpy(b->m_output, frame + p + 2, static_cast<size_t>(keep));
                b->m_outputLength = keep;
                b->outputWrites++;
                r.Put(kJvsReportNormal);
                break;
            }
            case kJvsCmdGeneralOutput2:
            case kJvsCmdGeneralOutput3:
                // These two take two argument bytes and are acknowledged without storing anything.
                if (arg(2) < 0) goto unknown;
                used = 3;
                r.Put(kJvsReportNormal);
                break;
            default:
            unknown:
                // Status 2 replaces the reports: the node stops at a command it does not know.
                r.length = 3;
                // Cutting the length back to 3 keeps the header and discards the reports written
                // so far. Changes made by earlier commands in the frame stay in effect.
                r.overflow = false;
                r.Put(kJvsStatusUnknownCommand);
                // Ends the loop; the continue also skips the advance by used.
                p = last;
                continue;
            }
            p += used;
        }
        // Partial reports are not sent: the reply shrinks to the overflow status alone.
        if (r.overflow) {
            r.length = 3;
            r.overflow = false;
            r.Put(kJvsStatusOverflow);
        }
    }
    // Must be stored before the sum, which covers it. For one revision command r.length is 6, so
    // the count is 4: status, report, revision and checksum.
    reply[2] = static_cast<uint8_t>(r.length - 3 + 1);
    reply[r.length] = Sum(reply, 1, r.length);
    *replyLength = r.length + 1;
    return 1;
}

size_t PfJvsEscape(const uint8_t* in, size_t length, uint8_t* out, size_t max) {
    size_t n = 0;
    for (size_t i = 0; i < length; i++) {
        uint8_t b = in[i];
        // Index 0 is the real sync byte and stays bare. Later on E0 becomes D0 DF and D0 becomes
        // D0 CF, so a bare E0 can only mean the start of a frame.
        if (i > 0 && (b == kJvsSync || b == kJvsMark)) {
            // Both bytes of a pair must fit; a frame that does not fit returns 0 rather than a
            // cut-off length.
            if (n + 2 > max) return 0;
            out[n++] = kJvsMark;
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
        if (i > 0 && b == kJvsMark) {
            // Steps on to the byte after the mark, which must exist; adding one to it restores the
            // original, so D0 CF becomes D0.
            if (++i == length) return 0;
            b = static_cast<uint8_t>(in[i] + 1);
        }
        if (n == max) return 0;
        out[n++] = b;
    }
    return n;
}
