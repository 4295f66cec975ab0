// The essence and spangle servers, spangle colours and base answers, and the buffer and data
// transfer registries.
#include "scene/kernel/ryk_buffer.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_spangle.h"
#include "tests/scene/kernel/kernel_fixture.h"

namespace {

// Checks the kernel's lookup tables: servers that map an id to a creation function, the single
// default server of each sort, and the registries that map a number or name to caller data. The
// tables share one rule that most tests lean on: the first entry for a key stays and a later one
// is turned away. Entries hold plain pointers, so the tests register local variables and compare
// addresses. Dummy supplies the override that lets a spangle be created, which leaves the base
// class answers open to testing.
class Dummy : public RykSpangleBase {
public:
    int AttachResource(RykEssenceBase*) override { return 1; }
};

// Two functions with the same body give two addresses, which lets a test tell which registration a
// lookup returned. The tests compare them and do not call them.
RykSpangleBase* MakeA() { return new Dummy; }
RykSpangleBase* MakeB() { return new Dummy; }
unsigned Kind0() { return 0; }
unsigned Kind5() { return 5; }

RykEssenceBase* MakeEssence(RyChunk*) { return nullptr; }
unsigned DdsId() { return RykTag("DDS "); }

using KernelRegistry = KernelTest;

TEST_F(KernelRegistry, KindsShareBucketsAndIdsAreUnique) {
    RykSpangleServer* server = new RykSpangleServer(0);
    ASSERT_NE(server, nullptr);
    // A server built with 0 has no sort manager; one built with 16, as in the next test, has one.
    EXPECT_EQ(server->m_pSortManager, nullptr);
    EXPECT_EQ(server->AttachSpangle(MakeA, Kind0), 1);
    EXPECT_EQ(server->AttachSpangle(MakeB, Kind5), 1);
    EXPECT_EQ(server->m_buckets[0]->next->id, 5u);  // both in bucket 0
    EXPECT_EQ(server->_GetSpangleSetup(0), MakeA);
    EXPECT_EQ(server->_GetSpangleSetup(5), MakeB);
    EXPECT_EQ(server->_GetSpangleSetup(10), nullptr);
    EXPECT_EQ(server->AttachSpangle(MakeB, Kind0), 0);
    EXPECT_EQ(server->_GetSpangleSetup(0), MakeA);
    EXPECT_EQ(server->AttachSpangle(nullptr, Kind0), 0);
    delete server;

    RykEssenceServer* essences = new RykEssenceServer;
    ASSERT_EQ(essences->AttachEssence(MakeEssence, DdsId), 1);
    // The first character goes into the highest byte: 'D' 0x44, 'D' 0x44, 'S' 0x53, space 0x20.
    EXPECT_EQ(RykTag("DDS "), 0x44445320u);
    EXPECT_EQ(essences->_GetEssenceSetup(0x44445320u), MakeEssence);
    delete essences;
}

TEST_F(KernelRegistry, ASecondDefaultServerIsRefused) {
    RykSpangleServer* a = new RykSpangleServer(16);
    RykSpangleServer* b = new RykSpangleServer(16);
    ASSERT_NE(a->m_pSortManager, nullptr);
    EXPECT_EQ(RykSetDefaultSpangleServer(a), 1);
    EXPECT_EQ(RykSetDefaultSpangleServer(b), 0);
    EXPECT_EQ(_rykGetDefaultSpangleServer(), a);
    // Erasing only clears the default and does not delete the server, so the test still owns it
    // and deletes it below.
    RykEraseDefaultSpangleServer();
    EXPECT_EQ(_rykGetDefaultSpangleServer(), nullptr);
    RykEssenceServer* e = new RykEssenceServer;
    EXPECT_EQ(RykSetDefaultEssenceServer(e), 1);
    EXPECT_EQ(RykSetDefaultEssenceServer(e), 0);
    RykEraseDefaultEssenceServer();
    delete a;
    delete b;
    delete e;
}

TEST_F(KernelRegistry, RegistrationWithoutMemoryFails) {
    // The server has to exist before the heap is used up, or there would be nothing to register
    // with.
    RykSpangleServer* server = new RykSpangleServer(0);
    StderrCapture quiet;  // the failed allocations log
    // Take every block the heap can give.
    while (RykHeapAlloc(4096, 0)) {
    }
    // The small requests use up the remainders that were too short for 4096 bytes. The blocks are
    // not freed one by one; their memory goes back with the whole area in TearDown.
    while (RykHeapAlloc(16, 0)) {
    }
    EXPECT_EQ(server->AttachSpangle(MakeA, Kind0), 0);
    EXPECT_EQ(server->_GetSpangleSetup(0), nullptr);
    EXPECT_EQ(RykBufferManagerGetData(1, nullptr), nullptr);
    // The attach call's outcome is read through the lookup that follows: without memory the key
    // stays unknown.
    RykBufferManagerAttach(server, 1, 0);
    EXPECT_EQ(RykBufferManagerGetData(1, nullptr), nullptr);
    quiet.Take();
    delete server;
}

TEST_F(KernelRegistry, ColourControlAndBaseAnswers) {
    Dummy* s = new Dummy;
    EXPECT_EQ(s->m_type, ZvTag("RYSB"));
    EXPECT_EQ(s->m_blendMode, 3);
    EXPECT_EQ(s->m_drawFlags, kRykDrawByMaterial);
    const RyColorReal c = {0.5f, 0.25f, 1.0f, 0.75f};
    s->CtrlMaterialColor(RYK_COLOR_BLEND_SET, &c);
    EXPECT_EQ(s->m_materialColor.g, 0.25f);
    // A mode outside the known ones leaves the colour alone, so the multiplication below still
    // starts from 0.5 and gives 0.5 * 0.5 = 0.25.
    s->CtrlMaterialColor(static_cast<RYK_COLOR_BLEND_MODE>(7), &c);
    EXPECT_EQ(s->m_materialColor.g, 0.25f);
    s->CtrlMaterialColor(RYK_COLOR_BLEND_MUL, &c);
    EXPECT_EQ(s->m_materialColor.r, 0.25f);
    s->CtrlGeneralColor(RYK_COLOR_BLEND_SUB, &c);
    // The general colour starts at 0 and is not clamped: 0 - 0.75 stays negative.
    EXPECT_EQ(s->m_generalColor.a, -0.75f);
    RyMatrix m;
    m.m[0] = 5;
    // The base class answers 0 for "no such node" but still fills the matrix with the unit matrix.
    EXPECT_EQ(s->GetNodeMatrix(&m, 3u), 0);
    EXPECT_EQ(m.m[0], 1.0f);
    EXPECT_EQ(m.m[12], 0.0f);
    // The cast picks the camera overload, as a bare nullptr would fit the vector one too. -1
    // cannot be mistaken for a real result, which is a square.
    EXPECT_EQ(s->GetDistanceToCamera(static_cast<RykCamera*>(nullptr)), -1.0f);
    s->m_matrix.m[12] = 3.0f;
    RyVector p = {0, 4, 0, 1};
    // The result is the squared distance from the matrix's translation: (3, 0, 0) to (0, 4, 0)
    // gives 9 + 16 = 25, not 5.
    EXPECT_EQ(s->GetDistanceToCamera(&p), 25.0f);
    EXPECT_EQ(s->GetTextureSurfaceNumber(), -1);
    delete s;
}

TEST_F(KernelRegistry, BufferManagerKeepsTheFirstDataOfAKey) {
    int first = 1, second = 2;
    RykBufferManagerAttach(&first, 5, 11);
    RykBufferManagerAttach(&second, 5, 22);
    unsigned user = 0;
    EXPECT_EQ(RykBufferManagerGetData(5, &user), &first);
    EXPECT_EQ(user, 11u);
    // One detach empties the key, so the refused second data was not queued behind the first.
    RykBufferManagerDetach(5);
    EXPECT_EQ(RykBufferManagerGetData(5, nullptr), nullptr);
}

TEST_F(KernelRegistry, TransferBucketsHoldEveryKeyAndName) {
    int a = 0, b = 0, c = 0;
    // Keys 3, 23 and 43 fall into one bucket, so removing 23 must join its neighbours or 43 would
    // be lost.
    RykTransferAttachData(&a, 3, 1, 2);
    RykTransferAttachData(&b, 23, 3, 4);
    RykTransferAttachData(&c, 43, 5, 6);
    RykTransferDetachData(23);  // the middle of one bucket
    RykTransferDetachData(63);  // not registered
    unsigned u1 = 0, u2 = 0;
    EXPECT_EQ(RykTransferGetData(3, &u1, &u2), &a);
    EXPECT_EQ(u2, 2u);
    EXPECT_EQ(RykTransferGetData(23, nullptr, nullptr), nullptr);
    EXPECT_EQ(RykTransferGetData(43, &u1, nullptr), &c);
    EXPECT_EQ(u1, 5u);
    EXPECT_EQ(RykTransferGetData(-7, nullptr, nullptr), nullptr);  // any key finds a bucket
    int shader = 0;
    RykTransferAttachData(&shader, "STD_SHADER_DATA_BUFF", 7, 8);
    RykTransferAttachData(&a, "STD_SHADER_DATA_BUFF", 9, 9);
    EXPECT_EQ(RykTransferGetData("STD_SHADER_DATA_BUFF", nullptr, nullptr), &shader);
    // The first byte is above 0x7F and thus negative where char is signed; the lookup must still
    // reach a valid bucket.
    EXPECT_EQ(RykTransferGetData("\xC3name", nullptr, nullptr), nullptr);
    RykTransferDetachData("STD_SHADER_DATA_BUFF");
    EXPECT_EQ(RykTransferGetData("STD_SHADER_DATA_BUFF", nullptr, nullptr), nullptr);
}

// Plain TEST starts no kernel, and fixture tests that ran earlier in the process have stopped
// theirs in TearDown, so the getters must cope with registries that do not exist.
TEST(KernelRegistryStopped, GettersAnswerNullBeforeStartUp) {
    EXPECT_EQ(RykBufferManagerGetData(0, nullptr), nullptr);
    EXPECT_EQ(RykTransferGetData(0, nullptr, nullptr), nullptr);
    EXPECT_EQ(RykTransferGetData("STD_SHADER_DATA_BUFF", nullptr, nullptr), nullptr);
    EXPECT_EQ(_rykGetDefaultSpangleServer(), nullptr);
    EXPECT_EQ(_rykGetDefaultEssenceServer(), nullptr);
}

}  // namespace
