// A subtitle frame at full size: a 100 x 6 text box cleared, given a 600-character UTF-16
// message of 128 different kana and kanji, centred, registered with the 128-cell glyph cache
// and drawn with a 24 x 24 Unicode font, the cache uploaded and aged, and the environment
// rendered into a 640 x 480 pbuffer, against the 16.7 ms frame. After the first frame nothing
// is allocated.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/renderer/render_bench.h"
#include "bench/support/frame_report.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"
#include "renderer/text/ml_text.h"
#include "renderer/text/qb_font.h"
#include "tools/qxwriter/font_writer.h"

namespace {

constexpr int kCharacters = 600;

void BM_MlTextSubtitleFrame(benchmark::State& state) {
    QxGlPbuffer gl;
    if (!ZvBenchOpenGl(gl)) {
        state.SkipWithError("no GL display");
        return;
    }
    QbSystemConfigure c = ZvBenchRenderConfigure(0x40000);
    c.textureHeapSize = 1024 * 1024;
    c.vertexPoolSize = kCharacters * 128;
    ZvBenchRenderSystem rs(c, gl);
    {
        std::vector<unsigned> codes;
        for (unsigned i = 0; i < 128; ++i) codes.push_back(0x3041 + i);
        const QxFontTablePair blocks = QxWriteUnicodeFont(
            {24, 24, 16}, codes, 64, [](unsigned code, unsigned x, unsigned y) { return (code + x * y) & 15; });
        QbFont font;
        font.LoadUnicode({blocks.glyphs.data(), uint32_t(blocks.glyphs.size())},
                         {blocks.table.data(), uint32_t(blocks.table.size())});
        font.MakeSjisTexture();
        std::vector<unsigned short> text(1, 0xFEFF);
        for (int i = 0; i < kCharacters; ++i) text.push_back(uint16_t(i % 100 == 99 ? 10 : codes[size_t(i) % 128]));
        text.push_back(0);
        auto* camera = new QbCamera();
        auto* screen = new QbScreen();
        auto* env = new QbEnv(64, 16);
        env->SetCamera(camera);
        env->SetScreen(screen);
        _qb_env_current = env;
        MlText box(100, 6, &font);
        box.m_originZ = -10;
        ZvBenchRunFrames(state, "char_ns", kCharacters, [&] {
            QbSystemBeginFrame();
            box.Clear();
            box.Print(text.data());
            box.Centering(640, 0);
            box.Registration();
            box.Draw();
            env->Render(1);
            font.ReLoadFontTexture();
            font.RefreshFontHash();
            QbSystemEndFrame();
        });
        _qb_env_current = nullptr;
        delete env;
        screen->Destroy();
        camera->Destroy();
        QbSystemEndFrame();
    }
}
BENCHMARK(BM_MlTextSubtitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
