// The credit engine: coins and counters into credits, the credit text, sounds and events,
// service credits, bookkeeping, configuration checks and calls before the start.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "board/am_credit.h"

namespace {

// The default configuration with some bytes changed.
std::array<uint8_t, 32> Config(std::initializer_list<std::pair<int, uint8_t>> changes = {}) {
    AM_SYSDATAwH_CREDIT rec;
    amSysData_InitCredit(&rec);
    std::array<uint8_t, 32> c;
    memcpy(c.data(), rec.config, 32);
    for (const auto& ch : changes) c[static_cast<size_t>(ch.first)] = ch.second;
    return c;
}

class AmCredit : public ::testing::Test {
protected:
    void TearDown() override { amCreditExit(); }
    // Starts with a configuration, fresh data and bookkeeping, and counters on group 1.
    void Start(const std::array<uint8_t, 32>& config) {
        uint8_t data[20] = {};
        uint32_t book[16] = {};
        ASSERT_EQ(amCreditInit(config.data(), data, book), 0);
        ASSERT_EQ(amCreditSetDistribution(0x20, 0), 0);
        amCreditIsModified(0);
        amCreditIsModified(1);
        amCreditIsModified(2);
    }
    void Counter(uint16_t slot0, uint32_t service = 0) {
        m_counter = slot0;
        const uint16_t c[2] = {slot0, 0};
        ASSERT_EQ(amCreditUpdate(1, 2, c, service), 0);
    }
    std::string Text(int player = 0) {
        const char* t = amCreditGetCreditString(player);
        return t ? t : "(none)";
    }
    int Credits(int player) { return amCreditInfo.data[player][kAmCdCredits]; }
    uint16_t m_counter = 0;
};

TEST_F(AmCredit, TwoCoinsPerCredit) {
    Start(Config({{kAmCreditCoinsPerCredit, 2}}));
    Counter(0);  // the first valid counter is the base
    EXPECT_EQ(Text(), "0/2");
    Counter(1);
    EXPECT_EQ(amCreditGetSound(), kAmCreditSoundCoin);
    EXPECT_EQ(Text(), "1/2");
    Counter(2);
    EXPECT_EQ(amCreditGetSound(), kAmCreditSoundCredit);
    EXPECT_EQ(amCreditGetSound(), 0);
    EXPECT_EQ(Text(), "1 ");
    Counter(3);
    EXPECT_EQ(Text(), "1 1/2");
    EXPECT_EQ(amCreditIsModified(1), 1);
    EXPECT_EQ(amCreditIsModified(1), 0) << "the query clears the flag";
    EXPECT_EQ(amCreditIsModified(2), 1);
    uint32_t book[16];
    ASSERT_EQ(amCreditLoadBookkeeping(book), 0);
    EXPECT_EQ(book[kAmBookCoinSlot0], 3u);
    EXPECT_EQ(book[kAmBookCoins], 3u);
    EXPECT_EQ(book[kAmBookCoinCredits], 1u);
    EXPECT_EQ(book[kAmBookCredits], 1u);
}

TEST_F(AmCredit, CounterWrapQueuesItsDecrement) {
    Start(Config());
    Counter(0x0FFF);
    Counter(0x1000);
    EXPECT_EQ(Credits(0), 1);
    const AM_CREDIT_EVENT* e = amCreditGetEvent();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, kAmCreditEventDecrement);
    EXPECT_EQ(e->a, 1);
    EXPECT_EQ(e->b, 1);
    EXPECT_EQ(e->c, 0x1000);
    EXPECT_EQ(amCreditGetEvent(), nullptr);
    Counter(0x0000);  // the board took the decrement
    EXPECT_EQ(Credits(0), 1);
    EXPECT_EQ(amCreditGetEvent(), nullptr);
}

TEST_F(AmCredit, InvalidCountersAreANewBase) {
    Start(Config());
    Counter(5);
    Counter(0x8000);
    Counter(9);
    EXPECT_EQ(Credits(0), 0) << "5 -> invalid -> 9 adds nothing";
    Counter(10);
    EXPECT_EQ(Credits(0), 1);
    Counter(0x4000 | 11);
    Counter(12);
    EXPECT_EQ(Credits(0), 1);
}

TEST_F(AmCredit, ServiceButtonHeldSevenUpdates) {
    Start(Config({{kAmCreditServiceMax, 2}}));
    Counter(0);
    auto hold = [&](int updates) {
        for (int i = 0; i < updates; i++) Counter(m_counter, 0x10);
    };
    hold(6);
    EXPECT_EQ(Credits(0), 0);
    hold(1);
    EXPECT_EQ(Credits(0), 1);
    EXPECT_EQ(amCreditGetSound(), kAmCreditSoundCredit);
    hold(20);
    EXPECT_EQ(Credits(0), 1) << "holding on adds nothing more";
    Counter(m_counter);
    hold(7);
    EXPECT_EQ(Credits(0), 2);
    Counter(m_counter);
    hold(7);
    EXPECT_EQ(Credits(0), 2) << "service maximum 2 until a coin comes";
    Counter(1);
    EXPECT_EQ(Credits(0), 3);
    Counter(1);
    hold(7);
    EXPECT_EQ(Credits(0), 4) << "the coin reset the service count";
    uint32_t book[16];
    ASSERT_EQ(amCreditLoadBookkeeping(book), 0);
    EXPECT_EQ(book[kAmBookService], 3u);
    EXPECT_EQ(book[kAmBookCredits], 4u);
}

TEST_F(AmCredit, NothingAtTheMaximum) {
    Start(Config());
    amCreditInfo.data[0][kAmCdCredits] = 99;
    Counter(0);
    Counter(1);
    EXPECT_EQ(Credits(0), 99);
    EXPECT_EQ(amCreditGetSound(), 0);
    EXPECT_EQ(Text(), "99 ");
}

TEST_F(AmCredit, CostsStatusAndBonus) {
    Start(Config({{kAmCreditCost + 1, 3}, {kAmCreditBonus, 3}}));
    EXPECT_EQ(amCreditGetStatus(0, 0), 0);
    Counter(0);
    Counter(2);  // two coins, one credit each
    EXPECT_EQ(Credits(0), 2);
    EXPECT_EQ(amCreditGetStatus(0, 1), 1) << "2 credits, continue costs 3";
    Counter(3);  // the third coin brings a bonus coin
    EXPECT_EQ(Credits(0), 4);
    EXPECT_EQ(amCreditIsEnough(0, 1), 1);
    EXPECT_EQ(Credits(0), 1);
    EXPECT_EQ(amCreditGetStatus(0, 0), 2);
    EXPECT_EQ(amCreditGetStatus(4, 0), 0) << "no such player";
    EXPECT_EQ(amCreditGetStatus(0, 8), 0) << "no such game kind";
    EXPECT_EQ(amCreditIsEnough(0, 1), 0);
}

TEST_F(AmCredit, OwnCreditsRouteSlotsToPlayers) {
    Start(Config({{kAmCreditOwnCredits, 1}, {kAmCreditPlayerCount, 2}}));
    const uint16_t base[2] = {0, 0}, coin2[2] = {0, 1};
    ASSERT_EQ(amCreditUpdate(1, 2, base, 0), 0);
    ASSERT_EQ(amCreditUpdate(1, 2, coin2, 0), 0);
    EXPECT_EQ(Credits(0), 0);
    EXPECT_EQ(Credits(1), 1) << "code 0x20: slot 1 credits player 1";
    struct Case { int code, slot, player; };
    const Case cases[] = {{0x20, 0, 0}, {0x20, 1, 1}, {0x21, 0, 1}, {0x21, 1, 0}, {0x11, 0, 1}, {0x11, 1, 1}, {0x30, 1, 0}};
    for (const auto& c : cases) {
        amCreditInfo.group[1].code = static_cast<uint8_t>(c.code);
        EXPECT_EQ(amCreditGetPlayer(1, c.slot), c.player) << std::hex << c.code << " slot " << c.slot;
    }
    EXPECT_EQ(amCreditGetStatus(1, 0), 2);
    EXPECT_EQ(amCreditGetStatus(2, 0), 0);
    EXPECT_EQ(amCreditGetStatus(3, 0), 0) << "beyond the player count";
}

TEST_F(AmCredit, FreePlay) {
    Start(Config({{kAmCreditFreePlay, 1}}));
    EXPECT_EQ(amCreditGetStatus(0, 0), 2);
    EXPECT_EQ(amCreditIsEnough(0, 0), 1);
    EXPECT_EQ(amCreditGetCreditString(0), nullptr);
    Counter(0);
    Counter(1);
    EXPECT_EQ(Credits(0), 0);
}

TEST_F(AmCredit, StartChecksWhatItIsGiven) {
    auto bad = Config({{kAmCreditCoinsPerCredit, 0}});
    uint8_t data[20] = {};
    data[0] = 120;  // above the maximum
    data[1] = 1;    // coins toward the next credit do not survive
    uint32_t book[16] = {};
    book[4] = 77;
    ASSERT_EQ(amCreditInit(bad.data(), data, book), 0);
    EXPECT_EQ(amCreditContext, -2);
    EXPECT_EQ(amCreditIsModified(0), 1);
    EXPECT_EQ(amCreditIsModified(1), 1) << "the data needed correcting";
    EXPECT_EQ(amCreditIsModified(2), 0);
    uint8_t config[32];
    ASSERT_EQ(amCreditLoadConfig(config), 0);
    EXPECT_EQ(config[kAmCreditCoinsPerCredit], 1);
    EXPECT_EQ(config[5], 1);
    EXPECT_EQ(Credits(0), 99) << "a replaced configuration keeps the credits, checked against the defaults";

    ASSERT_EQ(amCreditInit(Config().data(), data, book), 0);
    EXPECT_EQ(amCreditContext, 0);
    EXPECT_EQ(amCreditIsModified(0), 0);
    EXPECT_EQ(amCreditIsModified(1), 1) << "the data needed correcting";
    EXPECT_EQ(Credits(0), 99);
    EXPECT_EQ(amCreditInfo.data[0][kAmCdCoins], 0);
    EXPECT_EQ(amCreditInfo.data[0][kAmCdCoinsPerCredit], 1);
    uint32_t back[16];
    ASSERT_EQ(amCreditLoadBookkeeping(back), 0);
    EXPECT_EQ(back[4], 77u);

    ASSERT_EQ(amCreditInit(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(amCreditIsModified(2), 1);
    EXPECT_EQ(amCreditIsValidConfig(Config().data()), 1);
    EXPECT_EQ(amCreditIsValidConfig(Config({{kAmCreditBonus, 1}}).data()), 0);
    EXPECT_EQ(amCreditIsValidConfig(Config({{kAmCreditMax, 8}}).data()), 0);
    EXPECT_EQ(amCreditIsPresetConfig(Config().data()), 1);
    EXPECT_EQ(amCreditIsPresetConfig(Config({{kAmCreditCoinsPerCredit, 2}, {kAmCreditCoinRate0, 2}}).data()), 0);
}

// A configuration replaced while the engine runs keeps the credits (within the new maximum),
// the routing and the counters' base.
TEST_F(AmCredit, ANewConfigurationKeepsTheCreditsAndTheRouting) {
    Start(Config());
    Counter(0);
    for (uint16_t n = 1; n <= 12; n++) Counter(n);
    ASSERT_EQ(Credits(0), 12);
    auto nine = Config({{kAmCreditMax, 9}, {kAmCreditCoinsPerCredit, 2}});
    EXPECT_EQ(amCreditSetConfig(nine.data()), 0);
    EXPECT_EQ(Credits(0), 9) << "cut to the new maximum";
    EXPECT_EQ(amCreditIsModified(0), 1);
    EXPECT_EQ(amCreditIsModified(1), 1);
    EXPECT_EQ(Text(), "9 ");
    amCreditIsEnough(0, 0);
    Counter(13);
    Counter(14);
    EXPECT_EQ(Credits(0), 9) << "the next counter still counts, at two coins a credit";
    EXPECT_EQ(amCreditSetConfig(Config({{kAmCreditCoinsPerCredit, 0}}).data()), -1);
    EXPECT_EQ(amCreditSetConfig(nullptr), -1);
    uint8_t config[32];
    ASSERT_EQ(amCreditLoadConfig(config), 0);
    EXPECT_EQ(memcmp(config, nine.data(), 32), 0) << "a refused configuration changes nothing";
}

TEST_F(AmCredit, ClearAndDistributionErrors) {
    Start(Config({{kAmCreditCoinsPerCredit, 3}}));
    Counter(0);
    Counter(4);
    ASSERT_EQ(Credits(0), 1);
    EXPECT_EQ(amCreditClearRemain(0), 0);
    EXPECT_EQ(Text(), "1 ");
    EXPECT_EQ(amCreditClear(), 0);
    EXPECT_EQ(Text(), "0/3");
    uint32_t book[16];
    ASSERT_EQ(amCreditLoadBookkeeping(book), 0);
    EXPECT_EQ(book[kAmBookCoins], 0u);
    const uint16_t c[2] = {0, 0};
    EXPECT_EQ(amCreditUpdate(2, 2, c, 0), -1) << "group 2 is above distribution mode 1";
    EXPECT_EQ(amCreditUpdate(1, 2, nullptr, 0), -1);
    EXPECT_EQ(amCreditUpdate(1, 0, nullptr, 0), 0);
}

TEST_F(AmCredit, SwitchCoinsAndMeterPulses) {
    Start(Config());
    ASSERT_EQ(amCreditUpdate(0, 0, nullptr, 0x1), 0);
    ASSERT_EQ(amCreditUpdate(0, 0, nullptr, 0x0), 0);  // released: one coin on slot 0
    EXPECT_EQ(Credits(0), 1);
    int pulses = 0, updates = 0;
    while (updates < 40) {
        ASSERT_EQ(amCreditUpdate(0, 0, nullptr, 0), 0);
        updates++;
        if (const AM_CREDIT_EVENT* e = amCreditGetEvent()) {
            EXPECT_EQ(e->kind, kAmCreditEventMeter);
            EXPECT_EQ(e->a, 1);
            pulses++;
        }
    }
    EXPECT_EQ(pulses, 1);
}

TEST_F(AmCredit, DecrementsThatFindTheRingFullAreMerged) {
    Start(Config());
    for (int i = 0; i < 15; i++) ASSERT_EQ(amCreditSetEvent(kAmCreditEventMeter, 1, 0, 0), 0);
    EXPECT_EQ(amCreditSetEvent(kAmCreditEventMeter, 1, 0, 0), -1) << "the ring holds 15";
    for (int i = 0; i < 3; i++) EXPECT_EQ(amCreditSetEvent(kAmCreditEventDecrement, 1, 2, 0x1000), 0);
    for (int i = 0; i < 15; i++) {
        const AM_CREDIT_EVENT* e = amCreditGetEvent();
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->kind, kAmCreditEventMeter) << i;
    }
    const AM_CREDIT_EVENT* e = amCreditGetEvent();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, kAmCreditEventDecrement);
    EXPECT_EQ(e->a, 1);
    EXPECT_EQ(e->b, 2);
    EXPECT_EQ(e->c, 0x3000);
    EXPECT_EQ(amCreditGetEvent(), nullptr);
}

TEST(AmCreditNotStarted, EveryCallFailsCleanly) {
    amCreditExit();
    uint8_t b[64];
    uint32_t book[16];
    const uint16_t c[2] = {1, 2};
    EXPECT_EQ(amCreditCheckInit(), 0);
    EXPECT_EQ(amCreditClear(), -1);
    EXPECT_EQ(amCreditClearRemain(1), -1);
    EXPECT_EQ(amCreditSetDistribution(0x20, 0), -1);
    EXPECT_EQ(amCreditSetConfig(b), -1);
    EXPECT_EQ(amCreditIsModified(1), 0);
    EXPECT_EQ(amCreditUpdate(1, 2, c, 0), -1);
    EXPECT_EQ(amCreditGetStatus(0, 0), 0);
    EXPECT_EQ(amCreditIsEnough(0, 0), 0);
    EXPECT_EQ(amCreditGetSound(), 0);
    EXPECT_EQ(amCreditGetEvent(), nullptr);
    EXPECT_EQ(amCreditGetCreditString(0), nullptr);
    EXPECT_EQ(amCreditLoadConfig(b), -1);
    EXPECT_EQ(amCreditLoadData(b), -1);
    EXPECT_EQ(amCreditLoadBookkeeping(book), -1);
}

}  // namespace
