// Spangles: drawable scene nodes that take essences as resources, carry their own world
// matrix, colours and drawing attributes, and draw themselves when their owner or the sort
// manager asks. The spangle server maps a kind number to the factory of that kind and owns
// the draw sort manager.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_essence.h"
#include "scene/kernel/ryk_types.h"

class RykCamera;
class RykSpangleSortManager;

// Spangle kinds.
constexpr unsigned kRykSpangleQXObject = 0;
constexpr unsigned kRykSpangleZeroZedozo = 4;
constexpr unsigned kRykSpangleCamera = 5;
constexpr unsigned kRykSpangleLight = 7;
constexpr unsigned kRykSpanglePrimitive = 8;

// Draw flags: how the sorted passes treat a spangle.
constexpr uint8_t kRykDrawByMaterial = 0x01;   // the translucent attribute picks the pass
constexpr uint8_t kRykDrawTwoPart = 0x02;      // two parts, or both in one pass
constexpr uint8_t kRykDrawNoTranslucent = 0x04;
constexpr uint8_t kRykDrawNoOpaque = 0x08;
constexpr uint8_t kRykDrawHidden = 0x10;

// Attribute word bits read by the kernel and its kinds.
constexpr uint32_t kRykAttrMaterialColor = 0x02;
constexpr uint32_t kRykAttrNoAlphaWrite = 0x04;
constexpr uint32_t kRykAttrTranslucent = 0x08;
constexpr uint32_t kRykAttrNoDepthWrite = 0x10;
constexpr uint32_t kRykAttrBlendControl = 0x20;  // also: two-part drawing in one pass
constexpr uint32_t kRykAttrNoDepthTest = 0x40;
constexpr uint32_t kRykAttrNoLeafPolygon = 0x20000;
constexpr uint32_t kRykAttrNoWorldMatrix = 0x40000;

// ServerDraw parts.
constexpr unsigned char kRykDrawAll = 0;
constexpr unsigned char kRykDrawPart1 = 1;  // opaque
constexpr unsigned char kRykDrawPart2 = 2;  // translucent

enum RYK_COLOR_BLEND_MODE {
    RYK_COLOR_BLEND_MUL = 0,
    RYK_COLOR_BLEND_ADD = 1,
    RYK_COLOR_BLEND_SUB = 2,
    RYK_COLOR_BLEND_SET = 3,
};

class RykSpangleBase : public RykBase {
public:
    RykSpangleBase();
    ~RykSpangleBase() override;

    virtual int AttachResource(RykEssenceBase* essence) = 0;
    virtual float GetDistanceToCamera(RykCamera* camera);
    // Squared distance from the world matrix's translation to the point.
    virtual float GetDistanceToCamera(RyVector* point);
    virtual float GetZDistanceToCamera(RykCamera* camera);
    virtual int GetNodeMatrix(RyMatrix* out, unsigned node);
    virtual int GetNodeConverted(RyMatrix* out, const RyMatrix* base, int node);
    virtual int GetNodeMatrix(RyMatrix* out, char* name);
    virtual int GetNodeConverted(RyMatrix* out, const RyMatrix* base, char* name);
    virtual int GetCalculateMotionMoved(RyMatrix* out, unsigned node, float frame);
    virtual void ServerPreExec();
    virtual void ServerExec();
    virtual void ServerDraw(unsigned char part);
    virtual void ServerPostExec();
    virtual void SetUV(unsigned set, float u, float v);
    virtual void SetUV(unsigned set, float uMin, float vMin, float uMax, float vMax);
    virtual void ClearUV();
    virtual void AddUV(unsigned set, float u, float v);
    virtual void AddUV(unsigned set, float uMin, float vMin, float uMax, float vMax);
    virtual void SetMotionFrame(float frame);
    virtual void SetMotionFrame(unsigned slot, float frame);
    virtual float GetMotionFrame(unsigned slot);
    virtual void SetZeroZedozoActionNo(unsigned action);
    virtual RykEssenceBase* GetTexture();
    virtual void SetTextureSurfaceNumber(unsigned surface);
    virtual int GetTextureSurfaceNumber();
    virtual float GetMotionLinkFrame();
    virtual float GetMotionLinkRate();
    virtual void SetMotionLinkFrame(float frame, float rate);
    virtual float GetZeroZedozoMotionMaxFrame();
    virtual int InitMultiDrawObject(int count, RyMatrix* matrices);
    virtual void DirectDrawInitial(RyMatrix* matrix);

    void Attach(RykSpangleBase*) {}
    void Detach(RykSpangleBase*) {}
    void CtrlMaterialColor(RYK_COLOR_BLEND_MODE mode, const RyColorReal* color);
    void CtrlGeneralColor(RYK_COLOR_BLEND_MODE mode, const RyColorReal* color);

    RyMatrix m_matrix;  // world placement, written by the owner
    RyColorReal m_materialColor;
    RyColorReal m_generalColor;
    int m_blendMode;
    uint32_t m_priority;  // higher draws earlier within a sorted pass
    uint8_t m_drawFlags;
    uint32_t m_attribute;
};

// The base of the QX model spangle: motion frames, the motion link and a texture surface.
class RykSpangleObject : public RykSpangleBase {
public:
    RykSpangleObject();
    ~RykSpangleObject() override;

    int AttachResource(RykEssenceBase* essence) override;
    void ServerDraw(unsigned char part) override;
    void SetMotionFrame(float frame) override;
    void SetMotionFrame(unsigned slot, float frame) override;
    float GetMotionFrame(unsigned slot) override;
    void SetTextureSurfaceNumber(unsigned surface) override;
    int GetTextureSurfaceNumber() override;
    float GetMotionLinkFrame() override;
    float GetMotionLinkRate() override;
    void SetMotionLinkFrame(float frame, float rate) override;
    void DirectDrawInitial(RyMatrix* matrix) override;

    float m_frames[3];
    float m_linkFrame;
    float m_linkRate;
    int m_surface;
};

typedef RykSpangleBase* (*RykSpangleSetupFunc)();

class RykSpangleServer : public RykBase {
public:
    // A sort manager of `capacity` entries, none for 0.
    explicit RykSpangleServer(unsigned capacity);
    ~RykSpangleServer() override;

    int AttachSpangle(RykSpangleSetupFunc factory, RykMatchingIdFunc id);
    RykSpangleSetupFunc _GetSpangleSetup(unsigned kind) const;

    RykSpangleSortManager* m_pSortManager;
    _rykServerNode<RykSpangleSetupFunc>* m_buckets[kRykServerBuckets];
};

RykSpangleServer* _rykGetDefaultSpangleServer();
int RykSetDefaultSpangleServer(RykSpangleServer* server);
void RykEraseDefaultSpangleServer();
