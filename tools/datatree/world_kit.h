// The kit the stage worlds are built with: textured quads gathered into one model (a lit
// material per surface, texture coordinates laid by world units so patterns keep their scale)
// and, from the same quads, the background collision mesh, so what is seen is what stops shots
// and zombies; and the camera paths, eased between key poses.
#pragma once

#include <cstdint>
#include <vector>

#include "game/director/stage01_layout.h"
#include "game/director/stage02_layout.h"
#include "tools/datatree/world_texture.h"

// Collision materials of the mesh (the bullet mark each leaves comes from it); kNoCollision
// for what is only seen.
enum DtColli : int32_t { kNoCollision = -1, kColliStone = 0, kColliMetal = 1, kColliWood = 2 };

class DtWorld {
public:
    using P3 = st01::P3;
    // Its surfaces are the images of the stage texture list in common texture slot `slot`.
    explicit DtWorld(int slot = st01::kTextureSlot) : slot_(slot) {}
    // A quad a, b, c, d counter-clockwise as seen from its front. Its texture repeats every
    // `repeat` world units along the edges a-b and a-d, or spans it once when repeat is 0.
    void Quad(P3 a, P3 b, P3 c, P3 d, DtSurface s, float repeat, int32_t colli, float shade = 1.0f);
    // Level rectangles (x0 < x1, z0 < z1): a floor facing up, a ceiling facing down.
    void Floor(float x0, float z0, float x1, float z1, float y, DtSurface s, float repeat, int32_t colli);
    void Ceiling(float x0, float z0, float x1, float z1, float y, DtSurface s, float repeat, int32_t colli);
    // A level piece of ground a, b, c, d (counter-clockwise seen from above), only seen, its
    // texture laid by world x and z so that pieces side by side join without a seam.
    void GroundPiece(P3 a, P3 b, P3 c, P3 d, DtSurface s, float repeat);
    // Walls in the plane x = x (spanning z0..z1) or z = z (x0..x1), y0..y1, facing +axis
    // (side 1) or -axis (side -1).
    void WallX(float x, float z0, float z1, float y0, float y1, int side, DtSurface s, float repeat, int32_t colli,
               float shade = 1.0f);
    void WallZ(float z, float x0, float x1, float y0, float y1, int side, DtSurface s, float repeat, int32_t colli,
               float shade = 1.0f);
    // A box's five faces (no bottom), outward.
    void Box(P3 lo, P3 hi, DtSurface s, float repeat, int32_t colli);
    // The sky: unlit quads drawn in the world's second object.
    void SkyQuad(P3 a, P3 b, P3 c, P3 d);

    // The world's model (texture references into the common texture list) and the sky's.
    std::vector<uint8_t> Model() const;
    std::vector<uint8_t> SkyModel() const;
    bool HasSky() const { return !sky_.empty(); }
    // The texture reference table of the world's and of the sky's model.
    std::vector<uint8_t> TextureTable() const;
    std::vector<uint8_t> SkyTextureTable() const;
    // The collision mesh of every quad that collides: one cell per quad.
    std::vector<uint8_t> Collision() const;

private:
    struct Q {
        P3 p[4];
        float uv[4][2];
        P3 n;
        DtSurface s;
        int32_t colli;
        float shade;
    };
    std::vector<uint8_t> Build(const std::vector<Q>& quads, bool unlit) const;
    std::vector<DtSurface> Used(const std::vector<Q>& quads) const;
    int slot_;
    std::vector<Q> quads_, sky_;
};

// What each door site of a stage's scenes set in world `world` shows: a door in its wall.
void DtDoorSites(DtWorld& w, const st02::Scene* scenes, int rows, int world);

// A camera motion through the keys: between two keys the pose eases out of the first and into
// the second (the camera comes to rest on every key), sampled every few frames.
std::vector<uint8_t> DtCameraPath(const st01::CamKey* keys, int count);

class BankWriter;

// A stage laid out as the second stage is (game/director/stage02_layout.h): its worlds, each
// built by `build`, and its scenes with their banks and entries.
struct DtStageWorlds {
    const st02::World* worlds;
    int worldCount;
    const st02::Scene* scenes;
    int rows;
    DtWorld (*build)(int world);
    int (*sceneBank)(int row);
    int (*collisionEntry)(int world);
    int (*cameraEntry)(int row);
};
// A scene bank's world entries from entry 40 on: each world's collision mesh, texture table and
// model, then the bank's camera motions in scene order; false when the bank's entries already
// stand past where they go.
bool DtStageWorldBank(const DtStageWorlds& stage, int bank, BankWriter* w);
// The texture chunk of a stage's list, one image per surface.
std::vector<uint8_t> DtStageTextureChunk(DtImage (*image)(DtSurface));
