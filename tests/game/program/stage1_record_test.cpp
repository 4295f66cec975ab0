// The shipped input scripts made by playing (a developer's run, disabled in the suite): the
// game in this process on the fixed frame clock (as kov4 runs with ZV_FRAME_CLOCK=fixed), an
// automatic player at the inputs, and every input it gives written down with the frame the
// script feed would apply it on. tools/play-stage1.input clears the first stage: two coins,
// START, one shot at the street's wall while the camera stands, then it aims at the head (the
// chest of one too close for its head to show) of the nearest zombie that can be shot dead,
// fires, and reloads between waves (in the corridor it lets one zombie strike first); its
// "# frames:" line names the frames the end-to-end test takes pictures of (before and after the
// wall shot, before a wave comes out, the first shot at a zombie while the camera stands, and
// its blood; in the boss's arena, a frame where its life bar and its half-broken cancel gauge
// show), its "# scenes:" line the frames the stage's scenes began in (from the run's trace). In
// the arena it throws a sub-weapon at the boss in its first visit's swallowing window, then
// shoots its head while a window on its gauge is open, breaking each one until the last visit's
// break finishes it. tools/lose-stage1.input puts in
// the coins and presses START, then never shoots. The play script's last line falls on the stage
// clear. tools/play-stage2.input plays the second stage from its start (ZV_START_STAGE=1): it
// shoots the enemies of each scene on the route (it lets one zombie of the sewer strike first),
// then the elevator boss's head whenever it can be hurt, breaking each of its cancel windows
// (on the roof it holds fire until the boss has caught it, and shakes free first), until it is
// dead and the stage clear; its "# frames:" line names a frame of the first ride with the boss's
// gauges half broken, one on the roof, one of the finale, one of its death and one of the catch
// with half its gauge shaken off, its
// "# pictures:" line a frame of each scene before its first shot that hurt an enemy.
// tools/play-stage4.input plays the fourth stage (ZV_START_STAGE=3) in the same way to its boss,
// whose weak point it shoots through each attack's cancel window, to the clear.
// tools/play-stage5.input plays the fifth stage from its start (ZV_START_STAGE=4): its scenes as
// the fourth stage's, then the boss's wave missiles down first, the boss's body only while an
// attack's cancel window is open (its weak point while the whirl has it open), to the defeat and
// the clear; its "# frames:" line names a frame of the boss risen, the first cancel's frame, one
// of its stagger, one of a volley in flight and one of the whirl, its "# pictures:" and
// "# scenes:" lines as the second stage's.
// tools/play-stage3.input plays the third stage from its start (ZV_START_STAGE=2) in the same
// way (it lets the stairs' leaping zombie strike first, and shoots each enemy a while after it is
// done waiting in its place), then the train boss: its "# frames:" line
// names two frames of the boss's first cells, its "# pictures:" and "# scenes:" lines as the
// second stage's.
// tools/lose-stage2.input's "# over:" line names the frame its game mode went.
// Recorded again, each in a process of its own, by tools/record-stage1.sh whenever the stage,
// the zombies or their motions change.
#include "tests/game/program/kov4_fixture.h"

#include <cmath>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_timer.h"
#include "game/bosses/common/boss_base.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/common/boss_stage_base.h"
#include "game/bosses/stage4to6/st4boss.h"
#include "game/bosses/stage4to6/st5boss.h"
#include "game/bosses/stage4to6/st5boss_missile.h"
#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/bosses/stage4to6/st6boss_axe.h"
#include "game/bosses/stage4to6/st6boss_icerock.h"
#include "game/bosses/common/st2_boss.h"
#include "game/bosses/common/st1to3_bosses.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/director/evt_script_boss.h"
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
#include "game/screens/ranking_screens.h"
#include "platform/hook/pf_hook.h"
#include "platform/input/pf_input.h"
#include "platform/input/pf_input_board.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "qxlib/System/qxsystem.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kProbeChannel = 3;  // the second gun's y: nobody plays with it
constexpr int kProbeFrames = 120;
constexpr int kHeadNode = 31;
constexpr int kBossChestNode = 20;
// The first stage's boss and its weak spot, its head's centre.
constexpr int kSt1BossType = 33, kSt1BossHeadNode = 111;
// The throw at it: from this frame of its first visit's view (its window for a swallow ends at
// 277), the frames the button is held once the throw begins, the most frames the throw takes.
constexpr float kThrowAtFrame = 60.0f;
constexpr int kWeaponHold = 6, kThrowFrames = 90;
// The elevator boss's head: its hits cost it most.
constexpr int kSt2BossHeadNode = 49;
constexpr float kSt2BossHeadAbove = 2.0f;
constexpr int kSt2BossDeadFrames = 30, kSt2BossGaugesUpFrames = 30;
// On the roof the player holds fire until the boss has caught it, shakes the gun until half the
// catch's gauge is shaken off, rests the gun that long (the gauge's picture is taken then), then
// shakes free and shoots the boss's head.
constexpr float kSt2CatchHalf = 0.5f;
constexpr int kSt2CatchRestFrames = 24;
constexpr int kModeAdvertise = 1, kModeTitle = 2, kModeGame = 8;
// The corridor's second zombie from the left shutter (scene 5, place 2), which comes alone once
// the first is down: it is let strike once.
constexpr int kLetStrikeId = 5 * 10 + 2 + 100;
// The second stage's: the sewer's first zombie out of the sludge (scene 1, place 1), let strike
// once, unless it has not in this many frames.
constexpr int kSt2LetStrikeId = 1 * 10 + 1;
constexpr long kLetStrikeFrames = 400;
constexpr int kSt2BossRow = 11, kSt4BossRow = 4, kSt5BossRow = 6;
constexpr float kSt4HoldFrames = 80.0f;
// The third stage's: the leaping zombie of the stairs (scene 1, place 3), let strike once; its
// enemies are shot a while after they are done waiting in their place, so that the waves come out
// one by one; its
// boss's row,
// and the boss's first cells pictured this long after it is made.
constexpr int kSt3LetStrikeId = 1 * 10 + 3;
constexpr int kSt3BossRow = 9, kSt3BossType = 35;
constexpr long kSt3BossPictures[2] = {130, 230};
constexpr long kSt3AfterPictures = 20;
// A third-stage enemy is let come on this long once done waiting before the player shoots it.
constexpr float kSt3HoldFrames = 40.0f;
// The wall shot: a point of the street's left facade, while the camera stands at the street
// scene's start.
const KfVectorQXGL kWallPoint = {-32.0f, 18.0f, -10.0f, 1.0f};
constexpr int kStreetScene = 1;
constexpr float kWallShotFrame = 30.0f;
constexpr int kBloodFrames = 3;
// A shot flies two frames after its aim is set.
constexpr float kShotLead = 2.0f;
// The fourth stage recorded from its start to its clear (the fight some 6000 frames after its
// scenes).
constexpr int kFourthStageFrames = 16000;
// The last boss fought from its stage's start to the clear (some 3,500 frames); its pictures a
// while into each cry and each death.
constexpr int kSixthStageBossFrames = 8000;
// A whole credit: the six stages, five result screens, the ending and the player ranking.
constexpr int kWholeCreditFrames = 160000;
constexpr int kSt6BossType = 38;
// Where the last boss's body is shot, in its model's space (its chest's hit sphere).
constexpr float kSt6BodyAim[3] = {5.0f, 30.0f, 2.0f};
constexpr long kSt6CryFrames = 40, kSt6DeadFrames = 90;
// The ice-rock attack whose lines are left to freeze the players (the others are broken), from 0.
constexpr int kSt6FreezingIceAttack = 0;
// The picture of a line worn down to between these shares of its life, and of the axe this far
// into its swing.
constexpr float kSt6RockRedFrom = 0.2f, kSt6RockRedTo = 0.45f;
constexpr float kSt6AxePictureFrame = 200.0f;
// Gun 1's shake sensor: its channel, at rest and shaken hard.
constexpr int kAccelChannel = 4;
constexpr uint16_t kAccelRest = 0x8000, kAccelShaken = 0xffff;
// The rounds kept for an attack's objects.
constexpr int kSt6Rounds = 24;
// The fifth stage played from its start to the clear (its scenes some 2500 frames, the boss's
// fight some 3500); the boss's picture once it has risen and thrown its bits out, its
// stagger's a while into the first stagger, the whirl's a while after the weak point opens.
constexpr int kFifthStageFrames = 16000;
constexpr long kSt5RisenFrames = 202, kSt5StaggerFrames = 20, kSt5WhirlFrames = 12;
// The weak point: the mask's hit sphere, on its node.
constexpr int kSt5BossWeakNode = 56;
const KfVectorQXGL kSt5WeakAim = {0.0f, 21.0f, 3.8f, 1.0f};
// A wave missile is let fly some way (its ratio falls from 1) before it is shot, so that a
// volley's three are in flight together; the volley's picture is taken once three are, each
// well clear of the hand.
constexpr float kSt5MissileShotRatio = 0.7f, kSt5VolleyRatio = 0.85f;
constexpr int kSt5VolleyMissiles = 3;

uint16_t BoardAnalog(int channel) {
    PfSimJvsBus& bus = PfSimBaseboardGet().Jvs();
    std::lock_guard<std::mutex> g(bus.Lock());
    PfSimJvsBoard* b = bus.Board(0);
    return b ? b->Analog(channel) : 0;
}

class Recorder {
public:
    // With `stopScene` the player puts the gun down once the stage's scene of that number begins.
    // It plays stage `stage` (the run's first); the second stage's script ends at its clear.
    Recorder(bool shoots, int stopScene, int stage = 0) : shoots_(shoots), stopScene_(stopScene), stage_(stage) {}
    // A whole credit: every stage as its own recording plays it, through the result screens and
    // the ending to the name entry, where it shoots a name and its end.
    void PlayWholeCredit() { credit_ = true; }

    // Before the frame that ends with script frame `frame`: what the player does.
    void Decide(long frame) {
        frame_ = frame;
        if (cleared_) return;
        if (credit_ && pGameMgr && pGameMgr->subState == kGmPlRank) {
            NameEntry();
            return;
        }
        // The stage is clear: the script ends here, its last line this frame's.
        if (!credit_ && pGameMgr && pGameMgr->stageNo == stage_ && pGameMgr->subState >= kGmStageClearInit &&
            pGameMgr->subState <= kGmResult) {
            cleared_ = true;
            Trigger(false);
            Reload(false);
            Line("trigger 1 0");
            return;
        }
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
        if (stopScene_ >= 0 && pEvtMgr && pEvtMgr->sceneIndex >= stopScene_) {
            Trigger(false);
            return;
        }
        // Frozen by the last boss's ice the gun is shaken free, but in the attack left to freeze.
        const bool st6 = pEnemyMgr && pEnemyMgr->m_pBoss && pEnemyMgr->m_pBoss->typeId == kSt6BossType;
        const bool st2 = pEnemyMgr && pEnemyMgr->m_pBoss && pEnemyMgr->m_pBoss->typeId == kSt2BossType;
        bool st2Shake = false;
        if (st2 && PlMgr_IsCatched()) {
            st2Caught_ = true;
            if (st2Rest_ < 0 && PlMgr_GetSwingRate() <= kSt2CatchHalf) st2Rest_ = kSt2CatchRestFrames;
            st2Shake = st2Rest_ <= 0;
            if (st2Rest_ > 0) --st2Rest_;
        }
        const bool shake = (st6 && PlMgr_IsCatched() && st6IceAttacks_ != kSt6FreezingIceAttack + 1) || st2Shake;
        if (shake || shaking_) {
            shaking_ = shake;
            Shake(shake && (frame & 1) ? kAccelShaken : kAccelRest);
        }
        CPlayer& p = *pPlayerMgr->players[0];
        // Out of lives in the fifth stage's long fight, it puts in coins and continues (from
        // the countdown or the game over it falls into without credits).
        if (Stage() == 4 && (p.mode == kPlCont || p.mode == kPlGameOver)) {
            Trigger(false);
            if (!contCoined_) Coin(2);
            contCoined_ = true;
            if (!startDown_ && (frame & 7) == 0) Start(true);
            return;
        }
        contCoined_ = false;
        if (p.mode != kPlPlay) {
            Trigger(false);
            return;
        }
        if (p.life < lastLife_ && lastLife_ > 0) struck_ = true;
        lastLife_ = p.life;
        uint16_t x = 0, y = 0;
        if (Stage() == 0 && WallShot(&x, &y)) return;
        if (Stage() == 0 && ThrowAtBoss(p)) return;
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

    // After the frame `hookFrame` (the run hooks' number of it): what it showed.
    void Saw(long hookFrame) {
        if (!pPlayerMgr || GetMainMode() != kModeGame) return;
        const CPlayer& p = *pPlayerMgr->players[0];
        KfMatrixQXGL view = {};
        CamCtrlMgr_GetCamMatrix(&view);
        int zako = 0;
        float hp = 0.0f;
        bool fresh = false;
        if (pEnemyMgr)
            for (const CEnemyBase* e : pEnemyMgr->m_pZako) {
                if (!e) continue;
                ++zako, hp += e->hp;
                if (std::find(seen_.begin(), seen_.end(), e->spawnId) == seen_.end()) {
                    seen_.push_back(e->spawnId);
                    fresh = true;
                }
            }
        // A wave comes out (its first new zombie, long after the last): the frame before it,
        // and how the camera looked.
        if (fresh && hookFrame - lastFresh_ > 30) {
            waveBefore_ = hookFrame - 1;
            waveView_ = lastView_;
        }
        if (fresh) lastFresh_ = hookFrame;
        if (p.shotThisFrame) {
            if (wallShot_ >= 1 && wallFrame_ < 0) {
                wallFrame_ = hookFrame;
                wallAim_[0] = pGunMgr ? pGunMgr->input[0].x : 0, wallAim_[1] = pGunMgr ? pGunMgr->input[0].y : 0;
            }
            // A shot at a zombie (it loses hit points in this frame's scan) while the camera
            // still looks as it did before the wave came out.
            float moved = 0.0f;
            for (int k = 0; k < 16; ++k) moved += std::fabs(view.m[k] - waveView_.m[k]);
            if (hitFrame_ < 0 && moved < 0.01f && hp < hpBefore_) {
                hitFrame_ = hookFrame;
                hitBefore_ = waveBefore_;
                hitAim_[0] = pGunMgr ? pGunMgr->input[0].x : 0, hitAim_[1] = pGunMgr ? pGunMgr->input[0].y : 0;
            }
        }
        // The second to fifth stages' scenes: the frame before the first shot in each that
        // hurt an enemy once the scene has faded in.
        const int bossRow = Stage() == 1   ? kSt2BossRow
                            : Stage() == 2 ? kSt3BossRow
                            : Stage() == 3 ? kSt4BossRow
                            : Stage() == 4 ? kSt5BossRow
                                          : -1;
        if (bossRow >= 0 && p.shotThisFrame && hp < hpBefore_ && pEvtMgr && !pEvtMgr->overlayOn) {
            const int scene = pEvtMgr->sceneIndex;
            if (scene != bossRow && std::find(pictured_.begin(), pictured_.end(), scene) == pictured_.end()) {
                pictured_.push_back(scene);
                pictures_ += (pictures_.empty() ? "" : ",") + std::to_string(scene) + ":" + std::to_string(hookFrame - 1);
            }
        }
        hpBefore_ = hp;
        lastView_ = view;
        // The stage-4 boss's weak-point marker open over its cancel gauge, a fifth to four fifths
        // broken; its first cancel.
        if (const CST4BOSSAI* b4 = pEnemyMgr ? dynamic_cast<const CST4BOSSAI*>(pEnemyMgr->m_pBoss) : nullptr) {
            const float broken = b4->m_fCancelGaugeMax > 0.0f ? 1.0f - b4->m_fCancelGauge / b4->m_fCancelGaugeMax : 0.0f;
            if (markerFrame_ < 0 && b4->m_bMarkerOpen && b4->m_bCancelGaugeShown && broken > 0.2f && broken < 0.8f)
                markerFrame_ = hookFrame;
            if (cancelFrame_ < 0 && b4->m_bCancelReached) cancelFrame_ = hookFrame;
        }
        // The boss's gauges: both shown and steady, the cancel gauge between a third and two
        // thirds broken.
        CBossBase* boss = pEnemyMgr ? dynamic_cast<CBossBase*>(pEnemyMgr->m_pBoss) : nullptr;
        if (boss && gaugesFrame_ < 0 && boss->m_bHpDisp && boss->m_bCancelGaugeShown && boss->m_fCancelGaugeMax > 0.0f &&
            boss->Sprite(kBossSprGaugeFill).GetAnimBankNo() == CBossBase::Bank(0, 3)) {
            const float broken = 1.0f - boss->m_fCancelGauge / boss->m_fCancelGaugeMax;
            if (broken > 0.33f && broken < 0.67f) gaugesFrame_ = hookFrame;
        }
        // The elevator boss's roof, finale and death, each once its gauges have come up (its
        // death a little into its fall).
        const CST2BOSSAI* st2 = boss && boss->typeId == kSt2BossType ? static_cast<const CST2BOSSAI*>(boss) : nullptr;
        if (st2 && st2->m_bCancelGaugeShown && !st2->guarded) {
            if (roofFrame_ < 0 && st2->state == ST2BOSS_AREA03) roofFrame_ = hookFrame + kSt2BossGaugesUpFrames;
            if (finaleFrame_ < 0 && st2->state == ST2BOSS_AREA04) finaleFrame_ = hookFrame + kSt2BossGaugesUpFrames;
        }
        if (st2 && st2->state == ST2BOSS_DEAD && deadFrame_ < 0) deadFrame_ = hookFrame + kSt2BossDeadFrames;
        // The roof's catch: half its gauge shaken off, in the middle of the player's rest.
        if (st2 && catchFrame_ < 0 && PlMgr_IsCatched() && st2->swingGaugeShown && PlMgr_GetSwingRate() <= kSt2CatchHalf)
            catchFrame_ = hookFrame + kSt2CatchRestFrames / 2;
        // The fifth stage's boss: its first cancel, a volley well in flight, the whirl opened.
        if (const CST5BOSSAI* b5 = boss && boss->typeId == kSt5BossType ? static_cast<const CST5BOSSAI*>(boss) : nullptr) {
            if (st5Made_ < 0) st5Made_ = hookFrame;
            if (st5Cancel_ < 0 && b5->state == ST5BOSS_ATK01A_CANCEL) st5Cancel_ = hookFrame;
            if (st5Whirl_ < 0 && b5->state == ST5BOSS_ATK04 && b5->m_bWeakPointOpen) st5Whirl_ = hookFrame + kSt5WhirlFrames;
            int flying = 0;
            for (CMissile* m : pEnemyMgr->m_pMissile)
                if (const CMissileWave* w = dynamic_cast<const CMissileWave*>(m))
                    flying += w->m_State == kMissileFlying && w->m_fCurveRatio < kSt5VolleyRatio;
            if (st5Volley_ < 0 && flying >= kSt5VolleyMissiles) st5Volley_ = hookFrame;
        }
        // The train boss's first cells, after it is made.
        if (boss && boss->typeId == kSt3BossType && st3Made_ < 0) st3Made_ = hookFrame;
        // The last boss: a while into each phase's cry and each death.
        if (boss && boss->typeId == kSt6BossType) {
            const struct {
                int state;
                long after;
                long* frame;
            } marks[] = {{ST6BOSS_Cry_A, kSt6CryFrames, &cryFrame_[0]},
                         {ST6BOSS_Cry_B, kSt6CryFrames, &cryFrame_[1]},
                         {ST6BOSS_Dead_A, kSt6DeadFrames, &st6DeadFrame_[0]},
                         {ST6BOSS_Dead_B, kSt6DeadFrames, &st6DeadFrame_[1]}};
            for (const auto& m : marks)
                if (*m.frame < 0 && boss->state == m.state) *m.frame = hookFrame + m.after;
            CST6BOSSAI* b6 = static_cast<CST6BOSSAI*>(boss);
            if (b6->state != st6State_) {
                if (b6->state >= ST6BOSS_IceRock_Left && b6->state <= ST6BOSS_IceRock_Double) ++st6IceAttacks_;
                st6State_ = b6->state;
            }
            for (CWeaponBase* w : b6->m_weapon) {
                const CIceRockHead* h = dynamic_cast<CIceRockHead*>(w);
                const float r = h && h->m_lifeInit > 0.0f ? h->m_life / h->m_lifeInit : 1.0f;
                if (h && rockFrame_ < 0 && r > kSt6RockRedFrom && r < kSt6RockRedTo) rockFrame_ = hookFrame;
            }
            if (b6->m_pAxe && axeFrame_ < 0 && b6->m_pAxe->m_model.m_visible &&
                b6->m_pAxe->m_model.GetMotionFrame() >= kSt6AxePictureFrame)
                axeFrame_ = hookFrame;
        }
    }

    // The frames the end-to-end test looks at, as the script's comment line.
    std::string Frames() const {
        char buf[240];
        snprintf(buf, sizeof buf,
                 "# frames: wall=%ld,%ld wall-aim=%d,%d wave=%ld hit=%ld blood=%ld hit-aim=%d,%d boss-gauges=%ld\n",
                 wallFrame_ - 1, wallFrame_ + kBloodFrames, wallAim_[0], wallAim_[1], hitBefore_, hitFrame_,
                 hitFrame_ + kBloodFrames, hitAim_[0], hitAim_[1], gaugesFrame_);
        return buf;
    }
    bool FramesFound() const { return wallFrame_ >= 0 && hitFrame_ >= 0 && gaugesFrame_ >= 0; }
    // The stage-4 boss's: its marker over the gauge, its first cancel.
    std::string BossFrames() const {
        return "# frames: marker=" + std::to_string(markerFrame_) + " cancel=" + std::to_string(cancelFrame_) + "\n";
    }
    bool BossFramesFound() const { return markerFrame_ >= 0 && cancelFrame_ >= 0; }
    // The elevator boss's frames.
    std::string St2Frames() const {
        char buf[160];
        snprintf(buf, sizeof buf, "# frames: boss-gauges=%ld roof=%ld finale=%ld dead=%ld catch=%ld\n", gaugesFrame_,
                 roofFrame_, finaleFrame_, deadFrame_, catchFrame_);
        return buf;
    }
    std::string ScenePictures() const { return "# pictures: " + pictures_ + "\n"; }
    // The train boss's frames.
    std::string St3Frames() const {
        return "# frames: boss=" + std::to_string(st3Made_ + kSt3BossPictures[0]) + "," +
               std::to_string(st3Made_ + kSt3BossPictures[1]) + "\n";
    }
    bool St3FramesFound() const { return st3Made_ >= 0; }
    // Its pictures taken: the recording of the third stage ends here.
    bool St3Pictured(long frame) const { return st3Made_ >= 0 && frame > st3Made_ + kSt3BossPictures[1] + kSt3AfterPictures; }
    // The last boss's frames.
    std::string St6Frames() const {
        char buf[160];
        snprintf(buf, sizeof buf, "# frames: cry=%ld,%ld dead=%ld,%ld rock=%ld axe=%ld\n", cryFrame_[0], cryFrame_[1],
                 st6DeadFrame_[0], st6DeadFrame_[1], rockFrame_, axeFrame_);
        return buf;
    }
    bool St6FramesFound() const {
        return cryFrame_[0] >= 0 && cryFrame_[1] >= 0 && st6DeadFrame_[0] >= 0 && st6DeadFrame_[1] >= 0 &&
               rockFrame_ >= 0 && axeFrame_ >= 0;
    }
    // The fifth stage's boss's: risen, its first cancel, its stagger, a volley, the whirl.
    std::string St5Frames() const {
        return "# frames: risen=" + std::to_string(st5Made_ + kSt5RisenFrames) + " cancel=" + std::to_string(st5Cancel_) + " stagger=" + std::to_string(st5Cancel_ + kSt5StaggerFrames) +
               " volley=" + std::to_string(st5Volley_) + " whirl=" + std::to_string(st5Whirl_) + "\n";
    }
    bool St5FramesFound() const { return st5Made_ >= 0 && st5Cancel_ >= 0 && st5Volley_ >= 0 && st5Whirl_ >= 0; }
    bool Cleared() const { return cleared_; }
    bool St2FramesFound() const {
        return gaugesFrame_ >= 0 && roofFrame_ >= 0 && finaleFrame_ >= 0 && deadFrame_ >= 0 && catchFrame_ >= 0;
    }

    std::string text;

private:
    // One shot at the street's wall while the camera stands at the scene's start; true while
    // it takes the inputs.
    bool WallShot(uint16_t* x, uint16_t* y) {
        int scene = -1, position = 0;
        if (wallShot_ >= 2 || !EvtMgr_GetSceneId(&scene, &position) || scene != kStreetScene) return false;
        if (wallShot_ == 0) {
            // The street's own motion, in the frames it stands.
            const float f = CamCtrlMgr_GetCamMotionFrame();
            if (f < kWallShotFrame || f > kWallShotFrame + 10.0f) return false;
            KfVectorQXGL eye;
            KfMatrixQXGL view;
            uint8_t gx = 0, gy = 0;
            if (!CamCtrlMgr_GetCamPosition(&eye) || !CamCtrlMgr_GetCamMatrix(&view)) return false;
            const KfVectorQXGL d = {kWallPoint.x - eye.x, kWallPoint.y - eye.y, kWallPoint.z - eye.z, 0.0f};
            EXPECT_TRUE(Screen(view, d, &gx, &gy)) << "the wall point is off the screen";
            *x = RawOf(gx, true);
            *y = RawOf(gy, false);
            Aim(*x, *y);
            Trigger(true);
            wallShot_ = 1;
            return true;
        }
        Trigger(false);
        wallShot_ = 2;
        return true;
    }

    // One sub-weapon thrown at the first stage's boss in its first visit's swallowing window: once
    // the gun is ready (no reload, the trigger let go), the weapon button held
    // until the throw has begun and a few frames more, then the throw's frames; true while it
    // runs.
    bool ThrowAtBoss(const CPlayer& p) {
        if (thrown_ < 0) return false;
        if (thrown_ == 0) {
            const CEnemyBase* boss = pEnemyMgr ? pEnemyMgr->m_pBoss : nullptr;
            const CST1BOSSAI* b = boss && boss->typeId == kSt1BossType ? static_cast<const CST1BOSSAI*>(boss) : nullptr;
            if (!b || b->state != ST1BOSS_AREA01 || b->m_iVisit != 0 || b->m_bBroken || p.subWeapons < 1 ||
                BossMgr_GetBossStageState() != kBlockST01ABLOCK0101 || CamCtrlMgr_GetCamMotionFrame() < kThrowAtFrame)
                return false;
            Trigger(false);
            Reload(false);
            if (p.reloadTimer > 0.0f || !p.triggerReady) return true;
            Weapon(true);
            thrown_ = 1;
            return true;
        }
        if (p.throwState == 1) ++held_;
        if (held_ >= kWeaponHold) Weapon(false);
        if (++thrown_ >= kThrowFrames || (held_ >= kWeaponHold && p.throwState == 0)) thrown_ = -1;
        return true;
    }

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
            // In the fourth and fifth stages each enemy is given a moment in view before it is
            // shot, in the third a while once it is done waiting.
            if ((Stage() == 3 || Stage() == 4) && e->lifeTime < e->appearTime + kSt4HoldFrames) continue;
            if (Stage() == 2 && e->lifeTime < e->waitTime + kSt3HoldFrames) continue;
            const int letStrike = Stage() == 1 ? kSt2LetStrikeId : Stage() == 2 ? kSt3LetStrikeId : Stage() == 4 ? -1 : kLetStrikeId;
            const bool timed = Stage() == 1 || Stage() == 2;
            if (e->spawnId == letStrike && !struck_ && (!timed || e->lifeTime < float(kLetStrikeFrames))) continue;
            KfVectorQXGL head, base;
            e->GetNodePos(head, kHeadNode);
            head.y += 0.9f;
            e->GetPos(base);
            KfVectorQXGL d = {head.x - eye.x, head.y - eye.y, head.z - eye.z, 0.0f};
            const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (dist >= best) continue;
            uint8_t gx = 0, gy = 0;
            // One that stands too close for its head to show is shot in the chest.
            if (!Screen(view, d, &gx, &gy)) {
                d = {(head.x + base.x) / 2 - eye.x, (head.y + base.y) / 2 - eye.y, (head.z + base.z) / 2 - eye.z, 0.0f};
                if (!Screen(view, d, &gx, &gy)) continue;
            }
            best = dist;
            *rawX = RawOf(gx, true);
            *rawY = RawOf(gy, false);
            found = true;
        }
        // The stage-4 boss's weak point while a shot there counts (its attack's cancel window:
        // the arena allows a cancel and the boss is not guarded), when no zombie is nearer.
        if (CST4BOSSAI* b4 = dynamic_cast<CST4BOSSAI*>(pEnemyMgr->m_pBoss)) {
            if (b4->m_bGuard || BossMgr_CanBossAttackCancel() != 1) return found;
            KfVectorQXGL weak;
            b4->GetNodePos(weak, kSt4BossWeakNode);
            if (AimLed(weak, eye, view, best, rawX, rawY)) found = true;
            return found;
        }
        // The fifth stage's boss: its wave missiles first, the nearest where it will be when
        // the shot leaves; else while its attack's window is open (outside it a hit costs a
        // tenth) its centre, or its weak point while the whirl has it open.
        if (CST5BOSSAI* b5 = dynamic_cast<CST5BOSSAI*>(pEnemyMgr->m_pBoss)) {
            if (WaveMissile(eye, view, rawX, rawY)) return true;
            if (!b5->m_bCancelMode || b5->m_bCancelLock || !(b5->hp > 0.0f)) return found;
            KfVectorQXGL at;
            if (b5->m_bWeakPointOpen) {
                KfMatrixQXGL node;
                b5->GetNodeMatrix(node, kSt5BossWeakNode);
                KfCalcPoint(&at, &node, &kSt5WeakAim);
            } else {
                b5->GetNodePos(at, kSt5BossCentreNode);
            }
            if (AimLed(at, eye, view, best, rawX, rawY)) found = true;
            return found;
        }
        // The last boss's attack objects come first: the newest rock of a line (but those of the
        // attack left to freeze the players) and the axe once it can be shot.
        if (CST6BOSSAI* b6 = dynamic_cast<CST6BOSSAI*>(pEnemyMgr->m_pBoss)) {
            std::vector<KfVectorQXGL> at;
            if (St6WeaponAim(b6, &at)) {
                for (const KfVectorQXGL& p : at) {
                    const KfVectorQXGL d = {p.x - eye.x, p.y - eye.y, p.z - eye.z, 0.0f};
                    uint8_t gx = 0, gy = 0;
                    if (!Screen(view, d, &gx, &gy)) continue;
                    *rawX = RawOf(gx, true);
                    *rawY = RawOf(gy, false);
                    return true;
                }
                return false;
            }
            // Until the attack's objects stand the body is shot while the magazine is well
            // filled; then the gun rests and is reloaded.
            if (b6->state >= ST6BOSS_IceRock_Left && b6->state <= ST6BOSS_Axe && pPlayerMgr->players[0]->rounds < kSt6Rounds)
                return false;
        }
        // The boss once it can be hurt, when no zombie is nearer: the elevator boss's head, the
        // last boss's body, the others' chest.
        CEnemyBase* boss = pEnemyMgr->m_pBoss;
        const bool st2 = boss && boss->typeId == kSt2BossType;
        // The first stage's boss: its head while a visit's window is open on its gauge.
        if (CST1BOSSAI* b1 = boss && boss->typeId == kSt1BossType ? static_cast<CST1BOSSAI*>(boss) : nullptr) {
            if (!(b1->hp > 0.0f) || b1->m_bImmortal || b1->m_bBroken || b1->m_bEating || !b1->IsEnableDamageState())
                return found;
            KfVectorQXGL head;
            b1->GetNodePos(head, kSt1BossHeadNode);
            const KfVectorQXGL d = {head.x - eye.x, head.y - eye.y, head.z - eye.z, 0.0f};
            uint8_t gx = 0, gy = 0;
            if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < best && Screen(view, d, &gx, &gy)) {
                *rawX = RawOf(gx, true);
                *rawY = RawOf(gy, false);
                found = true;
            }
            return found;
        }
        // On the roof the elevator boss is let catch the player, and shot once the player is free.
        const bool st2Hold = st2 && boss->state == ST2BOSS_AREA03 && (!st2Caught_ || PlMgr_IsCatched());
        if (boss && boss->hp > 0.0f && boss->damageEnable && !(st2 && static_cast<CST2BOSSAI*>(boss)->guarded) && !st2Hold) {
            KfMatrixQXGL node;
            boss->GetNodeMatrix(node, st2 ? kSt2BossHeadNode : kBossChestNode);
            // The elevator boss's node is where its head is drawn (the others' a root height above
            // it): its head is shot in its upper half, clear of the chest's shape.
            const float lift = st2 ? kSt2BossHeadAbove : 0.0f;
            KfVectorQXGL chest = {node.m[12], node.m[13] + lift, node.m[14], 1.0f};
            if (boss->typeId == kSt6BossType) chest = St6BodyAim(boss);
            const KfVectorQXGL d = {chest.x - eye.x, chest.y - eye.y, chest.z - eye.z, 0.0f};
            uint8_t gx = 0, gy = 0;
            if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < best && Screen(view, d, &gx, &gy)) {
                *rawX = RawOf(gx, true);
                *rawY = RawOf(gy, false);
                found = true;
            }
        }
        return found;
    }

    // The nearest wave missile some way into its flight on the screen, where it will be when
    // the shot leaves (led by its own last move).
    bool WaveMissile(const KfVectorQXGL& eye, const KfMatrixQXGL& view, uint16_t* rawX, uint16_t* rawY) {
        float best = 1e9f;
        bool found = false;
        for (int i = 0; i < kEnemyMissileSlots; ++i) {
            const CMissileWave* w = dynamic_cast<const CMissileWave*>(pEnemyMgr->m_pMissile[i]);
            if (!w || w->m_State != kMissileFlying || w->m_fCurveRatio > kSt5MissileShotRatio) {
                missileFrame_[i] = -10;
                continue;
            }
            KfVectorQXGL at = w->m_Pos;
            if (missileFrame_[i] == frame_ - 1) {
                at.x += (at.x - missileLast_[i].x) * kShotLead;
                at.y += (at.y - missileLast_[i].y) * kShotLead;
                at.z += (at.z - missileLast_[i].z) * kShotLead;
            }
            missileLast_[i] = w->m_Pos;
            missileFrame_[i] = frame_;
            const KfVectorQXGL d = {at.x - eye.x, at.y - eye.y, at.z - eye.z, 0.0f};
            const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            uint8_t gx = 0, gy = 0;
            if (dist >= best || !Screen(view, d, &gx, &gy)) continue;
            best = dist;
            *rawX = RawOf(gx, true);
            *rawY = RawOf(gy, false);
            found = true;
        }
        return found;
    }

    // A boss's point where it will be when the shot leaves (two frames after the aim), on the
    // gun's scale, when it is nearer than `best` and on the screen.
    bool AimLed(KfVectorQXGL at, const KfVectorQXGL& eye, const KfMatrixQXGL& view, float best, uint16_t* rawX,
                uint16_t* rawY) {
        const KfVectorQXGL last = at;
        if (ledFrame_ == frame_ - 1) {
            at.x += (at.x - lastLed_.x) * kShotLead;
            at.y += (at.y - lastLed_.y) * kShotLead;
            at.z += (at.z - lastLed_.z) * kShotLead;
        }
        lastLed_ = last;
        ledFrame_ = frame_;
        const KfVectorQXGL d = {at.x - eye.x, at.y - eye.y, at.z - eye.z, 0.0f};
        uint8_t gx = 0, gy = 0;
        if (!(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < best) || !Screen(view, d, &gx, &gy)) return false;
        *rawX = RawOf(gx, true);
        *rawY = RawOf(gy, false);
        return true;
    }

    // Where to shoot an attack object, best first: the newest rock of the first line that has
    // one, or points along the axe's blade and haft (whichever shows).
    bool St6WeaponAim(CST6BOSSAI* b, std::vector<KfVectorQXGL>* at) const {
        at->clear();
        if (b->m_pAxe) {
            for (int part : {2, 1, 3, 0}) {
                const CCharaCollisionPart& p = b->m_pAxe->m_part[part];
                if (p.m_Disable) return false;
                const ZvCollisionCapsule& c = p.m_Capsule;
                for (float t : {0.5f, 0.25f, 0.75f, 0.0f, 1.0f})
                    at->push_back({c.start.x + (c.end.x - c.start.x) * t, c.start.y + (c.end.y - c.start.y) * t,
                                   c.start.z + (c.end.z - c.start.z) * t, 1.0f});
            }
            return true;
        }
        if (st6IceAttacks_ == kSt6FreezingIceAttack + 1) return false;
        for (CWeaponBase* w : b->m_weapon) {
            const CIceRockHead* h = dynamic_cast<CIceRockHead*>(w);
            const CIceRock* r = h ? h->m_rock[h->m_newest] : nullptr;
            if (!r || h->IsKilled()) continue;
            KfVectorQXGL p = {r->m_matrix.m[12], r->m_matrix.m[13], r->m_matrix.m[14], 1.0f};
            // A shot aimed now lands two frames on: past the newest rock's start, on the next.
            if ((r->m_ready || r->m_timer <= kShotLead + 0.5f) && !(h->m_total < h->m_distance))
                CIceRockHead::PathPosition(h->m_path, h->m_distance + h->m_spacing, p);
            // Low, where a shot goes deepest towards its foot; near the camera, where its foot
            // falls below the screen, higher up.
            for (float up : {2.0f, 6.0f, 10.0f, 15.0f, 19.0f}) at->push_back({p.x, p.y + up, p.z, 1.0f});
            return true;
        }
        return false;
    }

    // The last boss's body beside its chest plate and belly, in front of its arms: it faces
    // the camera, its model turned by its own Y angle about its floor position (its position
    // less its root height).
    static KfVectorQXGL St6BodyAim(CEnemyBase* boss) {
        KfVectorQXGL at;
        boss->GetPos(at);
        at.y -= boss->rootHeight;
        const float s = KfSin(boss->rot.y), c = KfCos(boss->rot.y);
        const float x = kSt6BodyAim[0], z = kSt6BodyAim[2];
        return {at.x + x * c + z * s, at.y + kSt6BodyAim[1], at.z - x * s + z * c, 1.0f};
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

    // The stage being played: the credit's current one, else the recording's.
    int Stage() const { return credit_ && pGameMgr ? pGameMgr->stageNo : stage_; }

    // The name entry once it is open: player 1 aims at the keys A, C, E and END of the 640 x 480
    // layout, each held before its trigger (the grid takes the mean of its aim samples), then
    // player 2, in the ranking without playing, shoots END.
    void NameEntry() {
        const CPlRankingScreen* screen = nullptr;
        for (MlTask* t = pGameMgr->m_child; t && !screen; t = t->m_next) screen = dynamic_cast<const CPlRankingScreen*>(t);
        if (!screen || !screen->nameEntry) {
            entryFrames_ = 0;
            return;
        }
        struct Key {
            uint16_t x, y;
        };
        static const Key kKeys[] = {{0x101e, 0x8b79}, {0x41d8, 0x8b79}, {0x7391, 0x8b79}, {0xefe1, 0xcdc6}};
        constexpr int kFirst = 40, kEvery = 20, kHold = 12, kKeyCount = int(sizeof kKeys / sizeof kKeys[0]);
        const int t = entryFrames_++ - kFirst;
        if (t < 0) return;
        const int key = t / kEvery, at = t % kEvery;
        if (key < kKeyCount) {
            if (at == 0) Aim(kKeys[key].x, kKeys[key].y);
            Trigger(at == kHold);
        } else if (key == kKeyCount) {
            const Key& end = kKeys[kKeyCount - 1];
            if (at == 0) {
                PfInputSetAnalog(2, end.x);
                PfInputSetAnalog(3, end.y);
                Line("gun 2 0x%04x 0x%04x", end.x, end.y);
            }
            if (at == kHold || at == kHold + 1) {
                PfInputSetSwitch(1, 0, kPfInPush1, at == kHold);
                Line("trigger 2 %d", at == kHold ? 1 : 0);
            }
        }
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
    void Weapon(bool down) {
        if (down == weapon_) return;
        weapon_ = down;
        PfInputSetSwitch(0, 1, kPfInPush3, down);
        Line("weapon 1 %d", down ? 1 : 0);
    }
    void Shake(uint16_t v) {
        PfInputSetAnalog(kAccelChannel, v);
        Line("analog %d 0x%04x", kAccelChannel, v);
    }
    void Aim(uint16_t x, uint16_t y) {
        if (x == aimX_ && y == aimY_) return;
        aimX_ = x, aimY_ = y;
        PfInputSetAnalog(0, x);
        PfInputSetAnalog(1, y);
        Line("gun 1 0x%04x 0x%04x", x, y);
    }

    bool shoots_;
    int stopScene_;
    int stage_;
    bool credit_ = false;
    int entryFrames_ = 0;
    long markerFrame_ = -1, cancelFrame_ = -1;
    long st5Made_ = -1, st5Cancel_ = -1, st5Volley_ = -1, st5Whirl_ = -1;
    KfVectorQXGL missileLast_[kEnemyMissileSlots] = {};
    long missileFrame_[kEnemyMissileSlots] = {};
    KfVectorQXGL lastLed_ = {};
    long ledFrame_ = -10;
    long frame_ = 0;
    std::vector<int> seen_, pictured_;
    std::string pictures_;
    long lastFresh_ = -1000;
    int wallShot_ = 0, wallAim_[2] = {}, hitAim_[2] = {};
    int thrown_ = 0, held_ = 0;  // frames of the throw at the boss (-1 once thrown), of its hold
    long wallFrame_ = -1, waveBefore_ = -1, hitFrame_ = -1, hitBefore_ = -1, gaugesFrame_ = -1;
    long roofFrame_ = -1, finaleFrame_ = -1, deadFrame_ = -1, catchFrame_ = -1;
    bool st2Caught_ = false;
    int st2Rest_ = -1;  // frames of the gun's rest in the catch (-1 before it)
    long cryFrame_[2] = {-1, -1}, st6DeadFrame_[2] = {-1, -1}, rockFrame_ = -1, axeFrame_ = -1;
    int st6State_ = -1, st6IceAttacks_ = 0;
    bool shaking_ = false;
    long st3Made_ = -1;
    float hpBefore_ = 0.0f;
    KfMatrixQXGL waveView_ = {}, lastView_ = {};
    bool cleared_ = false, coined_ = false, startDown_ = false, trigger_ = false, reload_ = false, struck_ = false;
    bool weapon_ = false, contCoined_ = false;
    int modeFrames_ = 0, startWait_ = 0, reloading_ = 0, lastLife_ = 0;
    uint16_t aimX_ = 0, aimY_ = 0;
};

// The frames of the trace's scene lines of stage `stage`, as the script's comment line.
std::string Scenes(const std::string& trace, int stage = 0) {
    const std::string of = "stage=" + std::to_string(stage);
    std::string line = "# scenes:";
    std::istringstream in(trace);
    const char* sep = " ";
    for (std::string l; std::getline(in, l);) {
        std::istringstream words(l);
        std::string frame, kind, which;
        if (words >> frame >> kind >> which && kind == "scene" && which == of) line += sep + frame, sep = ",";
    }
    return line + "\n";
}

class XDisplayStage1Record : public Kov4InProcess {
protected:
    // Plays until the game is over or the frames run out; the script feed's frame of each
    // main-loop turn is read from a probe the feed writes in the first frames. A `stage` past the
    // first is where the credit's game starts, and the play ends at its clear.
    std::string Record(bool shoots, int frames, const char* header, int stopScene = -1, int stage = 0,
                       bool credit = false, int scene = 0) {
        for (const char* m : {"markers/warning", "markers/mwlogo"}) std::ofstream(dir_.At(m)).put('\n');
        // The probe's script from the start (so that the X feed stays out), the channel left at
        // its own value, 0, afterwards; the feed starts again at frame 0 for each run.
        std::string probe;
        for (int k = 1; k < kProbeFrames; ++k) probe += std::to_string(k) + " analog 3 " + std::to_string(0x100 + k) + "\n";
        probe += std::to_string(kProbeFrames) + " analog 3 0\n";
        std::ofstream(dir_.At("probe.txt")) << probe;
        setenv("ZV_INPUT_SCRIPT", dir_.At("probe.txt").c_str(), 1);
        setenv("ZV_FRAME_CLOCK", "fixed", 1);
        setenv("ZV_TRACE", dir_.At("trace.txt").c_str(), 1);
        if (stage > 0) setenv("ZV_START_STAGE", std::to_string(stage).c_str(), 1);
        if (scene > 0) setenv("ZV_START_SCENE", std::to_string(scene).c_str(), 1);
        PfSimInputReset();
        if (!Start()) return "";
        EXPECT_EQ(PfHookFixedClock(), 1) << "run alone: the fixed clock is set at the process's first settings check";
        EXPECT_EQ(BoardAnalog(kProbeChannel), 0);
        Recorder r(shoots, stopScene, stage);
        if (credit) r.PlayWholeCredit();
        long offset = 0, overFrame = -1;
        bool probed = false, gameSeen = false;
        for (int i = 0; i < frames && !myapp->m_quit; ++i) {
            if (probed) r.Decide(i + offset);
            Frame();
            r.Saw(PfHookFrame() - 1);
            const uint16_t v = BoardAnalog(kProbeChannel);
            if (!probed && v > 0x100 && v < 0x100 + kProbeFrames) {
                offset = long(v - 0x100) - i;
                probed = true;
            }
            if (GetMainMode() == kModeGame) gameSeen = true;
            // Over: the game mode has gone again (or a later stage's play is clear).
            if (gameSeen && GetMainMode() != kModeGame) {
                overFrame = PfHookFrame() - 1;
                break;
            }
            if (stage > 0 && r.Cleared()) break;
            if (!credit && stage == 2 && stopScene < 0 && r.St3Pictured(PfHookFrame())) break;
        }
        Finish();
        unsetenv("ZV_INPUT_SCRIPT");
        unsetenv("ZV_TRACE");
        unsetenv("ZV_START_STAGE");
        unsetenv("ZV_START_SCENE");
        PfSimInputReset();
        EXPECT_TRUE(probed) << "the probe never showed";
        if (credit) {
            const std::string trace = ScratchReadFile(dir_.At("trace.txt"));
            EXPECT_NE(trace.find(" rank player=0 place="), std::string::npos) << "the credit never reached the ranking";
            EXPECT_EQ(trace.find(" rank player=0 place=-1 "), std::string::npos) << "the credit's score takes no row";
            std::string scenes;
            for (int s = 0; s < 6; ++s) scenes += Scenes(trace, s);
            return std::string(header) + scenes + r.text;
        }
        if (stage == 1 && stopScene < 0) {
            EXPECT_TRUE(r.St2FramesFound()) << r.St2Frames();
            return std::string(header) + r.St2Frames() + r.ScenePictures() + Scenes(ScratchReadFile(dir_.At("trace.txt")), stage) +
                   r.text;
        }
        if (stage == 4) {
            EXPECT_TRUE(r.Cleared()) << "the fifth stage's boss is not beaten";
            EXPECT_TRUE(r.St5FramesFound()) << r.St5Frames();
            return std::string(header) + r.St5Frames() + r.ScenePictures() +
                   Scenes(ScratchReadFile(dir_.At("trace.txt")), stage) + r.text;
        }
        if (stage == 2 && stopScene < 0) {
            EXPECT_TRUE(r.St3FramesFound()) << "the train boss never came";
            return std::string(header) + r.St3Frames() + r.ScenePictures() +
                   Scenes(ScratchReadFile(dir_.At("trace.txt")), stage) + r.text;
        }
        if (stage == 5) {
            EXPECT_TRUE(r.Cleared()) << "the last boss is not beaten";
            EXPECT_TRUE(r.St6FramesFound()) << r.St6Frames();
            return std::string(header) + r.St6Frames() + r.text;
        }
        // The second stage's lost game: the frame the game mode went.
        if (stage == 1) {
            EXPECT_GE(overFrame, 0) << "the game is not over";
            return std::string(header) + "# over: " + std::to_string(overFrame) + "\n" + r.text;
        }
        if (!shoots || stopScene >= 0) return std::string(header) + r.text;
        if (stage != 0) {
            EXPECT_TRUE(r.BossFramesFound()) << r.BossFrames();
            EXPECT_TRUE(r.Cleared()) << "the fourth stage is not clear";
            return std::string(header) + r.BossFrames() + r.ScenePictures() +
                   Scenes(ScratchReadFile(dir_.At("trace.txt")), stage) + r.text;
        }
        EXPECT_TRUE(r.FramesFound()) << r.Frames();
        const std::string scenes = Scenes(ScratchReadFile(dir_.At("trace.txt")));
        EXPECT_NE(scenes, "# scenes:\n") << "the trace has no scene of the first stage";
        return std::string(header) + r.Frames() + scenes + r.text;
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

TEST_F(XDisplayStage1Record, DISABLED_PlayTheSecondStagesBoss) {
    const std::string s = Record(true, 20000,
                                 "# The second stage from its start (ZV_START_STAGE=1) through the route's scenes\n"
                                 "# to its clear, the elevator boss shot dead, played by stage1_record_test.cpp (format in\n"
                                 "# platform/input/pf_input.h), timed for kov4 with the warning and logo shown.\n",
                                 -1, 1);
    ASSERT_FALSE(s.empty());
    Save("play-stage2.input", s);
}

TEST_F(XDisplayStage1Record, DISABLED_PlayTheThirdStage) {
    const std::string s = Record(true, 20000,
                                 "# The third stage from its start (ZV_START_STAGE=2) through the route's scenes\n"
                                 "# into the train boss's first cells, played by stage1_record_test.cpp (format in\n"
                                 "# platform/input/pf_input.h), timed for kov4 with the warning and logo shown.\n",
                                 -1, 2);
    ASSERT_FALSE(s.empty());
    Save("play-stage3.input", s);
}

TEST_F(XDisplayStage1Record, DISABLED_LoseTheSecondStage) {
    // The canal played, then never a shot: the sewer's enemies win.
    const std::string s = Record(true, 30000,
                                 "# The second stage from its start (ZV_START_STAGE=1): two coins and START, the\n"
                                 "# canal played, then never a shot, by stage1_record_test.cpp (format in\n"
                                 "# platform/input/pf_input.h): the sewer's enemies win, the continue countdown\n"
                                 "# runs out and the game is over.\n",
                                 1, 1);
    ASSERT_FALSE(s.empty());
    Save("lose-stage2.input", s);
}

TEST_F(XDisplayStage1Record, DISABLED_LoseTheFirstStage) {
    // The street played, so that the game over's route has its checkpoints to walk.
    const std::string s = Record(true, 30000,
                                 "# Two coins and START, the street played, then never a shot, by\n"
                                 "# stage1_record_test.cpp (format in platform/input/pf_input.h): the first\n"
                                 "# stage's zombies win in the hall, the continue countdown runs out and the\n"
                                 "# game is over.\n",
                                 kStreetScene + 1);
    ASSERT_FALSE(s.empty());
    Save("lose-stage1.input", s);
}

TEST_F(XDisplayStage1Record, DISABLED_PlayTheFourthStage) {
    // From the first frame of the fourth stage: its scenes on the route that keeps to the
    // farmyard, then the boss's arena, where the player shoots the weak point while each attack
    // can be cancelled, through areas 1 to 3; area 4 plays out and the stage is clear.
    setenv("ZV_START_STAGE", "3", 1);
    const std::string s = Record(true, kFourthStageFrames,
                                 "# The fourth stage from ZV_START_STAGE=3 by stage1_record_test.cpp (format in\n"
                                 "# platform/input/pf_input.h), timed for kov4 with the warning and logo shown:\n"
                                 "# it shoots the enemies of the lane, the farmyard and the forest track, then the\n"
                                 "# boss's weak point while an attack can be cancelled, through areas 1 to 3 and\n"
                                 "# area 4 to the stage's clear.\n",
                                 -1, 3);
    unsetenv("ZV_START_STAGE");
    ASSERT_FALSE(s.empty());
    Save("play-stage4.input", s);
}

TEST_F(XDisplayStage1Record, DISABLED_PlayTheFifthStage) {
    // From the first frame of the fifth stage: its scenes on the route that keeps to the depot,
    // then the boss's arena, where the player shoots down the missiles and shoots the boss inside
    // its windows, to the clear.
    const std::string s = Record(true, kFifthStageFrames,
                                 "# The fifth stage from ZV_START_STAGE=4 by stage1_record_test.cpp (format in\n"
                                 "# platform/input/pf_input.h), timed for kov4 with the warning and logo shown:\n"
                                 "# it shoots the enemies of the petrol station, the road, the motel, the depot\n"
                                 "# and the quarry road, then the wave missiles and the boss's body while an\n"
                                 "# attack's cancel window is open (the weak point in the whirl), to the clear.\n",
                                 -1, 4);
    ASSERT_FALSE(s.empty());
    Save("play-stage5.input", s);
}

TEST_F(XDisplayStage1Record, DISABLED_PlayAWholeCredit) {
    // From the attract cycle: a coin and START, the six stages as their own recordings play
    // them, the result screens, the ending and the name entry, to the game over and back.
    const std::string s = Record(true, kWholeCreditFrames,
                                 "# A whole credit played by stage1_record_test.cpp (format in\n"
                                 "# platform/input/pf_input.h), timed for kov4 with the warning and logo shown and\n"
                                 "# no ZV_START_STAGE: two coins and START, the six stages with their bosses and\n"
                                 "# result screens, the ending, the name A, C, E shot in the name entry, game over.\n"
                                 "# Its scenes by stage, stage 1 first:\n",
                                 -1, 0, true);
    ASSERT_FALSE(s.empty());
    Save("full-credit.input", s);
}

TEST_F(XDisplayStage1Record, DISABLED_PlayTheSixthStageBoss) {
    // From the last stage's boss scene: the boss's arena, where the player shoots the boss's body
    // through both phases to the stage's clear, and the first phase's attack objects when they
    // stand: the lines of ice rocks (but the first attack's, which freezes the players) and the axe.
    const std::string s = Record(true, kSixthStageBossFrames,
                                 "# The last stage's boss fought from ZV_START_STAGE=5 ZV_START_SCENE=6 (its boss\n"
                                 "# scene) by stage1_record_test.cpp\n"
                                 "# (format in platform/input/pf_input.h), timed for kov4 with the warning and logo\n"
                                 "# shown: it shoots the boss's body through both phases until the stage is clear,\n"
                                 "# and the first phase's lines of ice rocks (but the first attack's, which\n"
                                 "# freezes the players) and its axe as they come.\n",
                                 -1, 5, false, kSt06BossScene);
    ASSERT_FALSE(s.empty());
    Save("stage6-boss.input", s);
}

}  // namespace
