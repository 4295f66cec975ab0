// The stages' shared scene records.
#include "game/director/evt_stage_kit.h"

#include <algorithm>
#include <cstring>

#include "game/director/stage_banks.h"

void EventStageLightAndFog(EventScriptBuilder* b, const EventStageLight& l) {
    auto f = [](float v) { return EventFloatWord(v); };
    for (int scene : {1, 2, 4}) {
        b->Op(EVENT_AMBIENT, {scene, f(l.ambient[0]), f(l.ambient[1]), f(l.ambient[2])});
        b->Op(EVENT_LIGHTSET, {kEvLightParallel, scene, 0, f(l.colour[0]), f(l.colour[1]), f(l.colour[2]),
                               f(l.dir[0]), f(l.dir[1]), f(l.dir[2])});
    }
    b->Op(EVENT_FOGSET, {f(l.fog[0]), f(l.fog[1]), f(l.fog[2]), f(l.fogNear), f(l.fogFar)});
}

namespace {

int32_t F(float v) { return EventFloatWord(v); }

constexpr int kKindGame = 0;
constexpr int32_t kZakoFlags = 0x1 | 0x8;
constexpr int kFadeFrames = 24;
constexpr float kLockDegrees = 32.0f, kLockSpeed = 0.08f;
constexpr int kSecondId = 100;
constexpr int kWalkOnFrames = 12;
// A wave that is not down in this time lets the camera walk on.
constexpr int kWaveFrames = 900;
// The most types a scene's effect sets are counted over.
constexpr int kMaxTypes = 16;

// The branch container at a fork: beside the way before the camera's second stop, its doors
// towards the camera, its model from the bank of the branch container at the model's own size.
constexpr int kContainerType = 24, kContainerId = 240, kContainerState = 1;
constexpr float kContainerScale = 1.0f;

class Writer {
public:
    explicit Writer(const EventStageScene& s) : s_(s), layout_(*s.layout) {}

    void Write(std::vector<int32_t>* words, int32_t (*index)[2]) {
        b_.Op(EVENT_SELECTINIT, {kKindGame}).Op(EVENT_LOADSTAGEBANKS, {s_.stage, 3});
        b_.Body().Op(EVENT_SCENEINIT, {kKindGame});
        b_.Op(EVENT_LOADSTAGEBANKS, {s_.stage, 3}).Op(EVENT_WAIT, {kEvWaitJobs});
        World();
        Types();
        if (s_.fork) Fork();
        if (s_.setUp) s_.setUp(&b_);
        if (s_.music >= 0) b_.Op(EVENT_BGMREQUEST, {s_.music, 0});
        b_.Op(EVENT_CAMMOTION, {s_.worldBank, s_.cameraEntry});
        b_.Op(EVENT_BLACKIN, {kFadeFrames});
        if (s_.title) Telop(*s_.title);
        if (s_.call) b_.Op(EVENT_SUBTITLE, {0, s_.call->line, s_.call->frames, s_.call->voice});
        for (const EventStageWave& w : s_.waves) {
            if (s_.warning && &w == &s_.waves[1]) Warning(*s_.warning);
            WaveOf(w);
        }
        Next();
        *words = b_.words;
        memcpy(index, b_.index, sizeof b_.index);
    }

private:
    void World() {
        b_.Op(EVENT_DESTROYBGCOLLISIONALL);
        b_.Op(EVENT_BGMODELADD, {s_.worldBank, s_.worldObject});
        b_.Op(EVENT_CREATEBGCOLLISION, {s_.worldBank, s_.collisionEntry});
        EventStageLightAndFog(&b_, s_.light);
        if (s_.fontBank >= 0) b_.Op(EVENT_SUBTITLERESTORE).Op(EVENT_SUBTITLESETUP, {s_.fontBank, s_.fontEntry});
    }

    void Telop(const EventStageTelop& t) {
        b_.Op(EVENT_TELOPCREATE, {t.id, t.bank, t.cropsEntry, t.sceneEntry, t.textureEntry, t.layoutWide, t.layout4by3});
    }

    // The boss's music and its cue as the last wave comes, and the warning over it.
    void Warning(const EventStageWarning& w) {
        b_.Op(EVENT_BGMREQUEST, {w.music, 0});
        b_.Op(EVENT_SOUNDREQUEST, {w.cue, 1, 0});
        Telop(w.telop);
    }

    // The banks, hit shapes and effect sets of the types the scene brings out, each once (a set
    // several types share, once).
    void Types() {
        int sets[kMaxTypes];
        int setCount = 0;
        for (int k = 0; k < s_.typeCount; ++k) {
            const EventStageType& t = s_.types[k];
            bool used = false;
            for (const EventStageWave& w : s_.waves)
                for (int i = 0; i < w.count; ++i) used = used || w.spawns[i].type == t.type;
            if (!used) continue;
            if (t.bank >= 0) b_.Op(EVENT_LOADBANK, {t.bank}).Op(EVENT_WAIT, {kEvWaitJobs});
            b_.Op(EVENT_SETENEMYCOLLISION, {t.shapesBank, t.shapesEntry, t.type});
            if (t.set < 0 || std::find(sets, sets + setCount, t.set) != sets + setCount) continue;
            if (setCount < kMaxTypes) sets[setCount++] = t.set;
            b_.Op(EVENT_SETENEMYULFREXIA, {t.set, t.setBank, t.setData, t.setResources});
        }
    }

    int32_t FlagsOf(int type) const {
        for (int k = 0; k < s_.typeCount; ++k)
            if (s_.types[k].type == type) return s_.types[k].flags;
        return 0;
    }

    // The container by the way; the route is kept until it is opened.
    void Fork() {
        if (!StageHolds(st02::kBranchBank)) b_.Op(EVENT_LOADBANK, {st02::kBranchBank}).Op(EVENT_WAIT, {kEvWaitJobs});
        b_.Op(EVENT_SETVALUE, {1, kEvRouteFirst});
        const int32_t sc = F(kContainerScale);
        const st01::P3& at = s_.containerAt;
        b_.Op(EVENT_ARTICLECREATE, {kContainerId, kContainerType, 0, kContainerState, F(at.x), F(at.y), F(at.z), 0, 0, 0,
                                    sc, sc, sc, st02::kBranchBank, 0});
    }

    bool StageHolds(int bank) const {
        const GAMESTAGEBANKLIST& list = GameStageBankTable[s_.stage];
        for (int i = 0; i < list.count; ++i)
            if (list.list[i].bank == bank) return true;
        return false;
    }

    void WaveOf(const EventStageWave& w) {
        for (int i = 0; i < w.count; ++i) {
            const EventStageSpawn& sp = w.spawns[i];
            const st02::Site& site = layout_.sites[sp.site];
            const int id = s_.row * 10 + sp.site + kSecondId * sent_[sp.site]++;
            b_.Op(EVENT_ZAKOCREATE, {kEvZakoAlways, id, sp.type, kZakoFlags | FlagsOf(sp.type) | sp.flags, sp.state, F(site.at.x), F(site.at.y),
                                     F(site.at.z), 0, F(site.heading), 0, sp.wait, 0, 0, 0, 0, 0});
        }
        const bool door = layout_.sites[w.spawns[0].site].kind == st02::kSiteDoor;
        b_.Op(EVENT_SOUNDREQUEST, {door ? s_.cueDoor : s_.cueOther, 1, 0});
        b_.Op(EVENT_WAITCAMFRAME, {int32_t(layout_.keys[w.key].frame)});
        b_.Op(EVENT_CAMCTRLMODE, {2, kEvOn, kEvOn});
        b_.Op(EVENT_CAMENEMYLOCK, {kEvLockRotLimit, 0, F(kLockDegrees)});
        b_.Op(EVENT_WAIT, {kEvWaitTimeOrEnemy, kWaveFrames, 0, F(kLockSpeed)});
        b_.Op(EVENT_SETSUBCHECKPOINTCOUNT, {1}).Op(EVENT_PASSSUBCHECKPOINT);
    }

    // The camera walks on into the fade, then the branch (if the container was opened) or the
    // route's next scene.
    void Next() {
        b_.Op(EVENT_WAIT, {kEvWaitTime, kWalkOnFrames, 1});
        b_.Op(EVENT_PASSCHECKPOINT, {s_.row});
        if (s_.fadeOut) b_.Op(EVENT_BLACKOUT, {kFadeFrames}).Op(EVENT_WAIT, {kEvWaitTime, kFadeFrames, 1});
        if (s_.fork && s_.forkGoes) b_.Op(EVENT_ARTICLEDESTROY, {kContainerId});
        if (s_.other >= 0) b_.Op(EVENT_CHANGESCENE, {kEvRouteFirst + 1, s_.other, kEvCut});
        b_.Op(EVENT_CHANGESCENE, {kEvRouteAny, s_.kept, kEvCut});
    }

    const EventStageScene& s_;
    const st02::Scene& layout_;
    int sent_[st02::kMaxSites] = {};
    EventScriptBuilder b_;
};

}  // namespace

void EventStageWriteScene(const EventStageScene& s, std::vector<int32_t>* words, int32_t (*index)[2]) {
    Writer(s).Write(words, index);
}
