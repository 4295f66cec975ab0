// Data banks through the job queue, from fixture banks the bank writer makes: the mild and
// English files read into the requested record, entries by tag with their 3D objects, banks
// refused for their real reasons and released, references, the queue's limits, and a thousand
// loads leaving the arena as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "arena/zv_arena.h"
#include "framework/zv_arcade.h"
#include "framework/zv_error.h"
#include "framework/zv_fileserver.h"
#include "game/program/app_main.h"
#include "game/core/config_mgr.h"
#include "game/core/data_container.h"
#include "game/core/data_mgr.h"
#include "game/core/job_mgr.h"
#include "game/director/subtitle_mgr.h"
#include "framework/task/ml_task.h"
#include "framework/zv_zvca.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"
#include "tests/renderer/render_fixture.h"
#include "tests/framework/file_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/bankwriter/font_archive.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

std::vector<uint8_t> Bytes(const char* text) { return std::vector<uint8_t>(text, text + strlen(text) + 1); }

std::vector<uint8_t> Texture() {
    QxDdsSpec spec;
    spec.width = spec.height = 8;
    return QxWriteOneTextureChunk(spec);
}

class DataBanks : public FileTree {
protected:
    void SetUp() override {
        FileTree::SetUp();
        ASSERT_TRUE(dir.MakeDirs("fs/test"));
        ASSERT_EQ(ZvFileServerAssign("data+", kZvfsDeviceHost, "../fs/test/", kZvfsAccessStd), 1);
        bHaveJvs = 0;
        ConfigMgr_Init(640, 480);
        JobMgr_Init();
        DataMgr_Init();
    }
    void TearDown() override {
        JobMgr_ReqFreeAllDataBank();
        DataMgr_Finish();
        JobMgr_Finish();
        ConfigMgr_Finish();
        bHaveJvs = 0;
        FileTree::TearDown();
    }
    void Write(const char* name, const BankWriter& w) { ASSERT_TRUE(BankWriteFile(dir.At(std::string("fs/test/") + name), w)); }
    void WriteBytes(const char* name, const std::vector<uint8_t>& b) {
        ASSERT_TRUE(dir.Write(std::string("fs/test/") + name, b));
    }
    static void Load(int bank) {
        JobMgr_ReqEntryDataBank(bank, 0, 1);
        JobMgr_Flush();
    }
    static void Free(int bank, unsigned force = 0) {
        JobMgr_ReqFreeDataBank(bank, force);
        JobMgr_Flush();
    }
    static std::string Text(int bank, int n) {
        auto* c = static_cast<CDataContainer*>(DataMgr_GetData(bank, n));
        return c && c->GetData() ? static_cast<const char*>(c->GetData()) : "";
    }
    // A frame end: the renderer deletes what was destroyed, the data manager frees old blocks.
    static void FrameEnd() {
        QbSystemEndFrame();
        DataMgr_FrameEnd();
    }

    RenderSystem rs_;
};

BankWriter TextBank(const char* text) {
    BankWriter w;
    w.Add(0, "QCCL", Bytes(text));
    return w;
}

TEST_F(DataBanks, MildAndEnglishFilesAreReadIntoTheRequestedRecord) {
    Write("zn00a.bnk", TextBank("normal"));
    Write("MILD_zn00a.bnk", TextBank("mild"));
    Write("credit.bnk", TextBank("japanese"));
    Write("ENG_credit.bnk", TextBank("english"));
    pConfigMgr->GetUserEepData()->bloodColor = 1;
    Load(193);
    EXPECT_NE(Output().find("entry : zn00a\n"), std::string::npos) << Output();
    EXPECT_EQ(Text(193, 0), "mild");
    EXPECT_FALSE(IsLoadDataBank(40));
    // Language 1 comes with a cabinet of region 1.
    bHaveJvs = 1;
    ZvArcadeServerGetSharedContext()->sysStatic.region = 1;
    Load(62);
    EXPECT_EQ(Text(62, 0), "english");
    ZvArcadeServerGetSharedContext()->sysStatic.region = 0;
    Free(62);
    Load(62);
    EXPECT_EQ(Text(62, 0), "japanese");
}

TEST_F(DataBanks, EntriesByTagWithTheirObjectsAndTextures) {
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    BankWriter common;
    common.Add(0, "QTEX", Texture());
    Write("AAA_COMMONTEX_0system.bnk", common);
    Load(0);
    ASSERT_TRUE(IsLoadDataBank(0));
    EXPECT_NE(g_pDataMgr->GetCommonTexture(0), nullptr);
    EXPECT_NE(Output().find("CommonTexRead[0201] 0 0"), std::string::npos);

    BankWriter w;
    w.Add(0, "QMDL", QxModelFile(QxFxLitCube(1.0f, grey)));   // 0: model, paired with entry 3
    w.Add(0, "QTEX", Texture());                        // 1: the list's texture
    w.Add(0, "ABCD", Bytes("unknown"));                 // 2: no object
    w.Add(0, "QTTB", QxWriteTextureTable({0}));         // 3: a reference into the list texture
    w.Add(1, "QSND", Bytes("sheet"));                   // 4
    w.Add(1, "QMDL", QxModelFile(QxFxCube(1.0f, grey)));       // 5: model without a reference left
    w.AddList(2);                                       // an empty list
    Write("common.bnk", w);
    Load(60);
    ASSERT_TRUE(IsLoadDataBank(60)) << Output();
    const int kinds[] = {kDataModel, kDataTexture, kDataNone, kDataTextureRef, kDataSound, kDataModel};
    ASSERT_EQ(DataMgr_GetDataNum(60), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(DataMgr_GetKind(60, i), kinds[i]) << i;
    EXPECT_EQ(DataMgr_GetData(60, 2), nullptr);
    EXPECT_NE(DataMgr_GetData(60, 3), nullptr);
    EXPECT_EQ(Text(60, 4), "sheet");
    ASSERT_EQ(g_pDataMgr->GetObject3DNum(60), 2);
    EXPECT_EQ(g_pDataMgr->m_bank[60].objects3D[0].model, 0);
    EXPECT_EQ(g_pDataMgr->m_bank[60].objects3D[0].texture, 3);
    EXPECT_EQ(DataMgr_GetObject3D(60, 0)->m_texture, static_cast<QbTexture*>(DataMgr_GetData(60, 3)));
    EXPECT_EQ(g_pDataMgr->m_bank[60].objects3D[1].texture, -1);
    QbObject3D* copy = DataMgr_DuplicateObject3D(60, 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetModel(), DataMgr_GetObject3D(60, 1)->GetModel());
    copy->Destroy();
    // Outside the entries: nothing.
    EXPECT_EQ(DataMgr_GetData(60, 6), nullptr);
    EXPECT_EQ(DataMgr_GetData(60, -1), nullptr);
    EXPECT_EQ(DataMgr_GetKind(60, 99), kDataNone);
    EXPECT_EQ(DataMgr_GetObject3D(60, 2), nullptr);

    // Kind-20 models by the bank's table: bank 15 makes every object empty, in place.
    BankWriter vr;
    for (int i = 0; i < 3; ++i) vr.Add(0, "VMDL", QxModelFile(QxFxCube(1.0f, grey)));
    Write("AAB_title_vr.bnk", vr);
    Load(15);
    ASSERT_TRUE(IsLoadDataBank(15));
    ASSERT_EQ(g_pDataMgr->GetObject3DNum(15), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(DataMgr_GetObject3D(15, k), nullptr) << k;
}

TEST_F(DataBanks, BanksThatCannotLoadAreReleasedAndNotLoaded) {
    // A model chunk that is no model.
    BankWriter bad;
    bad.Add(0, "QCCL", Bytes("fine"));
    bad.Add(0, "QMDL", Bytes("not a model"));
    Write("zn01a.bnk", bad);
    Load(196);
    EXPECT_NE(Output().find("couldn't init databank (zn01a,1)\n"), std::string::npos) << Output();
    EXPECT_FALSE(IsLoadDataBank(196));
    EXPECT_EQ(DataMgr_GetDataNum(196), 0);
    EXPECT_EQ(g_pDataMgr->m_bank[196].entries, nullptr);
    // A missing file and a cut one end their jobs as failed, each saying why.
    Load(197);
    EXPECT_NE(Output().find("couldn't init databank (zn01z): the file could not be read"), std::string::npos)
        << Output();
    std::vector<uint8_t> cut = TextBank("whole").Finish();
    cut.resize(cut.size() - 20);
    WriteBytes("zn02a.bnk", cut);
    Load(198);
    EXPECT_NE(Output().find("couldn't init databank (zn02a): the file is no chunk archive"), std::string::npos)
        << Output();
    WriteBytes("zn02b.bnk", Bytes("ZVCA but nothing else"));
    Load(199);
    EXPECT_FALSE(IsLoadDataBank(197) || IsLoadDataBank(198) || IsLoadDataBank(199));
    EXPECT_EQ(JobMgr_GetNumQueuedJob(), 0);
    // Once the file is good the same bank loads.
    Write("zn02a.bnk", TextBank("whole"));
    Load(198);
    EXPECT_EQ(Text(198, 0), "whole");
}

TEST_F(DataBanks, ReferencesAndRequestsThatCancelEachOther) {
    Write("zn00a.bnk", TextBank("a"));
    Load(193);
    Load(193);
    EXPECT_EQ(g_pDataMgr->GetReference(193), 2);
    Free(193);
    EXPECT_TRUE(IsLoadDataBank(193));
    EXPECT_EQ(g_pDataMgr->GetReference(193), 1);
    Load(193);
    Free(193, 1);  // forced: at once, whatever the references
    EXPECT_FALSE(IsLoadDataBank(193));
    // A load taken back by a free before it ran: nothing is read.
    Output().clear();
    JobMgr_ReqEntryDataBank(193, 0, 1);
    JobMgr_ReqFreeDataBank(193, 0);
    JobMgr_Flush();
    EXPECT_FALSE(IsLoadDataBank(193));
    EXPECT_EQ(Output().find("entry :"), std::string::npos) << Output();
    // Free-all of load type 3 leaves the resident banks.
    Write("zn00b.bnk", TextBank("b"));
    Load(193);
    Load(194);
    JobMgr_ReqFreeAllDataBankOfType(3);
    JobMgr_Flush();
    EXPECT_TRUE(IsLoadDataBank(193));
    EXPECT_FALSE(IsLoadDataBank(194));
}

TEST_F(DataBanks, TheQueueRefusesWhatItCannotHold) {
    g_pJobMgr->SetFlag(40, 1);
    EXPECT_EQ(g_pJobMgr->GetFlag(0), 1);
    EXPECT_EQ(GetDataBankBind(-1), 1);
    EXPECT_EQ(GetDataBankBind(116), 0);
    EXPECT_EQ(GetDataBankType(265), -1);
    EXPECT_EQ(GetDataBankType(73), 0);
    EXPECT_EQ(GetDataBankType(234), 1);
    EXPECT_EQ(GetDataBankType(100), 3);
    JobMgr_ReqEntryDataBank(265, 0, 1);
    JobMgr_ReqFreeDataBank(-1, 1);
    EXPECT_EQ(JobMgr_GetNumQueuedJob(), 0);
    EXPECT_NE(Output().find("JobMgr: bank 265 is not in the bank table"), std::string::npos) << Output();
    for (int i = 0; i < kJobEntries; ++i) JobMgr_ReqEntryGarbageCollection();
    EXPECT_EQ(JobMgr_GetNumQueuedJob(), kJobEntries);
    JobMgr_ReqEntryGarbageCollection();
    EXPECT_EQ(JobMgr_GetNumQueuedJob(), kJobEntries);
    EXPECT_NE(Output().find("JobMgr: the job queue is full (512 jobs)"), std::string::npos) << Output();
    testing::internal::CaptureStderr();
    JobMgr_Flush();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(JobMgr_GetNumQueuedJob(), 0);
    EXPECT_NE(err.find("AppGarbageCollectionOnce:[0(0KB)][0]["), std::string::npos) << err;
    // The set-flag marker a screen polls behind its loads.
    g_pJobMgr->SetFlag(0, 0);
    JobMgr_ReqSetFlag(0, 1);
    EXPECT_EQ(JobMgr_GetFlag(0), 0);
    JobMgr_Flush();
    EXPECT_EQ(JobMgr_GetFlag(0), 1);
}

// A font's "ZVCA" archive nested in a bank stays whole in file form, as data the font relocates
// in a copy of its own; set-up takes only an archive entry.
TEST_F(DataBanks, ANestedArchiveIsKeptWholeForTheStageFont) {
    BankWriter w;
    w.Add(0, "QCCL", Bytes("collision"));
    const std::vector<uint8_t> font = BankFontArchive({'A', 'B'}, {u"AB", u"BA"});
    w.AddChunk(0, font);
    w.AddChunk(0, BankFontArchive({'A'}, {u"A"}));
    Write("stage01_0common.bnk", w);
    Load(111);
    ASSERT_TRUE(IsLoadDataBank(111)) << Output();
    EXPECT_EQ(DataMgr_GetKind(111, 1), kDataArchive);
    QbContainer* c = DataMgr_GetData(111, 1);
    ASSERT_NE(c, nullptr);
    const ZvChunk* kept = static_cast<const ZvChunk*>(c->m_chunk);
    ASSERT_NE(kept, nullptr);
    // The writer's file ends in the archive's end mark, which the chunk does not count.
    ASSERT_LE(kept->Size(), font.size());
    const size_t n = size_t(kept->Size());
    EXPECT_EQ(memcmp(kept, font.data(), n), 0) << "in file form, not relocated";

    MlTaskSystem tasks;
    MlTask* root = new MlTask(&tasks);
    new_SubTitleMgr(root);
    STMgr_Setup(111, 1);
    EXPECT_EQ(pSubTitleMgr->stageFont->GetMaxLine(), 2);
    EXPECT_EQ(memcmp(kept, font.data(), n), 0) << "the bank's copy untouched";
    STMgr_Setup(111, 0);  // collision data, no archive
    EXPECT_EQ(pSubTitleMgr->stageFont->GetMaxLine(), 2) << "the font as it was";
    STMgr_Restore();
    EXPECT_EQ(pSubTitleMgr->stageFont->GetMaxLine(), 0);
    delete root;
}

TEST_F(DataBanks, AThousandLoadsAndFreesLeaveTheArenaFlat) {
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    BankWriter w;
    w.Add(0, "QMDL", QxModelFile(QxFxLitCube(1.0f, grey)));
    w.Add(0, "QTEX", Texture());
    w.Add(0, "QTTB", QxWriteTextureTable({0}));
    w.Add(0, "QCCL", Bytes("collision"));
    w.AddChunk(0, BankFontArchive({'A'}, {u"A"}));
    Write("zn00a.bnk", w);
    const auto Cycle = [] {
        Load(193);
        Free(193);
        FrameEnd();
    };
    for (int i = 0; i < 10; ++i) Cycle();
    ZvArenaStats before;
    ZvArenaGetStats(&before);
    for (int i = 0; i < 1000; ++i) Cycle();
    ZvArenaStats after;
    ZvArenaGetStats(&after);
    EXPECT_EQ(after.used, before.used);
    EXPECT_EQ(after.liveBlocks, before.liveBlocks);
    EXPECT_FALSE(IsLoadDataBank(193));
}

}  // namespace
