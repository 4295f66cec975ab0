// The shipped input scripts made by playing (a developer's run, disabled in the suite): the
// game in this process on a clock that counts the pacer's minimum each frame, an automatic
// player at the inputs, and every input it gives written down with the frame the script feed
// would apply it on. tools/play-stage1.input clears the first stage: two coins, START, then it
// aims at the head of the nearest zombie that can be shot dead, fires, and reloads between
// waves (in the corridor it lets one zombie strike first); tools/lose-stage1.input puts in the
// coins and presses START, then never shoots. Run again when the stage, the zombies or their
// motions change:
//   ZV_RECORD_DIR=$PWD/tools tools/headless-x.sh build/tests/game_tests
//       --gtest_also_run_disabled_tests --gtest_filter='*Stage1Record*'
#include "tests/game/program/kov4_fixture.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_timer.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/evt_mgr.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/program/app_main.h"
#include "game/program/my_app.h"
#include "platform/input/pf_input.h"
#include "platform/input/pf_input_board.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "qxlib/System/qxsystem.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"
#include "tests/support/test_env.h"

namespace {

uint64_t s_now = 0;
uint64_t StepClock() { return s_now += ZvTimerSystemMicroToCount(3333); }

constexpr int kProbeChannel = 3;  // the second gun's y: nobody plays with it
constexpr int kProbeFrames = 120;
constexpr int kHeadNode = 31;
constexpr int kModeAdvertise = 1, kModeTitle = 2, kModeGame = 8;
// The corridor's shutter zombie that is let strike once.
constexpr int kLetStrikeId = 5 * 10 + 2;

uint16_t BoardAnalog(int channel) {
    PfSimJvsBus& bus = PfSimBaseboardGet().Jvs();
    std::lock_guard<std::mutex> g(bus.Lock());
    PfSimJvsBoard* b = bus.Board(0);
    return b ? b->Analog(channel) : 0;
}

class Recorder {
public:
    explicit Recorder(bool shoots) : shoots_(shoots) {}

    // Before the frame that ends with script frame `frame`: what the player does.
    void Decide(long frame) {
        frame_ = frame;
        const int mode = GetMainMode();
        if (!coined_ && mode == kModeAdvertise && ++modeFrames_ > 30) {
            Coin(2);
            coined_ = true;
        }
        if (coined_ && (mode == kModeAdvertise || mode == kModeTitle) && startWait_-- <= 0) {
            Start(true);
            startWait_ = 90;
        } else if (startDown_) {
            Start(false);
        }
        if (mode != kModeGame || !pPlayerMgr || !shoots_) return;
        CPlayer& p = *pPlayerMgr->players[0];
        if (p.mode != kPlPlay) {
            Trigger(false);
            return;
        }
        if (p.life < lastLife_ && lastLife_ > 0) struck_ = true;
        lastLife_ = p.life;
        uint16_t x = 0, y = 0;
        const bool target = Target(&x, &y);
        if (reloading_ > 0) {
            --reloading_;
            Trigger(false);
            Reload(reloading_ > 0);
            return;
        }
        if (p.rounds == 0 || (!target && p.rounds < 20 && p.reloadTimer <= 0.0f)) {
            reloading_ = 4;
            Trigger(false);
            Reload(true);
            return;
        }
        if (target) Aim(x, y);
        Trigger(target && p.reloadTimer <= 0.0f);
    }

    std::string text;

private:
    // The nearest zombie that a shot can kill now: its head on the gun's scale.
    bool Target(uint16_t* rawX, uint16_t* rawY) {
        if (!pEnemyMgr) return false;
        KfVectorQXGL eye;
        KfMatrixQXGL view;
        if (!CamCtrlMgr_GetCamPosition(&eye) || !CamCtrlMgr_GetCamMatrix(&view)) return false;
        float best = 1e9f;
        bool found = false;
        for (CEnemyBase* e : pEnemyMgr->m_pZako) {
            if (!e || !(e->hp > 0.0f) || !e->damageEnable || e->noKillByPart || e->lifeTime < e->appearTime) continue;
            if (e->spawnId == kLetStrikeId && !struck_) continue;
            KfVectorQXGL head;
            e->GetNodePos(head, kHeadNode);
            head.y += 0.9f;
            const KfVectorQXGL d = {head.x - eye.x, head.y - eye.y, head.z - eye.z, 0.0f};
            const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (dist >= best) continue;
            uint8_t gx = 0, gy = 0;
            if (!Screen(view, d, &gx, &gy)) continue;
            best = dist;
            *rawX = RawOf(gx, true);
            *rawY = RawOf(gy, false);
            found = true;
        }
        return found;
    }

    // The gun's 0..255 position of a direction from the eye, the aim ray's own model turned
    // round; false off the screen or behind the eye.
    static bool Screen(const KfMatrixQXGL& view, const KfVectorQXGL& d, uint8_t* gx, uint8_t* gy) {
        KfVectorQXGL t;
        KfCalcVector(&t, &view, &d);
        if (!(t.z < -1.0f)) return false;
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        QbScreen* screen = CamMgr_GetScreenPtr(5);
        QbEnv* e = EnvMgr_GetEnvPtr(5);
        if (!camera || !screen || !e || !e->GetScreen()) return false;
        float cx = 0, cy = 0, w = 0, h = 0;
        screen->GetCenter(&cx, &cy);
        e->GetScreen()->GetSize(&w, &h);
        const float aspect = camera->GetQXAspect();
        const float focal = h / (KfTan(camera->GetQXFovy() / 2) * qxGetScreenFocusScale() * 2.0f);
        const float k = focal / -t.z;
        const float px = cx + t.x * k * (w / h / aspect), py = cy - t.y * k;
        const float fx = px / w * 255.0f, fy = py / h * 255.0f;
        if (fx < 4.0f || fx > 251.0f || fy < 4.0f || fy > 251.0f) return false;
        *gx = uint8_t(std::lround(fx));
        *gy = uint8_t(std::lround(fy));
        return true;
    }

    // A raw analog value the gun adjustment turns into `g`.
    static uint16_t RawOf(uint8_t g, bool xAxis) {
        const GunAdjustValueType adjust = ConfigMgr_GetGunAdjust(0);
        for (uint32_t raw = 0; raw <= 0xFFFF; raw += 16) {
            uint8_t x = 0, y = 0;
            if (!GetAdjstGunPos(&x, &y, uint16_t(raw), uint16_t(raw), &adjust)) continue;
            if ((xAxis ? x : y) >= g) return uint16_t(raw);
        }
        return 0xFFFF;
    }

    void Line(const char* format, ...) {
        char buf[96];
        va_list a;
        va_start(a, format);
        vsnprintf(buf, sizeof buf, format, a);
        va_end(a);
        text += std::to_string(frame_) + " " + buf + "\n";
    }
    void Coin(int n) {
        PfInputAddCoins(0, n);
        Line("coin 1 %d", n);
    }
    void Start(bool down) {
        PfInputSetSwitch(0, 0, kPfInStart, down);
        startDown_ = down;
        Line("start 1 %d", down ? 1 : 0);
    }
    void Trigger(bool down) {
        if (down == trigger_) return;
        trigger_ = down;
        PfInputSetSwitch(0, 0, kPfInPush1, down);
        Line("trigger 1 %d", down ? 1 : 0);
    }
    void Reload(bool down) {
        if (down == reload_) return;
        reload_ = down;
        PfInputSetSwitch(0, 0, kPfInPush2, down);
        Line("reload 1 %d", down ? 1 : 0);
    }
    void Aim(uint16_t x, uint16_t y) {
        if (x == aimX_ && y == aimY_) return;
        aimX_ = x, aimY_ = y;
        PfInputSetAnalog(0, x);
        PfInputSetAnalog(1, y);
        Line("gun 1 0x%04x 0x%04x", x, y);
    }

    bool shoots_;
    long frame_ = 0;
    bool coined_ = false, startDown_ = false, trigger_ = false, reload_ = false, struck_ = false;
    int modeFrames_ = 0, startWait_ = 0, reloading_ = 0, lastLife_ = 0;
    uint16_t aimX_ = 0, aimY_ = 0;
};

class XDisplayStage1Record : public Kov4InProcess {
protected:
    // Plays until the game is over or the frames run out; the script feed's frame of each
    // main-loop turn is read from a probe the feed writes in the first frames.
    std::string Record(bool shoots, int frames, const char* header) {
        for (const char* m : {"markers/warning", "markers/mwlogo"}) std::ofstream(dir_.At(m)).put('\n');
        // The probe's script from the start (so that the X feed stays out), the channel left at
        // its own value, 0, afterwards; the feed starts again at frame 0 for each run.
        std::string probe;
        for (int k = 1; k < kProbeFrames; ++k) probe += std::to_string(k) + " analog 3 " + std::to_string(0x100 + k) + "\n";
        probe += std::to_string(kProbeFrames) + " analog 3 0\n";
        std::ofstream(dir_.At("probe.txt")) << probe;
        setenv("ZV_INPUT_SCRIPT", dir_.At("probe.txt").c_str(), 1);
        PfSimInputReset();
        s_now = 0;
        FrameRateMgr_SetClock(StepClock);
        if (!Start()) return "";
        EXPECT_EQ(BoardAnalog(kProbeChannel), 0);
        Recorder r(shoots);
        long offset = 0;
        bool probed = false, gameSeen = false;
        for (int i = 0; i < frames && !myapp->m_quit; ++i) {
            if (probed) r.Decide(i + offset);
            Frame();
            const uint16_t v = BoardAnalog(kProbeChannel);
            if (!probed && v > 0x100 && v < 0x100 + kProbeFrames) {
                offset = long(v - 0x100) - i;
                probed = true;
            }
            if (GetMainMode() == kModeGame) gameSeen = true;
            // Over: the game mode has gone again.
            if (gameSeen && GetMainMode() != kModeGame) break;
        }
        FrameRateMgr_SetClock(nullptr);
        Finish();
        EXPECT_TRUE(probed) << "the probe never showed";
        return std::string(header) + r.text;
    }
};

void Save(const char* name, const std::string& text) {
    const char* dir = getenv("ZV_RECORD_DIR");
    const std::string path = std::string(dir ? dir : ZvTestOutputDir()) + "/" + name;
    std::ofstream(path) << text;
    printf("wrote %s\n", path.c_str());
}

TEST_F(XDisplayStage1Record, DISABLED_PlayTheFirstStage) {
    const std::string s = Record(true, 40000,
                                 "# The first stage played through by stage1_record_test.cpp (format in\n"
                                 "# platform/input/pf_input.h), timed for kov4 with the warning and logo shown.\n");
    ASSERT_FALSE(s.empty());
    Save("play-stage1.input", s);
}

TEST_F(XDisplayStage1Record, DISABLED_LoseTheFirstStage) {
    const std::string s = Record(false, 20000,
                                 "# Two coins and START, then never a shot, by stage1_record_test.cpp (format in\n"
                                 "# platform/input/pf_input.h): the first stage's zombies win, the continue\n"
                                 "# countdown runs out and the game is over.\n");
    ASSERT_FALSE(s.empty());
    Save("lose-stage1.input", s);
}

}  // namespace
