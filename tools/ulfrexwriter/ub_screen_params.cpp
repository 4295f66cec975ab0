// Blocks of the screen and camera effect commands.
#include "tools/ulfrexwriter/ub_screen_params.h"

namespace {

// Appends the first `n` floats of `v` in order; the array must hold at least `n`, as nothing here
// checks it.
UbBlock& Floats(UbBlock& b, const float* v, int n) {
    for (int i = 0; i < n; ++i) b.F32(v[i]);
    return b;
}

// Writes the 14 words that open both quad blocks. The constant zeros hold their places: dropping
// one would shift each later field, including the key chains that the callers append next.
void Head(UbBlock& b, const UbTexScreenHead& h) {
    b.I32(h.coordinateMode).I32(0).I32(h.blend).I32(0).U32(0);
    b.F32(h.scroll[0]).F32(h.scroll[1]).I32(h.scrollFrames[0]).I32(h.scrollFrames[1]).I32(0);
    Floats(b, h.uv, 4);
}

// A value reference: a word not read, then one naming the record.
UbBlock& ValueRef(UbBlock& b, const UbBlock& record) { return b.Link(UbBlock().U32(0).Link(record)); }

UbBlock PointRecord(const UbThunderPoint& p) {
    UbBlock r;
    Floats(r, p.jitter, 3);
    // Each colour component is followed at once by its own range, so the record is 11 words: 3 of
    // jitter, then 4 pairs.
    for (int i = 0; i < 4; ++i) r.F32(p.rgba[i]).F32(p.range[i]);
    return r;
}

}  // namespace

UbBlock& UbKeyChain(UbBlock& block, const UbBlock& record) { return block.Link(UbEntryList({record})); }

UbBlock UbTexScreenBlock(const UbTexScreen& s) {
    UbBlock b;
    Head(b, s.h);
    // One chain per vertex, each a single word in the block, so the block is 14 head words, 4
    // chain words and the colour source: 19 in all.
    for (const UbTexScreenKey& k : s.keys) {
        UbBlock r;
        Floats(r, k.from, 2);
        Floats(r, k.to, 2);
        r.I32(k.frames[0]).I32(k.frames[1]);
        Floats(r, k.colorFrom, 4);
        Floats(r, k.colorTo, 4);
        r.I32(k.colorFrames[0]).I32(k.colorFrames[1]);
        UbKeyChain(b, r);
    }
    return b.I32(s.colorSource);
}

void UbTexScreenRect(UbTexScreen* s, float x0, float y0, float x1, float y1) {
    const float at[4][2] = {{x0, y0}, {x0, y1}, {x1, y0}, {x1, y1}};
    for (int i = 0; i < 4; ++i) {
        // Equal start and end positions keep the vertex still whatever its frames. Only positions
        // are set, so colours and frames already in the keys stay. For corners (0, 0) and (640,
        // 480), key 1 gets (0, 480) and key 2 gets (640, 0).
        s->keys[i].from[0] = s->keys[i].to[0] = at[i][0];
        s->keys[i].from[1] = s->keys[i].to[1] = at[i][1];
    }
}

UbBlock UbTexScreen2Block(const UbTexScreen2& s) {
    UbBlock b;
    Head(b, s.h);
    UbBlock r;
    // The record's order is not the struct's: size and scale stand between the two anchors.
    Floats(r, s.anchorFrom, 2);
    r.I32(s.size[0]).I32(s.size[1]);
    Floats(r, s.scale, 2);
    Floats(r, s.anchorTo, 2);
    r.I32(s.frames[0]).I32(s.frames[1]);
    Floats(r, s.colorFrom, 4);
    Floats(r, s.colorTo, 4);
    r.I32(s.colorFrames[0]).I32(s.colorFrames[1]);
    UbKeyChain(b, r);
    return b.I32(s.colorSource);
}

UbThunder::UbThunder() {
    // These two points are already in the list, so a caller with its own path must overwrite or
    // clear them; `push_back` alone would add a third.
    controls.resize(2);
    controls[1].time = 1.0f;
    controls[1].at[0] = 10.0f;
}

UbBlock UbThunderBlock(const UbThunder& t) {
    UbBlock b;
    // Six plain words, then six value references and the control list, 13 words in all.
    b.I32(t.segments).F32(0.0f).U32(t.divisions).I32(t.textureLength).I32(t.blend).I32(t.colorBlend);
    ValueRef(b, UbBlock().F32(t.width).F32(t.widthRange));
    ValueRef(b, PointRecord(t.start));
    ValueRef(b, PointRecord(t.middle));
    ValueRef(b, PointRecord(t.end));
    ValueRef(b, UbBlock().F32(t.intervals[0]).F32(t.intervals[1]));
    ValueRef(b, UbBlock().U32(t.head).U32(t.tail));
    std::vector<UbBlock> controls;
    for (const UbThunderControl& c : t.controls) {
        UbBlock r;
        r.F32(c.time).I32(c.mode).I32(c.node);
        // Position and range alternate by axis: x, x range, y, y range, z, z range.
        for (int i = 0; i < 3; ++i) r.F32(c.at[i]).F32(c.range[i]);
        r.F32s({c.tension, c.continuity, c.bias, c.easeIn, c.easeOut});
        controls.push_back(r);
    }
    return b.Link(UbEntryList(controls));
}

UbBlock UbLensFlareBlock(const UbLensFlare& f) {
    UbBlock b;
    b.F32(f.glareReach).F32(f.glareStrength).F32(0.0f);
    // Each distance is written beside its factor, though the struct keeps them in separate arrays;
    // the sprites below do the same.
    b.F32(f.cameraDistance[0]).F32(f.cameraFactor[0]).F32(f.cameraDistance[1]).F32(f.cameraFactor[1]);
    b.I32(f.facingLimit).I32(f.blend);
    std::vector<UbBlock> sprites;
    for (const UbFlareSprite& s : f.sprites) {
        UbBlock r;
        r.I32(s.surface).F32(s.position).F32(s.speed).F32(s.startTime);
        r.F32(s.distance[0]).F32(s.factor[0]).F32(s.distance[1]).F32(s.factor[1]);
        r.F32s({s.far, s.alphaFar, s.middle, s.alphaMiddle, s.near, s.alphaNear});
        r.F32s({s.red[0], s.red[1], s.green[0], s.green[1], s.blue[0], s.blue[1]});
        sprites.push_back(r);
    }
    return b.Link(UbEntryList(sprites));
}

UbBlock UbContactLensBlock(int32_t mode, float distance, const float (&v)[3], float lower, float upper) {
    return UbBlock().I32(mode).F32(distance).F32s({v[0], v[1], v[2], lower, upper});
}

UbBlock UbTextureCopyBlock(int32_t key, int32_t mode, float scale, int32_t distanceMode, float offset) {
    return UbBlock().I32(key).I32(mode).F32(scale).I32(distanceMode).F32(offset);
}

UbBlock UbScreenQuadBlock(int32_t key, int32_t shaderKey, int32_t copy) {
    // Ten words, of which the arguments fill the first, fourth and fifth.
    return UbBlock().I32(key).I32(0).I32(0).I32(shaderKey).I32(copy).I32(0).I32(0).I32(0).I32(0).I32(0);
}

UbBlock UbTextureSwapBlock(int32_t texture, int32_t slot, int32_t key) {
    return UbBlock().I32(0).I32(texture).I32(slot).I32(key);
}
