// Board 0's inputs, as the X and script feeds set them.
#include "platform/input/pf_input_board.h"

#include <mutex>

#include "platform/lbb/pf_sim_baseboard.h"

namespace {

// Applies input changes to simulated board 0, and drops them when the bus has no such board. The
// lock is held across both the read and the write of a switch byte, so concurrent setters keep
// each other's bits.
template <typename F>
void OnBoard0(F fn) {
    PfSimJvsBus& bus = PfSimBaseboardGet().Jvs();
    std::lock_guard<std::mutex> g(bus.Lock());
    if (PfSimJvsBoard* b = bus.Board(0)) fn(b);
}

// Other bits stay as they are: clearing 0x02 in 0x82 leaves 0x80.
uint8_t With(uint8_t v, uint8_t bit, bool on) { return static_cast<uint8_t>(on ? v | bit : v & ~bit); }

}  // namespace

void PfInputSetSwitch(int player, int byteIndex, uint8_t bit, bool on) {
    OnBoard0([&](PfSimJvsBoard* b) { b->SetSwitch(player, byteIndex, With(b->Switch(player, byteIndex), bit, on)); });
}

void PfInputSetSystem(uint8_t bit, bool on) {
    OnBoard0([&](PfSimJvsBoard* b) { b->SetSystemSwitch(With(b->SystemSwitch(), bit, on)); });
}

void PfInputSetAnalog(int channel, uint16_t value) {
    OnBoard0([&](PfSimJvsBoard* b) { b->SetAnalog(channel, value); });
}

void PfInputAddCoins(int slot, int coins) {
    OnBoard0([&](PfSimJvsBoard* b) { b->AddCoins(slot, coins); });
}
