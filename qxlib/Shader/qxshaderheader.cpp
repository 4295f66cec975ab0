// The define header placed before both source texts of a profile's program: the configuration
// words, the profile's options and the texture units and coordinate sets of its texture kinds,
// filled to exactly 3000 bytes so the source follows without a NUL.
#include <cstdio>
#include <cstring>

#include "qxlib/Shader/qxstdshader.h"

namespace {

// Turns a profile and the global shader configuration into preprocessor lines the shader sources
// can test. One routine serves two callers: with an area it writes, and without one it measures,
// taking the same path so both agree on which lines fit. The configuration is read at the time of
// the call, so it must be set before the header is made. Lines go out in a fixed order, with
// texture units handed out along the way.
const char kDefine[] = "#define";
const char kProf[] = "QXGLD_PROF_";
const char kOpt[] = "QXGLD_OPT_";

// Appends lines while they fit before the final newline; counts every byte asked for, so a
// measure larger than the area shows that lines were dropped.
struct HeaderWriter {
    // Both modes keep the same counts; a null area skips just the copying and the final fill.
    char* area;  // null: measure only
    int used = 0;
    int wanted = 0;

    // With blank set, "% d" puts a space where a minus sign would go, so 3 gives "( 3)" and -1
    // gives "(-1)", both equally long.
    void Line(const char* prefix, const char* name, int value, bool blank) {
        char line[96];
        const int n = std::snprintf(line, sizeof line, blank ? "%s %s%s (% d)\n" : "%s %s%s (%d)\n", kDefine,
                                    prefix, name, value);
        if (n <= 0) return;
        // snprintf returns the untruncated length, so it is cut to the 95 characters really held
        // in the buffer before it is used as a copy size.
        const int len = n < static_cast<int>(sizeof line) ? n : static_cast<int>(sizeof line) - 1;
        wanted += len;
        // One byte stays reserved for the closing newline. A line that does not fit is dropped
        // whole, never cut, and a shorter one after it may still go in.
        if (used + len > kQxShaderHeaderBytes - 1) return;
        if (area) std::memcpy(area + used, line, static_cast<size_t>(len));
        used += len;
    }
    void Plain(const char* prefix, const char* name, int value) { Line(prefix, name, value, false); }
    void Blank(const char* prefix, const char* name, int value) { Line(prefix, name, value, true); }
};

struct TexLine {
    const char* tex;
    const char* coord;  // null: the kind has no coordinate slot
};
// Indexed by texture kind, so the order must match the kQxTexKind values that qxIsProfileTexKind
// switches on.
const TexLine kTexLines[kQxTexKindCount] = {
    {"TEX_NORMAL", "TEXCOORD_NORMAL"},     {"TEX_BASE", "TEXCOORD_BASE"},
    {"TEX_DECAL", "TEXCOORD_DECAL"},       {"TEX_DECAL2", "TEXCOORD_DECAL2"},
    {"TEX_DECAL3", "TEXCOORD_DECAL3"},     {"TEX_SPECULAR", "TEXCOORD_SPECULAR"},
    {"TEX_SHININESS", "TEXCOORD_SHININESS"}, {"TEX_DUALPARABOLOID", nullptr},
    {"TEX_ENVMASK", "TEXCOORD_ENVMASK"},   {"TEX_MODULATE", "TEXCOORD_MODULATE"},
    {"TEX_ADD", "TEXCOORD_ADD"},           {"TEX_OPACITY", "TEXCOORD_OPACITY"},
    {"TEX_USER1", "TEXCOORD_USER1"},       {"TEX_USER2", "TEXCOORD_USER2"},
    {"TEX_USER3", "TEXCOORD_USER3"},       {"TEX_USER4", "TEXCOORD_USER4"},
    {"TEX_USER5", "TEXCOORD_USER5"},       {"TEX_USER6", "TEXCOORD_USER6"},
    {"TEX_USER7", "TEXCOORD_USER7"},       {"TEX_USER8", "TEXCOORD_USER8"},
};

int WriteHeader(char* area, const QXS_SHADER_PROFILE* profile) {
    HeaderWriter h{area};
    const QXS_SHADER_CONFIG& c = qxgShaderConfig;
    const int32_t* w = profile->word;

    h.Plain(kProf, "NORMALIZE_VTX_NORMAL", c.normalizeVtxNormal);
    h.Plain(kProf, "RESCALE_NORMAL", c.rescaleNormal);
    h.Plain(kProf, "VTX_SPECULAR", c.vtxSpecular);
    h.Blank(kProf, "MAX_PARALLEL_LIGHT", c.maxParallelLight);
    h.Blank(kProf, "MAX_POINT_LIGHT", c.maxPointLight);
    h.Blank(kProf, "MAX_SPOT_LIGHT", c.maxSpotLight);
    h.Plain(kProf, "LIGHT_AMBIENT", c.lightAmbient);
    h.Blank(kProf, "POINTLIGHT_DISTATTEN", c.pointLightDistAtten);
    h.Blank(kProf, "SPOTLIGHT_DISTATTEN", c.spotLightDistAtten);
    h.Plain(kProf, "CALC_VTX_BINORMAL", c.calcVtxBinormal);
    h.Blank(kProf, "FOG_MODEL", c.fogModel);
    h.Plain(kProf, "DISTANCE_FOG", c.distanceFog);
    h.Plain(kProf, "FRAG_FOG", c.fragFog);
    h.Plain(kProf, "MAX_USER_UNIFORM", c.maxUserUniform);
    h.Plain(kProf, "HALF_FLOAT", c.halfFloat);
    h.Plain(kProf, "NO_SCALE_ENVELOPE", c.noScaleEnvelope);

    h.Plain(kOpt, "LIGHTING", w[kQxProfLighting]);
    h.Plain(kOpt, "SPECULAR", w[kQxProfSpecular]);
    h.Plain(kOpt, "TWOSIDED_LIGHTING", w[kQxProfTwoSided]);
    h.Plain(kOpt, "TANGENT_SPACE", w[kQxProfNormalMap] != 0);
    h.Plain(kOpt, "FRAG_LIGHTING", w[kQxProfFragParallel] >= 1 || w[kQxProfFragPoint] >= 1);
    h.Blank(kOpt, "NUM_FRAG_PARALLEL_LIGHT", w[kQxProfFragParallel]);
    h.Blank(kOpt, "NUM_FRAG_POINT_LIGHT", w[kQxProfFragPoint]);

    // Present kinds take consecutive units in table order. With base, dual paraboloid and opacity
    // present, the units are 0, 1 and 2, while base and opacity read coordinate slots 0 and 1.
    int unit = 0, coord = 0;
    for (int k = 0; k < kQxTexKindCount; ++k) {
        const bool present = qxIsProfileTexKind(profile, k) != 0;
        h.Blank(kOpt, kTexLines[k].tex, present ? unit : -1);
        if (k == kQxTexKindNormal) h.Blank(kOpt, "NORMALMAP_AXLY", w[kQxProfNormalMap] == 2);
        if (kTexLines[k].coord) {
            // The profile has eight coordinate words but more kinds that could ask for one; the
            // bound keeps the read off the words behind them.
            h.Blank(kOpt, kTexLines[k].coord, present && coord < 8 ? w[kQxProfTexCoord0 + coord] : 0);
            if (present) ++coord;
        }
        if (present) ++unit;
    }

    const int shadows = w[kQxProfShadow];
    // Shadow maps follow the last texture unit: after three textures, two shadows get units 3 and
    // 4, and a single one gets 3 and -1.
    h.Blank(kOpt, "TEX_SHADOW", shadows >= 1 ? unit : -1);
    h.Blank(kOpt, "TEX_SHADOW2", shadows >= 2 ? unit + 1 : -1);

    h.Blank("", "QXGLD_USER_PROFILE", w[kQxProfUserProfile]);
    h.Blank("", "QXGLD_USER_PROFILE_DRAWOBJ", w[kQxProfUserDrawObj]);
    h.Blank(kOpt, "VERTEX_BLEND", w[kQxProfVertexBlend]);

    if (area) {
        // Line keeps used at 2999 or less, so the fill size cannot go negative. With 1200 bytes
        // used, 1799 spaces follow and the newline lands at offset 2999.
        std::memset(area + h.used, ' ', static_cast<size_t>(kQxShaderHeaderBytes - 1 - h.used));
        area[kQxShaderHeaderBytes - 1] = '\n';
    }
    return h.wanted;
}

}  // namespace

void qxMakeShaderHeader(char* area, const QXS_SHADER_PROFILE* profile) { WriteHeader(area, profile); }

// The closing newline is not counted, so a result up to 2999 means that each line fits.
int qxMeasureShaderHeader(const QXS_SHADER_PROFILE* profile) { return WriteHeader(nullptr, profile); }
