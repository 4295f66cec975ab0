// The screens' sprite player drawn into the user-interface environment under the headless X
// server: a cast's quad lands where the matrix moves and scales it, tinted by the player's
// colour and mirrored by its flips; nothing is recorded without a scene, a texture or a shown
// face.
#include <memory>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/task/ml_task.h"
#include "game/camera/env_mgr.h"
#include "game/screens/cs_player.h"
#include "renderer/qb_texture.h"
#include "tests/game/camera/camera_fixture.h"
#include "tests/scene/csl/csl_fixture.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;

// A task whose Draw phase draws the player into environment 16.
class DrawTask : public MlTask {
public:
    DrawTask(MlTask* parent, CCsPlayer* player, const KfMatrixQXGL* m) : MlTask(parent), player_(player), m_(m) {}
    void Draw() override {
        if (EnvMgr_SetEnv(kEnvUI)) player_->Draw(m_);
    }
    CCsPlayer* player_;
    const KfMatrixQXGL* m_;
};

class XDisplayCsPlayer : public CameraWorld {
protected:
    // A 40 x 20 cast centred on the scene's origin over the whole of a 16 x 16 texture, red on
    // the left half and green on the right.
    void Build(bool withTexture = true) {
        DblkScene s = OneCastScene(0, 0, 40, 20);
        s.families[0].casts[0].pivotX = 20;
        s.families[0].casts[0].pivotY = 10;
        scene_.reset(new BlockCopy(WriteDblkScene(s)));
        cropBlock_.reset(new BlockCopy(WriteDblkTexCrops(OneCropList())));
        sceneObj_.reset(new ZeroZedozo::CScene(scene_->data(), scene_->size()));
        crops_.reset(new CCsTextureCrops(cropBlock_->data(), cropBlock_->size()));
        if (withTexture) {
            QxDdsSpec spec;
            spec.width = spec.height = 16;
            std::vector<uint8_t> image(16 * 16 * 4);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    uint8_t* p = &image[size_t(y * 16 + x) * 4];  // B, G, R, A
                    p[0] = 0;
                    p[1] = x < 8 ? 0 : 255;
                    p[2] = x < 8 ? 255 : 0;
                    p[3] = 255;
                }
            chunk_ = QxWriteOneTextureChunk(spec, image);
            texture_ = new QbTexture(chunk_.data(), unsigned(chunk_.size()));
            crops_->SetQbTexture(texture_);
        }
        player_.Initialize(crops_.get(), sceneObj_.get(), 0, 1.0f, kCsDefaultPriority);
        player_.CalcScene(true);
    }
    void TearDown() override {
        player_.SetCsScene(nullptr);
        if (texture_) texture_->Destroy();
        CameraWorld::TearDown();
    }
    // One frame with the player drawn through m.
    void DrawFrame(const KfMatrixQXGL* m) {
        MlTask* t = new DrawTask(root_, &player_, m);
        Frame();
        t->Kill();
        Frame();
    }

    std::unique_ptr<BlockCopy> scene_, cropBlock_;
    std::unique_ptr<ZeroZedozo::CScene> sceneObj_;
    std::unique_ptr<CCsTextureCrops> crops_;
    std::vector<uint8_t> chunk_;
    QbTexture* texture_ = nullptr;
    CCsPlayer player_;
};

KfMatrixQXGL Placed(float x, float y, float scale) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    m.m[0] = m.m[5] = m.m[10] = scale;
    m.m[12] = x;
    m.m[13] = y;
    return m;
}

TEST_F(XDisplayCsPlayer, TheQuadLandsWhereTheMatrixPutsItTintedAndMirrored) {
    CAMERA_WORLD_OR_SKIP();
    Build();
    const KfMatrixQXGL m = Placed(200, 100, 2.0f);
    MlTask* t = new DrawTask(root_, &player_, &m);
    Frame();
    EXPECT_EQ(player_.GetDrawnQuads(), 1);
    // 80 x 40 about (200, 100): the texture's red half on the left, green on the right.
    EXPECT_EQ(Pixel(170, 100), kRed);
    EXPECT_EQ(Pixel(230, 100), 0x00FF00u);
    // Outside it the back colour stays (the screen's far corner shows it).
    const uint32_t back = Pixel(2, 2);
    EXPECT_NE(back, kRed);
    EXPECT_EQ(Pixel(245, 100), back);
    EXPECT_EQ(Pixel(200, 125), back);
    // Flipped horizontally the halves change places; the colour scales every channel.
    player_.m_flipH = true;
    player_.SetColor(0.5f, 1.0f, 1.0f, 1.0f);
    Frame();
    const uint32_t l = Pixel(170, 100), r = Pixel(230, 100);
    EXPECT_EQ(l, 0x00FF00u);
    EXPECT_NEAR(double(r >> 16), 127.5, 1.5);
    EXPECT_EQ(r & 0xFFFF, 0u);
    t->Kill();
    Frame();
}

TEST_F(XDisplayCsPlayer, NothingIsRecordedWithoutATextureASceneOrAShownFace) {
    CAMERA_WORLD_OR_SKIP();
    const KfMatrixQXGL m = Placed(200, 100, 1.0f);
    Build(false);
    DrawFrame(&m);
    EXPECT_EQ(player_.GetDrawnQuads(), 0) << "no texture";
    EXPECT_EQ(Pixel(200, 100), Pixel(2, 2));

    Build(true);
    player_.SetCsScene(nullptr);
    DrawFrame(&m);
    EXPECT_EQ(player_.GetDrawnQuads(), 0) << "no scene";
}

// A texture exchange naming the cast's queue entry draws that surface in the crop's place (with
// its u swap), and a player whose draw flag is clear is not drawn by Draw.
TEST_F(XDisplayCsPlayer, AnExchangeDrawsItsSurfaceAndTheDrawFlagHoldsDrawBack) {
    CAMERA_WORLD_OR_SKIP();
    Build();
    ASSERT_EQ(g_EnvMgr->SetRenderTex(0, 512, 512, 0), 1);
    QbTextureSurface* surface = EnvMgr_GetRenderTex(0);
    ASSERT_NE(surface, nullptr);
    // Environment 0's picture: blue on its left part, the back colour on the right.
    struct Fill : MlTask {
        using MlTask::MlTask;
        void Draw() override { FillEnv(0, 0xFF0000FFu, 0.2f); }
    };
    MlTask* fill = new Fill(root_);
    const KfMatrixQXGL m = Placed(200, 100, 2.0f);
    MlTask* t = new DrawTask(root_, &player_, &m);
    constexpr uint32_t kBlue = 0x0000FFu, kGreen = 0x00FF00u;
    struct Case {
        int32_t entry;
        uint32_t swapU;
        bool blueLeft;  // the surface drawn: its blue half on the left, else on the right
    };
    const Case cases[] = {{0, 0, true}, {0, 1, false}};
    for (const Case& c : cases) {
        player_.RegistTextureExchange(0, c.entry, surface, 0, c.swapU);
        Frame();
        const uint32_t l = Pixel(170, 100), r = Pixel(230, 100);
        EXPECT_EQ(c.blueLeft ? l : r, kBlue) << c.entry << " " << c.swapU;
        EXPECT_NE(c.blueLeft ? r : l, kBlue) << c.entry << " " << c.swapU;
        EXPECT_NE(l, kRed);
        EXPECT_NE(r, kGreen);
    }
    // An exchange for another entry leaves the crop's texture.
    player_.RegistTextureExchange(0, 1, surface, 0, 0);
    Frame();
    EXPECT_EQ(Pixel(170, 100), kRed);
    EXPECT_EQ(Pixel(230, 100), kGreen);
    player_.CancelTextureExchange(0);
    player_.drawFlag = 0;
    Frame();
    EXPECT_EQ(player_.GetDrawnQuads(), 0);
    EXPECT_EQ(Pixel(170, 100), Pixel(2, 2)) << "not drawn";
    t->Kill();
    fill->Kill();
    Frame();
}

TEST(CsBank, BlocksComeOnlyFromSpriteEntries) {
    size_t size = 99;
    EXPECT_EQ(CsBankBlock(62, 0, &size), nullptr) << "no data manager";
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(CsNewScene(62, 0), nullptr);
    EXPECT_EQ(CsNewTextureCrops(62, 15, 16), nullptr);
}

}  // namespace
