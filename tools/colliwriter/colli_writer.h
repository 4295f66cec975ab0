// Writers of the two collision formats: background meshes (triangle strips grouped in meshes
// and nodes, with or without cell spheres) and hit-shape files (shapes on model nodes with the
// node tables behind them).
#pragma once

#include <cstdint>
#include <vector>

struct MeshPoint {
    float x, y, z;
};

// One strip entry: its positions (k + 1 of them).
struct MeshEntry {
    std::vector<MeshPoint> positions;
};

struct MeshCell {
    int32_t material = 0;
    MeshPoint centre{0, 0, 0};  // written only with cell records
    float radius = 0;
    std::vector<std::vector<MeshEntry>> groups;
};

class BgMeshWriter {
public:
    // With cell records the mesh starts with the -1 marker and every mesh carries its sphere.
    explicit BgMeshWriter(bool cells = false) : m_cells(cells) {}
    void SetBounds(MeshPoint offset, float radius) { m_offset = offset, m_radius = radius; }
    // Meshes are added to the last node; the first AddMesh makes node 0.
    void AddNode() { m_nodes.emplace_back(); }
    void AddMesh(const MeshCell& cell);
    std::vector<uint8_t> Finish() const;

    // A strip of single-position entries: triangles (p0 p1 p2), (p2 p1 p3), ...
    static std::vector<MeshEntry> Strip(const std::vector<MeshPoint>& points);
    // A w × d floor at height y, centred on (0, y, 0), as one strip of two triangles facing up.
    static MeshCell Floor(float w, float d, float y, int32_t material);
    // A wall in the plane x = x0 across y 0..h and z -d/2..d/2, facing -x.
    static MeshCell Wall(float x0, float h, float d, int32_t material);

private:
    bool m_cells;
    MeshPoint m_offset{0, 0, 0};
    float m_radius = 1000.0f;
    std::vector<std::vector<MeshCell>> m_nodes;
};

struct HitVec {
    float x, y, z, w;
};

class HitShapeWriter {
public:
    void Capsule(int node, HitVec offset, HitVec a, HitVec b, float radius, float cullRadius, HitVec cullCentre);
    void Sphere(int node, HitVec offset, float radius);
    void Tri(int node, HitVec offset, HitVec v0, HitVec v1, HitVec v2, float cullRadius, HitVec cullCentre);
    void Rect(int node, HitVec offset, HitVec a, HitVec b, float r0, HitVec c0, float r1, HitVec c1);
    // A record of a kind without geometry (24 bytes).
    void Empty(int kind, int node, HitVec offset);
    // Node records with their hit-sound kinds; the tables follow the records after `gap` bytes.
    void SetNodes(const std::vector<int32_t>& hitSe) { m_hitSe = hitSe; }
    void SetGap(uint32_t gap) { m_gap = gap; }
    std::vector<uint8_t> Finish() const;

private:
    void Head(int kind, int node, HitVec offset);
    void Word(uint32_t v);
    void Float(float v);
    void Vec(HitVec v);
    std::vector<uint8_t> m_records;
    unsigned m_count = 0;
    std::vector<int32_t> m_hitSe;
    uint32_t m_gap = 0;
};
