// The game services in the running program: the sound manager's players, handles and duplicate
// window, silence in attract with attract sound off; the movie manager's slots, follow-on
// queue, subtitle timing and stall end, drawn through the YUV shader; the mouse manager.
#include "tests/game/program/kov4_fixture.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/program/app_main.h"
#include "game/core/config_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/core/movie_mgr.h"
#include "game/program/my_app.h"
#include "game/core/pad.h"
#include "game/core/sound_mgr.h"
#include "movie/mvx/ml_mvx.h"
#include "sound/ar/ar.h"

namespace {

using XDisplayKov4Services = Kov4InProcess;

constexpr int kPowerOnFrames = 40;

cueAuPly PlayerOf(int handle) { return pSoundMgr->m_players[handle & 0xFF].player; }
bool Playing(int handle) { return cueAuPly_GetStatus(PlayerOf(handle)) == CUEAU_PLY_PLAYING; }

TEST_F(XDisplayKov4Services, SoundPlayersHandlesAndTheDuplicateWindow) {
    KOV4_START_OR_SKIP();
    for (int i = 0; i < kPowerOnFrames; ++i) Frame();
    CSoundMgr& s = *pSoundMgr;
    ASSERT_EQ(s.m_sheets[1].loaded, 1);  // se_common, loaded with the resident banks
    const int cue = 1 << 16 | 3;
    const int first = s.m_rotIndex;
    SoundMgr_SePlay(cue, 1.0f);
    SoundMgr_SePlay(cue, 1.0f);
    EXPECT_EQ(s.m_rotIndex, (first + 2) % kSoundRotating);
    EXPECT_TRUE(Playing(s.m_rotating[first]));
    EXPECT_FALSE(Playing(s.m_rotating[(first + 1) % kSoundRotating])) << "the same cue twice in the window";
    usleep(70000);
    SoundMgr_ExecServer();  // past 66,664 µs the window starts again
    SoundMgr_SePlay(cue, 1.0f);
    EXPECT_TRUE(Playing(s.m_rotating[(first + 2) % kSoundRotating]));
    // A pack past the 38 slots plays nothing.
    const int next = s.m_rotIndex;
    SoundMgr_SePlay(40 << 16 | 1, 1.0f);
    EXPECT_FALSE(Playing(s.m_rotating[next]));

    // Handles: a freed and taken-again record gets a new serial; the old handle is dead.
    const int h = SoundMgr_SeGetPlyHandle();
    ASSERT_GE(h, 0);
    EXPECT_EQ(SoundMgr_SeCheckPlyHandle(h), 1);
    SoundMgr_SeFreePlyHandle(h);
    const int again = SoundMgr_SeGetPlyHandle();
    EXPECT_EQ(again & 0xFF, h & 0xFF);
    EXPECT_NE(again, h);
    EXPECT_EQ(SoundMgr_SeCheckPlyHandle(h), 0);
    EXPECT_EQ(SoundMgr_SeCheckPlyHandle(again), 1);
    SoundMgr_SeStop(h);  // a stale handle does nothing
    // Resident handles are never freed.
    const int resident = SoundMgr_SeGetPlyHandleResident(1);
    SoundMgr_SeFreePlyHandle(resident);
    EXPECT_EQ(SoundMgr_SeCheckPlyHandle(resident), 1);
    EXPECT_EQ(SoundMgr_SeGetPlyHandleResident(3), -1);
    // The pool: 13 free records after the 19 standing ones; this test holds one.
    int taken = 0;
    while (SoundMgr_SeGetPlyHandle() >= 0) ++taken;
    EXPECT_EQ(taken, 12);

    // Attract with attract sound off: streams and every player but the first resident silent.
    pConfigMgr->GetUserEepData()->adverSound = 0;
    SoundMgr_ClearOnGame();
    for (int port = 0; port < kSoundStreams; ++port) EXPECT_EQ(ArAqsVolumeGet(port), 0.0f) << port;
    EXPECT_GT(cueAuPly_GetVolume(PlayerOf(SoundMgr_SeGetPlyHandleResident(0))), 0.0f);
    EXPECT_EQ(cueAuPly_GetVolume(PlayerOf(resident)), 0.0f);
    EXPECT_EQ(cueAuPly_GetVolume(PlayerOf(s.m_rotating[0])), 0.0f);
    EXPECT_EQ(Finish(), 0);
}

TEST_F(XDisplayKov4Services, MoviesPlayTheirQueueDrawnThroughTheYuvShader) {
    KOV4_START_OR_SKIP();
    for (int i = 0; i < kPowerOnFrames; ++i) Frame();
    // The 2D environment's camera, as the mode controller binds it.
    ASSERT_EQ(g_CamMgr->SetCam(EnvMgr_GetEnvPtr(kEnvSprite), kEnvSprite), 1);
    new_MvxMgr(ModeCtrlTask());
    ASSERT_NE(pMvxMgr, nullptr);
    EXPECT_NE(YUV_prog, 0u) << "the YUV shader compiled and linked";
    MvxMgr_Load(0, 79, 0, kMvxFull);
    MvxMgr_Load(2, 0, 0, kMvxFull);
    EXPECT_EQ(pMvxMgr->m_slot[0].player, nullptr);
    EXPECT_EQ(MvxMgr_IsPlay(0), 0);
    pConfigMgr->GetUserEepData()->adverSound = 0;  // attract with its sound off: silent movies
    MvxMgr_Load(0, 72, 0, kMvxFull);
    MvxMgr_LoadNext(0, 73);
    EXPECT_EQ(pMvxMgr->m_slot[0].queueLength, 2);
    MvxMgr_Play(0);
    MvxSlot& s = pMvxMgr->m_slot[0];
    int frames = 0;
    while (s.state != kMvxPlaying && frames++ < 300) Frame();
    ASSERT_EQ(s.state, kMvxPlaying);
    EXPECT_EQ(s.player->GetVolume(), -960);
    // The second movie follows the first without IsPlay falling, and its timing restarts.
    float timeBefore = 0;
    bool sawPicture = false;
    for (frames = 0; s.playingIndex == 0 && frames < 600; ++frames) {
        timeBefore = s.time;
        Frame();
        EXPECT_EQ(MvxMgr_IsPlay(0), 1) << frames;
        if (!sawPicture && frames == 60) {
            sawPicture = true;
            int w, h;
            const std::vector<uint8_t> picture = Grab(&w, &h);
            Kov4SavePng("kov4_movie", picture, w, h);
            int lit = 0;
            for (size_t i = 0; i + 3 < picture.size(); i += 4) lit += picture[i] > 60 || picture[i + 1] > 60;
            EXPECT_GT(lit, w * h / 50) << "the movie's picture is on screen";
        }
    }
    ASSERT_EQ(s.playingIndex, 1);
    EXPECT_GT(timeBefore, 60.0f);
    EXPECT_LT(s.time, 5.0f);
    EXPECT_EQ(s.subtitlePosition, 0);
    // A stream that stalls on its movie is finished 300 frames past its length.
    const float n = float(mvPlyGetTotalFrmNum(s.player->GetHandle()));
    s.queueLength = 3;  // as if a third were queued, so only the stall rule can end it
    s.time = n + 299.0f;
    EXPECT_EQ(MvxMgr_IsPlay(0), 1);
    s.time = n + 300.0f;
    EXPECT_EQ(MvxMgr_IsPlay(0), 0);
    s.queueLength = 2;
    EXPECT_EQ(Finish(), 0);
}

// Without the music and voice archives the manager says so and the program runs on.
TEST_F(XDisplayKov4Services, WithoutTheArchivesTheProgramRunsOn) {
    ASSERT_TRUE(UseTreeWithout("bgm"));
    KOV4_START_OR_SKIP();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NE(pSoundMgr, nullptr);
    EXPECT_EQ(bInitFlag, 1);
    SoundMgr_StreamStart(kStreamBgm, 0);  // plays nothing, breaks nothing
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(myapp->m_quit, 0);
    // A fatal error of the sound engine ends the program after the frame, with a failure.
    ErrFunc_CueAu(2);
    EXPECT_EQ(myapp->m_quit, 1);
    EXPECT_EQ(Finish(), 1);
    g_AppFatalError = 0;
}

// Pointer motion as the X server delivers it to the window: the window's pointer grab keeps a
// real pointer inside it, so the motion to (640, 0), the screen edge past it, is sent.
void SendMotion(Display* d, Window w, int x, int y) {
    XEvent e = {};
    e.xmotion.type = MotionNotify;
    e.xmotion.display = d;
    e.xmotion.window = w;
    e.xmotion.root = DefaultRootWindow(d);
    e.xmotion.x = x;
    e.xmotion.y = y;
    e.xmotion.same_screen = True;
    XSendEvent(d, w, False, PointerMotionMask, &e);
    XSync(d, False);
}

TEST_F(XDisplayKov4Services, TheMouseOutsideTheScreenKeepsItsLastPosition) {
    KOV4_START_OR_SKIP();
    Frame();
    SendMotion(myapp->m_display, myapp->m_window, 100, 50);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(g_Mouse.m_inside, 1);
    EXPECT_EQ(g_Mouse.m_position.x, 100.0f);
    EXPECT_EQ(g_Mouse.m_position.y, 50.0f);
    SendMotion(myapp->m_display, myapp->m_window, 640, 0);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(g_Mouse.m_inside, 0);
    EXPECT_EQ(g_Mouse.m_position.x, 100.0f);
    EXPECT_EQ(g_Mouse.m_position.y, 50.0f);
    EXPECT_EQ(Finish(), 0);
}

}  // namespace
