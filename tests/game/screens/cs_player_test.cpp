// The screens' sprite player: its stepping by the frame step (the start delay, the queued bank,
// the play flag), and drawn into the user-interface environment under the headless X server: a
// cast's quad lands where the matrix moves and scales it, tinted by the player's colour (packed
// with its channels held to 0..255) and mirrored by its flips, a smaller priority in front of a
// larger one whatever the order of drawing, in screen space without changing the environment's
// state, or in model space at a tenth of its pixels; nothing is recorded without a scene, a
// texture or a shown face.
#include <memory>

#include <cstring>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/task/ml_task.h"
#include "game/camera/env_mgr.h"
#include "game/core/frame_rate.h"
#include "game/screens/cs_player.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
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
    // Of two exchanges naming the entry the later slot wins, its swap with it.
    player_.RegistTextureExchange(0, 0, surface, 0, 0);
    player_.RegistTextureExchange(1, 0, surface, 0, 1);
    Frame();
    EXPECT_EQ(Pixel(230, 100), kBlue) << "slot 1's swapped u";
    EXPECT_NE(Pixel(170, 100), kBlue);
    player_.CancelTextureExchange(1);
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

namespace {

// ---- stepping ------------------------------------------------------------------------------

const tagFRAMERATE_CONFIG kStepOne = {0, 1, 5, 20, 5};

// A one-cast scene of two banks of 20 frames, without crops' texture (stepping needs none).
class CsPlayerStep : public ::testing::Test {
protected:
    void SetUp() override {
        FrameRateMgr_Init(&kStepOne);
        pFrameRateMgr->m_frameStep = 1.0f;
        DblkScene s = OneCastScene(0, 0, 8, 8, 20);
        s.banks.push_back(s.banks[0]);
        scene_.reset(new BlockCopy(WriteDblkScene(s)));
        cropBlock_.reset(new BlockCopy(WriteDblkTexCrops(OneCropList())));
        sceneObj_.reset(new ZeroZedozo::CScene(scene_->data(), scene_->size()));
        crops_.reset(new CCsTextureCrops(cropBlock_->data(), cropBlock_->size()));
        player_.Initialize(crops_.get(), sceneObj_.get(), 0, 1.0f, kCsDefaultPriority);
    }
    void TearDown() override {
        player_.SetCsScene(nullptr);
        FrameRateMgr_Finish();
    }
    std::unique_ptr<BlockCopy> scene_, cropBlock_;
    std::unique_ptr<ZeroZedozo::CScene> sceneObj_;
    std::unique_ptr<CCsTextureCrops> crops_;
    CCsPlayer player_;
};

TEST_F(CsPlayerStep, TheStartDelayHoldsItsTimeThenTheExcessMoves) {
    struct Case {
        float wait, step, rate;
        int calls;
        float frame;
    };
    const Case cases[] = {
        {30.0f, 1.0f, 1.0f, 30, 0.0f}, {30.0f, 1.0f, 1.0f, 31, 1.0f}, {29.5f, 1.0f, 1.0f, 30, 0.5f},
        {30.0f, 2.0f, 1.0f, 16, 2.0f}, {30.0f, 1.0f, 2.0f, 15, 0.0f}, {0.0f, 0.0f, 1.0f, 5, 0.0f},
    };
    for (const Case& c : cases) {
        pFrameRateMgr->m_frameStep = c.step;
        player_.SetFrame(0);
        player_.waitTime = c.wait;
        for (int i = 0; i < c.calls; ++i) player_.NextFrameSkip(c.rate);
        EXPECT_FLOAT_EQ(player_.GetFrame(), c.frame) << c.wait << " " << c.step << " " << c.calls;
        EXPECT_GE(player_.waitTime, 0.0f);
    }
}

TEST_F(CsPlayerStep, AQueuedBankTakesOverAtTheEndFromFrameZeroAndLoops) {
    player_.SetFrame(19.0f);
    player_.SetNextAnimBank(1);
    EXPECT_FALSE(player_.IsLoop()) << "the current bank plays once";
    player_.NextFrameSkip(1.0f);
    EXPECT_EQ(player_.GetAnimBankNo(), 1) << "at its end frame";
    EXPECT_EQ(player_.GetFrame(), 0.0f);
    EXPECT_TRUE(player_.IsLoop());
    EXPECT_EQ(player_.GetNextAnimBank(), -1);
    for (int i = 0; i < 25; ++i) player_.NextFrameSkip(1.0f);
    EXPECT_FLOAT_EQ(player_.GetFrame(), 5.0f) << "looping";
    EXPECT_EQ(player_.GetAnimBankNo(), 1);
}

TEST_F(CsPlayerStep, APlayFlagOfZeroFreezesFrameWaitAndQueue) {
    player_.SetFrame(18.0f);
    player_.waitTime = 0.5f;
    player_.SetNextAnimBank(1);
    player_.playFlag = 0;
    for (int i = 0; i < 10; ++i) player_.NextFrameSkip(1.0f);
    EXPECT_EQ(player_.GetFrame(), 18.0f);
    EXPECT_EQ(player_.waitTime, 0.5f);
    EXPECT_EQ(player_.GetNextAnimBank(), 1);
    EXPECT_EQ(player_.GetAnimBankNo(), 0);
    player_.playFlag = 1;
    for (int i = 0; i < 3; ++i) player_.NextFrameSkip(1.0f);
    EXPECT_EQ(player_.GetAnimBankNo(), 1) << "once it plays again";
}

// ---- what a draw records ------------------------------------------------------------------

// The last batch recorded into the environment and its first unit's four vertices, as the pool
// holds them: x, y, z, colour 0xRRGGBBAA, u, v.
struct PoolVertex {
    float x, y, z;
    uint32_t rgba;
    float u, v;
};
const QbPrimitiveWork* LastBatch(QbEnv* env) {
    const int n = env ? env->GetEntryCount() : 0;
    return n > 0 ? static_cast<const QbPrimitiveWork*>(env->GetEntry(n - 1)->work->data) : nullptr;
}
bool FirstQuad(const QbPrimitiveWork* w, PoolVertex (&out)[4]) {
    for (const QbPrimitiveEntryUnit* u = w ? w->first : nullptr; u; u = u->next) {
        if (!u->vertices || u->count < 4) continue;
        memcpy(out, u->vertices, sizeof out);
        return true;
    }
    return false;
}

// A task whose Draw phase draws the player in a mode and keeps what the batch recorded.
class RecordTask : public MlTask {
public:
    RecordTask(MlTask* parent, CCsPlayer* player, unsigned mode) : MlTask(parent), player_(player), mode_(mode) {}
    void Draw() override {
        QbEnv* env = EnvMgr_SetEnv(kEnvUI);
        if (!env) return;
        controlBefore = env->GetAttribute()->control;
        player_->_DrawProcess(mode_, nullptr);
        controlAfter = env->GetAttribute()->control;
        const QbPrimitiveWork* w = LastBatch(env);
        batchControl = w && w->attribute ? w->attribute->control : 0;
        quad = FirstQuad(w, vertices);
    }
    CCsPlayer* player_;
    unsigned mode_;
    uint32_t controlBefore = 0, controlAfter = 0, batchControl = 0;
    bool quad = false;
    PoolVertex vertices[4] = {};
};

class XDisplayCsPlayerRecord : public XDisplayCsPlayer {
protected:
    RecordTask* Record(unsigned mode) {
        RecordTask* t = new RecordTask(root_, &player_, mode);
        Frame();
        return t;
    }
};

TEST_F(XDisplayCsPlayerRecord, ColoursArePackedHeldToAByteAndScreenSpaceIsRestored) {
    CAMERA_WORLD_OR_SKIP();
    Build();
    struct Case {
        float r, g, b, a;
        uint32_t rgba;
    };
    // The cast's colours are white; the channels scale, truncated, and never pass 255.
    const Case cases[] = {{1.0f, 1.0f, 1.0f, 0.5f, 0xFFFFFF7Fu}, {1.5f, 0.25f, 0.0f, 1.0f, 0xFF3F00FFu}, {-1.0f, 1.0f, 1.0f, 1.0f, 0x00FFFFFFu}};
    for (const Case& c : cases) {
        player_.SetColor(c.r, c.g, c.b, c.a);
        RecordTask* t = Record(kCsDrawScreen);
        ASSERT_TRUE(t->quad);
        for (const PoolVertex& v : t->vertices) EXPECT_EQ(v.rgba, c.rgba) << std::hex << c.rgba;
        // The batch draws without the camera; the environment's own control word is as it was.
        EXPECT_TRUE(t->batchControl & 0x800u);
        EXPECT_EQ(t->controlAfter, t->controlBefore);
        EXPECT_FALSE(t->controlAfter & 0x800u);
        const float z = kCsDepthBase - float(kCsDefaultPriority) * kCsDepthStep;
        EXPECT_GE(t->vertices[0].z, z) << "its priority's depth, nearer by the entries before it";
        EXPECT_LT(t->vertices[0].z, z + kCsDepthStep);
        t->Kill();
    }
    Frame();
}

TEST_F(XDisplayCsPlayerRecord, ModelModePlacesCellsAtATenthYUp) {
    CAMERA_WORLD_OR_SKIP();
    Build();
    // The 40 x 20 cell about its pivot: corners (-20, -10) .. (20, 10) become (-2, 1) .. (2, -1).
    RecordTask* t = Record(kCsDrawModel);
    ASSERT_TRUE(t->quad);
    const float want[4][2] = {{-2, 1}, {2, 1}, {-2, -1}, {2, -1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(t->vertices[k].x, want[k][0]) << k;
        EXPECT_FLOAT_EQ(t->vertices[k].y, want[k][1]) << k;
        EXPECT_FLOAT_EQ(t->vertices[k].z, 0.0f) << "the first cell";
    }
    t->Kill();
    Frame();
}

// Two players over one place: the priority 2000 one is drawn first, the 5000 one after it, and
// the first still shows; swapped priorities show the other.
TEST_F(XDisplayCsPlayer, ASmallerPriorityLiesInFrontWhateverTheDrawOrder) {
    CAMERA_WORLD_OR_SKIP();
    Build();
    CCsPlayer back;
    back.Initialize(crops_.get(), sceneObj_.get(), 0, 1.0f, kCsDefaultPriority);
    back.CalcScene(true);
    back.SetColor(0.5f, 1.0f, 1.0f, 1.0f);  // its red half at half strength
    struct Pair : MlTask {
        Pair(MlTask* parent, CCsPlayer* a, CCsPlayer* b) : MlTask(parent), first(a), second(b) {}
        void Draw() override {
            if (!EnvMgr_SetEnv(kEnvUI)) return;
            const KfMatrixQXGL m = Placed(200, 100, 2.0f);
            first->Draw(&m);
            second->Draw(&m);
        }
        CCsPlayer *first, *second;
    };
    struct Case {
        int firstPriority, secondPriority;
        bool firstShows;  // equal priorities: the later drawn lies on top
    };
    const Case cases[] = {{2000, 5000, true}, {5000, 2000, false}, {5000, 5000, false}};
    for (const Case& c : cases) {
        player_.SetPriority(c.firstPriority);
        back.SetPriority(c.secondPriority);
        MlTask* t = new Pair(root_, &player_, &back);
        Frame();
        const uint32_t p = Pixel(170, 100);
        EXPECT_NEAR(double(p >> 16), c.firstShows ? 255.0 : 127.5, 2.0) << c.firstPriority << " then " << c.secondPriority;
        EXPECT_EQ(p & 0xFFFF, 0u);
        t->Kill();
        Frame();
    }
    back.SetCsScene(nullptr);
}

}  // namespace
