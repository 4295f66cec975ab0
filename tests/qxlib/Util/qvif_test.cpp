// "QVIF" set-up: records found in a checked, once-relocated file; every malformed part
// refused with the file left byte for byte as it was and no output written.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "qxlib/Camera/qxcamera.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/qxbinchunk.h"
#include "tests/qxlib/Shader/shader_fixture.h"
#include "tests/support/chunk_writer.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

constexpr uint32_t kData = 32;  // where the writer puts the data block

// W and SetW count from the start of the data block, as the offsets stored in the records do. H
// and SetH count from the start of the file, for the header and the QOF0 table. Mixing them up
// lands 32 bytes off. The copy by memcpy allows any alignment.
uint32_t W(const std::vector<uint8_t>& f, uint32_t blockOffset) {
    uint32_t v;
    std::memcpy(&v, f.data() + kData + blockOffset, 4);
    return v;
}
void SetW(std::vector<uint8_t>& f, uint32_t blockOffset, uint32_t v) { std::memcpy(f.data() + kData + blockOffset, &v, 4); }
uint32_t H(const std::vector<uint8_t>& f, uint32_t fileOffset) {
    uint32_t v;
    std::memcpy(&v, f.data() + fileOffset, 4);
    return v;
}
void SetH(std::vector<uint8_t>& f, uint32_t fileOffset, uint32_t v) { std::memcpy(f.data() + fileOffset, &v, 4); }

// A model with a texture file list and a node motion, as one file.
struct FxFile {
    std::vector<uint8_t> bytes;
    // Offsets of the main records within the data block, as the writer returned them. The records
    // are at bytes + kData + offset.
    uint32_t object = 0, textures = 0, motion = 0;
    // In the order of the table, so words[i] belongs to the entry at entryAt(i).
    std::vector<uint32_t> words;  // the QOF0 entries, ascending
    // Read from the header at each call, so a case that changes word 20 also moves what blockSize
    // and entryAt return afterwards.
    uint32_t qof0() const { return H(bytes, 20); }
    uint32_t blockSize() const { return qof0() - kData; }
    // The entries follow a 16-byte table head, whose word at 8 is their count: entry 2 is at qof0
    // + 24.
    uint32_t entryAt(size_t i) const { return qof0() + 16 + 4 * static_cast<uint32_t>(i); }
};

// A small valid file whose indices are all at known limits: one material and one mesh set, so
// index 1 is already out of range, and four vertices used by two triangles. The refusal tests
// break copies of it one at a time.
FxFile BaseFile() {
    QvifWriter w;
    QxModelBuilder b;
    b.AddStdMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                     {QxModelBuilder::Stage(kQxStageBase, 0)});
    b.AddVertexList(FxQuad());
    b.AddTriangles({0, 1, 2, 0, 2, 3});
    b.AddMeshSet(0, 0, 0);
    FxFile f;
    f.object = b.Write(w);
    f.textures = QxWriteTextureFileList(w, {{0, "base.dds", 10, 1, 7, 8}, {kQxTexFileNoFile, nullptr, 0, 0, 9, 10}});
    QxTrack t = QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayRepeat, 0,
                                       {{0, {0, 0, 0}}, {10, {1, 2, 3}}});
    f.motion = QxWriteMotion(w, kQxMotionNode | kQxPlayRepeat, 0, 10, {t});
    // The pointer words are kept because the tests have to find a record's entry in the table
    // after the file is written.
    f.words = w.PointerWords();
    f.bytes = w.Finish();
    return f;
}

TEST(QxuBinSetUp, FindsTheRecordsOfACheckedFile) {
    const FxFile f = BaseFile();
    // The set-up accepts files in the arena only, so the bytes are copied there first.
    ArenaCopy file(f.bytes);
    QXS_OBJECT* object = nullptr;
    QXS_TEXFILELIST* textures = nullptr;
    // Asserted, not just expected, because the lines below follow pointers that are valid only
    // after relocation.
    ASSERT_EQ(qxuBinSetUpObject(&object, &textures, file.data(), file.size()), 1);
    ASSERT_EQ(reinterpret_cast<uint8_t*>(object), file.data() + kData + f.object);
    ASSERT_EQ(reinterpret_cast<uint8_t*>(textures), file.data() + kData + f.textures);
    EXPECT_EQ(textures->count, 2);
    EXPECT_STREQ(textures->entries[0].name.get(), "base.dds");
    EXPECT_EQ(object->materials[0].type, kQxMaterialStandard);
    EXPECT_EQ(object->subObjects[0].meshSets[0].primitiveList, 0);

    // A second set-up relocates nothing again and finds the same records.
    const std::vector<uint8_t> once = file.bytes();
    QXS_OBJECT* again = nullptr;
    QXS_MOTION* motion = nullptr;
    EXPECT_EQ(qxuBinSetUpObject(&again, nullptr, file.data(), file.size()), 1);
    EXPECT_EQ(again, object);
    EXPECT_EQ(qxuBinSetUpMotion(&motion, file.data(), file.size()), 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(motion), file.data() + kData + f.motion);
    // Adding the base to the pointer words a second time would change the bytes, so equal bytes
    // show that the file was recognised as relocated.
    EXPECT_EQ(file.bytes(), once);
    EXPECT_EQ(motion->subMotions[0].keyCount, 2);
    // The model was written first, so its record is also the first of the file.
    EXPECT_EQ(qxuBinFirstRecord(file.data(), file.size()), object);

    // A copy of a relocated file elsewhere holds words of the old place: refused.
    ArenaCopy moved(once);
    QXS_OBJECT* other = nullptr;
    EXPECT_EQ(qxuBinSetUpObject(&other, nullptr, moved.data(), moved.size()), 0);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(moved.bytes(), once);
}

TEST(QxuBinSetUp, EntryLowBitsAreIgnored) {
    // A texture file list whose entry pointer word sits at 0x20 of the data block.
    QvifWriter w;
    w.BeginChunk(kQxTagTextureFileList);
    // Moves the list to 0x1C so that its entry pointer, 4 bytes in, falls on 0x20. The assertion
    // below stops the test if the writer's layout ever shifts.
    w.AddZeros(16);
    const uint32_t list = w.Add(QXS_TEXFILELIST{1, {}});
    ASSERT_EQ(list + 4, 0x20u);
    const uint32_t name = w.AddString("t.dds");
    const uint32_t entry = w.Add(QXS_TEXFILE{0, {}, 0, 0, 0, 0});
    w.Link(entry + 4, name);
    w.Link(list + 4, entry);
    w.SetMain(list);
    w.EndChunk();
    const std::vector<uint32_t> words = w.PointerWords();
    std::vector<uint8_t> bytes = w.Finish();
    const uint32_t qof0 = H(bytes, 20);
    // Finds the table entry for word 0x20 and sets its two low bits. Set-up has to read 0x23 as
    // 0x20 again; taken literally it would relocate four bytes that straddle two words.
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i] == 0x20) SetH(bytes, qof0 + 16 + 4 * static_cast<uint32_t>(i), 0x23);
    ArenaCopy file(bytes);
    QXS_TEXFILELIST* textures = nullptr;
    ASSERT_EQ(qxuBinSetUpObject(nullptr, &textures, file.data(), file.size()), 1);
    ASSERT_NE(textures, nullptr);
    EXPECT_EQ(textures->entries.get(), reinterpret_cast<QXS_TEXFILE*>(file.data() + kData + entry));
    EXPECT_STREQ(textures->entries[0].name.get(), "t.dds");
}

// The rule depends on the record type: with two models the last one is returned, with two node
// name lists the first.
TEST(QxuBinSetUp, TheLastOrFirstChunkWins) {
    QvifWriter w;
    QxModelBuilder b;
    b.AddGlMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {});
    b.AddVertexList(FxQuad());
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    // The offset of the first model is not kept, as it is the one that must not be returned.
    b.Write(w);
    const uint32_t second = b.Write(w);
    // Two node name lists: the first one is taken.
    uint32_t names[2];
    for (uint32_t& at : names) {
        w.BeginChunk(kQxTagNodeNameList);
        const uint32_t text = w.AddString("root");
        const uint32_t entry = w.Add(QXS_NODENAME{0, {}});
        w.Link(entry + 4, text);
        // Number one entry, whose pointer is linked at offset 8. Both lists hold the same text, so
        // they can be told apart only by address.
        at = w.Add(QXS_NODENAMELIST{0, 1, {}});
        w.Link(at + 8, entry);
        w.SetMain(at);
        w.EndChunk();
    }
    ArenaCopy file(w.Finish());
    QXS_OBJECT* object = nullptr;
    ASSERT_EQ(qxuBinSetUpObject(&object, nullptr, file.data(), file.size()), 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(object), file.data() + kData + second);
    // Starts as a non-null value so that the check shows the set-up really wrote the pointer. The
    // material motion below does the same to show that it is cleared.
    QXS_NODENAMELIST* list = reinterpret_cast<QXS_NODENAMELIST*>(1);
    ASSERT_EQ(qxuBinSetUpNodeNameList(&list, file.data(), file.size()), 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(list), file.data() + kData + names[0]);
    EXPECT_EQ(qxGetNodeIndex(list, "root"), 0);
    QXS_MOTION* material = reinterpret_cast<QXS_MOTION*>(1);
    // A valid file without such a record is a success with a null result, so callers have to test
    // the pointer as well as the return value.
    EXPECT_EQ(qxuBinSetUpMaterialMotion(&material, file.data(), file.size()), 1);
    EXPECT_EQ(material, nullptr);  // none in the file: cleared
}

TEST(QxuBinSetUp, CameraAndLightRecords) {
    QvifWriter w;
    w.BeginChunk(kQxTagCamera);
    QXS_CAMERA_UPVECTOR cam = {};
    cam.head.farZ = 100;
    const uint32_t record = w.Add(cam);
    // The main record is a pair of type and pointer; the type tells which layout the pointer at
    // offset 4 leads to. Lights are built the same way.
    const uint32_t camPtr = w.Add(QXS_CAMERAPTR{kQxCameraTargetUpVector, {}});
    w.Link(camPtr + 4, record);
    w.SetMain(camPtr);
    w.EndChunk();
    w.BeginChunk(kQxTagLight);
    // The size comes from the light type, so the zeroed record is exactly as long as the check for
    // type 0x2 demands.
    const uint32_t light = w.AddZeros(static_cast<size_t>(qxEstimateLightBufferSize(0x2)));
    const uint32_t lightPtr = w.Add(QXS_LIGHTPTR{0x2, {}});
    w.Link(lightPtr + 4, light);
    w.SetMain(lightPtr);
    w.EndChunk();
    ArenaCopy file(w.Finish());
    QXS_CAMERAPTR* camera = nullptr;
    QXS_LIGHTPTR* l = nullptr;
    EXPECT_EQ(qxuBinSetUpCameraPtr(&camera, file.data(), file.size()), 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(camera), file.data() + kData + camPtr);
    EXPECT_EQ(static_cast<QXS_CAMERA_UPVECTOR*>(camera->camera.get())->head.farZ, 100.0f);
    EXPECT_EQ(qxuBinSetUpLightPtr(&l, file.data(), file.size()), 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(l), file.data() + kData + lightPtr);

    // A light record too short for its type is refused.
    QvifWriter bad;
    bad.BeginChunk(kQxTagLight);
    const uint32_t small = bad.AddZeros(36);
    const uint32_t ptr = bad.Add(QXS_LIGHTPTR{0x8, {}});  // a rotation spot light needs 68 bytes
    bad.Link(ptr + 4, small);
    bad.SetMain(ptr);
    bad.EndChunk();
    ArenaCopy badFile(bad.Finish());
    // Cleared because it still points at the good light, which would hide whether the refused call
    // wrote anything.
    l = nullptr;
    EXPECT_EQ(qxuBinSetUpLightPtr(&l, badFile.data(), badFile.size()), 0);
    EXPECT_EQ(l, nullptr);
}

// One way to spoil the base file, by what it breaks.
struct Spoil {
    const char* what;
    // Changes the file before it is copied into the arena, while its pointer words are still
    // offsets that W can follow.
    std::function<void(FxFile&)> apply;
};

// Follows stored offsets as the loader would follow pointers: the word at object + 60 leads to the
// first sub-object, and the word at 8 in there to its first mesh set. The next two start from the
// list arrays at 28 and 36 and take the pointer at 4 of the first element.
uint32_t MeshSet0(const FxFile& f) { return W(f.bytes, W(f.bytes, f.object + 60) + 8); }
uint32_t GlVertexList0(const FxFile& f) { return W(f.bytes, W(f.bytes, f.object + 28) + 4); }
uint32_t GlPrimitiveList0(const FxFile& f) { return W(f.bytes, W(f.bytes, f.object + 36) + 4); }

size_t EntryIndexOf(const FxFile& f, uint32_t word) {
    for (size_t i = 0; i < f.words.size(); ++i)
        if (f.words[i] == word) return i;
    // Fails the test but returns a usable index, so the case goes on and reports under its own
    // name.
    ADD_FAILURE() << "no entry for word " << word;
    return 0;
}

// The cases go from the file's outer structure inwards: header, QOF0 table, sub-chunks, then the
// indices, counts and alignment inside the records. Values are mostly chosen just past a limit,
// such as a block offset equal to blockSize(). The entry listed twice is written with a low bit
// set, so it repeats the first word only once the low bits are dropped.
const Spoil kSpoils[] = {
    {"not a QVIF file", [](FxFile& f) { f.bytes[3] = 'X'; }},
    {"data block past the file", [](FxFile& f) { SetH(f.bytes, 12, static_cast<uint32_t>(f.bytes.size()) + 4); }},
    {"QOF0 table past the file", [](FxFile& f) { SetH(f.bytes, 20, static_cast<uint32_t>(f.bytes.size()) - 8); }},
    {"QOF0 tag", [](FxFile& f) { f.bytes[f.qof0()] = 'X'; }},
    {"QOF0 count past the file", [](FxFile& f) { SetH(f.bytes, f.qof0() + 8, 0x40000000); }},
    {"negative chunk count", [](FxFile& f) { SetH(f.bytes, 8, 0xFFFFFFFF); }},
    {"sub-chunk size past the block", [](FxFile& f) { SetW(f.bytes, 4, f.blockSize()); }},
    {"main record past the block", [](FxFile& f) { SetW(f.bytes, 8, f.blockSize() - 8); }},
    {"entry past the block", [](FxFile& f) { SetH(f.bytes, f.entryAt(0), f.blockSize()); }},
    {"entry in a sub-chunk head", [](FxFile& f) { SetH(f.bytes, f.entryAt(0), 8); }},
    {"entry listed twice", [](FxFile& f) { SetH(f.bytes, f.entryAt(1), f.words[0] | 2); }},
    {"offset past the block", [](FxFile& f) { SetW(f.bytes, f.words[2], f.blockSize()); }},
    {"pointer word missing from QOF0",
     [](FxFile& f) {  // the texture name's word stays an offset
         // The word at textures + 4 leads to the first file entry, whose name pointer is 4 bytes
         // in.
         const uint32_t name = W(f.bytes, f.textures + 4) + 4;
         const size_t k = EntryIndexOf(f, name), last = f.words.size() - 1;
         // Removes one entry by writing the last one over it and lowering the count by 1. The last
         // pointer stays listed, and only the name's word is lost.
         SetH(f.bytes, f.entryAt(k), f.words[last]);
         SetH(f.bytes, f.qof0() + 8, static_cast<uint32_t>(last));
     }},
    {"mesh set material out of range", [](FxFile& f) { SetW(f.bytes, MeshSet0(f) + 24, 1); }},
    {"mesh set vertex list negative", [](FxFile& f) { SetW(f.bytes, MeshSet0(f) + 28, 0xFFFFFFFF); }},
    {"node index out of range", [](FxFile& f) {  // the root's next sibling
         const uint32_t node = W(f.bytes, f.object + 48);
         // Two 16-bit indices share this word. The low half is kept and the sibling in the high
         // half becomes 7, a node this model does not have.
         SetW(f.bytes, node + 8, (W(f.bytes, node + 8) & 0xFFFF) | (7u << 16));
     }},
    {"palette index beyond the palette", [](FxFile& f) { SetW(f.bytes, f.object + 52, 0); }},
    {"palette larger than any index reaches", [](FxFile& f) { SetW(f.bytes, f.object + 52, 65537); }},
    {"primitive index past the vertices", [](FxFile& f) {
         const uint32_t indices = W(f.bytes, W(f.bytes, GlPrimitiveList0(f) + 12));
         // Writes two 16-bit indices at once. The second stays 1 as before; the first becomes 4,
         // one past the last vertex, 3.
         SetW(f.bytes, indices, 4u | (1u << 16));
     }},
    {"vertex element past the block", [](FxFile& f) {
         const uint32_t elements = W(f.bytes, GlVertexList0(f) + 12);
         SetW(f.bytes, elements + 12, 0x100000);
     }},
    {"vertex count past the data", [](FxFile& f) { SetW(f.bytes, GlVertexList0(f) + 4, 0x1000); }},
    {"material of no known type", [](FxFile& f) { SetW(f.bytes, W(f.bytes, f.object + 20), 0x8); }},
    {"stage coordinate index", [](FxFile& f) {
         // From the first material to its description, then through the word at 24 to the first
         // stage, whose coordinate index is at offset 8.
         const uint32_t desc = W(f.bytes, W(f.bytes, f.object + 20) + 4);
         SetW(f.bytes, W(f.bytes, desc + 24) + 8, 4);
     }},
    {"motion keys past the block", [](FxFile& f) { SetW(f.bytes, W(f.bytes, f.motion + 16) + 28, 0x1000); }},
    {"float keys on a 2-byte boundary", [](FxFile& f) {
         const uint32_t keys = W(f.bytes, f.motion + 16) + 36;
         // Two bytes earlier the keys are still inside the block, so only their alignment is wrong
         // for floats.
         SetW(f.bytes, keys, W(f.bytes, keys) - 2);
     }},
    {"negative texture count", [](FxFile& f) { SetW(f.bytes, f.textures, 0xFFFFFFFF); }},
};

// Three set-up calls run on each broken file, and all have to refuse it, whatever record the
// damage is in: a bad texture count stops the motion from being found too. The file is checked as
// a whole before anything is returned.
TEST(QxuBinSetUp, RefusesMalformedFilesUnchanged) {
    for (const Spoil& s : kSpoils) {
        // Built anew each time, so the damage of one case does not carry over to the next.
        FxFile f = BaseFile();
        s.apply(f);
        ArenaCopy file(f.bytes);
        // An address no set-up would return. It is only compared, not followed, and shows that a
        // refused call left the output alone.
        QXS_OBJECT* const sentinel = reinterpret_cast<QXS_OBJECT*>(16);
        QXS_OBJECT* object = sentinel;
        QXS_TEXFILELIST* textures = reinterpret_cast<QXS_TEXFILELIST*>(16);
        QXS_MOTION* motion = reinterpret_cast<QXS_MOTION*>(16);
        QXS_NODENAMELIST* names = reinterpret_cast<QXS_NODENAMELIST*>(16);
        EXPECT_EQ(qxuBinSetUpObject(&object, &textures, file.data(), file.size()), 0) << s.what;
        EXPECT_EQ(qxuBinSetUpMotion(&motion, file.data(), file.size()), 0) << s.what;
        EXPECT_EQ(qxuBinSetUpNodeNameList(&names, file.data(), file.size()), 0) << s.what;
        EXPECT_EQ(object, sentinel) << s.what;
        EXPECT_EQ(textures, reinterpret_cast<QXS_TEXFILELIST*>(16)) << s.what;
        EXPECT_EQ(motion, reinterpret_cast<QXS_MOTION*>(16)) << s.what;
        // The node name list differs from the others: its output is cleared on refusal, not left
        // as it was.
        EXPECT_EQ(names, nullptr) << s.what;
        // Compared after all three calls, so a relocation that began and then stopped halfway
        // would show.
        EXPECT_EQ(file.bytes(), f.bytes) << s.what;
        EXPECT_EQ(qxuBinFirstRecord(file.data(), file.size()), nullptr) << s.what;
    }
}

// Common meshes hold several indices per corner, one for each vertex element, so each index has to
// be checked against the items of its own element.
TEST(QxuBinSetUp, CommonMeshesStayInsideTheirItems) {
    struct Case {
        const char* what;
        // Corners one after another, perCorner indices each: {0, 0, 1, 4, 2, 2} with 2 is (0, 0),
        // (1, 4), (2, 2), and the 4 is past the colours of the four vertices.
        std::vector<uint16_t> corners;
        int perCorner;
        int accepted;
    };
    const Case cases[] = {
        {"corners name positions and colours", {0, 0, 1, 1, 2, 2}, 2, 1},
        {"a colour index past the items", {0, 0, 1, 4, 2, 2}, 2, 0},
        {"fewer indices per corner than elements", {0, 1, 2}, 1, 0},
        {"more indices per corner than any list has", {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}, 5, 0},
    };
    for (const Case& c : cases) {
        QvifWriter w;
        QxModelBuilder b;
        b.AddGlMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {});
        b.AddCommonVertexList(FxQuad());
        b.AddCommonTriangles(c.corners, c.perCorner);
        b.AddMeshSet(0, 0, 0);
        b.Write(w);
        const std::vector<uint8_t> bytes = w.Finish();
        ArenaCopy file(bytes);
        QXS_OBJECT* object = nullptr;
        EXPECT_EQ(qxuBinSetUpObject(&object, nullptr, file.data(), file.size()), c.accepted) << c.what;
        // An accepted file has had its pointers relocated and so differs from what was written;
        // only refused ones are compared.
        if (!c.accepted) {
            EXPECT_EQ(file.bytes(), bytes) << c.what;
        }
    }
    // A mesh set may not pair a common vertex list with a GL primitive list.
    QvifWriter w;
    QxModelBuilder b;
    b.AddGlMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {});
    b.AddCommonVertexList(FxQuad());
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    b.Write(w);
    ArenaCopy file(w.Finish());
    // Relocates without asking for a record, which shows that the pairing is refused by the file
    // check itself.
    EXPECT_EQ(qxuBinResolvePointer(file.data(), file.size()), 0);
}

TEST(QxuBinSetUp, RefusesFilesOutsideTheArenaOrTruncated) {
    const FxFile f = BaseFile();
    // The same valid bytes in ordinary heap memory: nothing but their place can be the reason for
    // the refusal.
    std::vector<uint8_t> heap = f.bytes;
    QXS_OBJECT* object = nullptr;
    EXPECT_EQ(qxuBinSetUpObject(&object, nullptr, heap.data(), heap.size()), 0);
    EXPECT_EQ(heap, f.bytes);
    ArenaCopy file(f.bytes);
    // Cuts at nothing, inside the header, just before the QOF0 table, and one byte short of the
    // end. The buffer stays whole and only the size passed changes.
    for (size_t cut : {size_t(0), size_t(20), size_t(f.qof0()), f.bytes.size() - 1}) {
        EXPECT_EQ(qxuBinSetUpObject(&object, nullptr, file.data(), cut), 0) << cut;
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(file.bytes(), f.bytes);
    // The same copy is accepted at its full size, so the refused attempts left nothing behind that
    // would stop a later one.
    EXPECT_EQ(qxuBinSetUpObject(&object, nullptr, file.data(), file.size()), 1);
}

}  // namespace
