// The fixed material of debug drawing and the colours of the debug draw modes. Random colours
// reseed the platform generator, so equal seeds give equal colours in every frame.
#include <cstdlib>

#include "qxlib/Fog/qxfog.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"

namespace {

// Brings rand() results up to 2^31 - 1 into 0..1; the largest rounds to 2^31 as a float, so
// exactly 1.0 can come out.
constexpr float kRandScale = 1.0f / 2147483648.0f;  // 2^-31

// Indexed by matrix count 0 to 4: blue, green, yellow, magenta, red.
const float kWeightColor[5][3] = {{0, 0, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 1}, {1, 0, 0}};
// The index bits are the colour: bit 2 red, bit 1 green, bit 0 blue, so 5 is magenta.
const float kTextureColor[8][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1},
                                   {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};

void SetColor3(const float* c) { qxgGL.Color4f(c[0], c[1], c[2], 1.0f); }

}  // namespace

// Nothing is saved or put back: this state stays in GL until other code sets it again.
void qxPutFixedMaterialGL() {
    qxgGL.Disable(GL_CULL_FACE);
    qxgGL.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    qxgGL.Disable(GL_VERTEX_PROGRAM_TWO_SIDE_ARB);
    // With lighting off, fixed-function drawing takes the current colour, which the colour setters
    // below change through Color4f.
    qxgGL.Disable(GL_LIGHTING);
    qxPutFogSwitchGL(0);
    qxgGL.DepthMask(GL_TRUE);
    qxgGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    qxgGL.Disable(GL_COLOR_MATERIAL);
    qxgGL.Enable(GL_BLEND);
    qxgGL.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    qxgGL.BlendEquation(GL_FUNC_ADD);
    qxgGL.Disable(GL_COLOR_LOGIC_OP);
    qxgGL.Disable(GL_ALPHA_TEST);
    qxgGL.Enable(GL_DEPTH_TEST);
    qxgGL.DepthFunc(GL_LEQUAL);
    qxBindFixedShaderGL();
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    qxgGL.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kWhite);
}

void qxSetDivColor(float r, float g, float b, float a) { qxgGL.Color4f(r, g, b, a); }

// The product wraps modulo 2^32. Reseeding affects every other user of rand() in the process.
// Three separate statements fix the order red, green, blue; as call arguments their order would be
// unspecified.
void qxSetDivColorRandom(uint32_t seed) {
    srand(seed * 986956175u);
    const float r = static_cast<float>(rand()) * kRandScale;
    const float g = static_cast<float>(rand()) * kRandScale;
    const float b = static_cast<float>(rand()) * kRandScale;
    qxgGL.Color4f(r, g, b, 1.0f);
}

// Strip 1, mesh set 2, sub-object 3 give the seed 10007 + 14 + 3 = 10024. Strip 0 gets the same
// colour as qxPutColorMeshset with the same mesh set and sub-object.
void qxPutColorStrip(int strip, int meshSet, int subObject) {
    qxSetDivColorRandom(static_cast<uint32_t>(strip) * 10007u + static_cast<uint32_t>(meshSet) * 7u +
                        static_cast<uint32_t>(subObject));
}

// Seeds can coincide: mesh set 0 with sub-object 7 and mesh set 1 with sub-object 0 both give 7.
void qxPutColorMeshset(int meshSet, int subObject) {
    qxSetDivColorRandom(static_cast<uint32_t>(meshSet) * 7u + static_cast<uint32_t>(subObject));
}

void qxPutColorMaterial(int material) { qxSetDivColorRandom(static_cast<uint32_t>(material)); }

void qxPutColorNWeight(const QXS_VERTEXLIST* vertexList) {
    int index = -1;
    if (vertexList->type & kQxVertexListCommonMask) {
        const QXS_COMMONVERTEXLIST* c = static_cast<const QXS_COMMONVERTEXLIST*>(vertexList->desc.get());
        const uint32_t bits = c->element[0].type & kQxCommonMatrixCountMask;
        // A count of 0 is accepted only when the type's matrix bits are clear; set bits that yield
        // 0 leave index at -1, and the current colour stays.
        if (bits == 0 || qxCommonMatrixCount(c->element[0].type) != 0) index = qxCommonMatrixCount(c->element[0].type);
    } else if (vertexList->type & kQxVertexListGL) {
        const QXS_GLVERTEXLIST* gl = static_cast<const QXS_GLVERTEXLIST*>(vertexList->desc.get());
        const QXS_VERTEXELEMENT* e = gl->elements.get();
        // A GL list without a matrix index element counts as 0 and is drawn blue; if several
        // exist, the last one decides.
        index = 0;
        for (int i = 0; i < gl->elementCount; ++i)
            if (e[i].type == kQxVertexMatrixIndex) index = e[i].components;
    }
    // Counts outside the table (more than four matrices) set no colour.
    if (index >= 0 && index <= 4) SetColor3(kWeightColor[index]);
}

// Clamps to 0..7, so nine textures show white like seven, and a negative count shows black.
void qxPutColorNTexture(int count) {
    if (count < 0) count = 0;
    SetColor3(kTextureColor[count < 7 ? count : 7]);
}
