// Zombies played end to end: the zombies' world with the live managers a stage has (attack and
// body collision, the gun manager, the player manager with player 0 in play over the data
// tree's bank 60, the enemy manager) built afresh for each run from fixed random seeds, a flat
// floor, the game camera at the hips' height looking down +z, and a per-frame trace of every
// zako that two runs compare.
#pragma once

#include <cstdint>
#include <vector>

#include "game/combat/attack_colli_mgr.h"
#include "game/combat/hit_shape.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/zako_zn.h"
// Last: the GL world brings X11's headers, whose DestroyAll macro would rename a method.
#include "tests/game/enemy/zako_fixture.h"
#undef DestroyAll

namespace zakotest {

// One zako in one frame.
struct TraceRow {
    int frame, slot, mode, state, motion;
    float motionFrame, x, y, z, hp, alpha;
    int playerLife, bloodEffects;
    bool operator==(const TraceRow& o) const;
};
using Trace = std::vector<TraceRow>;

// A ZN zombie type that neither grabs, throws nor gets angry unless a test says so: it waits,
// walks in and swipes.
class CZNRunType : public CZakoHumanZN {
public:
    CZNRunType(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    static float s_catchRate, s_throwRate, s_angerRate;
};

class ZombieRunWorld : public ZakoWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // The managers of one run under their own task, the random streams seeded.
    void StartRun(uint64_t seed = 1);
    void EndRun();
    // One frame of every phase (the attack scan in Post) and its trace rows; drawn when `draw`
    // is set and once in a while.
    void Frame(bool draw = false);
    // A shot of player 0 from the camera through `at`, scanned in this frame's Post.
    void Shoot(const KfVectorQXGL& at);
    // Spawns type `type` through the enemy manager in `state` with `wait` frames of wait time,
    // facing the camera; the zako or null.
    CZakoHuman* SpawnZako(int type, KfVectorQXGL at, ENEMYSTATEDEF state = ZXALL_WAIT, uint32_t flag = 0,
                          float wait = 0.0f);
    // The same for any class of enemy.
    CEnemyBase* SpawnEnemy(int type, KfVectorQXGL at, ENEMYSTATEDEF state, uint32_t flag, float wait);
    // One frame of every phase without drawing or tracing; the player's invincibility after a
    // hit is cleared first so that every hit counts, the frame's cues are heard.
    void Tick();
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    CPlayer& P() { return *pPlayerMgr->players[0]; }

    // What one enemy's run showed: each state once, in order, a picture of it as it acted and one
    // of the scene before it came, and the lives the player lost.
    struct RunLife {
        std::vector<int> states;
        std::vector<uint32_t> picture, empty;
        int livesLost = 0;
        // Enters `state` when it differs from the last one entered.
        void Note(int state) {
            if (states.empty() || states.back() != state) states.push_back(state);
        }
        bool Saw(int state) const;
    };
    static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);
    // A second run against the first (`first` with its trace `firstTrace`, the second's in trace_):
    // the same states, the same frames and the same picture, which differs from the empty scene
    // in at least `drawn` of its samples.
    void ExpectSameRun(const RunLife& first, const Trace& firstTrace, const RunLife& second, int drawn) const;
    // Times the cue was played in this run (the recording sound manager keeps a frame's cues).
    int Heard(int cue) const;
    int Blood() const;

    static constexpr int kRunType = 0;
    CEnemyMgr* mgr_ = nullptr;
    CAttackColliMgr* attack_ = nullptr;
    MlTask* run_ = nullptr;
    Trace trace_;
    std::vector<int> heard_;
    int frame_ = 0;
    EnemyFactoryFunc saved_ = nullptr;
    ZvCollisionLine shot_ = {};
    // The camera control runs its frames too (its mode changes interpolate and end).
    bool stepCamera_ = false;
};

}  // namespace zakotest
