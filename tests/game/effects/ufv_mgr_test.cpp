// The game's effect command registry holds every command class of the effect kernel.
#include "game/effects/ufv_mgr.h"

#include <set>

#include "tests/scene/kernel/kernel_fixture.h"
#include "utility/ulfrex/momentum/ufm_momentums.h"

namespace {

using UfvRegistry = KernelTest;

TEST_F(UfvRegistry, EveryKernelCommandClassResolvesToItsFactory) {
    EXPECT_EQ(GetUfkMomServer(), nullptr);
    UfkMomServer* server = new UfkMomServer;
    ASSERT_NE(server, nullptr);
    _ufvAttachAllSystemMomentums(server);
    unsigned count = 0;
    const UfmMomentumClass* classes = UfmValueMomentums(&count);
    std::set<unsigned> ids;
    for (unsigned i = 0; i < count; ++i) {
        ids.insert(classes[i].id());
        EXPECT_EQ(server->_GetMomentumSetup(classes[i].id()), classes[i].setup) << classes[i].id();
    }
    EXPECT_EQ(ids.size(), count);  // no kind twice
    EXPECT_EQ(count, 87u);         // every value command of the effect kernel
    EXPECT_EQ(server->_GetMomentumSetup(252), nullptr);
    delete server;
}

}  // namespace
