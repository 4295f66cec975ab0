// A data tree zombie in mid-stride drawn by both skinning roads: blended by the standard
// shader from its palette (vertex lists in buffer objects, one multi-draw a mesh set), and
// blended on the processor vertex by vertex; the two pictures agree but for a few edge pixels.
#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/camera/cam_mgr.h"
#include "game/enemy/zako_human.h"
#include "qxlib/Shader/qxstdshader.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_qxshader.h"
#include "tests/game/enemy/zako_fixture.h"
#include "tests/qxlib/Material/gl_call_counter.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_shader_setup.h"

namespace zakotest {
namespace {

struct Posed : CZakoHuman {
    using CZakoHuman::CZakoHuman;
    void RunState() override {}
};

class ZombieSkinning : public ZakoWorld {
protected:
    void SetUp() override {
        ZakoWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        // The standard shader configured before the bodies load, so they register their
        // profiles, and built as each model adds some.
        const std::string vertex = QxStdShaderText("std.dat0"), fragment = QxStdShaderText("std.dat1");
        ASSERT_FALSE(vertex.empty());
        ASSERT_FALSE(fragment.empty());
        QbQXLoadStandardShaderSource(vertex.c_str(), int(vertex.size()), fragment.c_str(), int(fragment.size()));
        QXS_SHADER_CONFIG config = QxGameShaderConfig();
        QbQxSetShaderFlagTable(defaultDrawObjShaderFlagTbl);
        QbQXShaderConfigure(&config, 256);
        shaders_ = true;
        QbQxSetBuildShaderSynchMode(0);
        WriteBank(194, [](BankWriter* w) { DtZombieContent(194, w); });
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        camera->SetPosition(8.0f, 12.0f, 30.0f);
        camera->SetTarget(0.0f, 9.0f, 0.0f);
        LightTheStage();
    }
    void TearDown() override {
        QbQxObjectSetShaderSkinning(1);
        ZakoWorld::TearDown();
        if (!shaders_) return;
        QbQXReleaseStandardShaderSource();
        QbQXShaderRelease();
        QbQxSetShaderFlagTable(defaultDrawObjShaderFlagTbl);
    }
    std::vector<uint32_t> Picture() const {
        std::vector<uint32_t> p(size_t(width_) * height_);
        for (unsigned y = 0; y < height_; ++y)
            for (unsigned x = 0; x < width_; ++x) p[y * width_ + x] = Pixel(int(x), int(y));
        return p;
    }
    bool shaders_ = false;
};

int Channel(uint32_t p, int c) { return int((p >> (8 * c)) & 0xFF); }

TEST_F(ZombieSkinning, TheShaderAndTheProcessorDrawTheSameStride) {
    ZAKO_WORLD_OR_SKIP();
    SEnemyCreateParam p = Spawn(0, 0, {0, 0, 0, 1});
    CZakoHuman* e = Make<Posed>(p);
    ASSERT_NE(e, nullptr);
    // Held in mid-stride (speed 0), so both pictures show the same pose.
    ASSERT_EQ(e->ChangeMotion(kDtMotionWalk, 0, 0.4f, 0.0f, kDtZombieBank, 0), 1);
    glClearColor(0.1f, 0.12f, 0.2f, 1.0f);
    Frame();

    std::vector<uint32_t> shader, processor;
    {
        GlCallCounter calls;
        Frame();
        shader = Picture();
        EXPECT_GT(calls.Count("MultiDrawElements"), 0) << "the body went to the shader: " << calls.Called();
        EXPECT_EQ(calls.Count("Vertex3fv"), 0) << "no vertex was blended on the processor";
    }
    EXPECT_FALSE(gl_.SavePng("zombie_skinned_by_shader").empty());
    QbQxObjectSetShaderSkinning(0);
    {
        GlCallCounter calls;
        Frame();
        processor = Picture();
        EXPECT_GT(calls.Count("Vertex3fv"), 1000) << "every vertex blended on the processor";
    }
    EXPECT_FALSE(gl_.SavePng("zombie_skinned_by_processor").empty());

    const uint32_t background = shader[0];
    int body = 0, differing = 0;
    for (size_t i = 0; i < shader.size(); ++i) {
        body += processor[i] != background;
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(Channel(shader[i], c) - Channel(processor[i], c)));
        differing += worst > 8;
    }
    EXPECT_GT(body, int(shader.size() / 40)) << "the figure fills a good part of the picture";
    EXPECT_LE(differing, body / 50) << "of " << body << " body pixels";
}

}  // namespace
}  // namespace zakotest
