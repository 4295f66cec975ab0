// Sending the Kf context: the system record into the QX fog, material controls, user uniform
// and the renderer's QX object flags; the light record into the QX lights.
#include <cstdint>

#include "framework/kf_vorn/kf_context.h"
#include "framework/vorn/zv_renderer_link.h"
#include "qxlib/Fog/qxfog.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Shader/qxstdshader.h"

namespace {

// The renderer's flag pair: draw flags in the low word, shader flags in the high word.
constexpr uint64_t kTexOffsetBit = 0x10000000;  // draw flags
constexpr uint64_t kLodBiasBit = 0x4000000;     // draw flags
constexpr uint64_t kTexDisableBits = 0x00FFFF00ull << 32;
constexpr uint64_t kUserProfileBits = 0xF0ull << 32;

// Sets or clears the pair's `field` bits: to `bits` (within the field) when on, else to 0.
void PutFlags(uint64_t field, uint64_t bits, bool on) { ZvRendererLinkSetDrawFlag(~field, on ? bits & field : 0); }

// Slot `i` of the QX lights set up from a light record, by its type code.
void SetUpLight(int i, const KfLightQXGL& l) {
    const uint32_t code = l.type & kKfLightCodeMask;
    union {
        QXS_LIGHT_PARALLEL parallel;
        QXS_LIGHT_POINT point;
        QXS_LIGHT_TARGETSPOT spot;
    } r = {};
    uint32_t type;
    if (code == 1 || code == 3) {
        const QXS_VECTOR v = {l.vector[0], l.vector[1], l.vector[2]};
        QXS_VECTOR d;
        qxNormalizeVector(&d, &v);
        qxSetUpParallelLight(&r.parallel, l.color, l.intensity, d.x, d.y, d.z);
        type = kQxLightParallel;
    } else if (code == 2 || code == 4) {
        qxSetUpPointLight(&r.point, l.color, l.intensity, l.vector[0], l.vector[1], l.vector[2], l.rangeNear,
                          l.rangeFar);
        type = kQxLightPoint;
    } else if (code == kKfLightCodeTargetSpot) {
        qxSetUpTargetSpotLight(&r.spot, l.color, l.intensity, l.vector[0], l.vector[1], l.vector[2], l.target[0],
                               l.target[1], l.target[2], l.innerAngle, l.outerAngle, l.rangeNear, l.rangeFar);
        type = kQxLightTargetSpot;
    } else {
        return;  // no QX light for other codes: the slot is switched on as it is
    }
    qxSetLight(i, &r, type);
    // After the record, which sets diffuse and specular alike: the specular words win.
    qxSetLightSpecularGL(i, l.specular[0], l.specular[1], l.specular[2]);
}

}  // namespace

void KfSendContextSystemFog() {
    const KfSystemParam& p = *KfGetSystemParam();
    qxSetFogSwitch(static_cast<int32_t>(p.fogSwitch));
    qxSetFogColor(float((p.fogColor >> 16) & 0xFF) / 255.0f, float((p.fogColor >> 8) & 0xFF) / 255.0f,
                  float(p.fogColor & 0xFF) / 255.0f);
    qxSetFogRange(p.fogStart, p.fogEnd);
    qxSetFogDensityGL(p.fogDensity);
}

void KfSendContextSystem() {
    if (KfCheckContextValid(kKfContextSystem)) return;
    const KfSystemParam& p = *KfGetSystemParam();
    KfSendContextSystemFog();

    bool scrolled = false;
    for (const auto& layer : p.scroll) scrolled = scrolled || layer[0] != 0.0f || layer[1] != 0.0f;
    if (scrolled)
        for (int layer = 0; layer < kKfScrollLayers; ++layer)
            qxSetMaterialControlTextureOffsetGL(layer, kQxMatCtrlAdd, p.scroll[layer][0], p.scroll[layer][1]);
    PutFlags(kTexOffsetBit, kTexOffsetBit, scrolled);

    qxSetMaterialCallback(p.materialCallBack);

    const bool biased = p.lodBias != 0.0f;
    if (biased)
        for (int layer = 0; layer < kKfScrollLayers; ++layer)
            qxSetMaterialControlTextureLodBiasGL(layer, kQxMatCtrlAdd, p.lodBias);
    PutFlags(kLodBiasBit, kLodBiasBit, biased);

    PutFlags(kTexDisableBits, uint64_t(p.textureDisable[1]) << 32, p.textureDisable[0] || p.textureDisable[1]);
    PutFlags(kUserProfileBits, uint64_t(p.userProfile) << 36, p.userProfile != 0);

    qxSetUserUniformGL(0, p.reflect[0], p.reflect[1], p.reflect[2], 0.0f);
    KfValidateContext(kKfContextSystem);
}

void KfSendContextLight() {
    if (KfCheckContextValid(kKfContextLight)) return;
    const KfLightParam& p = *KfGetLightParam();
    const bool ambient1 = p.on[1] == 1, ambient2 = p.on[2] == 1;
    if (ambient1) qxSetAmbientColor(p.light[1].color[0], p.light[1].color[1], p.light[1].color[2]);
    if (ambient2) {
        float c[3];
        for (int k = 0; k < 3; ++k) c[k] = p.light[2].color[k] + (ambient1 ? p.light[1].color[k] : 0.0f);
        qxSetAmbientColor(c[0], c[1], c[2]);
    }
    for (int slot = 3; slot < kKfLightSlots; ++slot) {
        const int i = slot - 3;
        if (p.on[slot] == 1) {
            SetUpLight(i, p.light[slot]);
            qxSetLightSwitch(i, 1);
        } else {
            qxSetLightSwitch(i, 0);
        }
    }
    qxPutLightSettings();
    KfValidateContext(kKfContextLight);
}

void KfSendContext() {
    KfSendContextSystem();
    KfSendContextLight();
}
