// The gun manager: calibration and the speed sensor by their tables, the mouse and pad
// sources, recorded play from the writer's block with its seeds, and the demo mode requests.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/kf_vorn/kf_math.h"
#include "framework/zv_arcade.h"
#include "framework/task/ml_task.h"
#include "framework/zv_pad.h"
#include "game/combat/gun_mgr.h"
#include "game/program/app_main.h"
#include "game/core/config_mgr.h"
#include "game/core/bank_table.h"
#include "game/director/demo_rec.h"
#include "game/core/game_math.h"
#include "game/director/mode_ctrl.h"
#include "game/core/pad.h"
#include "game/core/pause_mgr.h"
#include "game/stage/bank_block.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_device.h"
#include "platform/pf_time.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/datatree/datatree.h"
#include "tools/gunwriter/demo_record_writer.h"

namespace {

// At 640 × 480 (the screen without a configuration manager) k = 0.1 across and 32 ÷ 240 down.
const GunAdjustValueType kAdjust = {1000, 2000, 30000, 31000, 60000, 59000};

TEST(GunAdjust, MarksMapToTheirPlacesAndBeyondIsOffScreen) {
    struct Case { uint16_t rawX; int ok; uint8_t x; };
    // Works out at 63,010: the 30,000 steps from the centre to the right mark, stretched by k =
    // 0.1 to 33,000, and ten steps more.
    const uint16_t beyond = uint16_t(30000 + (60000 - 30000) * 1.1 + 10);
    // A mark does not map to the screen's edge, because k leaves a margin outside it: 128 ÷ 1.1 is
    // about 116 steps either side of 128, which gives 12 and 244.
    const Case cases[] = {
        {1000, 1, 12},    {30000, 1, 128}, {29999, 1, 128} /* the limit */, {60000, 1, 244},
        {65535, 0, 255},  {beyond, 0, 255}, {0, 1, 8} /* extrapolated below the mark */,
    };
    for (const Case& c : cases) {
        // The 77s are values no case expects, so a result that was not written shows. Both are
        // written even when the return is 0, and y stays correct when only x is off the screen.
        uint8_t x = 77, y = 77;
        EXPECT_EQ(GetAdjstGunPos(&x, &y, c.rawX, 31000, &kAdjust), c.ok) << c.rawX;
        EXPECT_EQ(x, c.x) << c.rawX;
        EXPECT_EQ(y, 128) << c.rawX;
    }
    // Unset or broken calibration (spans of 0 or less) is off the screen, never a division.
    const GunAdjustValueType flat = {30000, 31000, 30000, 31000, 30000, 31000};
    const GunAdjustValueType zero = {};
    const GunAdjustValueType high = {20000, 2000, 30000, 31000, 60000, 59000};  // low = 18,900
    uint8_t x, y;
    // Off the low side x is 0, where off the high side it was 255, so the result still tells which
    // way the gun left the screen.
    EXPECT_EQ(GetAdjstGunPos(&x, &y, 18899, 31000, &high), 0) << "below the extrapolated span";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(GetAdjstGunPos(&x, &y, 20000, 31000, &flat), 0);
    EXPECT_EQ(GetAdjstGunPos(&x, &y, 20000, 31000, &zero), 0);
    EXPECT_EQ(GetAdjstGunPos(&x, &y, 0, 0, &zero), 0);
}

TEST(GunAdjust, ShakeStartsPastThreeEighthsOfFullScale) {
    const GunAccelAdjustValueType full = {20000, 10000};
    struct Case { uint16_t raw; float x; };
    // The dead zone is 20000 × 3 ÷ 8 = 7500 steps each way, and the remaining 12,500 run from 0 to
    // 1. One step past it is 1 ÷ 12500; beyond full scale the result is held at 1, and both
    // directions give a positive value.
    const Case cases[] = {{32768, 0}, {32768 + 7500, 0}, {32768 - 7500, 0}, {32768 + 7501, 1.0f / 12500},
                          {32768 + 20000, 1.0f}, {65535, 1.0f}, {0, 1.0f}};
    for (const Case& c : cases) {
        float x = -1, y = -1;
        GetAdjstGunAccel(&x, &y, c.raw, 32768, &full);
        EXPECT_FLOAT_EQ(x, c.x) << c.raw;
        EXPECT_EQ(y, 0.0f);
    }
    const GunAccelAdjustValueType none = {};
    float x, y;
    // With a full scale of zero both axes read as still, however far the raw values are from the
    // centre.
    GetAdjstGunAccel(&x, &y, 65535, 0, &none);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

class TestPad : public ZvPad {
public:
    TestPad() : ZvPad(0) {}
    // The buttons stay as the test sets them, so a set bit counts as held in every Main until it
    // is replaced.
    uint64_t ReadKey() override { return buttons; }
    int ReadAnalogKey(int channel) override { return channel == 0 ? ax : channel == 1 ? ay : 0; }
    uint64_t buttons = 0;
    int ax = 0, ay = 0;
};

class GunMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = new MlTask(&m_system);
        m_gun = static_cast<CGunMgr*>(new_GunMgr(m_root));
        g_Mouse.m_position = {0, 0, 0, 1};
        g_Mouse.m_on = g_Mouse.m_pressed = 0;
        ModeCtrl_SetMainMode(0);
    }
    void TearDown() override {
        delete m_root;
        // The test never deletes the manager itself: deleting the root must take it along and
        // clear the global pointer.
        EXPECT_EQ(pGunMgr, nullptr);
        g_pPads[0] = nullptr;
        // The pad pointer, recording slots, main mode and pause level are global and outlive the
        // fixture, and the pads and blocks behind them are locals of a test. Resetting them keeps
        // one test's input out of the next.
        for (int s = 0; s < kDemoRecSlots; ++s) DemoRecSetSlot(s, nullptr, 0);
        ModeCtrl_SetMainMode(0);
        g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
    }
    MlTaskSystem m_system;
    MlTask* m_root = nullptr;
    CGunMgr* m_gun = nullptr;
};

TEST_F(GunMgrTest, WithoutTheBoardPlayerOneAimsWithTheMouseAndPlayerTwoWithThePad) {
    ASSERT_EQ(m_gun->input[0].source, kGunSourceMouse);
    ASSERT_EQ(m_gun->input[1].source, kGunSourcePad);
    g_Mouse.m_position = {320, 240, 0, 1};
    g_Mouse.m_on = 0x4;
    m_gun->Main();
    // A reference, so the checks after each later Main read the new record without fetching it
    // again.
    const CGunMgr::INPUT_SET& r = m_gun->input[0];
    EXPECT_EQ(r.x, 127);  // trunc(trunc(0.5 × 65535) ÷ 256)
    EXPECT_EQ(r.y, 127);
    // From the mouse the field holds the button's own bit, 4, while the cabinet gun gives 1, so
    // code using it must test for non-zero.
    EXPECT_EQ(r.weaponButton, 4);
    EXPECT_EQ(r.trigger, 0);
    EXPECT_EQ(r.startButton, 0);
    g_Mouse.m_on = 0x7;
    g_Mouse.m_pressed = 0x2;
    m_gun->Main();
    EXPECT_EQ(r.trigger, 1);
    EXPECT_EQ(r.startButton, 1) << "all three buttons";
    EXPECT_EQ(r.shake, 1);
    EXPECT_EQ(r.shakeLevel, 1.0f);
    EXPECT_EQ(memcmp(&m_gun->input[2], &r, sizeof r), 0) << "the live copy";

    TestPad pad;
    g_pPads[0] = &pad;
    // The cursor moves by a quarter of the stick value each frame, so this push alone is 8000
    // pixels and has to be clamped at 640.
    pad.ax = 32000;  // far right: the cursor stops at the edge
    pad.buttons = 0x10 | 0x1000;
    m_gun->Main();
    const CGunMgr::INPUT_SET& p = m_gun->input[1];
    EXPECT_EQ(m_gun->padCursorX, 640);
    EXPECT_EQ(p.x, 255);
    // The middle of the screen is 128 from the pad but 127 from the mouse, because the two sources
    // round differently.
    EXPECT_EQ(p.y, 128);
    EXPECT_EQ(p.trigger, 1);
    EXPECT_EQ(p.startButton, 1);
    EXPECT_EQ(p.offScreen, 0);
    // The cursor carries on from where the last frame left it: 640 - 64 ÷ 4 = 624 across and 240 -
    // 40 ÷ 4 = 230 down.
    pad.ax = -64;
    pad.ay = 40;  // up the screen
    pad.buttons = 0x20 | 0x100;
    m_gun->Main();
    EXPECT_EQ(m_gun->padCursorX, 624);
    EXPECT_EQ(m_gun->padCursorY, 230);
    EXPECT_EQ(p.offScreen, 1);
    EXPECT_EQ(p.shake, 1);
    EXPECT_EQ(p.shakeY, 0);
    GunMgr_Init(1);
    // Init clears the position but keeps the source, so the player does not lose the input device.
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.source, kGunSourcePad);
}

TEST_F(GunMgrTest, RecordedPlayDrivesPlayerOneAndItsSeedsAndHoldsAtTheEnd) {
    const std::vector<uint8_t> block = DemoRecordSweep();
    ASSERT_EQ(DemoRecSetSlot(kDemoRecSlots - 1, block.data(), block.size()), 1);
    ModeCtrl_SetMainMode(5);
    g_Mouse.m_position = {0, 0, 0, 1};
    // The recorded trigger is off until frame 30, so holding the live one keeps the two records
    // apart for the first 30 frames.
    g_Mouse.m_on = 0x1;  // the live mouse holds its trigger
    m_gun->demoModeRequest = 1;
    for (int f = 0; f < 31; ++f) {
        m_gun->Main();
        // The first Main after the request already plays frame 0: recorded x is the frame number,
        // and every seed is its base plus that number.
        ASSERT_EQ(m_gun->input[0].x, uint8_t(f)) << f;
        EXPECT_EQ(m_gun->input[0].trigger, f >= 30) << f;
        // The seeds must be read before anything draws a random number, since a draw would move
        // them on from the recorded values.
        EXPECT_EQ(KfRandomSeed(0), 0x1000000ull + uint64_t(f)) << "the framework's float generator";
        EXPECT_EQ(KfRandomSeedI(0), 0x2000000ull + uint64_t(f));
        EXPECT_EQ(Kov4RandomSeed(0), 0x3000000ull + uint64_t(f)) << "the game's";
        EXPECT_EQ(Kov4RandomSeedI(0), 0x4000000ull + uint64_t(f));
        EXPECT_EQ(m_gun->input[2].trigger, 1) << "the live copy stays live";
        EXPECT_EQ(m_gun->input[2].x, 0);
    }
    // Paused, the same frame repeats.
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = kPauseLevelPaused;
    m_gun->Main();
    m_gun->Main();
    // The 31 frames of the loop were 0 to 30, which leaves demoFrame at 31. A paused Main still
    // plays that frame but does not advance, so two of them give the same result.
    EXPECT_EQ(m_gun->input[0].x, 31);
    EXPECT_EQ(m_gun->demoFrame, 31);
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
    // From the last frame but one, three Mains play the indices N-2, N-1 and N-1 again, where N is
    // kDemoRecFrames: the index stops at the last frame and neither wraps nor ends the playback.
    m_gun->demoFrame = kDemoRecFrames - 2;
    m_gun->Main();
    m_gun->Main();
    m_gun->Main();
    EXPECT_EQ(m_gun->demoFrame, kDemoRecFrames - 1);
    EXPECT_EQ(KfRandomSeed(0), 0x1000000ull + uint64_t(kDemoRecFrames - 1)) << "holds the last frame";
    // Back to live input: the mouse again.
    m_gun->demoModeRequest = 0;
    m_gun->Main();
    EXPECT_EQ(m_gun->input[0].x, 0);
    // Main takes a request once and puts -1 back, which stands for no request pending.
    EXPECT_EQ(m_gun->demoModeRequest, -1);
}

TEST_F(GunMgrTest, OnlyTheFourSlotsAndWholeBlocksPlay) {
    const std::vector<uint8_t> block = DemoRecordSweep();
    EXPECT_EQ(DemoRecSetSlot(0, block.data(), 639027), 0) << "one byte short";
    // Slots run from 0 to kDemoRecSlots - 1, which is 3, so 4 and -1 are the first numbers
    // outside.
    EXPECT_EQ(DemoRecSetSlot(4, block.data(), block.size()), 0);
    EXPECT_EQ(DemoRecSetSlot(-1, block.data(), block.size()), 0);
    // Main mode 6 plays the demo manager's slot, which is -1 without it: live input stays.
    ASSERT_EQ(DemoRecSetSlot(0, block.data(), block.size()), 1);
    ModeCtrl_SetMainMode(6);
    // The far corner reads 255, while frame 0 of the recording has x 0, so the value of x alone
    // tells which input was used.
    g_Mouse.m_position = {640, 480, 0, 1};
    m_gun->demoModeRequest = 1;
    m_gun->Main();
    EXPECT_EQ(m_gun->input[0].x, 255);
    // Another mode at stage 0, scene 0 plays slot 0.
    ModeCtrl_SetMainMode(8);
    m_gun->Main();
    // The request made in mode 6 still holds after the change of mode, and x 0 is frame 0: the
    // Main that found no slot used up no frame.
    EXPECT_EQ(m_gun->input[0].x, 0);
    // Injected input replaces player 1's record whole.
    m_gun->input[4].x = 99;
    m_gun->input[4].source = 7;
    m_gun->demoModeRequest = kGunDemoInjected;
    m_gun->Main();
    EXPECT_EQ(m_gun->input[0].x, 99);
    EXPECT_EQ(m_gun->input[0].source, 7);
}

// The light guns of the simulated cabinet: calibration from the EEPROM record's defaults, the
// off-screen sensor, the speed sensor, the tutorial's rule and the bookkeeping of a game.
class JvsGun : public ::testing::Test {
protected:
    void SetUp() override {
        PfSimReset();
        PfSimSetInstantSettle(true);
        ASSERT_NE(PfSimBaseboardGet().Jvs().AddBoard(), nullptr);
        ASSERT_EQ(ZvArcadeServerStart(), 0);
        ASSERT_EQ(ZvArcadeServerInitialize(), 0);
        // The manager picks its sources when it is built, so both flags have to be set before
        // new_GunMgr; without them player 1 gets the mouse.
        bHaveJvs = bEnableJvs = 1;
        ConfigMgr_Init(640, 480);
        m_root = new MlTask(&m_system);
        m_gun = static_cast<CGunMgr*>(new_GunMgr(m_root));
        ModeCtrl_SetMainMode(8);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the gun manager goes while the configuration and the arcade
        // server it reads still exist.
        delete m_root;
        ConfigMgr_Finish();
        ZvArcadeServerFinish();
        PfSimSetInstantSettle(false);
        bHaveJvs = bEnableJvs = 0;
        ModeCtrl_SetMainMode(0);
    }
    JVS_NODE& Node() { return ZvArcadeServerGetSharedContext()->node[0]; }
    // Writes one player's inputs straight into the shared node. Player 1 uses analog channels 2
    // and 3 for the position and 6 and 7 for the speed sensor. Both switch words are replaced, so
    // a button not passed is released.
    void Aim(int player, int x, int y, uint8_t first, uint8_t second = 0) {
        Node().sw[kJvsSwP1First + 2 * player].current = first;
        Node().sw[kJvsSwP1Second + 2 * player].current = second;
        // The cast through uint16_t keeps the 16 bits as they are: 60000 is stored as -5536 and
        // reads back as 60000 when taken as unsigned.
        Node().analog[2 * player].current = int16_t(uint16_t(x));
        Node().analog[2 * player + 1].current = int16_t(uint16_t(y));
        // 32768 is the sensor's rest value, so a test that wants a shake must write these channels
        // after calling Aim.
        Node().analog[4 + 2 * player].current = int16_t(uint16_t(32768));
        Node().analog[5 + 2 * player].current = int16_t(uint16_t(32768));
    }
    MlTaskSystem m_system;
    MlTask* m_root = nullptr;
    CGunMgr* m_gun = nullptr;
};

TEST_F(JvsGun, TheGunReadsThroughItsCalibrationAndCountsInAGame) {
    ASSERT_EQ(m_gun->input[0].source, kGunSourceJvs);
    const GunAdjustValueType a = ConfigMgr_GetGunAdjust(1);
    ASSERT_NE(a.XC, 0) << "the record's defaults";
    Aim(1, a.XC, a.YC, kJvsSwPush1 | kJvsSwStart, kJvsSwPush3);
    m_gun->Main();
    const CGunMgr::INPUT_SET& r = m_gun->input[1];
    EXPECT_EQ(r.x, 128);
    EXPECT_EQ(r.y, 128);
    EXPECT_EQ(r.trigger, 1);
    EXPECT_EQ(r.startButton, 1);
    EXPECT_EQ(r.weaponButton, 1);
    EXPECT_EQ(r.offScreen, 0);
    EXPECT_EQ(pConfigMgr->m_backup->player[1].triggerPresses, 1u);
    // The off-screen sensor: marked, and the last on-screen place kept.
    Aim(1, a.X0, a.Y0, kJvsSwPush2);
    m_gun->Main();
    EXPECT_EQ(r.offScreen, 1);
    EXPECT_EQ(r.x, 128);
    EXPECT_EQ(pConfigMgr->m_backup->player[1].weaponPresses, 1u) << "counted on release";
    // A shake at full scale on the vertical axis.
    const GunAccelAdjustValueType m = ConfigMgr_GetGunAccelAdjust(1);
    Aim(1, a.X0, a.Y0, 0);
    // A full-scale swing below the rest value gives level 1. The horizontal axis stays at the edge
    // of its 3/8 dead zone, and the integer division can only round it inwards, so shakeY must
    // come from the vertical one.
    Node().analog[7].current = int16_t(uint16_t(32768 - m.y));
    Node().analog[6].current = int16_t(uint16_t(32768 + m.x * 3 / 8));  // within the dead zone
    m_gun->Main();
    EXPECT_EQ(r.x, 12);
    EXPECT_EQ(r.shake, 1);
    EXPECT_EQ(r.shakeY, 1);
    EXPECT_EQ(r.shakeLevel, 1.0f);
    // In the tutorial a gun past its marks is never off the screen; nothing is counted.
    ModeCtrl_SetMainMode(5);
    Aim(1, 65535, a.YC, kJvsSwPush1);
    m_gun->Main();
    EXPECT_EQ(r.offScreen, 0);
    EXPECT_EQ(r.x, 12) << "kept";
    // The same button marked the gun off the screen in mode 8; in mode 5 it leaves offScreen at 0.
    Aim(1, a.XC, a.YC, kJvsSwPush2);
    m_gun->Main();
    EXPECT_EQ(r.offScreen, 0);
    // Still the one press from mode 8, although the trigger was pressed again in mode 5.
    EXPECT_EQ(pConfigMgr->m_backup->player[1].triggerPresses, 1u);
}

// The generated tree's tutorial bank: entry 5 is a whole recorded-play block.
TEST(GunTree, TheTutorialBankHoldsTheRecordedPlay) {
    BankRig rig;
    ASSERT_TRUE(rig.ok());
    const std::string name = std::string(DataBankTypeTable[kDtTutorialBank].name) + ".bnk";
    std::ifstream in(std::string(ZV_DATA_TREE) + "/test/" + name, std::ios::binary);
    ASSERT_TRUE(in.good());
    std::ofstream out(rig.BankPath(name.c_str()), std::ios::binary);
    out << in.rdbuf();
    // Closing flushes the copy to disk before Load reads it.
    out.close();
    BankRig::Load(kDtTutorialBank);
    uint32_t size = 0;
    const void* block = GetBankBlock(kDtTutorialBank, 5, &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(DemoRecSetSlot(3, block, size), 1);
    // Positions are stored as x, y pairs, so index 600 is the x of frame 300: 300 % 256 = 44.
    EXPECT_EQ(demorecbuf[3].pos[2 * 300], 300 % 256);
    // The slot is emptied before the bank that holds its block is freed.
    DemoRecSetSlot(3, nullptr, 0);
    BankRig::Free(kDtTutorialBank, 1);
    BankRig::FrameEnd();
}

}  // namespace
