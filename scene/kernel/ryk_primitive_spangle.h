// The primitive spangle: a textured quad (the leaf polygon) about the spangle's origin and a
// per-frame queue of immediate entries (3D polygon strips, particles, 2D polygons) that effect
// commands push; drawing draws the quad, then the queue, and empties it.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_spangle.h"
#include "scene/qx/ryk_primitive.h"

// Entry types.
constexpr unsigned kRykPrimEntryTex3D = 0;
constexpr unsigned kRykPrimEntryParticle = 1;
constexpr unsigned kRykPrimEntryTex2D = 2;
constexpr unsigned kRykPrimEntry2D = 3;

struct _rykPrimEntryTex3D {
    _rykPrimitivePolygon* vertices;
    int count;
    int strip;  // vertices a strip; 0 for one strip
    int surface = -1;  // -1: the spangle's
};

struct _rykPrimEntryParticle {
    _rykPrimitiveParticle* particles;
    int count;
};

struct _rykPrimEntryTex2D {
    _rykPrimitivePolygon* vertices;
    int count;
    uint32_t word;
    int surface;     // -1: the spangle's
    int useMatrix;   // non-zero: with the world matrix
};

struct _rykPrimEntry {
    unsigned type;
    void* data;
    _rykPrimEntry* next;
};

class RykSpanglePrimitive : public RykSpangleBase {
public:
    RykSpanglePrimitive();
    ~RykSpanglePrimitive() override;

    int AttachResource(RykEssenceBase* texture) override;
    float GetDistanceToCamera(RykCamera* camera) override;
    float GetZDistanceToCamera(RykCamera* camera) override;
    void ServerDraw(unsigned char part) override;
    void SetUV(unsigned index, float u, float v) override;
    void SetUV(unsigned index, float left, float top, float right, float bottom) override;
    void AddUV(unsigned index, float du, float dv) override;
    void AddUV(unsigned index, float dl, float dt, float dr, float db) override;
    RykEssenceBase* GetTexture() override { return m_pTexture; }
    void SetTextureSurfaceNumber(unsigned surface) override { m_surface = static_cast<int>(surface); }
    int GetTextureSurfaceNumber() override { return m_surface; }

    virtual void DrawTexture3DPolygon(_rykPrimEntryTex3D* entry);
    virtual void DrawTexture2DPolygon(_rykPrimEntryTex2D* entry);
    virtual void DrawTextureParticle(_rykPrimEntryParticle* entry);
    virtual void Draw2DPolygon(_rykPrimEntryTex2D* entry);
    virtual void DrawLeafPolygon();

    // Queues an entry for the next draw (the data stays the caller's until then).
    void DrawPrimitiveEntry(unsigned type, void* data);
    void SetUpLeafPrimitive();
    // The material colour as a polygon colour word: red in the top byte.
    uint32_t PackedMaterialColor() const;
    // Whether a queued record is one of the object's own rather than a kernel-heap one.
    bool OwnEntry(const _rykPrimEntry* e) const;

    // The first entries of a frame live in the object, so a steady frame allocates nothing; only
    // a longer queue takes kernel-heap records.
    static constexpr int kOwnEntries = 8;
    _rykPrimEntry m_first;
    _rykPrimEntry m_own[kOwnEntries - 1];
    int m_ownUsed;
    _rykPrimEntry* m_pHead;
    _rykPrimEntry* m_pTail;
    RykEssenceBase* m_pTexture;
    int m_surface;
    float m_uL, m_vT, m_uR, m_vB;
    _rykPrimitivePolygon m_leaf[4];
    float m_halfWidth, m_halfHeight;
    int m_surfaceOverride;

private:
    void LeafUV();
    const RyMatrix* EntryMatrix() const;
};
