// The event commands on the stage world, the camera, lights and fog, reflections, screen effects
// and shadows, run from the tests' own scripts through the event manager and checked on the
// live managers; the camera, catch, player, enemy and camera-frame waits; the scene's light
// set-up and what the end of an event table switches off.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "framework/kf_vorn/kf_math.h"
#include "framework/task/ml_task.h"
#include "game/camera/camera_services.h"
#include "game/camera/env_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/data_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/director/evt_script.h"
#include "game/stage/bg_mgr.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_system.h"
#include "tests/game/camera/camera_data.h"
#include "tests/game/camera/camera_fixture.h"
#include "tests/game/enemy/enemy_fixture.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kMotionBank = 120;

// Script records are int32 words, so a float operand has to go through here, while counts, ids and
// modes are written plain: W(40) and 40 are different words to a command.
int32_t W(float f) { return EventFloatWord(f); }

constexpr int kZakoType = 5;
// A standing zako that clears its pool slot when it dies.
struct Zako : enemytest::Plain {
    // The slot is the enemy pool's pointer to this zako. It is kept so that the destructor can
    // empty it.
    Zako(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) : Plain(parent, p), slot_(slot) { hp = 10.0f; }
    ~Zako() override {
        // The slot is cleared only while it still points here. A slot already emptied or handed to
        // another enemy is left alone.
        if (slot_ && *slot_ == this) *slot_ = nullptr;
    }
    CEnemyBase** slot_;
};
CEnemyBase* MakeZako(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) { return new Zako(parent, p, slot); }

// Fixture that hangs the stage-world managers and the event manager on the camera world's task
// tree, then feeds hand-built scripts to the main context. There is no enemy, player or sound
// manager in it, and several tests depend on that absence.
class EventWorld : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        // When the base set-up is not ready nothing below is built, so cam_ and evt_ stay null.
        // Each test therefore invokes CAMERA_WORLD_OR_SKIP before it touches them.
        if (!ready_) return;
        banks_ = std::make_unique<TestBanks>();
        size_t size;
        uint8_t* file = banks_->Keep(CamMotionFile(100.0f), &size);
        // Bank 120 gets a single camera motion at index 0, which EVENT_CAMMOTION {kMotionBank, 0}
        // plays. The motion reads the bytes held by banks_, so banks_ has to outlive it.
        banks_->Fill(kMotionBank, {{new QbCameraMotion(file, uint32_t(size)), kDataCameraMotion}});
        cam_ = static_cast<CCamCtrlMgr*>(new_CamCtrlMgr(root_));
        new_LightMgr(root_);
        new_FogMgr(root_);
        new_ReflectMgr(root_);
        new_ShadowMgr(root_);
        new_GlareMgr(root_);
        new_PEffectMgr(root_);
        new CBgMgr(root_);
        evt_ = static_cast<CEvtMgr*>(new_EvtMgr(root_));
    }
    void TearDown() override {
        if (tasks_) {
            // The tasks go first, while the banks their managers may still use exist. The pointer
            // is then nulled so that the base TearDown does not meet a deleted tree.
            delete tasks_;
            tasks_ = nullptr;
        }
        banks_.reset();
        CameraWorld::TearDown();
    }
    // Sets the script into the main context and runs one frame of the interpreter.
    void Run(const EventScriptBuilder& b) {
        // The words are copied into the member because pc points straight into them and later Step
        // calls go on reading. Assigning script_ can move its storage, so pc must be set again
        // right after.
        script_ = b.words;
        evt_->mainContext.pc = script_.data();
        Step();
    }
    // Runs one frame of the event manager alone. A test that needs another manager's own update
    // calls it itself, as the interpolation wait does with cam_->Main().
    void Step() {
        evt_->Pre();
        evt_->Main();
    }
    // Offset of pc in words from the start of script_, or -1 with no script running. 0 means the
    // context is still held on the first record. It is meaningful only while pc points into the
    // current script_.
    long At() const { return evt_->mainContext.pc ? long(evt_->mainContext.pc - script_.data()) : -1; }
    // Reads a script value. The tests take -99 as "not written yet", so a SETVALUE placed behind a
    // wait shows whether the wait has let the script through.
    int Value(int i) const { return evt_->mainContext.values[i]; }
    static const QbAttribute* SceneAttr() { return EnvMgr_GetEnvPtr(kEnvGameScene)->GetAttribute(); }

    std::unique_ptr<TestBanks> banks_;
    CCamCtrlMgr* cam_ = nullptr;
    CEvtMgr* evt_ = nullptr;
    std::vector<int32_t> script_;
};

TEST_F(EventWorld, BackgroundCommandsFillTheModelSlots) {
    CAMERA_WORLD_OR_SKIP();
    EventScriptBuilder b;
    b.Op(EVENT_BGMODELADD, {1, 2});  // the rest absent: at the origin, no scroll
    // The operands are bank, index, position, rotation in radians, then the two scroll speeds.
    // Angles are stored with 65536 units to a turn: pi/2 becomes 16384 and -pi becomes -32768, the
    // lowest 16-bit value.
    b.Op(EVENT_BGMODELADD, {3, 4, W(1), W(2), W(3), W(kPi / 2), W(0), W(-kPi), W(0.5f), W(0)});
    // The record ends after x and y, so z has to come out as 0 and not as a word of the next
    // record.
    b.Op(EVENT_BGMODELADDPASS1, {5, 6, W(7), W(8)});
    // The SETVALUE is a marker: it is reached only if each record before it advanced by exactly
    // its own length. The other tests use the same trick.
    b.Op(EVENT_BGSORTGROUP, {140}).Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_STOP);
    Run(b);
    ASSERT_EQ(Value(0), 1) << "every command advanced";
    // Slots fill in the order of the add commands, so m[0], m[1] and m[2] match the three records
    // above.
    const CBgMgr::BgModelData* m = pBgMgr->m_model;
    EXPECT_EQ(m[0].used, 1);
    EXPECT_EQ(m[0].bank, 1);
    EXPECT_EQ(m[0].pos.x, 0.0f);
    EXPECT_EQ(m[0].uvScroll, 0);
    EXPECT_EQ(m[1].bank, 3);
    EXPECT_EQ(m[1].index, 4);
    EXPECT_EQ(m[1].pos.z, 3.0f);
    EXPECT_EQ(m[1].rot.x, 16384) << "radians to a binary angle";
    EXPECT_EQ(m[1].rot.z, -32768);
    EXPECT_EQ(m[1].reflect, 0);
    EXPECT_EQ(m[1].uvScroll, 1);
    EXPECT_EQ(pBgMgr->m_uSpeed, 0.5f);
    EXPECT_EQ(m[2].bank, 5);
    EXPECT_EQ(m[2].reflect, 1) << "the second pass";
    EXPECT_EQ(m[2].pos.y, 8.0f);
    EXPECT_EQ(m[2].pos.z, 0.0f);
    EXPECT_EQ(m[2].uvScroll, 0);
    EXPECT_EQ(pBgMgr->m_sortGroup, 140u);
    EventScriptBuilder clear;
    clear.Op(EVENT_BGCLEAR).Op(EVENT_STOP);
    Run(clear);
    for (const CBgMgr::BgModelData& s : pBgMgr->m_model) EXPECT_EQ(s.used, 0);
}

TEST_F(EventWorld, RecordsTooShortForTheirWordsChangeNothingAndTheRunGoesOn) {
    CAMERA_WORLD_OR_SKIP();
    // A read past a record's words would take the next record's for its own.
    const std::vector<int32_t> records[] = {
        {EVENT_BGMODELADD, 1, 3},
        {EVENT_BGMODELADDPASS1, 1, 3},
        {EVENT_BGSETADD, 0},
        {EVENT_REFLECTSTART, 6, W(0), W(0), W(0), W(0), W(1), W(0)},
        {EVENT_REFLECTCHANGE, 2, W(0), W(0)},
        {EVENT_AMBIENT, 2, 4, W(1)},
        {EVENT_LIGHTSET, 3, kEvLightParallel, 0, 1},
        {EVENT_FOGSET, 2, W(1), W(1)},
        {EVENT_CAMMOTION, 1, kMotionBank},
        {EVENT_CAMENEMYLOCK, 1, kEvLockLength},
        {EVENT_CREATEBGCOLLISION, 1, 3},
        {EVENT_SCREENEFFECTON, 0},
        {EVENT_SCREENEFFECTONINTER, 2, kEvGlare, W(1)},
        {EVENT_LIGHTUNIFORM, 2, kEvUniform1, W(1)},
        {EVENT_CAMMOTIONFRAME, 1, kEvCamFrame},
        {EVENT_SETENEMYCOLLISION, 2, 1, 2},
        {EVENT_BGCHANGETEXMODELADD, 3, 1, 2, 3},
        {EVENT_SHADOWON, 0},
    };
    // Each entry is a raw record: command, word count, words. The count is honest but too small
    // for the command, as in {EVENT_CAMMOTION, 1, kMotionBank}, which names a bank and no motion.
    for (const std::vector<int32_t>& r : records) {
        EventScriptBuilder b;
        b.Op(EVENT_SETVALUE, {0, 1});
        b.words.insert(b.words.end(), r.begin(), r.end());
        // The ten ones are bait: a command reading past its own words would pick up this record's
        // words as operands, still inside the vector.
        b.Op(EVENT_STOP, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        // The captured output is emptied for each record, so the search below sees only what this
        // run printed.
        Printed().clear();
        Run(b);
        EXPECT_EQ(Value(0), 1) << r[0];
        // The stop record takes 12 words: command, count and ten operands. For {EVENT_BGMODELADD,
        // 1, 3} the script is 4 + 3 + 12 = 19 words long, and pc must rest at 7, the start of the
        // stop.
        EXPECT_EQ(At(), long(b.words.size()) - 12) << r[0] << ": advanced to the stop";
        // One line names the refused record.
        const std::string line = "event: command " + std::to_string(r[0]) + " ";
        // The space that closes the searched text keeps a command number from matching a longer
        // one that begins with the same digits.
        const size_t first = Printed().find(line);
        EXPECT_NE(first, std::string::npos) << r[0] << ": " << Printed();
        // Searching again from one past the first hit proves the line was printed once. With no
        // first hit, npos + 1 wraps to 0 and the search simply finds nothing again.
        EXPECT_EQ(Printed().find(line, first + 1), std::string::npos) << r[0] << ": " << Printed();
        // Drops the pointer into script_ before the next pass replaces the vector's contents.
        evt_->mainContext.pc = nullptr;
    }
    // None of the refused records may have left a trace: these are the states that the model,
    // reflection, fog, light, camera motion and glare records would have changed. Mode 9 is the
    // one a camera motion sets.
    EXPECT_EQ(pBgMgr->m_model[0].used, 0);
    EXPECT_EQ(pReflectMgr->m_work[0].active, 0);
    EXPECT_EQ(FogMgr_GetFogEnable(), 0);
    EXPECT_EQ(pLightMgr->GetParallelLight(0, 1, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_NE(CamCtrlMgr_GetCamCtrlMode(), 9);
    EXPECT_EQ(GlareMgr_Get()->m_on, 0);
}

TEST_F(EventWorld, LightSetKindsReachTheLightScenes) {
    CAMERA_WORLD_OR_SKIP();
    // Scene 0 takes every light at once, so the values can be read back in the same frame.
    struct Case {
        // Operands of one LIGHTSET record: the kind, the light scene and the light's index, then
        // whatever that kind takes.
        std::vector<int32_t> words;
        bool on;
        // Direction expected back, at unit length: a light set with (0, -2, 0) reads as (0, -1,
        // 0). For the angle kind, zero angles point along +z, a first angle of pi/2 gives -y and a
        // second of pi/2 gives +x.
        KfVectorQXGL dir;
    };
    const Case cases[] = {
        {{kEvLightParallel, 0, 1, W(1), W(0.5f), W(0.25f), W(0), W(-2), W(0)}, true, {0, -1, 0, 0}},
        {{kEvLightParallelAngles, 0, 1, W(1), W(1), W(1), W(0), W(kPi / 2)}, true, {1, 0, 0, 0}},
        {{kEvLightParallelAngles, 0, 1, W(1), W(1), W(1), W(kPi / 2), W(0)}, true, {0, -1, 0, 0}},
        {{kEvLightParallelFrom, 0, 1, W(1), W(0.5f), W(0.25f), W(3), W(0), W(0), W(0), -1, -1}, true, {1, 0, 0, 0}},
        {{kEvLightParallelFromAngles, 0, 1, W(1), W(0.5f), W(0.25f), W(0), W(0), W(0), -1, -1}, true, {0, 0, 1, 0}},
        {{kEvLightOff, 0, 1}, false, {}},
    };
    for (const Case& c : cases) {
        EventScriptBuilder b;
        // Each case starts from the same white light along +z, so the off case has a light to
        // remove and nothing carries over from the case before.
        b.Op(EVENT_LIGHTSET, {kEvLightParallel, 0, 1, W(1), W(1), W(1), W(0), W(0), W(1)});
        // The operands are in a vector, so the record is spelled out by hand: command, word count,
        // words.
        b.words.push_back(EVENT_LIGHTSET);
        b.words.push_back(int32_t(c.words.size()));
        b.words.insert(b.words.end(), c.words.begin(), c.words.end());
        b.Op(EVENT_STOP);
        Run(b);
        // The -1 start values make an output that was never written fail the colour check.
        float r = -1, g = -1, bl = -1;
        KfVectorQXGL d = {};
        const int on = pLightMgr->GetParallelLight(0, 1, &r, &g, &bl, &d);
        ASSERT_EQ(on, c.on ? 1 : 0) << c.words[0];
        // A light that is off has no direction or colour to compare.
        if (!c.on) continue;
        // The directions get a tolerance because some kinds reach them through angles and
        // normalising; the red of 1 must come back exactly.
        EXPECT_NEAR(d.x, c.dir.x, 2e-3f) << c.words[0];
        EXPECT_NEAR(d.y, c.dir.y, 2e-3f) << c.words[0];
        EXPECT_NEAR(d.z, c.dir.z, 2e-3f) << c.words[0];
        EXPECT_EQ(r, 1.0f) << c.words[0];
    }
    // A blended set (scene 4) moves over 60 frames toward the light asked for.
    EventScriptBuilder b;
    b.Op(EVENT_LIGHTSET, {kEvLightParallel, 4, 0, W(1), W(0), W(0), W(0), W(0), W(-1)});
    b.Op(EVENT_LIGHTSET, {kEvLightExtraType, 4, 2, 5, W(0.5f), W(0.25f), W(2)});
    b.Op(EVENT_AMBIENT, {4, W(0.25f), W(0.5f), W(0.75f)}).Op(EVENT_STOP);
    Run(b);
    // Index 0 is the light named in the first record. Its blend is only starting here, so the test
    // checks the target and the length, not the current direction.
    const CLightMgr::LIGHT_INTER& blend = pLightMgr->m_scene[4].inter[0];
    EXPECT_EQ(blend.active, 1);
    EXPECT_EQ(blend.duration, 60.0f);
    EXPECT_EQ(blend.targetVector[2], -1.0f);
    EXPECT_EQ(pLightMgr->m_scene[4].set[0].extraType, 0) << "a parallel light clears the extra type";
    const LIGHT_SET& extra = pLightMgr->m_scene[4].set[2];
    EXPECT_EQ(extra.extraType, 5);
    EXPECT_EQ(extra.param[1], 0.25f);
    float ar = 0, ag = 0, ab = 0;
    ASSERT_EQ(pLightMgr->GetGlobalAmbient(4, &ar, &ag, &ab), 1);
    EXPECT_EQ(ag, 0.5f) << "the ambient at once";
}

TEST_F(EventWorld, UniformsFogAndTheSceneLights) {
    CAMERA_WORLD_OR_SKIP();
    EventScriptBuilder b;
    b.Op(EVENT_LIGHTUNIFORM, {kEvUniform1, W(1), W(2), W(3)});
    b.Op(EVENT_LIGHTUNIFORMALL, {kEvUniform2, W(4), W(5), W(6), W(7), W(0)});
    // Colour, then the near and far distances. The colour (1, 0, 0) is packed with red in the top
    // byte of 24 bits, giving 0xFF0000.
    b.Op(EVENT_FOGSET, {W(1), W(0), W(0), W(10), W(200)}).Op(EVENT_STOP);
    Run(b);
    EXPECT_EQ(pLightMgr->m_uniform1[2], 3.0f);
    EXPECT_EQ(pLightMgr->m_uniform2[0], 4.0f);
    EXPECT_EQ(FogMgr_GetFogEnable(), 1);
    EXPECT_EQ(SceneAttr()->fogFar, 200.0f);
    EXPECT_EQ(SceneAttr()->fogColor, 0xFF0000u);
    // The scene's start puts the lights back and sets each light scene's first extra type.
    EventScriptBuilder s;
    // The fog is switched off by its own command, so the fog check below says nothing about
    // SCENEINIT; the uniforms and extra types are what SCENEINIT is checked for.
    s.Op(EVENT_SCENEINIT, {kEventKindGame}).Op(EVENT_FOGOFF).Op(EVENT_STOP);
    Run(s);
    EXPECT_EQ(FogMgr_GetFogEnable(), 0);
    EXPECT_EQ(pLightMgr->m_uniform1[2], 0.0f);
    EXPECT_EQ(pLightMgr->m_uniform2[0], 0.0f);
    // Indexed by light scene. The -1 for scene 0 is a filler, since the loop starts at 1, and a
    // light scene beyond index 4 would need another entry here.
    const int kExtra[5] = {-1, 2, 7, 1, 1};
    for (int scene = 1; scene < kLightScenes; ++scene)
        EXPECT_EQ(pLightMgr->m_scene[scene].set[0].extraType, kExtra[scene]) << scene;
}

TEST_F(EventWorld, CameraCommandsSetTheControlWork) {
    CAMERA_WORLD_OR_SKIP();
    EventScriptBuilder b;
    // The words after the mode switch the interpolation and the rotation limit, both off here.
    b.Op(EVENT_CAMCTRLMODE, {2, kEvOff, kEvOff});
    b.Op(EVENT_CAMENEMYLOCK, {kEvLockSpeed, W(0.25f)});
    b.Op(EVENT_CAMENEMYLOCK, {kEvLockLength, W(5), W(50)});
    b.Op(EVENT_CAMENEMYLOCK, {kEvLockLookBoss, kEvOn});
    b.Op(EVENT_CAMSHAKE).Op(EVENT_STOP);
    Run(b);
    // A reference into the live manager, so the checks after the second and third scripts see the
    // new values without fetching it again.
    const CCamCtrlMgr::CamCtrlWork& w = cam_->m_work0;
    EXPECT_EQ(w.mode, 2);
    EXPECT_EQ(w.interpolating, 0) << "interp off";
    EXPECT_EQ(w.rotLimitEnable, 0) << "limit off";
    EXPECT_EQ(w.easeSpeedLimit, 0.25f);
    EXPECT_EQ(w.nearDistance, 5.0f);
    EXPECT_EQ(w.farDistance, 50.0f);
    EXPECT_EQ(w.lookBoss, 1);
    EXPECT_EQ(cam_->IsShake(), 1);
    EventScriptBuilder lock;
    // This limit is given in degrees, unlike the model rotations in radians: 45 / 360 * 65536 =
    // 8192.
    lock.Op(EVENT_CAMENEMYLOCK, {kEvLockRotLimit, 0, W(45)}).Op(EVENT_STOP);
    Run(lock);
    EXPECT_EQ(w.rotLimitEnable, 1);
    EXPECT_EQ(w.rotLimit, 8192) << "45 degrees as a binary angle";
    EventScriptBuilder off;
    off.Op(EVENT_CAMENEMYLOCK, {kEvLockRotLimit, kEvOff}).Op(EVENT_STOP);
    Run(off);
    EXPECT_EQ(w.rotLimitEnable, 0);
}

TEST_F(EventWorld, CameraMotionFramesAndTheirWait) {
    CAMERA_WORLD_OR_SKIP();
    EventScriptBuilder b;
    // The first wait holds the script until motion frame 5, and the value behind it shows the
    // moment it lets go.
    b.Op(EVENT_CAMMOTION, {kMotionBank, 0}).Op(EVENT_CAMCHANGEFRAMES, {W(10), W(20.5f)}).Op(EVENT_WAITCAMFRAME, {5}).Op(EVENT_SETVALUE, {0, 1});
    // The -1 wait is for the motion's end: it must still hold once frame 5 has passed.
    b.Op(EVENT_WAITCAMFRAME, {-1}).Op(EVENT_SETVALUE, {1, 1}).Op(EVENT_STOP);
    Run(b);
    ASSERT_EQ(CamCtrlMgr_GetCamCtrlMode(), 9);
    // Guards the rest of the test: in a shorter motion, frame 5 could never be reached by playing.
    ASSERT_GT(CamCtrlMgr_GetMaxCamMotionFrame(), 5.0f);
    EXPECT_EQ(cam_->m_work0.changeFrameCount, 2);
    EXPECT_EQ(cam_->m_work0.changeFrames[1], 20.5f) << "float words";
    EXPECT_EQ(Value(0), -99);
    int frames = 0;
    // The limit of 50 turns a wait that never ends into a failed check instead of a hang.
    while (Value(0) == -99 && frames < 50) {
        Step();
        ++frames;
    }
    EXPECT_GE(CamCtrlMgr_GetCamMotionFrame(), 5.0f);
    EXPECT_LT(frames, 8) << "one motion frame a frame step";
    EXPECT_EQ(Value(1), -99);
    // The event skip jumps to the last frame and passes.
    ASSERT_EQ(evt_->EventSkip(), 1);
    EXPECT_EQ(Value(1), 1);
    EXPECT_EQ(CamCtrlMgr_GetCamMotionFrame(), CamCtrlMgr_GetMaxCamMotionFrame());
    // The motion frame command: a given frame at once, then the last.
    EventScriptBuilder f;
    // The frame here is a plain integer, while EVENT_CAMCHANGEFRAMES takes float words.
    f.Op(EVENT_CAMMOTIONFRAME, {kEvCamFrame, 12}).Op(EVENT_STOP);
    Run(f);
    EXPECT_EQ(CamCtrlMgr_GetCamMotionFrame(), 12.0f);
}

TEST_F(EventWorld, ReflectionsWaitForTheCrossFade) {
    CAMERA_WORLD_OR_SKIP();
    cam_->SetCamCtrlMode(0, 0, 0.0f);
    // A point on the plane, then its normal. The normal (0, 2, 0) is deliberately not of unit
    // length: it must be stored with y = 1.
    const std::vector<int32_t> plane = {W(0), W(0), W(0), W(0), W(2), W(0)};
    EventScriptBuilder b;
    std::vector<int32_t> start = plane;
    start.insert(start.end(), {0, 6, 6, 2});
    b.words.insert(b.words.end(), {EVENT_REFLECTSTART, int32_t(start.size())});
    b.words.insert(b.words.end(), start.begin(), start.end());
    b.Op(EVENT_REFLECTDRAW, {0, kEvOff}).Op(EVENT_STOP);
    // The fade state is set by hand, with far more time left than one step uses, so that the start
    // command meets a running cross-fade.
    evt_->crossFading = 1;
    evt_->crossFadeLeft = 1000.0f;
    Run(b);
    EXPECT_EQ(At(), 0) << "waits without advancing";
    EXPECT_EQ(pReflectMgr->m_work[0].active, 0);
    evt_->crossFading = 0;
    // The same script goes on from where it was held: the start now passes, and the draw-off
    // behind it runs in the same frame, so the plane is active but not drawn.
    Step();
    ASSERT_EQ(pReflectMgr->m_work[0].active, 1);
    EXPECT_EQ(pReflectMgr->m_work[0].drawMask, 15) << "every drawer without a fifth word";
    EXPECT_EQ(pReflectMgr->m_work[0].plane.normal.y, 1.0f);
    EXPECT_EQ(pReflectMgr->m_work[0].draw, 0);
    EventScriptBuilder on;
    on.Op(EVENT_REFLECTDRAW, {0, kEvOn}).Op(EVENT_STOP);
    Run(on);
    EXPECT_EQ(ReflectMgr_IsReflect(0, nullptr, nullptr, nullptr), 1);
    // A scene cross-fade ends the reflection of plane 0 first.
    evt_->StartCrossFade();
    EXPECT_EQ(pReflectMgr->m_work[0].active, 0);
    // The fade has to be finished before the next script, or its REFLECTSTART would wait as the
    // first one did.
    evt_->FinishCrossFade();
    // A fifth word chooses the drawers.
    start.push_back(kReflectDrawBackground);
    EventScriptBuilder some;
    // The count is taken from the vector again, since it has grown by one word.
    some.words.insert(some.words.end(), {EVENT_REFLECTSTART, int32_t(start.size())});
    some.words.insert(some.words.end(), start.begin(), start.end());
    some.Op(EVENT_STOP);
    Run(some);
    ASSERT_EQ(pReflectMgr->m_work[0].active, 1);
    EXPECT_EQ(pReflectMgr->m_work[0].drawMask, kReflectDrawBackground);
}

TEST_F(EventWorld, ScreenEffectsShadowsAndTheirOff) {
    CAMERA_WORLD_OR_SKIP();
    GlareMgr_CalcCommonParam();
    EventScriptBuilder b;
    // The operands mix types: the width and the third word are float words, the second is a plain
    // integer.
    b.Op(EVENT_SCREENEFFECTON, {kEvGlare, W(2), 1, W(0.75f)});
    // Fades the monochrome from 0 to 1 over 10 frames, the count being a plain integer.
    b.Op(EVENT_SCREENEFFECTONINTER, {kEvMono, W(0), W(1), 10});
    b.Op(EVENT_SHADOWON, {0}).Op(EVENT_SHADOWON, {1}).Op(EVENT_STOP);
    Run(b);
    CGlareMgr* g = GlareMgr_Get();
    EXPECT_EQ(g->m_on, 1);
    EXPECT_EQ(g->m_param.width, 2.0f);
    EXPECT_EQ(g->m_param.intensity, 0.75f) << "the record's third word";
    EXPECT_EQ(g->m_param.threshold, 1.0f) << "the second word, an integer";
    EXPECT_EQ(pEffectMgr->m_on, 1);
    EXPECT_EQ(pEffectMgr->m_fading, 1);
    EXPECT_EQ(pEffectMgr->m_fadeFrames, 10u);
    EXPECT_EQ(pShadowMgr->m_enabledCount, 2);
    // The monochrome at a fixed rate stops the fade; the glare eases toward no intensity.
    EventScriptBuilder o;
    o.Op(EVENT_SCREENEFFECTON, {kEvMono, W(0.5f)}).Op(EVENT_SCREENEFFECTOFFINTER, {kEvGlare, W(20)});
    o.Op(EVENT_SHADOWOFF, {1}).Op(EVENT_STOP);
    Run(o);
    EXPECT_EQ(pEffectMgr->m_fading, 0);
    EXPECT_EQ(g->m_changing, 1);
    EXPECT_EQ(pShadowMgr->m_enabledCount, 1);
    EventScriptBuilder off;
    // One command ends all three effects at once, including a glare that is still easing from the
    // script before.
    off.Op(EVENT_EFFECTOFF).Op(EVENT_STOP);
    Run(off);
    EXPECT_EQ(g->m_on, 0);
    EXPECT_EQ(pEffectMgr->m_on, 0);
    EXPECT_EQ(pShadowMgr->m_enabledCount, 0);
}

TEST_F(EventWorld, TheEndOfTheEventTableSwitchesTheWorldOff) {
    CAMERA_WORLD_OR_SKIP();
    EventScriptBuilder b;
    b.Op(EVENT_FOGSET, {W(1), W(1), W(1), W(10), W(100)});
    b.Op(EVENT_LIGHTUNIFORM, {kEvUniform1, W(1), W(1), W(1)});
    b.Op(EVENT_SCREENEFFECTON, {kEvGlare, W(2), 1, W(0.75f)}).Op(EVENT_SCREENEFFECTON, {kEvMono, W(1)});
    // The camera is put in mode 1 so that its return to mode 0 can be told from never having
    // changed.
    b.Op(EVENT_SHADOWON, {0}).Op(EVENT_CAMCTRLMODE, {1}).Op(EVENT_STOP);
    Run(b);
    evt_->mainContext.loopSounds[3][0] = 0x105;  // without a sound manager: only the slot is freed
    evt_->mainContext.loopSounds[3][1] = 7;
    // Called directly and not through a script: this is the clean-up that must leave the world
    // neutral whatever the script had switched on.
    ASSERT_EQ(EvtMgr_ClearEventTable(), 1);
    EXPECT_EQ(FogMgr_GetFogEnable(), 0);
    EXPECT_EQ(QbSystemGetBackColor()[0], 0.0f) << "the white fog's clear colour gone";
    EXPECT_EQ(pLightMgr->m_uniform1[0], 0.0f);
    EXPECT_EQ(pLightMgr->m_uniform2[4], 1.0f) << "the second set's w back to 1";
    EXPECT_EQ(GlareMgr_Get()->m_on, 0);
    EXPECT_EQ(pEffectMgr->m_on, 0);
    EXPECT_EQ(pShadowMgr->m_enabledCount, 0);
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 0);
    for (const auto& s : evt_->mainContext.loopSounds) EXPECT_EQ(s[0], -1);
    // The script is let go as well, so nothing goes on reading its words after the table has
    // ended.
    EXPECT_EQ(evt_->mainContext.pc, nullptr);
}

TEST_F(EventWorld, CameraAndPlayerWaits) {
    CAMERA_WORLD_OR_SKIP();
    struct Case {
        const char* name;
        std::vector<int32_t> wait;
        int camModeBefore;
        bool passes;
        int camModeAfter;  // -1: not checked
        bool skipStops;    // the fast-forward stops on it
    };
    const Case cases[] = {
        // No player is caught: the catch waits pass at once (279 puts the camera back to 9).
        {"catch time", {kEvWaitCatch, kEvCatchTime, 30}, 1, true, 9, true},
        {"catch loops", {kEvWaitCatch, kEvCatchLoops, 3, 1}, 1, true, 1, true},
        // Without a player manager both counts are -1: no one is joining.
        {"players", {kEvWaitPlayers}, 1, true, 1, true},
        // No enemy manager: nothing is near, nothing attacks.
        {"enemies far", {kEvWaitEnemyFar, 40}, 1, true, 9, false},
        {"time or enemies", {kEvWaitTimeOrEnemy, 100, 0}, 9, true, 9, false},
        {"interpolation", {kEvWaitCamInterp}, 1, true, 1, true},
    };
    for (const Case& c : cases) {
        // These three lines undo what an earlier case can leave behind: a changed camera mode, the
        // blend written by the player wait and the attack lock set by the enemy wait.
        cam_->SetCamCtrlMode(c.camModeBefore, 0, 0.0f);
        cam_->m_work0.playerChangeBlend = 0.0f;
        evt_->mainContext.attackLockTimer = kEventUnset;
        EventScriptBuilder b;
        b.words.insert(b.words.end(), {EVENT_WAIT, int32_t(c.wait.size())});
        b.words.insert(b.words.end(), c.wait.begin(), c.wait.end());
        b.Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_STOP);
        Run(b);
        EXPECT_EQ(Value(0) == 1, c.passes) << c.name;
        if (c.camModeAfter >= 0) {
            EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), c.camModeAfter) << c.name;
        }
        // A wait that has passed must leave the timer unset, or the next wait would take up an old
        // count.
        EXPECT_EQ(evt_->mainContext.waitTimer, kEventUnset) << c.name;
        // The same wait fast-forwarded.
        script_ = b.words;
        // The script is rewound by hand and not through Run, because EventSkip must meet the wait
        // before a normal frame has passed it.
        evt_->mainContext.pc = script_.data();
        evt_->mainContext.values[0] = -99;
        ASSERT_EQ(evt_->EventSkip(), 1) << c.name;
        // An offset of 0 means the fast-forward stopped on the wait itself, even though the normal
        // run went through it in one frame. The far-enemy wait, for instance, is skipped, while
        // the player wait stops the skip.
        EXPECT_EQ(At() == 0, c.skipStops) << c.name;
    }
    // The player wait writes its blend value; the enemy wait locks the attacks for its frames.
    EventScriptBuilder p;
    p.Op(EVENT_WAIT, {kEvWaitPlayers}).Op(EVENT_WAIT, {kEvWaitEnemyFar, 40}).Op(EVENT_STOP);
    Run(p);
    EXPECT_EQ(cam_->m_work0.playerChangeBlend, 1.0f);
    EXPECT_EQ(evt_->mainContext.attackLockTimer, 40.0f);
    // An interpolated mode change holds the interpolation wait until the blend is done.
    cam_->SetCamCtrlMode(1, 1, 3.0f);
    ASSERT_EQ(CamCtrlMgr_GetInterpFlag(), 1);
    EventScriptBuilder i;
    i.Op(EVENT_WAIT, {kEvWaitCamInterp}).Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_STOP);
    Run(i);
    // The value is still -99 from the reset in the loop: the last case stopped its fast-forward on
    // the wait, before the SETVALUE. A case added at the end that does not stop would break this
    // check.
    EXPECT_EQ(Value(0), -99);
    // Step does not update the camera, so its blend is run here by hand. The ten rounds leave room
    // for a blend of 3 and still end if it never finishes.
    for (int f = 0; f < 10 && CamCtrlMgr_GetInterpFlag(); ++f) cam_->Main();
    ASSERT_EQ(CamCtrlMgr_GetInterpFlag(), 0);
    // The script only notices that the blend is over when the interpreter looks at the wait again.
    Step();
    EXPECT_EQ(Value(0), 1);
}

TEST_F(EventWorld, TheTimeOrEnemyWaitCountsItsFrames) {
    CAMERA_WORLD_OR_SKIP();
    // -1 enemies can never be reached, so only the time passes it; from mode 9 with no enemy
    // present the camera holds still (mode 1) while it waits.
    cam_->SetCamCtrlMode(9, 0, 0.0f);
    EventScriptBuilder b;
    b.Op(EVENT_WAIT, {kEvWaitTimeOrEnemy, 5, -1}).Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_STOP);
    Run(b);
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 1);
    // Starts at 1 because Run has already stepped one frame.
    int frames = 1;
    while (Value(0) == -99 && frames < 20) {
        Step();
        ++frames;
    }
    // A time of 5 holds the script for five frames and lets it through on the sixth.
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 9);
}

TEST_F(EventWorld, EnemyWaitsLockTheCameraOntoStandingEnemies) {
    CAMERA_WORLD_OR_SKIP();
    // Puts the registered factory back on every way out of the test, a failed ASSERT included, so
    // that other tests do not get this file's zako.
    struct Factory {
        EnemyFactoryFunc saved = EnemyFactoryGet(kZakoType);
        ~Factory() { EnemyFactoryRegister(kZakoType, saved); }
    } factory;
    EnemyFactoryRegister(kZakoType, MakeZako);
    // Made here and not in SetUp, because the other waits are tested on there being no enemy
    // manager.
    new_EnemyMgr(root_);
    SEnemyCreateParam z = {};
    z.type = kZakoType;
    ASSERT_NE(EnemyMgr_CreateZako(&z), 0);
    struct Case {
        const char* name;
        std::vector<int32_t> wait;
        int lookBoss;  // -1: not checked
    };
    // A zako stands (at the origin, in reach of the camera): each wait holds and, from a camera
    // motion, turns the camera onto it with the record's lock speed.
    const Case cases[] = {
        {"enemies, looking at the boss", {kEvWaitEnemyLookBoss, 0, W(0.5f)}, 1},
        {"enemies", {kEvWaitEnemy, 0, W(0.5f)}, 0},
        {"enemies far", {kEvWaitEnemyFar, 10, W(0.5f), W(1.0e7f)}, -1},
        {"time or enemies", {kEvWaitTimeOrEnemy, 100, 0, W(0.5f)}, -1},
    };
    // The bound of 1.0e7 in the far wait makes the zako count as near wherever the camera stands,
    // so that wait holds too.
    for (const Case& c : cases) {
        cam_->SetCamCtrlMode(9, 0, 0.0f);
        // The camera starts from mode 9 with a boss flag and a speed that none of the cases asks
        // for, so the checks below can only pass on values written by the wait.
        cam_->m_work0.lookBoss = -5;
        cam_->m_work0.easeSpeedLimit = 0.0f;
        // Each case ends with its wait still holding, so its timer must be cleared before the next
        // case starts.
        evt_->mainContext.waitTimer = kEventUnset;
        EventScriptBuilder b;
        b.words.insert(b.words.end(), {EVENT_WAIT, int32_t(c.wait.size())});
        b.words.insert(b.words.end(), c.wait.begin(), c.wait.end());
        b.Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_STOP);
        Run(b);
        EXPECT_EQ(At(), 0) << c.name << ": waits";
        EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 2) << c.name;
        EXPECT_EQ(cam_->m_work0.easeSpeedLimit, 0.5f) << c.name;
        if (c.lookBoss >= 0) {
            EXPECT_EQ(cam_->m_work0.lookBoss, c.lookBoss) << c.name;
        }
    }
    // Once the zako is gone the enemy wait passes and gives the camera back to its motion.
    EnemyMgr_KillZakoAll();
    // The pool is emptied by hand so that the wait finds no enemy. A zako destroyed later sees
    // that its slot no longer points to it and leaves the slot alone.
    for (CEnemyBase*& e : pEnemyMgr->m_pZako) e = nullptr;
    EventScriptBuilder b;
    b.Op(EVENT_WAIT, {kEvWaitEnemy, 0}).Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_STOP);
    Run(b);
    EXPECT_EQ(Value(0), 1);
    // The last case left the camera in mode 2, locked onto the zako, so mode 9 here is the wait's
    // own doing.
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 9);
}

}  // namespace
