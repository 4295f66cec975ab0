// The tutorial's and the advertising's scripts, on the first stage's street, and the ending's on
// the last stage's road.
#include "game/director/evt_script_attract.h"

#include <cstring>

#include "game/core/upper_links.h"
#include "game/director/stage01_layout.h"
#include "game/director/stage06_layout.h"
#include "game/enemy/enemy_def.h"

namespace {

using namespace st01;

int32_t F(float v) { return EventFloatWord(v); }

constexpr int kStage = 0;
constexpr int kKindGame = 0, kKindAdvertise = 4, kKindEnding = 5;
constexpr int kStreet = 1;  // the street's scene of the layout
constexpr int kFontEntry = 100;
constexpr int kFadeFrames = 30;
constexpr int32_t kZakoFlags = 0x1 | 0x8;
constexpr int kTypeZN00A = 0, kTypeZN01A = 3;
// The advertising's timing: the line, then the serial ids as long as they show.
constexpr int kAdvertiseLead = 90, kAdvertiseLine = 200, kAdvertiseSerialFrames = 240;
// A tutorial wave stands this long unless it is shot down first.
constexpr int kTutorialWaveFrames = 360;
constexpr float kLockDegrees = 32.0f;
constexpr int kTitleSetBank = 180, kTitleSetPlay = 2;
// The bank of the serial ids' glyphs.
constexpr int kSerialIdBank = 67;

// The street's world, night lights and mist.
void Street(EventScriptBuilder& b) {
    const Scene& s = kScene[kStreet];
    b.Op(EVENT_DESTROYBGCOLLISIONALL);
    b.Op(EVENT_BGMODELADD, {s.bank, kWorldObject});
    b.Op(EVENT_BGMODELADD, {s.bank, kSkyObject});
    b.Op(EVENT_CREATEBGCOLLISION, {s.bank, kCollisionEntry});
    for (int scene : {1, 2, 4}) {
        b.Op(EVENT_AMBIENT, {scene, F(0.42f), F(0.44f), F(0.56f)});
        b.Op(EVENT_LIGHTSET, {kEvLightParallel, scene, 0, F(0.75f), F(0.75f), F(0.95f), F(0.3f), F(-1.0f), F(-0.4f)});
    }
    b.Op(EVENT_FOGSET, {F(0.05f), F(0.06f), F(0.1f), F(50.0f), F(300.0f)});
    b.Op(EVENT_SUBTITLERESTORE).Op(EVENT_SUBTITLESETUP, {kCommonBank, kFontEntry});
    b.Op(EVENT_CAMMOTION, {s.bank, s.camera});
}

void Finish(EventScriptBuilder& b, std::vector<int32_t>* words, int32_t (*index)[2]) {
    *words = b.words;
    memcpy(index, b.index, sizeof b.index);
}

}  // namespace

void EventScriptAdvertise(std::vector<int32_t>* words, int32_t (*index)[2]) {
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kKindAdvertise}).Body().Op(EVENT_SCENEINIT, {kKindAdvertise});
    b.Op(EVENT_LOADBANK, {kTextureBank}).Op(EVENT_LOADBANK, {kCommonBank}).Op(EVENT_LOADBANK, {kScene[kStreet].bank});
    b.Op(EVENT_LOADBANK, {kTitleSetBank}).Op(EVENT_LOADBANK, {kSerialIdBank}).Op(EVENT_WAIT, {kEvWaitJobs});
    Street(b);
    b.Op(EVENT_UFRPLAYCREATE, {kTitleSetPlay, kTitleSetBank, 0, 1, kEvOff, kEnvGameScene});
    b.Op(EVENT_BLACKIN, {kFadeFrames});
    b.Op(EVENT_WAIT, {kEvWaitTime, kAdvertiseLead, 1});
    // The screen writes the cabinet's language into value 4 every frame.
    b.Op(EVENT_IF, {kEvValue, 4, kEvRouteFirst});
    b.Op(EVENT_SUBTITLE, {0, kAdvertiseLineLanguage0, kAdvertiseLine, -1});
    b.Op(EVENT_ELSE);
    b.Op(EVENT_SUBTITLE, {0, kAdvertiseLineOther, kAdvertiseLine, -1});
    b.Op(EVENT_ENDIF);
    b.Op(EVENT_WAIT, {kEvWaitTime, kAdvertiseLine, 1});
    b.Op(EVENT_SHOWSERIALID);
    b.Op(EVENT_WAIT, {kEvWaitTime, kAdvertiseSerialFrames, 1});
    b.Op(EVENT_BLACKOUT, {kFadeFrames}).Op(EVENT_WAIT, {kEvWaitTime, kFadeFrames, 1});
    b.Op(EVENT_ENDEVENT);
    Finish(b, words, index);
}

void EventScriptTutorial(std::vector<int32_t>* words, int32_t (*index)[2]) {
    const Scene& s = kScene[kStreet];
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kKindGame}).Op(EVENT_LOADSTAGEBANKS, {kStage, 3});
    b.Body().Op(EVENT_SCENEINIT, {kKindGame});
    b.Op(EVENT_LOADSTAGEBANKS, {kStage, 3}).Op(EVENT_WAIT, {kEvWaitJobs});
    Street(b);
    for (int type : {kTypeZN00A, kTypeZN01A}) b.Op(EVENT_SETENEMYCOLLISION, {kCommonBank, kZombieShapesEntry, type});
    b.Op(EVENT_BLACKIN, {kFadeFrames});
    // Three waves: the ground's three, the doorways' two, and two more rising at the walk's
    // end; a wave that stands too long goes before the camera walks on past it.
    struct Spawn {
        float x, y, z, heading;
        int type, state, wait;
    };
    auto site = [](int n, int type, int state, int wait) {
        const Site& t = kScene[kStreet].sites[n];
        return Spawn{t.at.x, t.at.y, t.at.z, t.heading, type, state, wait};
    };
    const Spawn waves[3][3] = {{site(0, kTypeZN00A, ZNALL_APPEAR_GROUND_01, 0), site(1, kTypeZN01A, ZNALL_APPEAR_GROUND_02, 20),
                                site(2, kTypeZN00A, ZNALL_APPEAR_GROUND_03, 45)},
                               {site(3, kTypeZN01A, ZNALL_APPEAR_ACRYL_L_01, 10), site(4, kTypeZN00A, ZNALL_APPEAR_ACRYL_L_02, 40),
                                {0, 0, 0, 0, -1, 0, 0}},
                               {{-8, 0, -196, kFaceCamera, kTypeZN00A, ZNALL_APPEAR_GROUND_04, 0},
                                {9, 0, -206, kFaceCamera, kTypeZN01A, ZNALL_APPEAR_GROUND_05, 30},
                                {0, 0, 0, 0, -1, 0, 0}}};
    const int keys[3] = {2, 3, 4};
    for (int w = 0; w < 3; ++w) {
        b.Op(EVENT_WAITCAMFRAME, {int32_t(s.keys[keys[w]].frame)});
        for (int i = 0; i < 3; ++i) {
            const Spawn& z = waves[w][i];
            if (z.type < 0) continue;
            b.Op(EVENT_ZAKOCREATE, {kEvZakoAlways, 900 + 10 * w + i, z.type, kZakoFlags, z.state, F(z.x), F(z.y), F(z.z), 0,
                                    F(z.heading), 0, z.wait, 0, 0, 0, 0, 0});
        }
        // The camera stops and turns onto them.
        b.Op(EVENT_CAMCTRLMODE, {2, kEvOn, kEvOn});
        b.Op(EVENT_CAMENEMYLOCK, {kEvLockRotLimit, 0, F(kLockDegrees)});
        b.Op(EVENT_WAIT, {kEvWaitTimeOrEnemy, kTutorialWaveFrames, 0});
        b.Op(EVENT_ZAKOKILL, {-1});
    }
    // The walk's end: the street stands until the tutorial screen moves on.
    b.Op(EVENT_WAITCAMFRAME, {-1});
    b.Op(EVENT_WAIT, {kEvWaitTime, 100000, 1});
    b.Op(EVENT_ENDEVENT);
    Finish(b, words, index);
}

void EventScriptEnding(std::vector<int32_t>* words, int32_t (*index)[2]) {
    const int road = st06::kRoad;
    const int bank = st06::kWorld[road].bank;
    EventScriptBuilder b;
    b.Op(EVENT_SELECTINIT, {kKindEnding}).Body().Op(EVENT_SCENEINIT, {kKindEnding});
    b.Op(EVENT_LOADBANK, {st06::kTextureBank}).Op(EVENT_LOADBANK, {bank}).Op(EVENT_WAIT, {kEvWaitJobs});
    b.Op(EVENT_DESTROYBGCOLLISIONALL);
    b.Op(EVENT_BGMODELADD, {bank, st06::WorldObject(road)});
    // The last night's blue before the dawn; a top-ranked player (patterns 2 and 3) sees the sun
    // come up, a score ending in 0 or 3 (pattern 1) a pale morning.
    struct Dawn {
        float ambient[3], colour[3], fog[3];
    };
    const Dawn kNight = {{0.45f, 0.5f, 0.62f}, {0.75f, 0.82f, 1.0f}, {0.1f, 0.12f, 0.18f}};
    const Dawn kPale = {{0.62f, 0.62f, 0.66f}, {0.95f, 0.92f, 0.9f}, {0.5f, 0.52f, 0.58f}};
    const Dawn kSunrise = {{0.66f, 0.56f, 0.52f}, {1.0f, 0.78f, 0.5f}, {0.62f, 0.45f, 0.4f}};
    auto light = [&b](const Dawn& d) {
        for (int scene : {1, 2, 4}) {
            b.Op(EVENT_AMBIENT, {scene, F(d.ambient[0]), F(d.ambient[1]), F(d.ambient[2])});
            b.Op(EVENT_LIGHTSET, {kEvLightParallel, scene, 0, F(d.colour[0]), F(d.colour[1]), F(d.colour[2]), F(-0.6f),
                                  F(-0.5f), F(-0.6f)});
        }
        b.Op(EVENT_FOGSET, {F(d.fog[0]), F(d.fog[1]), F(d.fog[2]), F(90.0f), F(340.0f)});
    };
    light(kNight);
    b.Op(EVENT_IF, {kEvCondEnding, 1});
    light(kPale);
    b.Op(EVENT_ENDIF);
    for (int pattern : {2, 3}) {
        b.Op(EVENT_IF, {kEvCondEnding, pattern});
        light(kSunrise);
        b.Op(EVENT_ENDIF);
    }
    b.Op(EVENT_CAMMOTION, {bank, st06::CameraEntry(0)});
    b.Op(EVENT_BLACKIN, {kFadeFrames});
    b.Op(EVENT_WAITCAMFRAME, {-1});
    b.Op(EVENT_WAIT, {kEvWaitTime, kEndingHoldFrames, 1});
    b.Op(EVENT_BLACKOUT, {kFadeFrames}).Op(EVENT_WAIT, {kEvWaitTime, kFadeFrames, 1});
    // The screens after the ending (the player ranking, its name entry) draw no fade of their
    // own: the black is lifted as the ending ends, or they would stand under it.
    b.Op(EVENT_BLACKIN, {1});
    b.Op(EVENT_ENDEVENT);
    Finish(b, words, index);
}
