// The draw sort manager: spangles attached during the frame's draw phase are sorted against an
// environment's camera, then drawn in slices between the renderer's passes: opaque ones front
// to back up to a distance, translucent ones back to front. Each entry draws at most once a
// pass; the renderer empties the list at the end of an environment. A static list joins every
// sort until it is cleared. Both lists are fixed arrays; nothing allocates after construction.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_base.h"

class RykCamera;
class RykSpangleBase;

// Entry flags: drawn in the opaque or translucent pass of this sort.
constexpr uint32_t kRykSortDrawnOpaque = 0x1;
constexpr uint32_t kRykSortDrawnTranslucent = 0x2;

// Each priority step outweighs this many distance units.
constexpr float kRykSortPriorityWeight = 1000000.0f;

struct _rykSortEntry {
    RykSpangleBase* spangle;
    float distance;  // as the spangle's kind reports it; -1 for kinds without one
    float key;       // distance - priority * 1,000,000
    uint32_t flags;
};

class RykSpangleSortManager : public RykBase {
public:
    explicit RykSpangleSortManager(int capacity);
    ~RykSpangleSortManager() override;

    int AttachSpangle(RykSpangleBase* spangle);        // 0: null, full or no list
    int AttachStaticSpangle(RykSpangleBase* spangle);  // the same on the static list
    void ClearStaticSpangle() { m_staticCount = 0; }
    void Release() { m_count = 0; }

    // Distances and keys against the camera, the static entries appended while there is room,
    // then ascending keys; nothing for a null camera.
    void Sort(RykCamera* camera);

    void DrawOpaque(float limit, unsigned frontToBack);
    void DrawTranslucent(float limit, unsigned frontToBack);
    void DrawOpaque(float limit, unsigned frontToBack, int priorityClass);
    void DrawTranslucent(float limit, unsigned frontToBack, int priorityClass);
    // The distance of the next entry the pass would consider, or -1.
    float GetNextOpaqueDistance(unsigned frontToBack);
    float GetNextTranslucentDistance(unsigned frontToBack);
    float GetNextOpaqueDistance(unsigned frontToBack, int priorityClass);
    float GetNextTranslucentDistance(unsigned frontToBack, int priorityClass);

    int m_capacity;
    _rykSortEntry* m_pStatic;
    int m_staticCount;
    _rykSortEntry* m_pList;
    int m_count;
    // The sort's scratch of the capacity: each entry's key rank above its place in the list.
    uint64_t* m_pOrder;
};
