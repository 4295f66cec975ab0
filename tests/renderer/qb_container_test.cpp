// Containers and the object manager: live and destroyed lists, deferred deletion by delay
// count, chunk copies and compaction, and the manager's start and end.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/zv_chunk.h"
#include "framework/zv_heap.h"
#include "renderer/qb_container.h"
#include "renderer/qb_model.h"
#include "tests/renderer/qx_files.h"
#include "tests/renderer/render_fixture.h"
#include "tests/support/chunk_writer.h"

namespace {

std::vector<int> gDeaths;

// A plain container that records its death and its chunk moves.
class Probe : public QbContainer {
public:
    Probe(int id, const void* source = nullptr, uint32_t size = 0) : QbContainer(source, size), id_(id) {
        m_type = ZvTag("QPRB");
    }
    ~Probe() override { gDeaths.push_back(id_); }
    void PreMoveChunk(void* from, const void* to) override {
        preFrom = from;
        preTo = to;
    }
    void PostMoveChunk(const void*, void*) override { ++posts; }
    void* preFrom = nullptr;
    const void* preTo = nullptr;
    int posts = 0;

private:
    int id_;
};

TEST(QbObjectManager, ModelsSurviveOneMoreFrameEndThanOtherContainers) {
    RenderSystem rs;
    gDeaths.clear();
    ArenaCopy file(CubeFile());
    auto* model = new QbModel(file.data(), uint32_t(file.size()), 0);
    ASSERT_FALSE(model->Failed());
    EXPECT_EQ(model->m_delayCount, 1);
    auto* probe = new Probe(1);
    EXPECT_EQ(QbObjectManagerGetContainerCount(), 2);

    model->Destroy();
    probe->Destroy();
    probe->Destroy();  // queued once
    EXPECT_EQ(QbObjectManagerGetContainerCount(), 0);
    EXPECT_EQ(QbObjectManagerGetDestroyedContainerCount(), 2);
    QbSystemEndFrame();  // frame N
    EXPECT_EQ(gDeaths, std::vector<int>{1});
    EXPECT_EQ(model->m_type, kQbTagModel);
    EXPECT_EQ(QbObjectManagerGetDestroyedContainerCount(), 1);
    QbSystemEndFrame();  // frame N + 1
    EXPECT_EQ(QbObjectManagerGetDestroyedContainerCount(), 0);
    EXPECT_EQ(_qbObjectManagerGet()->m_containerCount, 0u);
}

TEST(QbObjectManager, DeletesTheNewestDestroyedFirst) {
    RenderSystem rs;
    gDeaths.clear();
    Probe* p[3] = {new Probe(1), new Probe(2), new Probe(3)};
    p[1]->Destroy();
    p[0]->Destroy();
    p[2]->Destroy();
    QbSystemEndFrame();
    EXPECT_EQ(gDeaths, (std::vector<int>{3, 1, 2}));
}

TEST(QbObjectManager, AllocateChunkMakesAnEmptyTaggedChunk) {
    QbSystemConfigure noHeap = SmallConfigure();
    noHeap.objectHeapSize = 0;  // plain blocks of the asked size
    RenderSystem rs(noHeap);
    ASSERT_EQ(QbObjectManagerGetHeap(), nullptr);
    auto* c = new Probe(0);
    ASSERT_EQ(c->AllocateChunk(20), 1);
    EXPECT_EQ(c->AllocateChunk(20), 0);
    const ZvChunk* head = static_cast<const ZvChunk*>(c->m_chunk);
    EXPECT_EQ(std::memcmp(head->tag, "TPME", 4), 0);
    EXPECT_EQ(head->dataSize, 32u);
    EXPECT_EQ(head->headerSize, 16u);
    EXPECT_EQ(head->flags, 0);
    EXPECT_EQ(ZvHeapGetBlockSize(c->m_chunk, 0), 48u);
    c->Destroy();
}

TEST(QbObjectManager, CopiesAChunkByItsHeaderWithinTheGivenSize) {
    RenderSystem rs;
    NotifyLog log;
    std::vector<uint8_t> bytes = MakeChunk("QCCL", std::vector<uint8_t>(40, 7));
    bytes[12] = 0x35;  // platform in the low four bits of the first word
    ArenaCopy source(bytes);
    auto* whole = new Probe(0, source.data(), uint32_t(source.size()));
    ASSERT_FALSE(whole->Failed());
    EXPECT_NE(whole->m_chunk, source.data());
    EXPECT_EQ(std::memcmp(whole->m_chunk, source.data(), source.size()), 0);
    EXPECT_EQ(whole->GetTargetPlatform(), 5);
    EXPECT_EQ(whole->GetVersion(), 0);

    auto* cut = new Probe(0, source.data(), uint32_t(source.size() - 1));  // the header claims more
    EXPECT_TRUE(cut->Failed());
    EXPECT_EQ(cut->m_chunk, nullptr);
    EXPECT_TRUE(log.Saw(21));
    whole->Destroy();
    cut->Destroy();
}

TEST(QbObjectManager, WithoutAManagerContainersFail) {
    NotifyLog log;
    Probe orphan(0);
    EXPECT_TRUE(orphan.Failed());
    EXPECT_TRUE(log.Saw(19));
    EXPECT_EQ(QbObjectManagerGetContainerCount(), 0);
    EXPECT_EQ(QbObjectManagerGetHeap(), nullptr);
    EXPECT_EQ(QbObjectManagerAllocBuffer(16), nullptr);
    QbObjectManagerFreeBuffer(nullptr);  // nothing to free it to, and no crash
    orphan.Destroy();
}

TEST(QbObjectManager, FinishingDeletesThePendingAndReportsTheLive) {
    gDeaths.clear();
    NotifyLog log;
    Probe* live = nullptr;
    {
        RenderSystem rs;
        auto* model = new QbModel(nullptr, 0, 0);
        model->m_delayCount = 3;
        model->Destroy();
        live = new Probe(7);
    }
    EXPECT_TRUE(log.Saw(20));
    EXPECT_TRUE(gDeaths.empty());
    EXPECT_EQ(live->m_manager, nullptr);  // let go of the manager that is gone
    delete live;
    EXPECT_EQ(gDeaths, std::vector<int>{7});
}

TEST(QbObjectManager, CollectionMovesContainerChunksAndLeavesOtherBlocks) {
    RenderSystem rs;
    std::vector<uint8_t> bytes = MakeChunk("QCCL", std::vector<uint8_t>(64, 3));
    ArenaCopy source(bytes);
    // Blocks are carved from the top of free space, and a collection slides them up into the
    // holes above them: a hole above the plain buffer and one above the mover.
    auto* above = new Probe(1, source.data(), uint32_t(source.size()));
    void* buffer = QbObjectManagerAllocBuffer(80);
    auto* between = new Probe(2, source.data(), uint32_t(source.size()));
    auto* mover = new Probe(3, source.data(), uint32_t(source.size()));
    ASSERT_NE(buffer, nullptr);
    ASSERT_LT(mover->m_chunk, between->m_chunk);
    void* before = mover->m_chunk;
    above->Destroy();
    between->Destroy();
    QbSystemEndFrame();
    QbObjectManagerCollectGarbage();
    QbSystemEndFrame();
    EXPECT_EQ(ZvHeapGetBlockType(buffer, 0), kZvHeapBlockUsed);
    EXPECT_GT(mover->m_chunk, before);
    EXPECT_EQ(mover->preFrom, before);
    EXPECT_EQ(mover->preTo, mover->m_chunk);
    EXPECT_EQ(mover->posts, 1);
    EXPECT_EQ(std::memcmp(mover->m_chunk, bytes.data(), bytes.size()), 0);
    QbObjectManagerFreeBuffer(buffer);
    mover->Destroy();
}

}  // namespace
