// Credit engine: start, configuration checks, status and charging, the credit text, the sound
// and event rings.
#include "board/am_credit.h"

#include <cstdio>
#include <cstring>

#include "board/am_lib.h"
#include "board/internal/am_credit_hold.h"
#include "board/internal/am_debug.h"

// Owns the single engine state and serves it to callers: amCreditInit fills it from optional saved
// blocks, calls that take an AmCreditHold then read or change it, and amCreditExit wipes it.
// Status decides whether a player can pay, and amCreditIsEnough charges on that same answer.
// Sounds and events wait in two rings, filled by amCreditSetSound and amCreditSetEvent and emptied
// by amCreditGetSound and amCreditGetEvent. The two setters take no hold themselves, so their
// caller must already have one.
AM_CREDIT_INFO amCreditInfo;
int amCreditContext = 0;
int amCreditDebugLevel = 0;
const char* amCreditVersion = "\namCredit Ver.1.00 Build:" __DATE__ " " __TIME__ "\n";

namespace {

// Replaces a rejected configuration as a whole; single bad bytes are not patched. It has to
// satisfy kValid itself, because amCreditInit does not check it again.
const uint8_t kDefaultConfig[kAmCreditConfigBytes] = {99, 9, 4, 0, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1};

struct Range {
    uint8_t lo, hi;
};
// Valid values of configuration bytes 0-19 (byte 5 is not examined; byte 10 also allows 0).
const Range kValid[20] = {{9, 99}, {1, 99}, {1, 4}, {0, 1}, {0, 1}, {0, 255}, {0, 1}, {0, 1}, {1, 9}, {1, 9},
                          {2, 9},  {1, 9},  {1, 9}, {1, 9}, {1, 9}, {1, 9},   {1, 9}, {1, 9}, {1, 9}, {1, 9}};

// The clamp keeps loops over the player records in bounds even while the configuration is all
// zero: a count of 0 gives 1.
int PlayerCount() {
    int n = amCreditInfo.config[kAmCreditPlayerCount];
    return n < 1 ? 1 : (n > kAmCreditPlayers ? kAmCreditPlayers : n);
}

bool FreePlay() { return amCreditInfo.config[kAmCreditFreePlay] != 0; }
bool OwnCredits() { return amCreditInfo.config[kAmCreditOwnCredits] != 0; }

// Every player's copy of the coins per credit, for the credit text.
void SetCoinsPerCredit() {
    // Covers all records, not just the active players, since amCreditGetCreditString accepts any
    // of them.
    for (auto& d : amCreditInfo.data) d[kAmCdCoinsPerCredit] = amCreditInfo.config[kAmCreditCoinsPerCredit];
}

// Corrects the stored credit data; false when anything had to change.
bool CheckData() {
    bool same = true;
    const uint8_t max = amCreditInfo.config[kAmCreditMax];
    const uint8_t perCredit = amCreditInfo.config[kAmCreditCoinsPerCredit];
    for (int p = 0; p < PlayerCount(); p++) {
        uint8_t* d = amCreditInfo.data[p];
        // Only capped credits survive; partial coins, bonus progress and the service count go back
        // to 0. With a maximum of 9 and 3 coins per credit, {12, 1, 3, 0, 2} becomes {9, 0, 3, 0,
        // 0} and the result is false.
        const uint8_t want[kAmCreditDataBytes] = {d[kAmCdCredits] > max ? max : d[kAmCdCredits], 0, perCredit, 0, 0};
        if (memcmp(d, want, sizeof want) != 0) same = false;
        memcpy(d, want, sizeof want);
    }
    return same;
}

// Returns 2 when the player can pay for this kind of game, 1 when something is inserted but not
// enough, 0 for nothing or a bad argument. Arguments are checked before free play, so an inactive
// player gets 0 even then. Shared credits are in record 0.
int Status(int player, int kind) {
    if (player < 0 || player >= PlayerCount() || kind < 0 || kind > 7) return 0;
    if (FreePlay()) return 2;
    const uint8_t* d = amCreditInfo.data[OwnCredits() ? player : 0];
    if (d[kAmCdCredits] >= amCreditInfo.config[kAmCreditCost + kind]) return 2;
    return d[kAmCdCredits] || d[kAmCdCoins] ? 1 : 0;
}

// One slot always stays empty, so equal indexes can only mean an empty ring; 16 slots hold 15
// entries.
bool RingFull(int read, int write) { return (write + 1) % kAmCreditRing == read; }

// Decrements held back by a full ring go out as soon as there is room again.
void FlushPendingDecrements() {
    AM_CREDIT_INFO& s = amCreditInfo;
    // Group 0 is skipped because amCreditSetEvent holds back decrements for groups 1 and up only.
    for (int g = 1; g < kAmCreditGroups; g++) {
        for (int k = 0; k < kAmCreditGroupSlots; k++) {
            uint32_t& left = s.group[g].decrementPending[k];
            // The reference keeps whatever does not fit for the next call. A held amount of
            // 0x12000 goes out as 0xF000 and then 0x3000.
            while (left && !RingFull(s.eventRead, s.eventWrite)) {
                // The JVS command carries 16 bits; amounts are whole multiples of 0x1000.
                uint32_t n = left > 0xF000 ? 0xF000 : left;
                s.event[s.eventWrite] = {kAmCreditEventDecrement, g, k + 1, static_cast<int32_t>(n)};
                s.eventWrite = (s.eventWrite + 1) % kAmCreditRing;
                left -= n;
            }
        }
    }
}

}  // namespace

int amCreditCheckInit() { return amCreditInfo.started ? 1 : 0; }

int amCreditConfigFault(const uint8_t* c, int* lo, int* hi) {
    if (!c) return -1;
    for (int i = 0; i < 20; i++) {
        // Zero switches the bonus off; 1 is still a fault because the range starts at 2.
        if (i == kAmCreditBonus && c[i] == 0) continue;
        if (c[i] >= kValid[i].lo && c[i] <= kValid[i].hi) continue;
        if (lo) *lo = kValid[i].lo;
        if (hi) *hi = kValid[i].hi;
        return i;
    }
    return -1;
}

// Null is tested here because amCreditConfigFault answers -1 for it, the same as for a valid
// configuration.
int amCreditIsValidConfig(const uint8_t* c) { return c && amCreditConfigFault(c, nullptr, nullptr) < 0 ? 1 : 0; }

// Looks only at the bonus, the coin rates and the coins per credit, so it does not replace
// amCreditIsValidConfig. Rates 1 and 1 with 3 coins per credit pass; rates 2 and 1 with 3 do not.
int amCreditIsPresetConfig(const uint8_t* c) {
    if (!c) return 0;
    if (c[kAmCreditBonus] != 0 || c[kAmCreditCoinRate0] > 5 || c[kAmCreditCoinRate1] > 5 ||
        c[kAmCreditCoinsPerCredit] > 5)
        return 0;
    return c[kAmCreditCoinsPerCredit] == 1 || (c[kAmCreditCoinRate0] == 1 && c[kAmCreditCoinRate1] == 1) ? 1 : 0;
}

int amCreditInit(const uint8_t* config, const uint8_t* data, const uint32_t* bookkeeping) {
    AM_CREDIT_INFO& s = amCreditInfo;
    // A second start (the game's, with its own copies) replaces the first.
    if (s.started) sem_destroy(&s.sem);
    // Follows sem_destroy because it wipes the semaphore too. It also clears the started flag, so
    // a failing sem_init leaves the engine stopped.
    memset(&s, 0, sizeof s);
    if (sem_init(&s.sem, 0, 1) != 0) return kAmErrFailed;
    for (AM_CREDIT_GROUP& g : s.group) {
        g.code = 0x20;
        // An invalid last value makes the first counter reading a base instead of a burst of
        // coins.
        for (uint16_t& c : g.lastCounter) c = kAmCreditCounterInvalid;
        g.meterCountdown = kAmCreditMeterTicks;
    }
    const bool defaults = !amCreditIsValidConfig(config);
    // Must precede the credit data: PlayerCount, which sizes that copy, and CheckData both read
    // the configuration from here.
    memcpy(s.config, defaults ? kDefaultConfig : config, kAmCreditConfigBytes);
    amCreditContext = defaults ? kAmCreditDefaultsInUse : 0;
    if (defaults) s.modified[0] = 1;
    // The configuration and the credits are kept in different memories: a configuration that
    // had to be replaced says nothing about the credits, which are checked against the
    // replacement like any others.
    if (data) memcpy(s.data, data, static_cast<size_t>(PlayerCount()) * kAmCreditDataBytes);
    // Without saved data the records stay zero and are marked modified, so the caller learns that
    // there is something to store.
    if (!data || !CheckData()) s.modified[1] = 1;
    SetCoinsPerCredit();
    if (bookkeeping) memcpy(s.bookkeeping, bookkeeping, sizeof s.bookkeeping);
    else s.modified[2] = 1;
    s.started = 1;
    return 0;
}

int amCreditSetConfig(const uint8_t* config) {
    AmCreditHold h;
    // The check comes before any write, so a rejected configuration leaves the running one as it
    // was.
    if (!h || !amCreditIsValidConfig(config)) return kAmErrFailed;
    AM_CREDIT_INFO& s = amCreditInfo;
    memcpy(s.config, config, kAmCreditConfigBytes);
    s.modified[0] = 1;
    // Partial coins, bonus progress and service counts of the active players are dropped even if
    // the new configuration equals the old one.
    if (!CheckData()) s.modified[1] = 1;
    SetCoinsPerCredit();
    return 0;
}

// Takes no hold, so the caller must make sure that no other thread is using the engine. Calling it
// before a start is harmless to the semaphore, which is then not destroyed.
int amCreditExit() {
    if (amCreditInfo.started) sem_destroy(&amCreditInfo.sem);
    memset(&amCreditInfo, 0, sizeof amCreditInfo);
    return 0;
}

int amCreditClear() {
    AmCreditHold h;
    if (!h) return kAmErrFailed;
    memset(amCreditInfo.data, 0, sizeof amCreditInfo.data);
    // The memset also wiped the coins per credit; left at 0, the credit text would lose its coin
    // fraction.
    SetCoinsPerCredit();
    memset(amCreditInfo.bookkeeping, 0, sizeof amCreditInfo.bookkeeping);
    amCreditInfo.modified[1] = amCreditInfo.modified[2] = 1;
    return 0;
}

// Bonus progress and service counts are kept, unlike in amCreditClear.
int amCreditClearRemain(int alsoCredits) {
    AmCreditHold h;
    if (!h) return kAmErrFailed;
    for (auto& d : amCreditInfo.data) {
        d[kAmCdCoins] = 0;
        if (alsoCredits) d[kAmCdCredits] = 0;
    }
    amCreditInfo.modified[1] = 1;
    return 0;
}

// distMode becomes the highest group that amCreditUpdate accepts. A zero code1 leaves only group 0
// and ignores code2.
int amCreditSetDistribution(int code1, int code2) {
    AmCreditHold h;
    if (!h) return kAmErrFailed;
    AM_CREDIT_INFO& s = amCreditInfo;
    s.distMode = 0;
    s.group[0].code = 0x20;
    if (code1) {
        s.distMode = 1;
        s.group[1].code = static_cast<uint8_t>(code1);
        if (code2) {
            s.distMode = 2;
            s.group[2].code = static_cast<uint8_t>(code2);
        }
    }
    return 0;
}

int amCreditIsModified(int which) {
    AmCreditHold h;
    if (!h || which < 0 || which > 2) return 0;
    int r = amCreditInfo.modified[which];
    // Reading clears the mark, so a caller that gets 1 has to store the block then; the next call
    // returns 0 until something changes again.
    amCreditInfo.modified[which] = 0;
    return r;
}

int amCreditGetStatus(int player, int kind) {
    AmCreditHold h;
    return h ? Status(player, kind) : 0;
}

int amCreditIsEnough(int player, int kind) {
    AmCreditHold h;
    if (!h || Status(player, kind) != 2) return 0;
    if (FreePlay()) return 1;
    uint8_t* d = amCreditInfo.data[OwnCredits() ? player : 0];
    // Cannot go below zero, because Status returned 2 only with credits at or above the cost: 5
    // credits and a cost of 2 leave 3.
    d[kAmCdCredits] = static_cast<uint8_t>(d[kAmCdCredits] - amCreditInfo.config[kAmCreditCost + kind]);
    // Paying for a game ends the progress toward a bonus coin; coins toward the next credit stay.
    d[kAmCdBonus] = 0;
    amCreditInfo.modified[1] = 1;
    return 1;
}

// The text is in one static buffer that the next call overwrites. With 3 coins per credit, 2
// credits and 1 coin give "2 1/3", no credits and no coins "0/3", and 2 credits alone "2 ".
const char* amCreditGetCreditString(int player) {
    static char text[16];
    AmCreditHold h;
    if (!h || FreePlay() || player < 0 || player >= kAmCreditPlayers) return nullptr;
    const uint8_t* d = amCreditInfo.data[OwnCredits() ? player : 0];
    const int credits = d[kAmCdCredits], coins = d[kAmCdCoins], perCredit = d[kAmCdCoinsPerCredit];
    if (perCredit < 2) {
        snprintf(text, sizeof text, "%d ", credits);
        return text;
    }
    int n = 0;
    if (credits > 0) n = snprintf(text, sizeof text, "%d ", credits);
    if (coins > 0 || credits == 0) snprintf(text + n, sizeof text - n, "%d/%d", coins, perCredit);
    else text[n] = 0;
    return text;
}

int amCreditLoadConfig(uint8_t* out) {
    AmCreditHold h;
    if (!h || !out) return kAmErrFailed;
    memcpy(out, amCreditInfo.config, kAmCreditConfigBytes);
    return 0;
}

int amCreditLoadData(uint8_t* out) {
    AmCreditHold h;
    if (!h || !out) return kAmErrFailed;
    // The length follows the configured player count, so the buffer must have room for that many
    // records.
    memcpy(out, amCreditInfo.data, static_cast<size_t>(PlayerCount()) * kAmCreditDataBytes);
    return 0;
}

int amCreditLoadBookkeeping(uint32_t* out) {
    AmCreditHold h;
    if (!h || !out) return kAmErrFailed;
    memcpy(out, amCreditInfo.bookkeeping, sizeof amCreditInfo.bookkeeping);
    return 0;
}

int amCreditSetSound(int sound) {
    AM_CREDIT_INFO& s = amCreditInfo;
    // A sound that finds the ring full is dropped; the credits it announces are not affected.
    if (RingFull(s.soundRead, s.soundWrite)) return kAmErrFailed;
    s.sound[s.soundWrite] = static_cast<uint8_t>(sound);
    s.soundWrite = (s.soundWrite + 1) % kAmCreditRing;
    return 0;
}

int amCreditSetEvent(int kind, int a, int b, int c) {
    AM_CREDIT_INFO& s = amCreditInfo;
    AM_DPRINT(amCreditDebugLevel, "%s:%s: %d - 0x%X 0x%X 0x%X\n", "am_credit", "amCreditSetEvent", kind, a, b, c);
    if (RingFull(s.eventRead, s.eventWrite)) {
        // A lost decrement would leave the I/O board's counter to run into its top bits.
        if (kind == kAmCreditEventDecrement && a >= 1 && a < kAmCreditGroups && b >= 1 && b <= kAmCreditGroupSlots &&
            c > 0) {
            // Amounts for the same slot add up, and 0 is returned because FlushPendingDecrements
            // delivers them later.
            s.group[a].decrementPending[b - 1] += static_cast<uint32_t>(c);
            return 0;
        }
        return kAmErrFailed;
    }
    s.event[s.eventWrite] = {kind, a, b, c};
    s.eventWrite = (s.eventWrite + 1) % kAmCreditRing;
    return 0;
}

int amCreditGetSound() {
    AmCreditHold h;
    AM_CREDIT_INFO& s = amCreditInfo;
    // 0 means no sound waiting or an engine not started; queued sound numbers start at 1.
    if (!h || s.soundRead == s.soundWrite) return 0;
    int r = s.sound[s.soundRead];
    s.soundRead = (s.soundRead + 1) % kAmCreditRing;
    return r;
}

const AM_CREDIT_EVENT* amCreditGetEvent() {
    static AM_CREDIT_EVENT out;
    AmCreditHold h;
    if (!h) return nullptr;
    AM_CREDIT_INFO& s = amCreditInfo;
    if (s.eventRead == s.eventWrite) FlushPendingDecrements();
    if (s.eventRead == s.eventWrite) return nullptr;
    // Copied out because the ring slot can be reused after the hold ends. The returned pointer
    // stays good only until the next call overwrites the copy.
    out = s.event[s.eventRead];
    s.eventRead = (s.eventRead + 1) % kAmCreditRing;
    // The slot just freed goes to a held-back decrement at once, before a new event can take it.
    FlushPendingDecrements();
    return &out;
}
