// The Kf system context: drawing settings (fog, texture scroll and LOD bias, disabled textures,
// shader user profile, reflect vector, material callback, z-buffer and stencil words) and
// eleven light slots kept in two records and sent to the QX library and the renderer's QX
// object flags only when a setter changed them since the last send.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_light.h"
#include "framework/kf_vorn/kf_types.h"
#include "qxlib/DrawObj/qxdrawcallback.h"

// Validity bits: set while the QX library holds a record's current settings.
enum KfContextType : unsigned {
    kKfContextSystem = 1,
    kKfContextLight = 16,
};
typedef int KfLightSlot;  // 0 unused, 1 and 2 ambient colours, 3..10 the QX lights 0..7
typedef int KfStoreType;  // z-buffer store type 0..2
typedef int KfStencilTestType;
typedef int KfStencilOpType;
typedef QXE_BOOL (*KfMaterialCallBack)(QXS_DRAWCALLBACK_VAL* val);

constexpr int kKfScrollLayers = 20;
constexpr int kKfLightSlots = 11;
constexpr int kKfStoreTypes = 3;

struct KfSystemParam {
    float scroll[kKfScrollLayers][2];  // u, v a layer
    unsigned fogSwitch;
    unsigned fogColor;  // 0x00RRGGBB
    unsigned zBufferMask[kKfStoreTypes];
    unsigned zBufferTest[kKfStoreTypes];
    float fogStart, fogEnd;
    float fogDensity;
    KfStencilTestType stencilTest;
    KfStencilOpType stencilOp;
    unsigned stencilMask;
    KfMaterialCallBack materialCallBack;
    float lodBias;
    unsigned textureDisable[2];  // low, high word; only high-word bits 8..23 are kept
    unsigned userProfile;        // 0..15
    float reflect[4];            // x, y, z and a word that stays 0
};

struct KfLightParam {
    KfLightQXGL light[kKfLightSlots];
    unsigned on[kKfLightSlots];  // exactly 1 is on
};

unsigned KfGetSystemContext();
KfSystemParam* KfGetSystemParam();
KfLightParam* KfGetLightParam();
void KfValidateContext(unsigned types);
void KfInvalidateContext(unsigned types);
void KfInvalidateAllContext();
unsigned KfCheckContextValid(unsigned types);

int KfInitSystem();  // KfInitContext; 1
void KfFinishSystem();
void KfInitContext();
void KfFinishContext();
void KfFinishLightContext();
void KfFinishSystemContext();

// Setters. Layers outside 0..19 and slots outside 0..10 are ignored.
void KfSetTextureScroll(float u, float v);
void KfSetTextureLayerScroll(int layer, float u, float v);
void KfSetFogEnable();
void KfSetFogDisable();
void KfSetFogParam(float a, float b, float c, float d);
void KfSetFogColorRGB(unsigned char r, unsigned char g, unsigned char b);
void KfSetFogColor(const KfColorQXGL* color);
void KfSetZBufferMask(KfStoreType type, unsigned flag);
void KfSetZBufferMaskAll(unsigned a, unsigned b, unsigned c);
void KfSetZBufferTestAll(unsigned a, unsigned b, unsigned c);
void KfSetStencilTestType(KfStencilTestType type);
void KfSetStencilOpType(KfStencilOpType type);
void KfSetStencilMask(unsigned mask);
void KfSetMaterialCallBack(KfMaterialCallBack callback);
void KfSetTextureLODBias(float bias);
void KfSetTextureDisable(unsigned long long bits);
void KfSetShaderUserProfile(unsigned profile);
void KfSetUser4ReflectVector(const KfVectorQXGL* v);
void KfSetLight(KfLightSlot slot, const KfLightHandle* h);
void KfSetLightSwitch(KfLightSlot slot, unsigned on);
unsigned KfGetLightSwitch(KfLightSlot slot);  // 0 for a slot outside 0..10

// Sending: the system context, then the light context; each only when its bit is clear.
void KfSendContext();
void KfSendContextSystem();
// The fog part of the system context, sent whatever the validity bit says.
void KfSendContextSystemFog();
void KfSendContextLight();

// Render settings this platform does not have.
void KfSetAlphaThreshold(unsigned value);
void KfSetColorMask(unsigned mask);
void KfSetAlphaMask(unsigned mask);
void KfSetColorMaskRGBA(unsigned r, unsigned g, unsigned b, unsigned a);
void KfSetFrameBufferMask(unsigned mask);
void KfSetEdgeAntialias(unsigned on);
void KfSetDrawControlMode(unsigned mode);
void KfSetForceDrawControl(unsigned on);
void KfSetPrimitiveSize(float size);
void KfEnableViewClipping();
void KfDisableViewClipping();
void KfSetViewClipping(unsigned on);
unsigned KfGetViewClipping();  // 1
void KfEnableFragmentPhong();
void KfDisableFragmentPhong();
void KfSetFragmentPhong(unsigned on);
unsigned KfGetFragmentPhong();  // 0

// ---- debug print over the QX debug print ----------------------------------------------------
// The screen buffer holds the queued characters (96 bytes each), the line buffer one formatted
// line; `characters` is the capacity asked for, kept within what the screen buffer holds.
void _KfPrintSetBuffer(void* screen, char* line, int screenSize, int lineSize, int characters);
void KfFinishPrint();
void KfInitPrint();
void KfSetPrintEnable();
void KfSetPrintDisable();
unsigned KfCheckPrintEnable();
void KfSetPrintColor(unsigned color);  // 0xAARRGGBB
unsigned KfGetPrintColor();
void KfSetPrintWidth(int width);
void KfSetPrintHeight(int height);
void KfSetPrintSize(int size);
int KfGetPrintWidth();
int KfGetPrintHeight();
int KfGetPrintSize();  // 12
// Text at pixel (x, y), placed in the character cell holding it; 0 while printing is off.
int KfPrint(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void KfFlushPrint();
// Formatted text written unchanged to standard output; the count written, 0 while off.
int KfPrintConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
