// Simulated JVS I/O boards on the baseboard's JVS port, speaking the packet protocol from the
// node side: bus reset and addressing over the sense line, identity, revisions, function
// table, switches, analog channels, coin counters with decrements, and general output.
// Tests and the input feeds set a board's inputs directly; a feed on another thread than the
// one driving the link holds the bus's Lock() while it does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

constexpr int kPfJvsMaxBoards = 31;
constexpr int kPfJvsMaxPlayers = 4;
constexpr int kPfJvsMaxSwitchBytes = 4;
constexpr int kPfJvsAnalogChannels = 8;
constexpr int kPfJvsCoinSlots = 2;
constexpr int kPfJvsOutputBytes = 32;
constexpr size_t kPfJvsFrameBytes = 256;

// Coin counters are 14 bits; the top two bits carry the slot's condition.
constexpr uint16_t kPfJvsCoinCounterMask = 0x3FFF;
// The guns' speed sensors (analog channels 4-7) read this at rest.
constexpr uint16_t kPfJvsSensorRest = 0x8000;

class PfSimJvsBoard {
public:
    PfSimJvsBoard();

    // Identity and capabilities (what the function table reports).
    char ioId[100];
    uint8_t cmdRev, jvRev, transVer;
    uint8_t players, switchBytes, coinSlots, analogChannels, analogBits, outputSlots;

    // Inputs.
    void SetSystemSwitch(uint8_t value);
    void SetSwitch(int player, int byteIndex, uint8_t value);
    void SetAnalog(int channel, uint16_t value);
    void SetCoinCounter(int slot, uint16_t value);  // slot 0-based
    void AddCoins(int slot, int coins);
    uint16_t CoinCounter(int slot) const;
    uint8_t SystemSwitch() const { return m_system; }
    uint8_t Switch(int player, int byteIndex) const;
    uint16_t Analog(int channel) const;

    // Outputs the game has sent (general output, command 0x32).
    int OutputBytes(uint8_t* out, int max) const;
    int outputWrites;  // number of 0x32 commands received

    // Behaviour on the bus.
    int64_t replyDelayUs;  // the baseboard delivers the reply this long after the send
    int dropReplies;       // the next this many replies are lost (-1: never answers)
    uint8_t address;       // 0 until addressed
    uint8_t refuseCommand;  // a command this board does not know (0: none)

private:
    friend class PfSimJvsBus;
    uint8_t m_system;
    uint8_t m_switch[kPfJvsMaxPlayers][kPfJvsMaxSwitchBytes];
    uint16_t m_analog[kPfJvsAnalogChannels];
    uint16_t m_coin[kPfJvsCoinSlots];
    uint8_t m_output[kPfJvsOutputBytes];
    int m_outputLength;
};

// The chain of boards: index 0 is nearest the baseboard. Addresses go to the board at the
// far end first, as the sense line hands them down the chain.
class PfSimJvsBus {
public:
    PfSimJvsBus();
    void Reset();  // no boards, sense line follows the boards

    PfSimJvsBoard* AddBoard();  // null when 31 are chained
    PfSimJvsBoard* Board(int index);
    int BoardCount() const { return m_count; }

    // Sense line: 1 every board addressed, 2 no board, 3 boards without an address remain.
    int Sense();
    // Answer this value on the sense line instead (0: follow the boards).
    void SetSenseOverride(int value) { m_senseOverride = value; }

    // Carries one request frame (unescaped, sync included). Returns 1 with the reply frame
    // (unescaped) in reply, or 0 when no board answers; delayUs is when the reply arrives.
    int Exchange(const uint8_t* frame, size_t length, uint8_t* reply, size_t* replyLength, int64_t* delayUs);

    std::mutex& Lock() { return m_lock; }

private:
    PfSimJvsBoard* BoardAt(uint8_t address);
    int Answer(PfSimJvsBoard* b, const uint8_t* frame, size_t length, uint8_t* reply, size_t* replyLength);

    std::mutex m_lock;
    PfSimJvsBoard m_boards[kPfJvsMaxBoards];
    int m_count;
    int m_senseOverride;
};

// Wire escaping after the sync byte: 0xE0 and 0xD0 go as 0xD0, byte - 1.
size_t PfJvsEscape(const uint8_t* in, size_t length, uint8_t* out, size_t max);
// The reverse; 0 when the frame is malformed (an escape at its end) or too long for max.
size_t PfJvsUnescape(const uint8_t* in, size_t length, uint8_t* out, size_t max);
