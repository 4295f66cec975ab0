// Standard shader building for the renderer's models under the headless X server: builds at
// once or one profile per call, and a failed build's message and info log.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <string>

#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/qxglproc.h"
#include "renderer/internal/qb_qxshader_hook.h"
#include "renderer/qb_model.h"
#include "renderer/qb_qxshader.h"
#include "tests/framework/output_capture.h"
#include "tests/renderer/qx_files.h"
#include "tests/renderer/render_fixture.h"
#include "tests/support/chunk_writer.h"
#include "tests/support/gl_test_context.h"
#include "tools/qxwriter/qx_shader_setup.h"

namespace {

// Configured manager, the repository's standard sources loaded; released at the end.
class StandardShader {
public:
    StandardShader() {
        QXS_SHADER_CONFIG basic;
        qxSetUpShaderConfigBasicGL(&basic);
        QbQXShaderConfigure(&basic, 128);
        vertex_ = QxStdShaderText("std.dat0");
        fragment_ = QxStdShaderText("std.dat1");
        QbQXLoadStandardShaderSource(vertex_.data(), int(vertex_.size()), fragment_.data(), int(fragment_.size()));
    }
    ~StandardShader() {
        QbQXShaderRelease();
        QbQXReleaseStandardShaderSource();
        QbQxSetBuildShaderSynchMode(0);
    }

private:
    std::string vertex_, fragment_;
};

int Built() {
    int built = 0;
    qxaGetShaderBuildNum(&built, nullptr);
    return built;
}

TEST(QbQxShader, AModelBuildsItsProfilesAtOnceOrOnePerCall) {
    GlTestContext gl;
    ZV_GL_CONTEXT_OR_SKIP(gl, 16, 16);
    qxLoadGLProcs();
    RenderSystem rs;
    StandardShader shader;
    const QbQxShaderFlag one[] = {{0, 0}, {kQbQxShaderFlagEnd, kQbQxShaderFlagEnd}};
    QbQxSetShaderFlagTable(one);

    QbQxSetBuildShaderSynchMode(1);
    const int before = Built();
    ArenaCopy cube(CubeFile());
    QbModel* waiting = new QbModel(cube.data(), uint32_t(cube.size()), 0);
    ASSERT_FALSE(waiting->Failed());
    int registered = 0;
    EXPECT_GT(qxaGetShaderBuildNum(nullptr, &registered), 0);
    EXPECT_EQ(Built(), before);
    QbQxExecBuild1Shader();
    EXPECT_EQ(Built(), before + 1);

    // Build mode 0: a model with a profile not yet registered builds it during its set-up.
    QbQxSetBuildShaderSynchMode(0);
    QvifWriter w;
    QxFxLitCube(0.5f, kTestRed).Write(w);
    ArenaCopy lit(w.Finish());
    QbModel* now = new QbModel(lit.data(), uint32_t(lit.size()), 0);
    ASSERT_FALSE(now->Failed());
    EXPECT_EQ(qxaGetShaderBuildNum(nullptr, nullptr), 0);
    QbQxSetShaderFlagTable(defaultDrawObjShaderFlagTbl);
    waiting->Destroy();
    now->Destroy();
}

uint32_t gFailedProgram;
int FailLink(void*, const char*, int, const char*, int) { return -3; }
uint32_t NoObject() { return 0; }
uint32_t FailedProgram() { return gFailedProgram; }

// A program whose fragment stage has no main: both compile, the link fails.
uint32_t ProgramThatFailsToLink() {
    const char* vertex = "void main() { gl_Position = vec4(0.0); }\n";
    const char* fragment = "vec4 shade() { return vec4(1.0); }\n";
    const GLhandleARB program = qxgGL.CreateProgramObjectARB();
    for (auto [type, text] : {std::pair{GL_VERTEX_SHADER_ARB, vertex}, std::pair{GL_FRAGMENT_SHADER_ARB, fragment}}) {
        const GLhandleARB s = qxgGL.CreateShaderObjectARB(type);
        qxgGL.ShaderSourceARB(s, 1, &text, nullptr);
        qxgGL.CompileShaderARB(s);
        qxgGL.AttachObjectARB(program, s);
        qxgGL.DeleteObjectARB(s);
    }
    qxgGL.LinkProgramARB(program);
    GLint ok = 1;
    qxgGL.GetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &ok);
    return ok ? 0 : program;
}

TEST(QbQxShader, ALinkFailurePrintsTheProgramLogAndClearsTheWaitingProfiles) {
    GlTestContext gl;
    ZV_GL_CONTEXT_OR_SKIP(gl, 16, 16);
    qxLoadGLProcs();
    RenderSystem rs;
    StandardShader shader;
    gFailedProgram = ProgramThatFailsToLink();
    ASSERT_NE(gFailedProgram, 0u);
    GLint logLength = 0;
    qxgGL.GetObjectParameterivARB(gFailedProgram, GL_OBJECT_INFO_LOG_LENGTH_ARB, &logLength);
    std::string log(size_t(logLength > 0 ? logLength : 1), '\0');
    qxgGL.GetInfoLogARB(gFailedProgram, logLength, nullptr, &log[0]);
    log.resize(std::strlen(log.c_str()));
    ASSERT_FALSE(log.empty());

    QbQxSetBuildShaderSynchMode(1);
    qxClearShaderProfilesGL();
    int base = 0, registered = 0;
    qxaGetShaderBuildNum(nullptr, &base);
    QvifWriter w;
    QxFxLitCube(0.5f, kTestRed).Write(w);
    ArenaCopy cube(w.Finish());
    QbModel* model = new QbModel(cube.data(), uint32_t(cube.size()), 0);
    qxaGetShaderBuildNum(nullptr, &registered);
    ASSERT_GT(registered, base);

    const QbQxShaderBuilder failing = {FailLink, NoObject, NoObject, FailedProgram};
    _qbQxSetShaderBuilder(&failing);
    OutputCapture out(2);
    EXPECT_EQ(QbQXBuildStandardShader(), -3);
    const std::string printed = out.Take();
    EXPECT_NE(printed.find("Link error in shader program.\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(log), std::string::npos) << printed;
    EXPECT_LT(printed.find("Link error"), printed.find(log));
    qxaGetShaderBuildNum(nullptr, &registered);
    EXPECT_EQ(registered, base);  // the model's profiles wait no more
    _qbQxSetShaderBuilder(nullptr);
    qxgGL.DeleteObjectARB(gFailedProgram);
    model->Destroy();
}

}  // namespace
