// Fixtures of the shader, material and texture tests: a manager table, the project's
// standard GLSL pair from the repository, the texture unit count held for a test, and small
// models placed in the arena as relocated files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qxlib/Shader/qxstdshader.h"
#include "tools/qxwriter/qvif_writer.h"
#include "tools/qxwriter/qx_model_builder.h"

// A configured manager table of n entries (basic configuration unless given); the globals
// point at no table once it goes.
class ShaderTable {
public:
    explicit ShaderTable(int n, const QXS_SHADER_CONFIG* config = nullptr);
    ~ShaderTable();
    ShaderTable(const ShaderTable&) = delete;
    ShaderTable& operator=(const ShaderTable&) = delete;

private:
    std::vector<uint64_t> buffer_;
};

// Holds qxgGLExtensions.textureUnits at n for its lifetime.
class TextureUnitsScope {
public:
    explicit TextureUnitsScope(int n);
    ~TextureUnitsScope();

private:
    int32_t saved_;
};

struct ShaderSources {
    std::string vertex, fragment;
};
// "std.dat0" and "std.dat1" as kept in the repository.
ShaderSources StdShaderSources();
std::string ReadTextFile(const std::string& path);

// Builds every waiting profile from the sources with a work buffer of the right size.
void BuildAll(const ShaderSources& s);
void BuildOne(const ShaderSources& s);
// Program of a registered profile name (0 when not built or none).
uint32_t ProgramOf(uint64_t name);
uint32_t CurrentProgram();

// A unit quad from (-1, -1) to (1, 1) at z 0, white, with texture coordinates 0..1.
std::vector<QxFxVertex> FxQuad();

// A built model placed in the arena (as a loaded and relocated file).
struct ModelFixture {
    QvifImage image;
    QXS_OBJECT* object = nullptr;

    static ModelFixture Place(const QxModelBuilder& b);
    QXS_MATERIAL* Material(int i) const { return &object->materials[i]; }
    QXS_VERTEXLIST* VertexList(int i) const { return &object->vertexLists[i]; }
};
