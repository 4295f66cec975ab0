// The first stage's surfaces, drawn by code: tiling value noise and the patterns built on it
// (brick, concrete, asphalt, pavement slabs, tiles, wooden planks, corrugated metal, plaster,
// doors, windows, crates, a night sky), each a 32-bit image with its whole mipmap chain.
#pragma once

#include <cstdint>
#include <vector>

// The stage's texture list (the common texture bank's images), in list order.
enum DtSurface : int {
    kSurfBrick,
    kSurfConcrete,
    kSurfAsphalt,
    kSurfPavement,
    kSurfTiles,
    kSurfWood,
    kSurfMetal,
    kSurfPlaster,
    kSurfDoor,
    kSurfWindow,
    kSurfCrate,
    kSurfSky,
    kSurfDirt,
    kSurfShutter,
    kSurfCount
};

// An image of w x h texels, RGBA bytes row by row.
struct DtImage {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

DtImage DtSurfaceImage(DtSurface s);
// The image as a DDS of 32-bit texels (BGRA in memory) with every mipmap level, each the box
// filter of the one above, behind its "DSCK" head.
std::vector<uint8_t> DtSurfaceDsck(const DtImage& image);
// The texture chunk of the whole list.
std::vector<uint8_t> DtSurfaceTextureChunk();
