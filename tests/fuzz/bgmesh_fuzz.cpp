// Background collision meshes from the input: a refused mesh leaves the registry empty; a
// built one has every triangle's box ordered, and the three tests run over it (moving too).
#include <cstring>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/stage/bg_colli_mgr.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/colliwriter/colli_writer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    BgMeshWriter plain;
    plain.AddMesh(BgMeshWriter::Floor(20, 20, 0, 0));
    plain.AddNode();
    plain.AddMesh(BgMeshWriter::Wall(5, 10, 10, 8));
    ZvFuzzSeed("plain", plain.Finish());
    BgMeshWriter cells(true);
    cells.AddMesh(BgMeshWriter::Floor(40, 10, 2, 5));
    MeshCell strip;
    strip.groups.push_back(BgMeshWriter::Strip({{0, 0, 0}, {0, 1, 1}, {1, 0, 0}, {1, 1, 1}, {2, 0, 0}, {2, 2, 2}}));
    cells.AddMesh(strip);
    ZvFuzzSeed("cells", cells.Finish());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Exactly the input's bytes, so a read past its end is the sanitizer's to see.
    std::vector<uint8_t> block(data, data + size);
    KfMatrixQXGL at;
    KfUnitMatrix(&at);
    for (int moving = 0; moving < 2; ++moving) {
        const int id = moving ? kBgMoveIdFirst : 0x10000;
        const char* why = nullptr;
        const int built = CBgColliMgr::BuildMesh(id, block.data(), block.size(), &at, nullptr, moving, &why);
        ZvFuzzCheck(built ? CBgColliMgr::Count() == size_t(moving + 1) : why != nullptr);
        if (!built) break;
        for (const CMeshDevide* cell : CBgColliMgr::Find(id)->cells)
            for (const CTriData& t : cell->tris)
                for (int a = 0; a < 3; ++a) ZvFuzzCheck(t.boxMin[a] <= t.boxMax[a]);
    }
    ZvCollisionLine down = {{0, 50, 0, 1}, {1, -100, 1, 0}};
    for (int order = 0; order < 12; ++order) CBgColliMgr::CheckCollision(&down, 1, eColOrder(order), order & 1);
    ZvCollisionSphere s = {{0, 1, 0, 1}, 2.0f};
    KfVectorQXGL from = {3, 1, 0, 1}, nearest;
    CBgColliMgr::CheckCollision(&s, &from, 1, &nearest, eColOrder_3, 0);
    CBgColliMgr::CheckCollision(&s, &from, 0, nullptr, eColOrder_0, 1);
    float h;
    const KfVectorQXGL p = {1, 10, 1, 1};
    CBgColliMgr::GetHeight(&h, &p, eColOrder_0);
    CBgColliMgr::DestroyBgCollisionAll();
    return 0;
}
