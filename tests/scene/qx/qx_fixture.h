// Fixtures of the QX adapter tests: a chunk in the arena around a file the project's writers
// made, the usual QX files (models, motions, cameras), and a GL context with the kernel
// started for drawing tests.
#pragma once

#include "tests/support/gl_test_context.h"

#include <cstring>
#include <vector>

#include "qxlib/Camera/qxcamera.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/qxbinchunk.h"
#include "scene/kernel/ryk_types.h"
#include "tests/scene/kernel/kernel_fixture.h"
#include "tests/support/chunk_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_motion_builder.h"

// A chunk tagged `tag` holding `data`, copied into the arena (where QX data is relocated).
class ArenaChunk {
public:
    explicit ArenaChunk(const std::vector<uint8_t>& data, const char* tag = "QVIF") {
        const std::vector<uint8_t> c = MakeChunk(tag, data);
        m_block = QxArenaBlock(c.size());
        memcpy(m_block.base(), c.data(), c.size());
    }
    RyChunk* get() const { return reinterpret_cast<RyChunk*>(m_block.base()); }
    uint8_t* data() const { return m_block.base() + 16; }

private:
    QvifImage m_block;
};

// A node name list naming node 0 "root" in its own "QVNN" sub-chunk.
inline void WriteRootName(QvifWriter& w) { QxWriteNodeNameList(w, {"root"}); }

// A camera of the given kind in a "QVCA" sub-chunk.
template <class R>
void WriteCamera(QvifWriter& w, uint32_t type, const R& record) {
    w.BeginChunk(kQxTagCamera);
    const uint32_t ptr = w.Add(QXS_CAMERAPTR{type, {}});
    w.SetMain(ptr);
    w.Link(ptr, &QXS_CAMERAPTR::camera, w.Add(record));
    w.EndChunk();
}

// The kernel over a GL context of 64 x 64 pixels, with an orthographic view of the unit cube.
class SceneGL : public KernelTest {
protected:
    static constexpr int kSize = 64;
    void SetUp() override;
    void TearDown() override;
    void Clear();
    uint32_t Rgb(int x, int y) const { return m_ctx.Pixel(x, y) >> 8; }

    GlTestContext m_ctx;
};
