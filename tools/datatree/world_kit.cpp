// The stage worlds' kit: quads to models, texture tables, collision meshes; camera paths.
#include "tools/datatree/world_kit.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "qxlib/qxobject.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/qxwriter/qx_camera_writer.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

using P3 = st01::P3;

P3 Sub(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 Add(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 Mul(P3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float Dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 Cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(P3 a) { return std::sqrt(Dot(a, a)); }
// A zero-length vector has no direction, so it comes back as straight up instead of dividing by
// zero. A quad whose corners a, b or d coincide therefore still gets a usable normal.
P3 Unit(P3 a) {
    const float l = Length(a);
    return l > 0.0f ? Mul(a, 1.0f / l) : P3{0, 1, 0};
}

// A common texture list entry of a stage's texture bank.
uint32_t CommonEntry(int slot, int surface) { return 0x1000000u | uint32_t(slot) << 16 | uint32_t(surface); }

}  // namespace

void DtWorld::Quad(P3 a, P3 b, P3 c, P3 d, DtSurface s, float repeat, int32_t colli, float shade) {
    Q q;
    q.p[0] = a, q.p[1] = b, q.p[2] = c, q.p[3] = d;
    // The normal comes from the corner order alone, and c takes no part, so the four corners
    // should lie in one plane. Swapping b and d turns the quad to face the other way.
    q.n = Unit(Cross(Sub(b, a), Sub(d, a)));
    q.s = s;
    q.colli = colli;
    q.shade = shade;
    // u runs along a-b, v from d down to a: the image's top row stands at the quad's top edge.
    const P3 eu = Unit(Sub(b, a)), ev = Unit(Sub(d, a));
    // For a wall 16 high with repeat 8, corner a lies 0 up the edge and gets v = 2, while d lies
    // 16 up and gets v = 0.
    const float height = Length(Sub(d, a));
    for (int i = 0; i < 4; ++i) {
        const P3 r = Sub(q.p[i], a);
        if (repeat > 0.0f) {
            q.uv[i][0] = Dot(r, eu) / repeat;
            q.uv[i][1] = (height - Dot(r, ev)) / repeat;
        } else {
            // With no repeat the corners get fixed coordinates whatever the quad's size: a (0,1),
            // b (1,1), c (1,0), d (0,0).
            q.uv[i][0] = (i == 1 || i == 2) ? 1.0f : 0.0f;
            q.uv[i][1] = (i == 2 || i == 3) ? 0.0f : 1.0f;
        }
    }
    quads_.push_back(q);
}

// Starting at z1 makes a-b run along +x and a-d along -z, whose cross product points up.
void DtWorld::Floor(float x0, float z0, float x1, float z1, float y, DtSurface s, float repeat, int32_t colli) {
    Quad({x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0}, s, repeat, colli);
}

// Quad stores the piece first, then its edge-based coordinates are overwritten in place, so the
// reference to the last quad must be taken right after that call. The repeat has to be non-zero
// here, since both coordinates are divided by it.
void DtWorld::GroundPiece(P3 a, P3 b, P3 c, P3 d, DtSurface s, float repeat) {
    Quad(a, b, c, d, s, repeat, kNoCollision);
    Q& q = quads_.back();
    // A corner at x 8, z -24 with repeat 16 gets (0.5, 1.5) in whichever piece it appears.
    for (int i = 0; i < 4; ++i) q.uv[i][0] = q.p[i].x / repeat, q.uv[i][1] = -q.p[i].z / repeat;
}

// The same rectangle as Floor but started from z0, which reverses the winding and turns the normal
// down.
void DtWorld::Ceiling(float x0, float z0, float x1, float z1, float y, DtSurface s, float repeat, int32_t colli) {
    Quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, s, repeat, colli);
}

void DtWorld::WallX(float x, float z0, float z1, float y0, float y1, int side, DtSurface s, float repeat,
                    int32_t colli, float shade) {
    // The two branches mirror the z order so that the cross product in Quad gives +x or -x. A side
    // of 0 counts as negative.
    if (side > 0)
        Quad({x, y0, z1}, {x, y0, z0}, {x, y1, z0}, {x, y1, z1}, s, repeat, colli, shade);
    else
        Quad({x, y0, z0}, {x, y0, z1}, {x, y1, z1}, {x, y1, z0}, s, repeat, colli, shade);
}

void DtWorld::WallZ(float z, float x0, float x1, float y0, float y1, int side, DtSurface s, float repeat,
                    int32_t colli, float shade) {
    if (side > 0)
        Quad({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, s, repeat, colli, shade);
    else
        Quad({x1, y0, z}, {x0, y0, z}, {x0, y1, z}, {x1, y1, z}, s, repeat, colli, shade);
}

// The fixed shades, 1 on the top and the +z side, 0.85 on the x sides and 0.7 on the -z side, keep
// neighbouring faces apart even under even light. With repeat 0 the image spans every face once.
void DtWorld::Box(P3 lo, P3 hi, DtSurface s, float repeat, int32_t colli) {
    Floor(lo.x, lo.z, hi.x, hi.z, hi.y, s, repeat, colli);
    WallX(lo.x, lo.z, hi.z, lo.y, hi.y, -1, s, repeat, colli, 0.85f);
    WallX(hi.x, lo.z, hi.z, lo.y, hi.y, 1, s, repeat, colli, 0.85f);
    WallZ(lo.z, lo.x, hi.x, lo.y, hi.y, -1, s, repeat, colli, 0.7f);
    WallZ(hi.z, lo.x, hi.x, lo.y, hi.y, 1, s, repeat, colli);
}

// Sky quads go to their own list, so the world's model, texture table and collision mesh leave
// them out.
void DtWorld::SkyQuad(P3 a, P3 b, P3 c, P3 d) {
    Q q;
    q.p[0] = a, q.p[1] = b, q.p[2] = c, q.p[3] = d;
    q.n = Unit(Cross(Sub(b, a), Sub(d, a)));
    q.s = kSurfSky;
    q.colli = kNoCollision;
    q.shade = 1.0f;
    const float uv[4][2] = {{0, 1}, {2, 1}, {2, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) q.uv[i][0] = uv[i][0], q.uv[i][1] = uv[i][1];
    sky_.push_back(q);
}

// Lists the surfaces in order of first use. That order is the contract between a model and its
// texture table: Build numbers its textures by position here and the tables write their entries in
// the same order. Quads of brick, wood, brick give brick as 0 and wood as 1 in both.
std::vector<DtSurface> DtWorld::Used(const std::vector<Q>& quads) const {
    std::vector<DtSurface> used;
    for (const Q& q : quads)
        if (std::find(used.begin(), used.end(), q.s) == used.end()) used.push_back(q.s);
    return used;
}

std::vector<uint8_t> DtWorld::Build(const std::vector<Q>& quads, bool unlit) const {
    QxModelBuilder b;
    // The bounds of everything, for the draws' culling.
    P3 lo = {1e9f, 1e9f, 1e9f}, hi = {-1e9f, -1e9f, -1e9f};
    // The extremes start inverted so that the first corner replaces them all.
    for (const Q& q : quads)
        for (const P3& p : q.p) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    const P3 centre = Mul(Add(lo, hi), 0.5f);
    // The sphere's radius is half the box's diagonal plus a margin of 1: a box of 4 by 6 by 12 has
    // a half diagonal of 7 and gets radius 8.
    b.SetBounds({centre.x, centre.y, centre.z}, Length(Sub(hi, centre)) + 1.0f);
    const std::vector<DtSurface> used = Used(quads);
    for (size_t t = 0; t < used.size(); ++t) {
        QXS_COLOR colour = QxModelBuilder::DefaultColor();
        // The vertex colours shade the faces (ambient and diffuse follow them).
        colour.flags = 0x1;
        colour.colorMaterialMode = GL_AMBIENT_AND_DIFFUSE;
        for (int i = 0; i < 3; ++i) colour.specular[i] = 0.05f;
        // The texture number t is an index into the model's own texture table, not a surface
        // value. Sky materials also switch off lighting and fog.
        const int material = b.AddGlMaterial(unlit ? (kQxMatUnlit | kQxMatNoFog) : 0u, colour,
                                             QxModelBuilder::DefaultLogic(),
                                             {QxModelBuilder::GlTexture(GL_MODULATE, int32_t(t))});
        // The arrays start afresh for every surface, so vertex indices count from 0 within each
        // vertex list.
        std::vector<float> positions, normals, colours, uvs;
        std::vector<uint16_t> triangles;
        for (const Q& q : quads) {
            if (q.s != used[t]) continue;
            // Indices are 16 bits wide and a quad takes four vertices, which gives one surface
            // room for 16384 quads.
            const uint16_t first = uint16_t(positions.size() / 3);
            // Corners are not shared between quads, because normal, shade and texture coordinates
            // belong to the quad.
            for (int i = 0; i < 4; ++i) {
                positions.insert(positions.end(), {q.p[i].x, q.p[i].y, q.p[i].z});
                normals.insert(normals.end(), {q.n.x, q.n.y, q.n.z});
                colours.insert(colours.end(), {q.shade, q.shade, q.shade, 1.0f});
                uvs.insert(uvs.end(), {q.uv[i][0], q.uv[i][1]});
            }
            // Both triangles start at corner a and keep the quad's winding; the second quad of a
            // surface, with first = 4, adds 4, 5, 6 and 4, 6, 7.
            for (int k : {0, 1, 2, 0, 2, 3}) triangles.push_back(uint16_t(first + k));
        }
        QxFxGlVertexList list;
        list.vertexCount = int32_t(positions.size() / 3);
        list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, positions),
                         QxFxElement::Of(kQxVertexNormal, 3, GL_FLOAT, normals),
                         QxFxElement::Of(kQxVertexColor, 4, GL_FLOAT, colours),
                         QxFxElement::Of(kQxVertexTexCoord0, 2, GL_FLOAT, uvs)};
        const int vl = b.AddGlVertexList(list);
        b.AddMeshSet(material, vl, b.AddTriangles(triangles));
    }
    return QxModelFile(b);
}

std::vector<uint8_t> DtWorld::Model() const { return Build(quads_, false); }
std::vector<uint8_t> DtWorld::SkyModel() const { return Build(sky_, true); }

std::vector<uint8_t> DtWorld::TextureTable() const {
    std::vector<uint32_t> entries;
    // Entry t must name the surface Build gave texture t, hence the same Used call on the same
    // list. Slot 2 and surface 3 pack to 0x1020003.
    for (DtSurface s : Used(quads_)) entries.push_back(CommonEntry(slot_, s));
    return QxWriteTextureTable(entries);
}

std::vector<uint8_t> DtWorld::SkyTextureTable() const {
    std::vector<uint32_t> entries;
    for (DtSurface s : Used(sky_)) entries.push_back(CommonEntry(slot_, s));
    return QxWriteTextureTable(entries);
}

std::vector<uint8_t> DtWorld::Collision() const {
    BgMeshWriter m(true);
    P3 lo = {1e9f, 1e9f, 1e9f}, hi = {-1e9f, -1e9f, -1e9f};
    for (const Q& q : quads_) {
        // Skipped quads also stay out of the mesh's bounds, which can thus be smaller than the
        // model's.
        if (q.colli == kNoCollision) continue;
        MeshCell cell;
        cell.material = q.colli;
        P3 c = Mul(Add(Add(q.p[0], q.p[1]), Add(q.p[2], q.p[3])), 0.25f);
        float r = 0.0f;
        for (const P3& p : q.p) {
            r = std::max(r, Length(Sub(p, c)));
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        cell.centre = {c.x, c.y, c.z};
        // The cell's sphere reaches the farthest corner plus half a unit: a 6 by 8 rectangle has
        // its corners 5 from the centre and gets 5.5.
        cell.radius = r + 0.5f;
        // a, b, d, c: the strip's two triangles face the quad's front.
        cell.groups.push_back(BgMeshWriter::Strip({{q.p[0].x, q.p[0].y, q.p[0].z},
                                                   {q.p[1].x, q.p[1].y, q.p[1].z},
                                                   {q.p[3].x, q.p[3].y, q.p[3].z},
                                                   {q.p[2].x, q.p[2].y, q.p[2].z}}));
        m.AddMesh(cell);
    }
    const P3 centre = Mul(Add(lo, hi), 0.5f);
    m.SetBounds({centre.x, centre.y, centre.z}, Length(Sub(hi, centre)) + 1.0f);
    return m.Finish();
}

// Needs at least one key, since the last one is read unconditionally, and keys in rising frame
// order.
std::vector<uint8_t> DtCameraPath(const st01::CamKey* keys, int count) {
    std::vector<QxCameraKey> out;
    constexpr float kSampleFrames = 4.0f;
    for (int i = 0; i + 1 < count; ++i) {
        const st01::CamKey& a = keys[i];
        const st01::CamKey& b = keys[i + 1];
        // Sampling restarts on every key and stops short of the next, so no key is written twice:
        // keys at frames 0 and 10 give 0, 4, 8 and then 10. Two keys on the same frame skip the
        // loop, and with it the division by a zero span.
        for (float f = a.frame; f < b.frame; f += kSampleFrames) {
            const float t = (f - a.frame) / (b.frame - a.frame);
            // The curve's slope is zero at both ends, which brings the camera to rest; a quarter
            // of the way in time is about 0.16 of the way in distance.
            const float e = t * t * (3.0f - 2.0f * t);
            const P3 eye = Add(a.eye, Mul(Sub(b.eye, a.eye), e));
            const P3 target = Add(a.target, Mul(Sub(b.target, a.target), e));
            out.push_back({f, {eye.x, eye.y, eye.z}, {target.x, target.y, target.z}});
        }
    }
    const st01::CamKey& last = keys[count - 1];
    out.push_back({last.frame, {last.eye.x, last.eye.y, last.eye.z},
                   {last.target.x, last.target.y, last.target.z}});
    return QxCameraMotionFile(out);
}

// Entries are addressed by number, so the writer's count is compared with the number the stage
// expects before a world or camera is added. On false, entries added up to then remain in the
// writer.
bool DtStageWorldBank(const DtStageWorlds& stage, int bank, BankWriter* w) {
    if (w->Count() > unsigned(st02::kWorldEntry)) return false;
    while (w->Count() < unsigned(st02::kWorldEntry)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
    for (int i = 0; i < stage.worldCount; ++i) {
        if (stage.worlds[i].bank != bank) continue;
        if (w->Count() != unsigned(stage.collisionEntry(i))) return false;
        const DtWorld world = stage.build(i);
        // The collision mesh goes first because collisionEntry is the number just checked; the
        // texture table and model take the two after it.
        w->Add(0, "QBCL", world.Collision());
        w->Add(0, "QTTB", world.TextureTable());
        w->Add(0, "QMDL", world.Model());
    }
    for (int r = 0; r < stage.rows; ++r) {
        if (stage.sceneBank(r) != bank) continue;
        if (w->Count() != unsigned(stage.cameraEntry(r))) return false;
        w->Add(0, "QCAM", DtCameraPath(stage.scenes[r].keys, stage.scenes[r].keyCount));
    }
    return true;
}

std::vector<uint8_t> DtStageTextureChunk(DtImage (*image)(DtSurface)) {
    std::vector<std::vector<uint8_t>> images;
    // Images are pushed in enum order, so a surface's value is also its index in the chunk, the
    // number CommonEntry puts in the low bits.
    for (int s = 0; s < kSurfCount; ++s) images.push_back(DtSurfaceDsck(image(DtSurface(s))));
    return QxWriteTextureChunk(images);
}

// Adds its quads to the world, so it has to run before the model and tables are written.
void DtDoorSites(DtWorld& w, const st02::Scene* scenes, int rows, int world) {
    for (int r = 0; r < rows; ++r) {
        const st02::Scene& s = scenes[r];
        if (s.world != world) continue;
        for (int i = 0; i < s.siteCount; ++i) {
            const st02::Site& site = s.sites[i];
            if (site.kind != st02::kSiteDoor) continue;
            // The door stands 0.4 behind the site, against its heading: a site at x 30 with a
            // positive heading gets a door at 29.6 facing +x. It spans 5 to either side in z, and
            // its image covers it once.
            const float x = site.at.x + (site.heading > 0 ? -0.4f : 0.4f);
            w.WallX(x, site.at.z - 5, site.at.z + 5, 0, 16, site.heading > 0 ? 1 : -1, kSurfDoor, 0.0f, kNoCollision);
        }
    }
}
