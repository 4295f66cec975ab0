// Collision data writers.
#include "tools/colliwriter/colli_writer.h"

#include <cstring>

namespace {

// Appends raw bytes in the machine's own byte order and without padding, so the order of the Put
// calls is the file layout.
void Put(std::vector<uint8_t>* out, const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out->insert(out->end(), b, b + n);
}
void PutI(std::vector<uint8_t>* out, int32_t v) { Put(out, &v, 4); }
void PutF(std::vector<uint8_t>* out, float v) { Put(out, &v, 4); }
void PutP(std::vector<uint8_t>* out, MeshPoint p) {
    PutF(out, p.x);
    PutF(out, p.y);
    PutF(out, p.z);
}

}  // namespace

void BgMeshWriter::AddMesh(const MeshCell& cell) {
    if (m_nodes.empty()) m_nodes.emplace_back();
    m_nodes.back().push_back(cell);
}

// Counts come before what they count: nodes, then each node's meshes, each mesh's groups, each
// group's entries. It only reads the members, so it can be called again after more meshes are
// added.
std::vector<uint8_t> BgMeshWriter::Finish() const {
    std::vector<uint8_t> out;
    // Without cell records the marker is left out and the file opens with the offset's x, which
    // puts the header 4 bytes earlier.
    if (m_cells) PutI(&out, -1);
    PutP(&out, m_offset);
    PutF(&out, m_radius);
    PutI(&out, int32_t(m_nodes.size()));
    for (const auto& node : m_nodes) {
        PutI(&out, int32_t(node.size()));
        for (const MeshCell& c : node) {
            PutI(&out, c.material);
            if (m_cells) {
                PutP(&out, c.centre);
                PutF(&out, c.radius);
            }
            PutI(&out, int32_t(c.groups.size()));
            for (const auto& g : c.groups) {
                PutI(&out, int32_t(g.size()));
                for (const MeshEntry& e : g) {
                    // The count is stored less one: an entry of one position writes 0, one of
                    // three writes 2. An entry therefore needs at least one position.
                    PutI(&out, int32_t(e.positions.size()) - 1);
                    for (const MeshPoint& p : e.positions) PutP(&out, p);
                }
            }
        }
    }
    return out;
}

// Gives each point its own entry, so n points make n - 2 triangles; fewer than three make none.
std::vector<MeshEntry> BgMeshWriter::Strip(const std::vector<MeshPoint>& points) {
    std::vector<MeshEntry> s;
    for (const MeshPoint& p : points) s.push_back({{p}});
    return s;
}

MeshCell BgMeshWriter::Floor(float w, float d, float y, int32_t material) {
    const float x = w * 0.5f, z = d * 0.5f;
    MeshCell c;
    c.material = material;
    c.centre = {0, y, 0};
    // A corner lies at most 1.42 times the longer half side from the centre, so 1.5 times encloses
    // the floor. For w = 4 and d = 2 the radius is 3 and the corners are 2.24 away.
    c.radius = x > z ? x * 1.5f : z * 1.5f;
    // (p0 p1 p2) and (p2 p1 p3) wound so their normals point up.
    c.groups.push_back(Strip({{-x, y, -z}, {-x, y, z}, {x, y, -z}, {x, y, z}}));
    return c;
}

MeshCell BgMeshWriter::Wall(float x0, float h, float d, int32_t material) {
    const float z = d * 0.5f;
    MeshCell c;
    c.material = material;
    c.centre = {x0, h * 0.5f, 0};
    // The larger side exceeds half the diagonal, so the sphere holds the whole wall: h = 3 and d =
    // 4 give radius 4 with corners 2.5 from the centre.
    c.radius = h > d ? h : d;
    c.groups.push_back(Strip({{x0, 0, -z}, {x0, h, -z}, {x0, 0, z}, {x0, h, z}}));
    return c;
}

void HitShapeWriter::Word(uint32_t v) { Put(&m_records, &v, 4); }
void HitShapeWriter::Float(float v) { Put(&m_records, &v, 4); }
void HitShapeWriter::Vec(HitVec v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
    Float(v.w);
}
// The 24 bytes that open each record. Each shape method calls it exactly once and first, because
// it also advances the count that Finish writes.
void HitShapeWriter::Head(int kind, int node, HitVec offset) {
    Word(uint32_t(kind));
    Word(uint32_t(node));
    Vec(offset);
    ++m_count;
}

// Records differ in length by kind: 80 bytes here, 28 for a sphere, 92 for a triangle and 96 for a
// rectangle. A new field changes where the following records start.
void HitShapeWriter::Capsule(int node, HitVec offset, HitVec a, HitVec b, float radius, float cullRadius,
                             HitVec cullCentre) {
    Head(1, node, offset);
    Vec(a);
    Vec(b);
    Float(radius);
    Float(cullRadius);
    Vec(cullCentre);
}

void HitShapeWriter::Sphere(int node, HitVec offset, float radius) {
    Head(2, node, offset);
    Float(radius);
}

void HitShapeWriter::Tri(int node, HitVec offset, HitVec v0, HitVec v1, HitVec v2, float cullRadius,
                         HitVec cullCentre) {
    Head(3, node, offset);
    Vec(v0);
    Vec(v1);
    Vec(v2);
    Float(cullRadius);
    Vec(cullCentre);
}

void HitShapeWriter::Rect(int node, HitVec offset, HitVec a, HitVec b, float r0, HitVec c0, float r1, HitVec c1) {
    Head(4, node, offset);
    Vec(a);
    Vec(b);
    Float(r0);
    Vec(c0);
    Float(r1);
    Vec(c1);
}

void HitShapeWriter::Empty(int kind, int node, HitVec offset) { Head(kind, node, offset); }

std::vector<uint8_t> HitShapeWriter::Finish() const {
    std::vector<uint8_t> out;
    const uint32_t n = uint32_t(m_hitSe.size());
    // The offset of the tables is counted from the end of the 16-byte header. One sphere (28
    // bytes) and a gap of 4 give 32, which is byte 48 of the file.
    const uint32_t tables = uint32_t(m_records.size()) + m_gap;
    PutI(&out, 0);
    PutI(&out, int32_t(tables));
    PutI(&out, int32_t(n));
    // The shape count has only 16 bits in the header, so a file can describe at most 65535 shapes.
    const uint16_t spare = 0, count = uint16_t(m_count);
    Put(&out, &spare, 2);
    Put(&out, &count, 2);
    out.insert(out.end(), m_records.begin(), m_records.end());
    out.insert(out.end(), m_gap, 0xEE);
    // 16-byte and 12-byte tables this system keeps but does not read, then the node records.
    for (uint32_t i = 0; i < n; ++i)
        for (int w = 0; w < 4; ++w) PutI(&out, int32_t(0x100 + i));
    for (uint32_t i = 0; i < n; ++i)
        for (int w = 0; w < 3; ++w) PutI(&out, int32_t(0x200 + i));
    // Node records are 12 bytes, the hit-sound kind and two zero words. They start 28 bytes per
    // node after the tables do, at 56 for two nodes.
    for (uint32_t i = 0; i < n; ++i) {
        PutI(&out, m_hitSe[i]);
        PutI(&out, 0);
        PutI(&out, 0);
    }
    return out;
}
