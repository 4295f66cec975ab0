// Material motions: the working copy with copies of the animated records, the restore from
// the source and the tracks applied at a frame.
#include "qxlib/Material/qxmaterialmotion.h"

#include <cmath>

#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/DrawObj/qxlayout_internal.h"

namespace {

// What a track needs copied: the description always, and its colour record or stage array.
constexpr uint32_t kNeedDesc = 0x1, kNeedColor = 0x2, kNeedStages = 0x4;
// The two masks share no bit, and the flags2 bit (0x2000000) lies in neither, so a flags2 track
// asks only for a copy of the description.
constexpr uint32_t kColorFields = 0x1FFE00;   // diffuse, specular, level, shininess, ambient
constexpr uint32_t kStageFields = 0x1E00000;  // texture index, level, offsets

// The low byte of the track flags is no part of the field. It is masked off because TargetOf
// compares the result for exact equality.
uint32_t Field(const QXS_SUBMOTION& s) { return s.flags & ~0xFFu; }

uint32_t Needs(const QXS_SUBMOTION& s) {
    // A diffuse red track (0x200) gives description plus colour, 0x3. A U offset track (0x800000)
    // gives description plus stages, 0x5. The description is always included because the copied
    // colour or stage pointer has to be stored in a description that belongs to the copy.
    const uint32_t f = Field(s);
    return kNeedDesc | ((f & kColorFields) ? kNeedColor : 0) | ((f & kStageFields) ? kNeedStages : 0);
}

bool IsStandard(const QXS_MATERIAL& m) { return (m.type & kQxMaterialStandard) != 0; }
// The standard bit wins when both are set. A material with neither bit is passed over by Lay and
// by the restore loop, so its description is never read here.
bool IsGl(const QXS_MATERIAL& m) { return !IsStandard(m) && (m.type & kQxMaterialGL); }

// A user-profile description is a larger structure, and copying it at the plain size would cut off
// its tail. Whatever is not standard is measured as GL, so callers filter the type first.
uint32_t DescBytes(const QXS_MATERIAL& m) {
    if (IsStandard(m))
        return (m.type & kQxMaterialUserProfile) ? sizeof(QXS_STDMATERIAL_USER) : sizeof(QXS_STDMATERIAL);
    return sizeof(QXS_GLMATERIAL);
}

// Colour record and stage array of a material description (GL descriptors count as stages).
struct Parts {
    // Address of the description's own colour pointer, not of the record, so Lay can redirect a
    // copied description by writing through it.
    ZvPtr32<QXS_COLOR>* color;
    int stages;
    uint8_t* stageArray;  // through the description's pointer word
    uint32_t stageBytes;  // 64 or 80
};

// The parts point into whatever description the entry refers to. Called on a working entry it
// reaches the copy, called on a source entry it reaches the loaded data, so only the former may be
// written through.
Parts PartsOf(const QXS_MATERIAL& m) {
    if (IsStandard(m)) {
        QXS_STDMATERIAL* d = static_cast<QXS_STDMATERIAL*>(m.desc.get());
        return {&d->color, d->stageCount, reinterpret_cast<uint8_t*>(d->stages.get()), sizeof(QXS_STDSTAGE)};
    }
    QXS_GLMATERIAL* d = static_cast<QXS_GLMATERIAL*>(m.desc.get());
    return {&d->color, d->textureCount, reinterpret_cast<uint8_t*>(d->textures.get()), sizeof(QXS_GLTEXTURE)};
}

void SetStages(const QXS_MATERIAL& m, void* stages) {
    if (IsStandard(m)) static_cast<QXS_STDMATERIAL*>(m.desc.get())->stages = static_cast<QXS_STDSTAGE*>(stages);
    else static_cast<QXS_GLMATERIAL*>(m.desc.get())->textures = static_cast<QXS_GLTEXTURE*>(stages);
}

// Stage i of a copied array loses its "no own offset" bit, so the animated offset applies.
void UseOwnOffset(const QXS_MATERIAL& m, int stage) {
    const Parts p = PartsOf(m);
    // The stage index comes from the signed high half of a track target, so 0xFFFF arrives as -1
    // and is dropped here, as is an index past the array.
    if (stage < 0 || stage >= p.stages) return;
    if (IsStandard(m)) reinterpret_cast<QXS_STDSTAGE*>(p.stageArray)[stage].flags &= ~kQxStageNoOwnOffset;
    else reinterpret_cast<QXS_GLTEXTURE*>(p.stageArray)[stage].flags &= ~kQxTexNoOwnOffset;
}

// One walk serves both measuring and building. Which records get copied must depend only on the
// object and the motion, never on the copy, or the measured size and the bytes laid out would
// differ.
int Lay(QxsLayout& out, const QXS_OBJECT* o, const QXS_MOTION* motion) {
    QXS_OBJECT* w = out.Copy(o);
    const int n = o->materialCount > 0 ? o->materialCount : 0;
    // The material table is copied whole, 8 bytes an entry, so three materials take 24 bytes. At
    // this point each copied entry still refers to the source's description.
    QXS_MATERIAL* entries = out.Copy(o->materials.get(), 8u * static_cast<uint32_t>(n));
    if (w) {
        // Without entries the copied header would keep the source's table pointer, so it is
        // cleared instead.
        if (n) w->materials = entries;
        else w->materials.reset();
    }
    // A motion without material tracks needs no more than the header and the table. A null motion
    // goes on and gets copies of all the records.
    if (motion && !(motion->flags & kQxMotionMaterial)) return static_cast<int>(out.size);
    const QXS_SUBMOTION* subs = motion ? motion->subMotions.get() : nullptr;
    const int count = motion ? motion->subMotionCount : 0;
    int cursor = 0;  // tracks are sorted by material: one forward scan finds each material's
    for (int i = 0; i < n; ++i) {
        const QXS_MATERIAL& src = o->materials[i];
        if (!IsStandard(src) && !IsGl(src)) continue;
        uint32_t needs = kNeedDesc | kNeedColor | kNeedStages;
        int first = cursor;
        if (motion) {
            // With tracks for materials 0, 0 and 2, material 0 takes the first two, material 1
            // finds none and material 2 takes the third. Tracks that name a negative or skipped
            // material are stepped over here.
            needs = 0;
            while (cursor < count && qxMaterialTrackMaterial(subs[cursor].target) < i) ++cursor;
            // The range from first to cursor is this material's run of tracks, walked again below
            // once its stages are copied.
            first = cursor;
            while (cursor < count && qxMaterialTrackMaterial(subs[cursor].target) == i) needs |= Needs(subs[cursor++]);
        }
        // A material without tracks keeps sharing the source's description. Restore and Apply
        // recognise that by equal description pointers and leave it alone.
        if (!needs) continue;
        void* desc = out.Copy(static_cast<const uint8_t*>(src.desc.get()), DescBytes(src));
        if (entries) entries[i].desc = desc;
        const Parts sp = PartsOf(src);
        if ((needs & kNeedColor) && *sp.color) {
            // The copied description still points to the source's colour record, so it is
            // redirected to the new one. A null colour pointer stays null.
            QXS_COLOR* c = out.Copy(sp.color->get());
            if (entries) *PartsOf(entries[i]).color = c;
        }
        if ((needs & kNeedStages) && sp.stages > 0 && sp.stageArray) {
            uint8_t* s = out.Copy(sp.stageArray, sp.stageBytes * static_cast<uint32_t>(sp.stages));
            // The Copy call above has already counted the bytes, and without a table there is
            // nothing to redirect.
            if (!entries) continue;
            SetStages(entries[i], s);
            // This happens once, at build time. Restore does not write the stage flags, so the
            // cleared bit holds for every later frame.
            for (int k = first; motion && k < cursor; ++k)
                if (Field(subs[k]) & kQxMatTrackOffset) UseOwnOffset(entries[i], qxMaterialTrackStage(subs[k].target));
        }
    }
    return static_cast<int>(out.size);
}

// Copied records take the source's values again.
void Restore(const QXS_MATERIAL& w, const QXS_MATERIAL& s) {
    // Equal pointers mean the description was never copied, and writing through it would change
    // the loaded object.
    if (w.desc == s.desc) return;
    const Parts wp = PartsOf(w), sp = PartsOf(s);
    if (IsStandard(w)) static_cast<QXS_STDMATERIAL*>(w.desc.get())->flags2 = static_cast<QXS_STDMATERIAL*>(s.desc.get())->flags2;
    else static_cast<QXS_GLMATERIAL*>(w.desc.get())->flags2 = static_cast<QXS_GLMATERIAL*>(s.desc.get())->flags2;
    // The whole record is assigned, so each evaluation starts from source values. GL specular
    // depends on this, since its level track multiplies in place: 0.8 at level 0.5 must give 0.4
    // every time, not 0.4 and then 0.2.
    if (*wp.color != *sp.color && *sp.color) **wp.color = **sp.color;
    if (wp.stageArray == sp.stageArray) return;
    // Only the fields that ApplyStageTrack can write are taken back. A new animated stage field
    // has to be added here too, or its last value would stay after its track stops being live.
    for (int k = 0; k < wp.stages; ++k) {
        if (IsStandard(w)) {
            QXS_STDSTAGE& d = reinterpret_cast<QXS_STDSTAGE*>(wp.stageArray)[k];
            const QXS_STDSTAGE& o = reinterpret_cast<const QXS_STDSTAGE*>(sp.stageArray)[k];
            d.texture = o.texture;
            d.level = o.level;
            d.offset[0] = o.offset[0];
            d.offset[1] = o.offset[1];
        } else {
            QXS_GLTEXTURE& d = reinterpret_cast<QXS_GLTEXTURE*>(wp.stageArray)[k];
            const QXS_GLTEXTURE& o = reinterpret_cast<const QXS_GLTEXTURE*>(sp.stageArray)[k];
            d.texture = o.texture;
            // All four components are restored, although a level track writes only the first
            // three.
            for (int c = 0; c < 4; ++c) d.envColor[c] = o.envColor[c];
            d.offset[0] = o.offset[0];
            d.offset[1] = o.offset[1];
        }
    }
}

// What a track writes, by its field bits; Apply and the key size both dispatch on it.
enum class Write {
    // WritesColor and WritesStage test ranges over this order. A new value must go inside its own
    // group, and kNone and kFlags2 must stay outside both groups.
    kNone, kRgb, kChannel, kDiffuseAlpha, kShininess, kSpecularLevel,  // the colour record
    kTexture, kLevel, kOffsetU, kOffsetV, kOffset,                     // a stage or descriptor
    kFlags2
};

// The two indices are filled in for the colour writes that use them and are 0 elsewhere. The stage
// index is not held here; Apply takes it from the track's target.
struct Target {
    Write write;
    int color;    // colour tracks: 0 diffuse, 1 specular, 2 ambient
    int channel;  // one-channel colour tracks: 0 red, 1 green, 2 blue
};

// The order diffuse, specular, ambient is shared with the rgba pointer table in ApplyColorTrack,
// which is indexed by Target::color.
constexpr uint32_t kColorAll[3] = {kQxMatTrackDiffuse, kQxMatTrackSpecular, kQxMatTrackAmbient};
// Green and blue are the red bit shifted left by one and two: specular red 0x2000 gives 0x4000 and
// 0x8000.
constexpr uint32_t kColorRed[3] = {kQxMatTrackDiffuseR, kQxMatTrackSpecularR, kQxMatTrackAmbientR};

// The first colour the field names takes the track: all three channels, or exactly one.
Target TargetOf(uint32_t field) {
    if (field & kColorFields) {
        for (int k = 0; k < 3; ++k) {
            if (!(field & kColorAll[k])) continue;
            if (field == kColorAll[k]) return {Write::kRgb, k, 0};
            for (int c = 0; c < 3; ++c)
                if (field == kColorRed[k] << c) return {Write::kChannel, k, c};
            // A pair such as red plus green (0x600) is neither a full colour nor one channel and
            // writes nothing. Needs still asks for a colour copy for it, which then just keeps the
            // source's values.
            return {Write::kNone, 0, 0};
        }
        // Only fields without any RGB bit get here. The match is exact, so diffuse alpha combined
        // with shininess (0x21000) selects nothing.
        switch (field) {
            case kQxMatTrackDiffuseA: return {Write::kDiffuseAlpha, 0, 0};
            case kQxMatTrackShininess: return {Write::kShininess, 0, 0};
            case kQxMatTrackSpecularLevel: return {Write::kSpecularLevel, 0, 0};
            default: return {Write::kNone, 0, 0};
        }
    }
    // U and V together (0x1800000) count as a field of their own. Other mixtures, such as texture
    // plus U (0xA00000), select nothing.
    if (field & kStageFields) {
        switch (field) {
            case kQxMatTrackTexture: return {Write::kTexture, 0, 0};
            case kQxMatTrackLevel: return {Write::kLevel, 0, 0};
            case kQxMatTrackOffsetU: return {Write::kOffsetU, 0, 0};
            case kQxMatTrackOffsetV: return {Write::kOffsetV, 0, 0};
            case kQxMatTrackOffset: return {Write::kOffset, 0, 0};
            default: return {Write::kNone, 0, 0};
        }
    }
    return {field == kQxMatTrackFlags2 ? Write::kFlags2 : Write::kNone, 0, 0};
}

bool WritesColor(Write w) { return w >= Write::kRgb && w <= Write::kSpecularLevel; }
bool WritesStage(Write w) { return w >= Write::kTexture && w <= Write::kOffset; }

// Values go through the local v and reach the record only when the interpolation reports success,
// so a track that is not live leaves the restored value in place.
void ApplyColorTrack(QXS_COLOR* color, bool standard, const Target& t, const QXS_SUBMOTION& sub, float f) {
    float* const rgba[3] = {color->diffuse, color->specular, color->ambient};
    float v[3];
    switch (t.write) {
        case Write::kRgb:
            // Only red, green and blue are written. Diffuse alpha has a track kind of its own.
            if (qxInterpolateFloat3(v, &sub, f))
                for (int c = 0; c < 3; ++c) rgba[t.color][c] = v[c];
            break;
        case Write::kChannel:
            if (qxInterpolateFloat(v, &sub, f)) rgba[t.color][t.channel] = v[0];
            break;
        case Write::kDiffuseAlpha:
            if (qxInterpolateFloat(v, &sub, f)) color->diffuse[3] = v[0];
            break;
        case Write::kShininess:
            // The key value is an exponent scale: 0 gives 4, 0.5 gives 128 and 1 gives 4096. The
            // result is limited to the supported maximum later, in qxPutMaterialColorGL.
            if (qxInterpolateFloat(v, &sub, f)) color->shininess = std::pow(2.0f, 10.0f * v[0] + 2.0f);
            break;
        case Write::kSpecularLevel:
            if (!qxInterpolateFloat(v, &sub, f)) break;
            // A standard material stores the level as it is, while a GL material has it multiplied
            // into the specular colour. Track order therefore matters for GL: a specular colour
            // track that comes after the level track overwrites the scaled colour.
            if (standard) {
                color->specularLevel = v[0];
            } else {
                for (int c = 0; c < 3; ++c) color->specular[c] *= v[0];
            }
            break;
        default: break;
    }
}

void ApplyStageTrack(const QXS_MATERIAL& m, int stage, Write write, const QXS_SUBMOTION& sub, float f) {
    const Parts p = PartsOf(m);
    if (stage < 0 || stage >= p.stages) return;
    const bool standard = IsStandard(m);
    // Exactly one of s and g is set, by the material's type, and the cases below pick the matching
    // one.
    QXS_STDSTAGE* s = standard ? reinterpret_cast<QXS_STDSTAGE*>(p.stageArray) + stage : nullptr;
    QXS_GLTEXTURE* g = standard ? nullptr : reinterpret_cast<QXS_GLTEXTURE*>(p.stageArray) + stage;
    float* offset = standard ? s->offset : g->offset;
    float v;
    switch (write) {
        // The animated index shows only on a record without a texInfo, because BindStageTexture
        // prefers texInfo over the index.
        case Write::kTexture: qxInterpolateSint32(standard ? &s->texture : &g->texture, &sub, f); break;
        case Write::kLevel:
            if (!qxInterpolateFloat(&v, &sub, f)) break;
            // On a GL descriptor the level becomes a grey environment colour: 0.5 sets red, green
            // and blue to 0.5 and leaves alpha as restored.
            if (standard) s->level = v;
            else g->envColor[0] = g->envColor[1] = g->envColor[2] = v;
            break;
        case Write::kOffsetU: qxInterpolateFloat(&offset[0], &sub, f); break;
        case Write::kOffsetV: qxInterpolateFloat(&offset[1], &sub, f); break;
        case Write::kOffset: qxInterpolateFloat2(offset, &sub, f); break;
        default: break;
    }
}

// Sends one track to the record it drives, given a frame already mapped through the motion's play
// mode. Tracks whose material index lies outside the table are ignored.
void Apply(QXS_OBJECT* w, const QXS_OBJECT* s, const QXS_SUBMOTION& sub, float f) {
    const int i = qxMaterialTrackMaterial(sub.target);
    if (i < 0 || i >= w->materialCount) return;
    const QXS_MATERIAL& wm = w->materials[i];
    const QXS_MATERIAL& sm = s->materials[i];
    if (wm.desc == sm.desc) return;  // not copied: the source is never written
    const Target t = TargetOf(Field(sub));
    const Parts wp = PartsOf(wm), sp = PartsOf(sm);
    if (WritesColor(t.write)) {
        // A colour record shared with the source, or null on both sides, compares equal here and
        // is not written. The stage array is guarded in the same way below.
        if (*wp.color != *sp.color) ApplyColorTrack(wp.color->get(), IsStandard(wm), t, sub, f);
    } else if (WritesStage(t.write)) {
        if (wp.stageArray != sp.stageArray) ApplyStageTrack(wm, qxMaterialTrackStage(sub.target), t.write, sub, f);
    } else if (t.write == Write::kFlags2) {
        uint32_t* flags2 = IsStandard(wm) ? &static_cast<QXS_STDMATERIAL*>(wm.desc.get())->flags2
                                          : &static_cast<QXS_GLMATERIAL*>(wm.desc.get())->flags2;
        qxInterpolateUint32(flags2, &sub, f);
    }
}

}  // namespace

// Laying out with a null buffer only adds up sizes. The build must be given the same object and
// motion, or the byte count no longer fits.
int qxCalcMaterialMotionObjectBufferSize(const QXS_OBJECT* object, const QXS_MOTION* motion) {
    QxsLayout out(nullptr);
    return Lay(out, object, motion);
}

void qxInitMaterialMotionObject(void* buffer, const QXS_OBJECT* object, const QXS_MOTION* motion) {
    QxsLayout out(buffer);
    Lay(out, object, motion);
}

int qxCalcMaterialMotion(QXS_OBJECT* work, const QXS_OBJECT* source, const QXS_MOTION* motion, float frame) {
    // The restore runs before both early returns, so a frame outside the motion shows the source's
    // values and not those of the last live frame.
    for (int i = 0; i < work->materialCount; ++i) {
        const QXS_MATERIAL& m = work->materials[i];
        if (IsStandard(m) || IsGl(m)) Restore(m, source->materials[i]);
    }
    if (!(motion->flags & kQxMotionMaterial)) return 0;
    float f = frame;
    // The frame is mapped twice: here through the play mode and range of the motion, then in
    // TrackFrame through those of the track.
    if (!qxCalcMotionFrame(&f, motion->flags & kQxPlayModeMask, motion->start, motion->end, frame)) return 0;
    // Tracks apply in array order, so the later of two tracks on one field wins. The result is 1
    // even when none of them was live.
    for (int k = 0; k < motion->subMotionCount; ++k) Apply(work, source, motion->subMotions[k], f);
    return 1;
}

void qxDrawMaterialMotionObject(const QXS_OBJECT* work, const QXS_MATRIX* palette, const uint32_t* nodeStatus,
                                uint32_t mask, uint32_t drawFlags, uint32_t shaderFlags) {
    // The working copy has the layout of an ordinary object, so the normal draw path takes it
    // unchanged.
    qxDrawObject(work, palette, nodeStatus, mask, drawFlags, shaderFlags);
}

namespace {

// The frame mapped through the track's own play range; false when the track is not live.
bool TrackFrame(const QXS_SUBMOTION* sub, float frame, float* out) {
    // The key count is tested first, so with an empty track *out is never set. Callers use it only
    // after a true result.
    return sub->keyCount > 0 && qxCalcMotionFrame(out, sub->interp, sub->playStart, sub->playEnd, frame);
}

}  // namespace

int qxInterpolateFloat(float* dst, const QXS_SUBMOTION* sub, float frame) {
    float f;
    if (!TrackFrame(sub, frame, &f)) return 0;
    return qxInterpolateFloatKind(sub->interp, sub->keys.get(), sub->keyCount, f, dst);
}

int qxInterpolateFloat2(float* dst, const QXS_SUBMOTION* sub, float frame) {
    float f;
    if (!TrackFrame(sub, frame, &f)) return 0;
    return qxInterpolateFloat2Kind(sub->interp, sub->keys.get(), sub->keyCount, f, dst);
}

int qxInterpolateFloat3(float* dst, const QXS_SUBMOTION* sub, float frame) {
    float f;
    if (!TrackFrame(sub, frame, &f)) return 0;
    return qxInterpolateFloat3Kind(sub->interp, sub->keys.get(), sub->keyCount, f, dst);
}

// A trigger that is off leaves the word as it was.
int qxInterpolateUint32(uint32_t* dst, const QXS_SUBMOTION* sub, float frame) {
    float f;
    if (!TrackFrame(sub, frame, &f)) return 0;
    // The visitor works on a local that starts as the current word, and *dst is written only after
    // success.
    uint32_t v = *dst;
    if (!qxVisitU1Kind(sub->interp, QxInterpCall<uint32_t>{sub->keys.get(), sub->keyCount, f, &v})) return 0;
    *dst = v;
    return 1;
}

int qxInterpolateSint32(int32_t* dst, const QXS_SUBMOTION* sub, float frame) {
    float f;
    if (!TrackFrame(sub, frame, &f)) return 0;
    return qxVisitS32Kind(sub->interp, QxInterpCall<int32_t>{sub->keys.get(), sub->keyCount, f, dst});
}

int qxGetMaterialSubMotionKeySize(const QXS_SUBMOTION* sub) {
    // The choice goes through the same TargetOf as Apply, so the size reported and the keys read
    // follow the same field. A combination that writes nothing, such as 0x600, gives 0.
    switch (TargetOf(Field(*sub)).write) {
        case Write::kRgb: return qxFloat3KindKeySize(sub->interp);
        case Write::kChannel:
        case Write::kDiffuseAlpha:
        case Write::kShininess:
        case Write::kSpecularLevel:
        case Write::kLevel:
        case Write::kOffsetU:
        case Write::kOffsetV: return qxFloatKindKeySize(sub->interp);
        case Write::kOffset: return qxFloat2KindKeySize(sub->interp);
        case Write::kTexture: return qxS32KindKeySize(sub->interp);
        case Write::kFlags2: return qxU1KindKeySize(sub->interp);
        case Write::kNone: break;
    }
    return 0;
}
