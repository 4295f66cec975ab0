// The game's effect command registry: the registration calls in order, what the registry holds
// after them, and the manager's life.
#include "game/effects/ufv_mgr.h"

#include <map>
#include <set>

#include "tests/game/effects/effect_world.h"
#include "tests/scene/kernel/kernel_fixture.h"
#include "utility/ulfrex/momentum/ufm_momentums.h"
#include "utility/ulfrex/momentum/ufm_rotate_add.h"
#include "utility/ulfrex/momentum/ufm_translate_spline.h"

namespace {

using UfvRegistry = KernelTest;

// How many nodes of the registry carry `id`.
int Nodes(const UfkMomServer& server, unsigned id) {
    int n = 0;
    for (const auto* node = server.m_buckets[id % kRykServerBuckets]; node; node = node->next) n += node->id == id;
    return n;
}

int AllNodes(const UfkMomServer& server) {
    int n = 0;
    for (const auto* bucket : server.m_buckets)
        for (const auto* node = bucket; node; node = node->next) ++n;
    return n;
}

TEST(UfvCalls, OneHundredTwentyOneCallsOfOneHundredNineteenKinds) {
    unsigned count = 0;
    const UfvMomentumCall* calls = UfvMomentumCalls(&count);
    ASSERT_EQ(count, 121u);
    std::map<int, int> families;
    std::set<unsigned> ids;
    std::map<unsigned, int> seen;
    for (unsigned i = 0; i < count; ++i) {
        const UfvMomentumCall& c = calls[i];
        ids.insert(c.id);
        ++families[c.family];
        ++seen[c.id];
        // Every value row names a kernel class of that id.
        if (c.family == kUfvMomValue) {
            const UfmMomentumClass* k = UfmFindValueMomentum(c.id);
            ASSERT_NE(k, nullptr) << c.name;
            EXPECT_EQ(k->id(), c.id) << c.name;
        }
        // A built command's row carries both its functions and its id.
        if (c.setup || c.getId) {
            ASSERT_TRUE(c.setup && c.getId) << c.name;
            EXPECT_EQ(c.getId(), c.id) << c.name;
        }
    }
    EXPECT_EQ(ids.size(), 119u);
    EXPECT_EQ(families[kUfvMomValue], 89);  // the 87 kinds, 9 and 21 twice
    EXPECT_EQ(families[kUfvMomDrawing], 11);
    EXPECT_EQ(families[kUfvMomGame], 21);
    for (const auto& s : seen) EXPECT_EQ(s.second, s.first == 9 || s.first == 21 ? 2 : 1) << s.first;
    // The Part's order at the family seams.
    EXPECT_EQ(calls[0].id, 0u);
    EXPECT_EQ(calls[12].id, 9u);
    EXPECT_EQ(calls[14].id, 5080u);
    EXPECT_EQ(calls[15].id, 21u);
    EXPECT_EQ(calls[17].id, 21u);
    EXPECT_EQ(calls[120].id, 5032u);
}

TEST_F(UfvRegistry, TheCallsLeaveEachKindOnceWithItsClass) {
    UfkMomServer* server = new UfkMomServer;
    ASSERT_NE(server, nullptr);
    _ufvAttachAllSystemMomentums(server);
    EXPECT_EQ(server->_GetMomentumSetup(9), UfkMomSetUp<_ufmTranslateSpline>);
    EXPECT_EQ(server->_GetMomentumSetup(21), UfkMomSetUp<_ufmRotateAdd>);
    EXPECT_EQ(Nodes(*server, 9), 1);
    EXPECT_EQ(Nodes(*server, 21), 1);
    for (unsigned id : {252u, 604u, 5005u}) EXPECT_EQ(server->_GetMomentumSetup(id), nullptr) << id;
    // Every registered kind has a factory; those not built yet are not there.
    unsigned count = 0;
    const UfvMomentumCall* calls = UfvMomentumCalls(&count);
    std::set<unsigned> built;
    for (unsigned i = 0; i < count; ++i) {
        const bool has = calls[i].family == kUfvMomValue || calls[i].setup;
        if (has) built.insert(calls[i].id);
        EXPECT_EQ(server->_GetMomentumSetup(calls[i].id) != nullptr, has) << calls[i].name;
    }
    EXPECT_EQ(AllNodes(*server), int(built.size()));
    EXPECT_GE(built.size(), 87u);
    delete server;
}

using UfvMgrLife = EffectWorld;

TEST_F(UfvMgrLife, TheManagersRegistryIsTheDefaultUntilItsExit) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_NE(g_pUfvMgr, nullptr);
    UfkMomServer* server = GetUfkMomServer();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(_ufkGetDefaultMomentumServer(), server);
    EXPECT_EQ(server->_GetMomentumSetup(9), UfkMomSetUp<_ufmTranslateSpline>);
    EXPECT_EQ(Nodes(*server, 21), 1);
    UfvMgrExit();
    EXPECT_EQ(g_pUfvMgr, nullptr);
    EXPECT_EQ(GetUfkMomServer(), nullptr);
    EXPECT_EQ(_ufkGetDefaultMomentumServer(), nullptr);
    UfvMgrExit();  // nothing left to end
    EXPECT_EQ(g_pUfvMgr, nullptr);
    UfvMgrInit();  // for the world's own end
    EXPECT_NE(GetUfkMomServer(), nullptr);
}

}  // namespace
