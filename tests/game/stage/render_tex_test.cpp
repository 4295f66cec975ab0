// Render-texture articles under the headless display: the monitor's screen texture shows what
// environment 0 renders, its trunks pause, and two such articles alive together share the
// environment's texture and lights until the last one goes.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/camera/env_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/pause_mgr.h"
#include "game/core/bank_table.h"
#include "game/stage/branch_chooser.h"
#include "game/stage/monitor.h"
#include "game/stage/scenery.h"
#include "renderer/qb_env.h"
#include "renderer/qb_light.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_texture.h"
#include "tests/game/enemy/motion_fixture.h"
#include "tests/game/stage/stage_world.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

constexpr int kMonitorBank = 113;

std::vector<uint8_t> Image() {
    QxDdsSpec s;
    s.width = s.height = 8;
    return QxWrapDsck(QxWriteDds(s));
}

class RenderTex : public StageWorld {
protected:
    // Bank 113: the monitor model (0) with its two textures (1, 3), and the monitor's effect
    // data (2 and 8: two long trunks).
    void WriteMonitor() {
        WriteBank(kMonitorBank, [](BankWriter* w) {
            w->Add(0, "QMDL", motiontest::CharacterFile());
            w->Add(0, "QTEX", QxWriteTextureChunk({Image(), Image()}));
            std::vector<UbTrunkData> trunks(2);
            for (UbTrunkData& t : trunks) {
                UbBranchData b;
                b.endFrame = 1000.0f;
                t.endFrame = 1000.0f;
                t.branches = {b};
            }
            w->AddChunk(0, WriteUbda(trunks).bytes);
            w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
            for (int i = 4; i < 8; ++i) w->Add(0, "ABCD", {0, 0, 0, 0});
            w->AddChunk(0, WriteUbrs({}).bytes);
        });
    }
    CMONITOR00* Monitor() { return Place<CMONITOR00>(Record(17, 0, kMonitorBank, 0)); }
    // The centre texel of the texture `unit` of the article's model shows, as 0xRRGGBB.
    static uint32_t Texel(CArticleBase* a, int unit) {
        QbTexture* t = a->GetObj(0) ? a->GetObj(0)->m_texture : nullptr;
        QbTextureUnit* u = t ? t->GetUnit(unit) : nullptr;
        const QXS_TEXINFO* info = u ? u->_getTexInfo() : nullptr;
        if (!info || !info->texture) return 0xDEAD;
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, info->texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        std::vector<uint8_t> rgba(size_t(w * h) * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        if (w <= 0 || h <= 0) return 0xDEAD;
        const uint8_t* p = &rgba[size_t((h / 2) * w + w / 2) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    // A frame in which environment 0 shows `colour`.
    void FrameShowing(uint32_t colour) {
        FillEnv(0, colour);
        Frame();
    }
};

TEST_F(RenderTex, TheMonitorShowsEnvironmentZeroOnItsTextureOne) {
    STAGE_WORLD_OR_SKIP();
    WriteMonitor();
    CMONITOR00* m = Monitor();
    ASSERT_NE(EnvMgr_GetRenderTex(0), nullptr);
    ASSERT_NE(m->m_pTrunkA, nullptr);
    ASSERT_NE(m->m_pTrunkB, nullptr);
    for (uint32_t colour : {0xFFFF0000u, 0xFF00FF00u}) {
        FrameShowing(colour);
        EXPECT_EQ(Texel(m, 1), colour & 0xFFFFFFu);
    }
    EXPECT_NE(Texel(m, 0), 0x00FF00u) << "only texture 1 is the screen";
    // Its lights are environment 0's.
    QbEnv* e = EnvMgr_GetEnvPtr(0);
    EXPECT_EQ(e->GetLightPack()->ambient, m->m_lights.m_pAmbient);
    EXPECT_EQ(e->GetLightPack()->light[0], m->m_lights.m_pParallel);
    EXPECT_EQ(e->m_kernelLight.ambient, m->m_lights.m_pAmbient);
}

TEST_F(RenderTex, PausedTheMonitorsTrunksAreRecordedNotStepped) {
    STAGE_WORLD_OR_SKIP();
    WriteMonitor();
    CMONITOR00* m = Monitor();
    ASSERT_NE(m->m_pTrunkA, nullptr);
    Frame();
    // A trunk stepped this frame waits for its post step.
    auto stepped = [](CTrunk* t) { return t->m_status.execDone != 0; };
    ASSERT_FALSE(stepped(m->m_pTrunkA));
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = kPauseLevelPaused;
    m->Main();
    m->Post();
    QbEnv* e = EnvMgr_GetEnvPtr(0);
    const int recorded = e->GetRykEntryCount(), scene = Entries(5);
    m->Draw();
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
    EXPECT_FALSE(stepped(m->m_pTrunkA));
    EXPECT_FALSE(stepped(m->m_pTrunkB));
    EXPECT_EQ(e->GetRykEntryCount(), recorded + 2) << "both trunks recorded into environment 0";
    EXPECT_EQ(Entries(5), scene + 1);
    m->Main();
    EXPECT_TRUE(stepped(m->m_pTrunkA));
    EXPECT_TRUE(stepped(m->m_pTrunkB));
    m->Post();
    EXPECT_FALSE(stepped(m->m_pTrunkA));
    // Without effect data the monitor still draws its model and steps nothing.
    delete m->m_pTrunkA;
    delete m->m_pTrunkB;
    m->m_pTrunkA = m->m_pTrunkB = nullptr;
    const int before = Entries(5);
    m->Main();
    m->Draw();
    m->Post();
    EXPECT_EQ(Entries(5), before + 1);
}

TEST_F(RenderTex, TwoRenderTextureArticlesShareEnvironmentZeroUntilTheLastGoes) {
    STAGE_WORLD_OR_SKIP();
    WriteMonitor();
    for (int first : {0, 1}) {
        CMONITOR00* m[2] = {Monitor(), Monitor()};
        QbTextureSurface* surface = EnvMgr_GetRenderTex(0);
        FrameShowing(0xFF0000FFu);
        for (CMONITOR00* a : m) EXPECT_EQ(Texel(a, 1), 0x0000FFu);
        QbEnv* e = EnvMgr_GetEnvPtr(0);
        EXPECT_EQ(e->GetLightPack()->ambient, m[1]->m_lights.m_pAmbient) << "the last one's lights";
        // Either one goes; the other keeps drawing the live picture under lights of its own.
        m[first]->Vanish();
        Frame();
        CMONITOR00* left = m[1 - first];
        EXPECT_EQ(EnvMgr_GetRenderTex(0), surface);
        FrameShowing(0xFFFFFF00u);
        EXPECT_EQ(Texel(left, 1), 0xFFFF00u) << first;
        EXPECT_EQ(e->GetLightPack()->ambient, first == 0 ? left->m_lights.m_pAmbient : nullptr)
            << "only its own lights are taken out";
        left->Vanish();
        Frame();
        EXPECT_EQ(EnvMgr_GetRenderTex(0), nullptr) << "the last user's clear releases it";
        EXPECT_EQ(e->GetLightPack()->ambient, nullptr);
    }
}

// The data tree's scenery banks load, and the articles find what they read in them.
TEST_F(RenderTex, TheDataTreeHoldsTheSceneryBanks) {
    STAGE_WORLD_OR_SKIP();
    // Bank 134's worlds draw on the second stage's own surfaces, which bank 2 holds.
    for (int bank : {113, 118, 2, 134}) {
        const std::string name = std::string(DataBankTypeTable[bank].name) + ".bnk";
        std::ifstream in(std::string(ZV_DATA_TREE) + "/test/" + name, std::ios::binary);
        std::ofstream out(scratch_->At("fs/test/" + name), std::ios::binary);
        ASSERT_TRUE(in && out) << name;
        out << in.rdbuf();
        out.close();
        BankRig::Load(bank);
        ASSERT_TRUE(IsLoadDataBank(bank)) << bank;
    }
    CMONITOR00* m = Monitor();
    EXPECT_NE(m->m_pTrunkA, nullptr);
    EXPECT_NE(m->m_pTrunkB, nullptr);
    FrameShowing(0xFF00FFFFu);
    EXPECT_EQ(Texel(m, 1), 0x00FFFFu);
    SArticleCreateParam figure = Record(12, 18, 113, 0);
    figure.state = 1;
    auto* p = Place<CPLAYER00>(figure);
    EXPECT_EQ(p->m_pMotion, ArticleMotionOf(113, 17));
    auto* swap = Place<CMOTBG0001>(Record(19, 0, 118, 5));
    swap->Draw();
    EXPECT_EQ(swap->m_modelIndex, 7) << "no light manager: dark";
    auto* chooser = Place<CBRANCH00>(Record(18, 3, 126, -1));
    EXPECT_NE(chooser->m_pTrunkA, nullptr);
    EXPECT_NE(chooser->m_pTrunkB, nullptr);
}

}  // namespace
