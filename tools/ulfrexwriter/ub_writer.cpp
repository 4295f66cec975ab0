// Effect data laid out record by record: each record is placed, then the arrays and records
// it names after it, so every offset points forward and every one is listed.
#include "tools/ulfrexwriter/ub_writer.h"

#include <algorithm>
#include <cstring>

namespace {

// Flattens the description structs into one growing byte buffer whose records refer to each other
// by byte offset, not pointer, since a later Place may move the buffer. Layout owns the buffer and
// the list of offset fields. Each Place function reserves its fixed-size record, fills its plain
// words and lets Link or List attach what it names. A Write function must reserve header and table
// first, so they start at offset 0, and call Finish last, which appends the POF0 stream and
// completes the header. UbBlock gathers a parameter block beforehand, and PlaceBlock copies it in.
class Layout {
public:
    // A zeroed, word-aligned piece at the end; its offset.
    uint32_t Place(size_t bytes) {
        const uint32_t at = static_cast<uint32_t>(m_bytes.size());
        // Rounds up to whole words, so the next piece is aligned too: 5 bytes take 8.
        m_bytes.resize(at + (bytes + 3) / 4 * 4, 0);
        return at;
    }
    void U32(uint32_t at, uint32_t v) { memcpy(&m_bytes[at], &v, 4); }
    void I32(uint32_t at, int32_t v) { memcpy(&m_bytes[at], &v, 4); }
    void F32(uint32_t at, float v) { memcpy(&m_bytes[at], &v, 4); }
    // An offset field: listed for the stream whatever it holds (0 stays none).
    void Link(uint32_t at, uint32_t target) {
        U32(at, target);
        m_fields.push_back(at);
    }
    void Bytes(uint32_t at, const void* p, size_t n) {
        if (n) memcpy(&m_bytes[at], p, n);
    }
    // An array of offsets to `count` records placed by `place(i)`, linked from the field at `at`
    // together with the count at `countAt`.
    template <class F>
    void List(uint32_t countAt, uint32_t at, size_t count, F place) {
        U32(countAt, static_cast<uint32_t>(count));
        if (!count) {
            Link(at, 0);
            return;
        }
        const uint32_t array = Place(count * 4);
        Link(at, array);
        // place(i) runs before Link's body, so the fields inside record i are listed ahead of the
        // array slot that names it; the list is out of order until Finish sorts it.
        for (size_t i = 0; i < count; ++i) Link(array + static_cast<uint32_t>(i) * 4, place(i));
    }
    UbChunk Finish(const char (&tag)[5], uint32_t pof0Field) {
        // UbPof0Stream takes unsigned differences between neighbours, so a field out of order
        // would wrap to a huge step.
        std::sort(m_fields.begin(), m_fields.end());
        const std::vector<uint8_t> stream = UbPof0Stream(m_fields);
        const uint32_t pof0 = Place(16 + stream.size());
        memcpy(&m_bytes[pof0], "POF0", 4);
        U32(pof0 + 4, static_cast<uint32_t>(stream.size()));
        U32(pof0 + 8, 16);
        Bytes(pof0 + 16, stream.data(), stream.size());
        memcpy(&m_bytes[0], tag, 4);
        // Must follow the placing of the POF0 piece, which this size counts as well; only the 16
        // header bytes are left out.
        U32(4, static_cast<uint32_t>(m_bytes.size() - 16));
        U32(8, 16);
        U32(pof0Field, pof0);
        UbChunk c;
        c.bytes = m_bytes;
        c.fields = m_fields;
        c.pof0 = pof0;
        return c;
    }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<uint32_t> m_fields;
};

// A block, then the blocks it names, each linked from its word; its offset.
uint32_t PlaceBlock(Layout& o, const UbBlock& b) {
    const uint32_t at = o.Place(b.bytes.size());
    o.Bytes(at, b.bytes.data(), b.bytes.size());
    // linkAt and linked run in parallel. An 8-byte block placed at 100 with linkAt {4} gets its
    // child at 108, and 108 replaces the zero at byte 104.
    for (size_t i = 0; i < b.linkAt.size(); ++i)
        o.Link(at + b.linkAt[i], b.linked[i].empty() ? 0 : PlaceBlock(o, b.linked[i]));
    return at;
}

uint32_t PlaceMom(Layout& o, const UbMomData& m) {
    const uint32_t r = o.Place(28);
    o.U32(r + 0, m.flags);
    o.U32(r + 4, m.kind);
    o.I32(r + 8, m.control);
    o.F32(r + 12, m.start);
    o.F32(r + 16, m.end);
    o.Link(r + 24, m.params.empty() ? 0 : PlaceBlock(o, m.params));
    return r;
}

uint32_t PlaceMomList(Layout& o, const UbMomList& l) {
    const uint32_t r = o.Place(28);
    o.I32(r + 4, l.id);
    o.U32(r + 8, l.matrixMode);
    o.U32(r + 12, l.keepRotation);
    o.U32(r + 16, l.node);
    o.List(r + 20, r + 24, l.moms.size(), [&](size_t i) { return PlaceMom(o, l.moms[i]); });
    return r;
}

// The words at 24, 108 to 116 and 168 to 176 are not written and stay zero from Place.
uint32_t PlaceLeaf(Layout& o, const UbLeafControl& c) {
    const uint32_t r = o.Place(188);
    o.U32(r + 0, c.flags);
    o.I32(r + 4, c.id);
    o.U32(r + 8, c.followRotation);
    const float floats1[] = {c.lifeMin, c.lifeMax, c.emitStart};
    for (int i = 0; i < 3; ++i) o.F32(r + 12 + i * 4, floats1[i]);
    const float floats2[] = {c.emitInterval, c.emitDuration, c.probability,   c.countMin, c.countMax,
                             c.nearDistance, c.farDistance,  c.farProbability, c.farMin,   c.farMax};
    for (int i = 0; i < 10; ++i) o.F32(r + 28 + i * 4, floats2[i]);
    o.I32(r + 68, c.a);
    o.I32(r + 72, c.b);
    o.F32(r + 76, c.screenMargin);
    o.F32(r + 80, c.nearDepth);
    o.F32(r + 84, c.farDepth);
    o.U32(r + 88, c.blend);
    o.U32(r + 92, c.nestedMode);
    o.U32(r + 96, c.nestedConverted);
    o.U32(r + 100, c.nestedNode);
    o.U32(r + 104, c.attachTarget);
    o.F32(r + 120, c.extent1);
    o.F32(r + 124, c.extent2);
    o.U32(r + 128, c.nodeKind);
    // The count and offset pairs start at 132, 140, 148 and 156, ending just before the word at
    // 164. The arrays hold offsets, so each resource number gets a 4-byte record of its own.
    for (uint32_t k = 0; k < 4; ++k) {
        const std::vector<uint32_t>& list = c.resources[k];
        o.List(r + 132 + k * 8, r + 136 + k * 8, list.size(), [&](size_t i) {
            const uint32_t e = o.Place(4);
            o.U32(e, list[i]);
            return e;
        });
    }
    o.U32(r + 164, c.blendSelector);
    o.List(r + 180, r + 184, c.lists.size(), [&](size_t i) { return PlaceMomList(o, c.lists[i]); });
    return r;
}

uint32_t PlaceBranch(Layout& o, const UbBranchData& b) {
    const uint32_t r = o.Place(76);
    o.U32(r + 0, b.flags);
    o.I32(r + 4, b.id);
    o.F32(r + 8, b.screenMargin);
    o.F32(r + 12, b.depthDistance);
    o.F32(r + 16, b.startDelay);
    o.F32(r + 20, b.endFrame);
    o.U32(r + 24, b.coordinateMode);
    o.U32(r + 28, b.otherBranch);
    o.I32(r + 32, b.node);
    uint32_t name = 0;
    if (!b.nodeName.empty()) {
        // One byte more for the terminator: a four-letter name takes 5 bytes, padded to 8.
        name = o.Place(b.nodeName.size() + 1);
        o.Bytes(name, b.nodeName.c_str(), b.nodeName.size() + 1);
    }
    o.Link(r + 36, name);
    o.U32(r + 40, b.keepRotation);
    o.I32(r + 44, b.a);
    o.I32(r + 48, b.b);
    o.List(r + 52, r + 56, b.chains.size(), [&](size_t i) {
        const uint32_t e = o.Place(12);
        o.U32(e, b.chains[i].flags);
        o.U32(e + 4, b.chains[i].keepRotation);
        o.U32(e + 8, b.chains[i].target);
        return e;
    });
    o.U32(r + 60, b.word);
    o.I32(r + 64, b.repeat);
    o.List(r + 68, r + 72, b.leaves.size(), [&](size_t i) { return PlaceLeaf(o, b.leaves[i]); });
    return r;
}

uint32_t PlaceTrunk(Layout& o, const UbTrunkData& t) {
    // Header and record are one piece, so the record directly follows its header. The size word,
    // 44, covers the fixed record alone, not the messages and branches placed later, and the
    // caller gets the header's offset.
    const uint32_t sub = o.Place(16 + 44);
    const uint32_t r = sub + 16;
    o.Bytes(sub, "UBTR", 4);
    o.U32(sub + 4, 44);
    o.U32(sub + 8, 16);
    o.U32(r + 4, t.flags);
    o.F32(r + 12, t.screenMargin);
    o.F32(r + 16, t.depthDistance);
    o.F32(r + 20, t.startDelay);
    o.F32(r + 24, t.endFrame);
    o.List(r + 28, r + 32, t.messages.size(), [&](size_t i) {
        const uint32_t e = o.Place(12);
        o.F32(e, t.messages[i].frame);
        o.I32(e + 4, t.messages[i].a);
        o.I32(e + 8, t.messages[i].b);
        return e;
    });
    o.List(r + 36, r + 40, t.branches.size(), [&](size_t i) { return PlaceBranch(o, t.branches[i]); });
    return sub;
}

}  // namespace

// Appends at the current length without aligning, so a block begun from raw bytes needs a multiple
// of four of them before a link follows.
UbBlock& UbBlock::U32(uint32_t v) {
    const size_t at = bytes.size();
    bytes.resize(at + 4);
    memcpy(&bytes[at], &v, 4);
    return *this;
}

UbBlock& UbBlock::I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }

UbBlock& UbBlock::F32(float v) {
    uint32_t w;
    memcpy(&w, &v, 4);
    return U32(w);
}

UbBlock& UbBlock::F32s(std::initializer_list<float> v) {
    for (float f : v) F32(f);
    return *this;
}

UbBlock& UbBlock::Link(UbBlock target) {
    // Taken before the word is appended, so it names the word about to be written; the 0 put there
    // holds the place until PlaceBlock fills in the offset.
    linkAt.push_back(static_cast<uint32_t>(bytes.size()));
    linked.push_back(std::move(target));
    return U32(0);
}

UbBlock& UbBlock::Null() { return Link(UbBlock()); }

UbBlock UbEntryList(const std::vector<UbBlock>& values) {
    UbBlock array;
    for (const UbBlock& v : values) array.Link(UbBlock().U32(0).Link(v));
    UbBlock list;
    list.U32(static_cast<uint32_t>(values.size()));
    if (values.empty())
        list.Null();
    else
        list.Link(array);
    return list;
}

uint32_t UbChunk::Word(uint32_t at) const {
    uint32_t v;
    // at() is asked for the word's last byte, so a word running past the end throws: in a 16-byte
    // chunk 12 passes and 13 does not.
    memcpy(&v, &bytes.at(at + 3) - 3, 4);
    return v;
}

// Changes the bytes only; fields and the POF0 stream stay as Finish left them.
void UbChunk::SetWord(uint32_t at, uint32_t v) { memcpy(&bytes.at(at + 3) - 3, &v, 4); }

std::vector<uint8_t> UbPof0Stream(const std::vector<uint32_t>& fields) {
    std::vector<uint8_t> s(4, 0);
    uint32_t previous = 0;
    for (uint32_t at : fields) {
        // Distances are in words from the field before, the first from 0. Fields 32, 40 and 1000
        // give 8, 2 and 240, so the codes are 48, 42 and 80 F0 in hex; with the length word that
        // makes 8 bytes.
        const uint32_t d = (at - previous) / 4;
        previous = at;
        if (d < 0x40) {
            s.push_back(static_cast<uint8_t>(0x40 | d));
        } else if (d < 0x4000) {
            s.push_back(static_cast<uint8_t>(0x80 | d >> 8));
            s.push_back(static_cast<uint8_t>(d));
        } else {
            s.push_back(static_cast<uint8_t>(0xC0 | (d >> 24 & 0x3F)));
            s.push_back(static_cast<uint8_t>(d >> 16));
            s.push_back(static_cast<uint8_t>(d >> 8));
            s.push_back(static_cast<uint8_t>(d));
        }
    }
    // Padding bytes have both top bits clear, unlike the first byte of a code, so they cannot be
    // taken for one.
    s.resize((s.size() + 3) / 4 * 4, 0);
    const uint32_t length = static_cast<uint32_t>(s.size());
    memcpy(s.data(), &length, 4);
    return s;
}

UbChunk WriteUbda(const std::vector<UbTrunkData>& trunks, uint32_t version) {
    Layout o;
    o.Place(32 + trunks.size() * 8);
    o.U32(16, version);
    o.U32(20, static_cast<uint32_t>(trunks.size()));
    for (size_t i = 0; i < trunks.size(); ++i) {
        const uint32_t entry = 32 + static_cast<uint32_t>(i) * 8;
        // An absent trunk keeps its table entry and option word, so the trunks after it keep their
        // index.
        o.Link(entry, trunks[i].absent ? 0 : PlaceTrunk(o, trunks[i]));
        o.U32(entry + 4, trunks[i].option);
    }
    return o.Finish("UBDA", 24);
}

std::vector<UbTrunkData> UbBurstTrunks(int count, float frames) {
    // A count of zero or less gives no trunks.
    std::vector<UbTrunkData> trunks(size_t(count > 0 ? count : 0));
    for (UbTrunkData& t : trunks) {
        UbBranchData b;
        b.endFrame = frames;
        t.endFrame = frames;
        t.branches = {b};
    }
    return trunks;
}

UbChunk WriteUbrs(const std::vector<UbResource>& resources, uint32_t version) {
    Layout o;
    o.Place(28 + resources.size() * 8);
    o.U32(16, version);
    o.U32(20, static_cast<uint32_t>(resources.size()));
    for (size_t i = 0; i < resources.size(); ++i) {
        const uint32_t entry = 28 + static_cast<uint32_t>(i) * 8;
        uint32_t c = 0;
        if (!resources[i].chunk.empty()) {
            c = o.Place(resources[i].chunk.size());
            // The chunk is copied as it is; offset fields inside it are not added to this chunk's
            // stream.
            o.Bytes(c, resources[i].chunk.data(), resources[i].chunk.size());
        }
        o.Link(entry, c);
        o.I32(entry + 4, resources[i].virtualId);
    }
    return o.Finish("UBRS", 24);
}

std::vector<uint8_t> UbPlainChunk(const char (&tag)[5], const std::vector<uint8_t>& body) {
    // The size word counts the padding: a 5-byte body gives a 24-byte chunk with size 8.
    std::vector<uint8_t> c(16 + (body.size() + 3) / 4 * 4, 0);
    memcpy(c.data(), tag, 4);
    const uint32_t size = static_cast<uint32_t>(c.size() - 16), header = 16;
    memcpy(&c[4], &size, 4);
    memcpy(&c[8], &header, 4);
    if (!body.empty()) memcpy(&c[16], body.data(), body.size());
    return c;
}
