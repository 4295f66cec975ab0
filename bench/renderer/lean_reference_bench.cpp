// A lean reference for the game frame's drawing: in the program's own window (started in this
// process as the game benchmarks start it), as many draws, triangles and samples passed as
// BM_GameplayFrame/32 drew a frame in this run, through buffer objects and indexed triangles
// with one texture and one fixed-function light; each draw a patch of small triangles nearer
// than the one before, so every fragment passes the depth test. A frame is the clear, the
// draws and the buffer swap; its median over 300 frames, and the submission alone.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/game/kov4_rig.h"
#include "bench/support/gl_census.h"
#include "renderer/qb_system.h"

namespace {

constexpr int kFrames = 300;
constexpr int kWidth = 640, kHeight = 480;

struct Vertex {
    float x, y, z, nx, ny, nz, u, v;
};

// One patch: an n x n grid of quads over a square of `side` pixels, of which the first
// `triangles` triangles are drawn.
struct Patch {
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    float side = 0;
};

Patch MakePatch(int triangles, double pixels) {
    Patch p;
    const int n = std::max(1, std::min(180, int(std::ceil(std::sqrt(triangles / 2.0)))));
    // The square covers the pixels asked for with the triangles that are drawn.
    p.side = float(std::sqrt(pixels * 2.0 * n * n / std::max(1, triangles)));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float s = float(i) / float(n), t = float(j) / float(n);
            // A rippled normal, so the light differs from vertex to vertex.
            const float nx = 0.4f * std::sin(9.0f * s), ny = 0.4f * std::cos(7.0f * t);
            const float len = std::sqrt(nx * nx + ny * ny + 1.0f);
            p.vertices.push_back({s * p.side, t * p.side, 0.0f, nx / len, ny / len, 1.0f / len, 4.0f * s, 4.0f * t});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const uint16_t a = uint16_t(j * (n + 1) + i), b = uint16_t(a + 1), c = uint16_t(a + n + 1), d = uint16_t(c + 1);
            for (uint16_t k : {a, b, c, b, d, c}) p.indices.push_back(k);
        }
    p.indices.resize(std::min(p.indices.size(), size_t(3) * size_t(std::max(1, triangles))));
    return p;
}

GLuint MakeTexture() {
    std::vector<uint8_t> texels(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* t = &texels[size_t(y * 64 + x) * 4];
            const bool dark = ((x / 8) ^ (y / 8)) & 1;
            t[0] = dark ? 90 : 200, t[1] = dark ? 110 : 180, t[2] = dark ? 80 : 150, t[3] = 255;
        }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return name;
}

// The state the lean frame draws with, whatever the program left.
void LeanState(GLuint texture) {
    glXMakeCurrent(QbSystemGetDisplayHandle(), QbSystemGetWindowHandle(), QbSystemGetWindowContext());
    glUseProgram(0);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    for (int u = 7; u >= 0; --u) {
        glActiveTexture(GL_TEXTURE0 + u);
        glClientActiveTexture(GL_TEXTURE0 + u);
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
    }
    for (GLuint a = 0; a < 16; ++a) glDisableVertexAttribArray(a);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_LIGHTING);
    for (int l = 1; l < 8; ++l) glDisable(GL_LIGHT0 + l);
    glEnable(GL_LIGHT0);
    glDisable(GL_COLOR_MATERIAL);
    const float white[4] = {1, 1, 1, 1}, grey[4] = {0.2f, 0.2f, 0.2f, 1}, black[4] = {0, 0, 0, 1};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float direction[4] = {0.3f, 0.5f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, grey);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Pixels across and up; depth from 0 (far) to 1 (near) over the draws.
    glOrtho(0, kWidth, 0, kHeight, -1.0, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
    glClearDepth(1.0);
}

void BM_DrawLeanReference(benchmark::State& state) {
    const ZvGlCensus target = g_zvBenchGameplay32;
    if (target.draws < 1 || target.primitives < 1) {
        state.SkipWithError("run with BM_GameplayFrame/32 before it: the reference draws what that frame drew");
        return;
    }
    Kov4BenchMarkers markers;
    std::string work;
    if (!Kov4BenchStartMarked(state, &markers, &work)) return;
    const int draws = int(target.draws + 0.5);
    const int perDraw = std::max(1, int(target.primitives / draws + 0.5));
    const Patch patch = MakePatch(perDraw, target.samples / draws);

    GLuint texture = MakeTexture(), buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(patch.vertices.size() * sizeof(Vertex)), patch.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(patch.indices.size() * sizeof(uint16_t)), patch.indices.data(),
                 GL_STATIC_DRAW);
    LeanState(texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glNormalPointer(GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, nx)));
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));

    // The patches laid in rows across the window, each nearer than the one before.
    std::vector<float> places(size_t(draws) * 3);
    const float side = std::max(1.0f, patch.side);
    const int across = std::max(1, int(float(kWidth) / side));
    const int rows = std::max(1, int(float(kHeight) / side));
    for (int k = 0; k < draws; ++k) {
        places[size_t(k) * 3] = float(k % across) * side;
        places[size_t(k) * 3 + 1] = float((k / across) % rows) * side;
        places[size_t(k) * 3 + 2] = 0.999f * float(k + 1) / float(draws);
    }
    const GLsizei count = GLsizei(patch.indices.size());
    Display* display = QbSystemGetDisplayHandle();
    const GLXDrawable window = QbSystemGetWindowHandle();
    using Clock = std::chrono::steady_clock;
    double submitUs = 0;
    auto frame = [&] {
        const Clock::time_point t0 = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int k = 0; k < draws; ++k) {
            glLoadIdentity();
            glTranslatef(places[size_t(k) * 3], places[size_t(k) * 3 + 1], places[size_t(k) * 3 + 2]);
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
        }
        const Clock::time_point t1 = Clock::now();
        glXSwapBuffers(display, window);
        submitUs = Kov4Us(t0, t1);
        return Kov4Us(t0, Clock::now());
    };
    for (int i = 0; i < 30; ++i) frame();
    std::vector<double> whole(kFrames), submit(kFrames);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            whole[size_t(i)] = frame();
            submit[size_t(i)] = submitUs;
        }
    }
    ZvGlCensusBegin();
    frame();
    ZvGlCensusReport(state, ZvGlCensusEnd());
    state.counters["frame_us"] = Kov4Median(whole);
    state.counters["draw_us"] = Kov4Median(submit);
    state.counters["vertices"] = double(patch.vertices.size());

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &texture);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    Kov4BenchFinish(work);
}
BENCHMARK(BM_DrawLeanReference)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
