// Credit engine: coins and service credits into credits, bookkeeping, and the counter update
// that the arcade server feeds every frame.
#include <cstring>

#include "board/am_credit.h"
#include "board/am_lib.h"
#include "board/internal/am_credit_hold.h"
#include "board/internal/am_debug.h"

namespace {

// Turns coin and service input into credits. amCreditUpdate takes the hold and sends group 0
// through SwitchCoinStep and the other groups through CounterStep, with ServiceStep after either.
// These steps choose a player, add to that player's record, book what was really gained, and queue
// sounds and events. The helpers work directly on the shared amCreditInfo without a hold of their
// own, so they rely on the caller's.
uint8_t Config(int byte) { return amCreditInfo.config[byte]; }
bool FreePlay() { return Config(kAmCreditFreePlay) != 0; }
bool OwnCredits() { return Config(kAmCreditOwnCredits) != 0; }
// In this mode one press credits all active players, and record 0 keeps the common service count.
bool ServiceToEveryone() { return OwnCredits() && Config(kAmCreditServicePerPlayer) == 0; }
int PlayerCount() {
    int n = Config(kAmCreditPlayerCount);
    return n < 1 ? 1 : (n > kAmCreditPlayers ? kAmCreditPlayers : n);
}

// Adds credits up to the maximum; reaching it clears the coins toward the next one.
int AddCapped(uint8_t* d, int credits) {
    const int max = Config(kAmCreditMax);
    int before = d[kAmCdCredits];
    int after = before + credits;
    if (after >= max) {
        // Credits already above the maximum are left alone rather than cut. With a maximum of 9, 8
        // credits plus 3 give 9 and a gain of 1, so bookkeeping sees only what was granted.
        after = before > max ? before : max;
        d[kAmCdCoins] = 0;
    }
    d[kAmCdCredits] = static_cast<uint8_t>(after);
    return after - before;
}

// Service buttons: a bit held for seven updates gives one credit, once per press.
void ServiceStep(int group, int slots, uint32_t word) {
    AM_CREDIT_GROUP& g = amCreditInfo.group[group];
    for (int i = 0; i < slots; i++) {
        // Service buttons sit in bits 4 to 7, above the coin switches in bits 0 to 3. One update
        // with the bit clear restarts the hold count.
        if (!(word & (1u << (4 + i)))) {
            g.serviceHold[i] = 0;
            continue;
        }
        // The count stops at the threshold, so a button kept down gives nothing more until it is
        // released.
        if (g.serviceHold[i] < kAmCreditServiceHold && ++g.serviceHold[i] == kAmCreditServiceHold) {
            int gain = amCreditAddService(amCreditGetPlayer(group, i), 1);
            amCreditBookAddService(gain);
        }
    }
}

void CounterStep(int group, int count, const uint16_t* counters) {
    AM_CREDIT_GROUP& g = amCreditInfo.group[group];
    for (int i = 0; i < count; i++) {
        const uint16_t now = counters[i], last = g.lastCounter[i];
        // Stored before the validity test, so that an invalid reading also makes the next valid
        // one a mere base.
        g.lastCounter[i] = now;
        // Either of the two top bits marks a counter that is not valid (test mode, a fault):
        // the next valid value is a new base, not coins.
        if (now >= kAmCreditCounterLimit || last >= kAmCreditCounterLimit) continue;
        // Only the low 12 bits count coins, which handles the wrap: from 0x0FFE to 0x1001 is 3
        // coins.
        const int delta = (now - last) & 0xFFF;
        if (!delta) continue;
        // The rate multiplies the coins that become credits, while bookkeeping below gets the
        // plain number of coins.
        int gain = amCreditAddCoin(amCreditGetPlayer(group, i), delta * amCreditGetCoinRate(i));
        amCreditBookAddCoin(i + (group == 2 ? 2 : 0), delta, gain);
        // At 0x1000 the board is asked to take 0x1000 off. The low 12 bits do not change by that,
        // so the following reading of 0 has a delta of 0 and adds no coins.
        if ((now & 0xFFF) == 0) amCreditSetEvent(kAmCreditEventDecrement, group, i + 1, now & 0xF000);
    }
}

// Switch-fed coins: a released coin switch is one coin; meter pulses follow at a fixed pace.
void SwitchCoinStep(uint32_t word) {
    AM_CREDIT_GROUP& g = amCreditInfo.group[0];
    for (int i = 0; i < kAmCreditGroupSlots; i++) {
        const uint32_t bit = 1u << i;
        // A coin counts on release: the bit was set in the previous word and is clear in this one.
        if ((g.lastService & bit) && !(word & bit)) {
            int gain = amCreditAddCoin(amCreditGetPlayer(0, i), amCreditGetCoinRate(i));
            amCreditBookAddCoin(i, 1, gain);
            g.meterPending[i]++;
        }
    }
    // After a pulse, 13 updates only count down and the next may pulse again. Coins arriving
    // meanwhile wait in meterPending.
    if (g.meterCountdown > 0) {
        g.meterCountdown--;
        return;
    }
    int mask = 0;
    for (int i = 0; i < kAmCreditGroupSlots; i++) {
        if (g.meterPending[i] > 0) {
            g.meterPending[i]--;
            // Slots share one event: coins waiting in slots 0 and 2 give mask 5, one pulse for
            // each.
            mask |= 1 << i;
        }
    }
    // With nothing pending the countdown stays at 0, so the next coin is pulsed without delay.
    if (mask) {
        amCreditSetEvent(kAmCreditEventMeter, mask, 0, 0);
        g.meterCountdown = kAmCreditMeterTicks;
    }
}

}  // namespace

// With own credits, code 0x12 sends every slot to player 2, while 0x21 adds the slot, so slot 1
// goes to player 2. Shared credits, other codes and players beyond the configured count fall back
// to player 0.
int amCreditGetPlayer(int group, int slot) {
    if (group < 0 || group >= kAmCreditGroups || !OwnCredits()) return 0;
    const int code = amCreditInfo.group[group].code;
    int p = 0;
    if ((code & 0xF0) == 0x10) p = code & 0x0F;
    else if ((code & 0xF0) == 0x20) p = (code & 0x0F) + slot;
    return p < PlayerCount() ? p : 0;
}

int amCreditGetCoinRate(int slot) {
    // The second rate applies only to shared credits, for slots other than 0; with own credits all
    // slots use the first.
    int rate = OwnCredits() || slot == 0 ? Config(kAmCreditCoinRate0) : Config(kAmCreditCoinRate1);
    return AmCreditAtLeastOne(rate);
}

int amCreditAddCoin(int player, int coins) {
    if (FreePlay() || player < 0 || player >= kAmCreditPlayers || coins <= 0) return 0;
    AM_DPRINT(amCreditDebugLevel, "Inserted %d coin(s).\n", coins);
    uint8_t* d = amCreditInfo.data[player];
    const int max = Config(kAmCreditMax);
    // Taken before the credits change, so coins inserted at the maximum make no sound.
    const bool belowMax = d[kAmCdCredits] < max;
    int bonus = 0;
    if (const int b = Config(kAmCreditBonus)) {
        const int counter = d[kAmCdBonus] + coins;
        // With a bonus every 5 coins, a count of 4 and 2 new coins make 6: one bonus coin now and
        // 1 left toward the next.
        bonus = counter / b;
        d[kAmCdBonus] = static_cast<uint8_t>(counter % b);
    }
    const int perCredit = AmCreditAtLeastOne(Config(kAmCreditCoinsPerCredit));
    const int total = coins + bonus + d[kAmCdCoins];
    // The remainder must be stored before AddCapped, which clears it on reaching the maximum. With
    // 3 coins per credit, a total of 5 gives 1 credit and leaves 2 coins.
    d[kAmCdCoins] = static_cast<uint8_t>(total % perCredit);
    const int gain = AddCapped(d, total / perCredit);
    // A coin resets the service count, so the service maximum limits presses between coins, not
    // overall.
    amCreditInfo.data[ServiceToEveryone() ? 0 : player][kAmCdService] = 0;
    amCreditInfo.modified[1] = 1;
    if (belowMax) amCreditSetSound(gain > 0 ? kAmCreditSoundCredit : kAmCreditSoundCoin);
    return gain;
}

int amCreditAddService(int player, int credits) {
    if (FreePlay() || player < 0 || player >= kAmCreditPlayers || credits <= 0) return 0;
    const int serviceMax = Config(kAmCreditServiceMax), max = Config(kAmCreditMax);
    int gain = 0;
    if (!ServiceToEveryone()) {
        uint8_t* d = amCreditInfo.data[player];
        // A press refused by either limit does not use up the service allowance.
        if (d[kAmCdService] < serviceMax && d[kAmCdCredits] < max) {
            d[kAmCdService]++;
            gain = AddCapped(d, credits);
        }
    } else if (amCreditInfo.data[0][kAmCdService] < serviceMax) {
        for (int p = 0; p < PlayerCount(); p++)
            if (amCreditInfo.data[p][kAmCdCredits] < max) gain += AddCapped(amCreditInfo.data[p], credits);
        // Counted once per press however many players gained. The gain is the sum over players:
        // four players with one at the maximum give 3.
        if (gain) amCreditInfo.data[0][kAmCdService]++;
    }
    amCreditInfo.modified[1] = 1;
    if (gain) {
        AM_DPRINT(amCreditDebugLevel, "Service %d credit(s).\n", gain);
        amCreditSetSound(kAmCreditSoundCredit);
    }
    return gain;
}

int amCreditBookAddCoin(int slot, int coins, int credits) {
    if (slot < 0 || slot > 3) return kAmErrFailed;
    uint32_t* b = amCreditInfo.bookkeeping;
    // Coins are booked even in free play, where amCreditAddCoin returns a gain of 0.
    b[kAmBookCoinSlot0 + slot] += static_cast<uint32_t>(coins);
    b[kAmBookCoins] += static_cast<uint32_t>(coins);
    b[kAmBookCoinCredits] += static_cast<uint32_t>(credits);
    b[kAmBookCredits] += static_cast<uint32_t>(credits);
    amCreditInfo.modified[2] = 1;
    return 0;
}

int amCreditBookAddService(int credits) {
    if (credits <= 0) return 0;
    amCreditInfo.bookkeeping[kAmBookService] += static_cast<uint32_t>(credits);
    amCreditInfo.bookkeeping[kAmBookCredits] += static_cast<uint32_t>(credits);
    amCreditInfo.modified[2] = 1;
    return 0;
}

int amCreditUpdate(int group, int count, const uint16_t* counters, uint32_t serviceWord) {
    AmCreditHold h;
    if (!h) return kAmErrFailed;
    AM_CREDIT_INFO& s = amCreditInfo;
    // Groups above distMode are refused until amCreditSetDistribution enables them.
    if (group < 0 || group > s.distMode) return kAmErrFailed;
    if (count > kAmCreditGroupSlots) count = kAmCreditGroupSlots;
    if (count < 0) count = 0;
    if (group == 0) {
        // Coins go first, so a coin in the same update resets the service count before a service
        // press is tested against its limit.
        SwitchCoinStep(serviceWord);
        ServiceStep(0, kAmCreditGroupSlots, serviceWord);
    } else {
        if (count > 0 && !counters) return kAmErrFailed;
        if (s.group[group].code) {
            CounterStep(group, count, counters);
            ServiceStep(group, count, serviceWord);
        }
    }
    // Must stay after the steps, because SwitchCoinStep finds releases by comparing with the
    // previous word.
    s.group[group].lastService = serviceWord;
    return 0;
}
