// The wall crawlers played with the live managers: the zombies' run world with the data tree's
// crawler banks (222 and the common 227) and the crawler's hit shapes, walls and ceilings of the
// test's own, and crawlers spawned through the enemy manager.
#pragma once

#include <string>
#include <vector>

#include "game/enemies/zs/zs_types.h"
#include "tests/game/enemy/zombie_run_fixture.h"

namespace zakotest {

class CrawlerWorld : public ZombieRunWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // A quad from corners a, b, c, d in turn (as a strip: a b d, then d b c), facing along
    // (b - a) x (d - a).
    static void Quad(int id, KfVectorQXGL a, KfVectorQXGL b, KfVectorQXGL c, KfVectorQXGL d);
    // The wall x = `x` from z `z0` to `z1` and y 0 to 80, facing +x.
    static void SideWall(int id, float x, float z0, float z1);
    // A ceiling of 200 x 250 at height y, facing down.
    static void Ceiling(int id, float y);
    // Spawns a crawler of `type` through the enemy manager at base `at` in `state` with the spawn
    // rotation `r`; the crawler or null.
    template <class T = CZS01AAI>
    T* Crawl(int type, KfVectorQXGL at, ENEMYSTATEDEF state, KfRotationWIN r = {0, 0, 0, 0}, uint32_t flag = 0,
             float wait = 0.0f) {
        return static_cast<T*>(SpawnCrawler(type, at, state, r, flag, wait));
    }
    CZakoSpiderman* SpawnCrawler(int type, KfVectorQXGL at, ENEMYSTATEDEF state, KfRotationWIN r, uint32_t flag,
                                 float wait);
    // The base point on the floor straight ahead (`x` to the side) whose body centre, `radius`
    // above it, is `distance` from the camera.
    static KfVectorQXGL AheadAt(float distance, float radius, float x = 0.0f);
    // The trace written from TraceOn on, and its lines of the players' damage ("damage player=
    // kind= life=", one a line) once Damage closes it.
    void TraceOn();
    std::string Damage();
    // Frames until `done` answers true or `most` frames have run; the frames run.
    template <class F>
    int RunUntil(F done, int most) {
        int n = 0;
        while (n < most && !done()) {
            Frame();
            ++n;
        }
        return n;
    }

    // Every other pixel of every other row, and how many of two such grids' pixels differ.
    std::vector<uint32_t> Grid() const {
        std::vector<uint32_t> px;
        for (unsigned y = 0; y < height_; y += 2)
            for (unsigned x = 0; x < width_; x += 2) px.push_back(Pixel(int(x), int(y)));
        return px;
    }
    static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }
    // `state` appended unless it is the last one: each state once, in order.
    static void NoteState(std::vector<int>& states, int state) {
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    // Plays `run` twice (the second run's pictures named `name` + "2") and checks that the second
    // went through the same states, wrote the same trace and drew the same picture; the first
    // run's life.
    template <class W, class L>
    L TwiceTheSame(L (W::*run)(const char*), const char* name) {
        W* self = static_cast<W*>(this);
        const L a = (self->*run)(name);
        const Trace first = trace_;
        const L b = (self->*run)((std::string(name) + "2").c_str());
        EXPECT_EQ(b.states, a.states);
        EXPECT_EQ(trace_.size(), first.size());
        for (size_t i = 0; i < first.size() && i < trace_.size(); ++i)
            if (!(trace_[i] == first[i])) {
                ADD_FAILURE() << "the runs part at frame " << first[i].frame;
                break;
            }
        EXPECT_EQ(b.shot, a.shot);
        return a;
    }

private:
    std::string tracePath_;
};

// Up (0, 1, 0) turned onto the wall x = const facing +x: the spawn rotation of a crawler there.
constexpr KfRotationWIN kOnSideWall = {0, 0, -16384, 0};
// Up turned down: the spawn rotation of a crawler under a ceiling.
constexpr KfRotationWIN kUnderCeiling = {32768, 0, 0, 0};

}  // namespace zakotest
