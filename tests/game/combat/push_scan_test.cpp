// The push scan against the plain walk over every pair of the body list: random crowds, pairs
// on the edge of touching and capsules no box can hold give the same messages in the same order,
// bit for bit, whether the exact tests run on the worker threads or not.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "framework/zv_parallel.h"
#include "tests/game/combat/combat_fixture.h"

namespace {

// Every pair of the list in list order, each through the exact test.
void EveryPair(const std::vector<CCharaCollision*>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        CCharaCollision* a = list[i];
        if (!a || IsNotCharacterKind(a->CharaColliData::m_Kind)) continue;
        for (size_t j = i + 1; j < list.size(); ++j) {
            CCharaCollision* b = list[j];
            if (!b || !a->m_pCapsule || !b->m_pCapsule || IsNotCharacterKind(b->CharaColliData::m_Kind)) continue;
            CBodyColliMgr::Push(a, b);
        }
    }
}

bool SameLog(const std::vector<LoggedMsg>& a, const std::vector<LoggedMsg>& b, std::string* why) {
    if (a.size() != b.size()) {
        *why = "counts " + std::to_string(a.size()) + " and " + std::to_string(b.size());
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].to != b[i].to || a[i].msg.other != b[i].msg.other ||
            std::memcmp(a[i].msg.vec, b[i].msg.vec, sizeof a[i].msg.vec) != 0) {
            *why = "message " + std::to_string(i) + " to " + a[i].to;
            return false;
        }
    return true;
}

struct Lcg {
    uint32_t s;
    float Next(float span) { return float((s = s * 1664525u + 1013904223u) >> 8) / 16777216.0f * span; }
};

TEST_F(Combat, ThePushScanSendsWhatEveryPairSends) {
    const unsigned workersBefore = ZvParallelWorkers();
    size_t mostPushes = 0;
    Lcg rng{7};
    const float nan = NAN;
    int n = 0;
    for (int scene = 0; scene < 40; ++scene) {
        std::vector<std::unique_ptr<LoggingChara>> bodies;
        std::vector<std::unique_ptr<LoggingBody>> parts;
        // Some scenes have as many bodies as the one before: the scan starts from its order.
        if (scene % 3 != 1) n = 20 + int(rng.Next(140.0f));
        const float spread = 5.0f + rng.Next(60.0f);
        for (int i = 0; i < n; ++i) {
            const float x = rng.Next(spread), z = rng.Next(spread), y = rng.Next(2.0f);
            KfVectorQXGL a = Vec(x, y, z), b = Vec(x, y + 0.2f, z);
            float r = 0.5f + rng.Next(4.0f);
            switch (i % 9) {
            case 1: b = Vec(x + rng.Next(6.0f) - 3.0f, y + rng.Next(6.0f), z + rng.Next(6.0f) - 3.0f); break;  // tilted
            case 2: b = a; break;                                                                             // a sphere
            case 3: a.x = 3e5f + x, b.x = 3e5f + x + 1.0f; break;  // far out, where rounding is coarse
            default: break;
            }
            if (scene % 5 == 0 && i == 3) a.y = nan;
            if (scene % 7 == 0 && i == 4) a.x = INFINITY;
            if (scene % 4 == 0 && i == 5) r = -1.0f;
            bodies.emplace_back(new LoggingChara("c" + std::to_string(i), Capsule(a, b, r), i % 30));
            // A neighbour placed on the edge of touching the last one: just in, just out, exactly on.
            if (i % 6 == 0 && !(a.x != a.x)) {
                const float gap = r + 1.0f + float(i % 3 - 1) * 1e-6f * (1.0f + std::fabs(a.x));
                bodies.emplace_back(new LoggingChara("e" + std::to_string(i),
                                                     Capsule(Vec(a.x + gap, a.y, a.z), Vec(b.x + gap, b.y, b.z), 1.0f), 1));
            }
            // Parts and articles in the list are no characters; an empty entry is no body.
            if (i % 10 == 0) {
                parts.emplace_back(new LoggingBody("p" + std::to_string(i), Capsule(a, b, r), kBodyPart));
                m_body->m_List.push_back(parts.back().get());
            }
            if (i % 25 == 0) m_body->m_List.push_back(nullptr);
        }
        // Twice: as built, then with every body moved a little (the order along x changes a bit).
        for (int jostle = 0; jostle < 2; ++jostle) {
            for (auto& b : bodies)
                for (KfVectorQXGL* p : {&b->m_capsule.start, &b->m_capsule.end}) p->x += float(jostle) * (rng.Next(2.0f) - 1.0f);
            g_combatLog.clear();
            EveryPair(m_body->m_List);
            const std::vector<LoggedMsg> every = g_combatLog;
            ASSERT_FALSE(every.empty()) << scene;
            mostPushes = std::max(mostPushes, every.size() / 2);
            // On the calling thread alone and with every worker.
            for (const unsigned workers : {0u, kZvParallelMaxWorkers}) {
                ZvParallelSetWorkers(workers);
                g_combatLog.clear();
                m_body->Scan();
                std::string why;
                EXPECT_TRUE(SameLog(g_combatLog, every, &why))
                    << "scene " << scene << ", " << jostle << ", " << workers << " workers: " << why;
            }
        }
        m_body->m_List.clear();
    }
    ZvParallelSetWorkers(workersBefore);
    // Some crowd had pairs enough for several workers' pieces.
    EXPECT_GT(mostPushes, 4 * 64u);
}

}  // namespace
