// Bound copies, direct binding and deletion of buffer objects, and the buffer helpers the
// other working copies share.
#include "qxlib/DrawObj/qxbindbuffer.h"

#include <cstring>

#include "qxlib/DrawObj/qxbufferobject_internal.h"
#include "qxlib/DrawObj/qxcopy_internal.h"
#include "qxlib/DrawObj/qxcopyobject.h"
#include "qxlib/qxglproc.h"

// Puts vertex and index data into GL buffer objects, either in a bound copy laid out in one memory
// block or in the object itself, and deletes those buffers. The copy is written through a
// QxsLayout: with no destination the same walk only adds up sizes, and the null pointers it hands
// out make the code skip the GL work. For each list the description is copied, its data uploaded,
// its pointers turned into offsets and the client pointer dropped, in that order. The buffer bit
// in a list's type then tells readers whether its words are offsets or pointers.
uint8_t* qxsMapBufferGL(GLenum target, uint32_t name, GLenum access) {
    qxgGL.BindBufferARB(target, name);
    return static_cast<uint8_t*>(qxgGL.MapBufferARB(target, access));
}

void qxsUnmapBufferGL(GLenum target, uint32_t name) {
    // Unmapping acts on whatever is bound to the target, and another buffer may have been bound
    // since the mapping, so the name is bound again first.
    qxgGL.BindBufferARB(target, name);
    qxgGL.UnmapBufferARB(target);
    qxgGL.BindBufferARB(target, 0);
}

uint32_t qxsNewArrayBufferGL(int32_t bytes) {
    GLuint name = 0;
    qxgGL.GenBuffersARB(1, &name);
    qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, name);
    // A negative size is taken as zero, and the null data pointer reserves the storage without
    // filling it.
    qxgGL.BufferDataARB(GL_ARRAY_BUFFER_ARB, bytes > 0 ? bytes : 0, nullptr, GL_STATIC_DRAW_ARB);
    return name;
}

uint32_t qxsCopyBufferObjectGL(uint32_t source, int32_t bytes) {
    const uint32_t name = qxsNewArrayBufferGL(bytes);
    if (bytes > 0) {
        // A buffer stays mapped while another one is bound to the same target.
        uint8_t* d = static_cast<uint8_t*>(qxgGL.MapBufferARB(GL_ARRAY_BUFFER_ARB, GL_WRITE_ONLY_ARB));
        // The new buffer is still bound from its creation, so it had to be mapped before this call
        // binds the source in its place.
        const uint8_t* s = qxsMapBufferGL(GL_ARRAY_BUFFER_ARB, source, GL_READ_ONLY_ARB);
        if (d && s) std::memcpy(d, s, static_cast<size_t>(bytes));
        // The source is the bound buffer at this point and can be unmapped directly; the new one
        // needs the binding by name that qxsUnmapBufferGL does.
        if (s) qxgGL.UnmapBufferARB(GL_ARRAY_BUFFER_ARB);
        if (d) qxsUnmapBufferGL(GL_ARRAY_BUFFER_ARB, name);
    }
    qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    return name;
}

namespace {

// Rounds up to a multiple of four: 13 gives 16, 16 stays 16.
uint32_t RoundUp4(uint32_t n) { return (n + 3u) & ~3u; }

// Bytes the packed layout of a list's element arrays takes.
uint32_t PackedBytes(const QXS_GLVERTEXLIST* d) {
    // Must add up the same rounded sizes as the packing loop in qxBindBufferVertexDescGL. Five
    // vertices with strides 12 and 3 take 60 + 16 = 76 bytes, one more than the unrounded 75.
    uint32_t n = 0;
    for (int k = 0; k < d->elementCount; ++k)
        n += RoundUp4(static_cast<uint32_t>(d->vertexCount) * static_cast<uint32_t>(d->elements[k].stride));
    return n;
}

uint32_t EffectiveBindFlags(const QXS_OBJECT* object, uint32_t bindFlags) {
    // Separate arrays cannot go up as the single run that starts at desc->data, so packing is
    // forced for them. An object marked as a copy is left to the caller's flags.
    if ((object->flags & kQxObjectSeparateArrays) && !(object->flags & kQxObjectCopy)) bindFlags |= kQxBindPackElements;
    return bindFlags;
}

bool IsSkinnedFormat(uint32_t format) { return (format & (kQxVertexWeight | kQxVertexMatrixIndex)) != 0; }

}  // namespace

void qxBindBufferVertexDescGL(QXS_GLVERTEXLIST* desc, uint32_t bindFlags) {
    // The element words of a bound description are already offsets; a second pass would treat them
    // as pointers.
    if (desc->bufferObject) return;
    GLuint name = 0;
    qxgGL.GenBuffersARB(1, &name);
    desc->bufferObject = name;
    qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, name);
    QXS_VERTEXELEMENT* e = desc->elements.get();
    if (bindFlags & kQxBindPackElements) {
        // The packed arrays may need more than the stored size when it does not count the
        // rounding between them; never write past the buffer.
        const uint32_t packed = PackedBytes(desc);
        const uint32_t bytes = packed > static_cast<uint32_t>(desc->dataSize) ? packed : static_cast<uint32_t>(desc->dataSize);
        qxgGL.BufferDataARB(GL_ARRAY_BUFFER_ARB, bytes, nullptr, GL_STATIC_DRAW_ARB);
        uint8_t* map = static_cast<uint8_t*>(qxgGL.MapBufferARB(GL_ARRAY_BUFFER_ARB, GL_WRITE_ONLY_ARB));
        uint32_t at = 0;
        for (int k = 0; k < desc->elementCount; ++k) {
            const uint32_t n = static_cast<uint32_t>(desc->vertexCount) * static_cast<uint32_t>(e[k].stride);
            if (map && e[k].data) std::memcpy(map + at, e[k].data.get(), n);
            // Replaces the pointer that the copy above has just read, so it has to come after it.
            e[k].data.setRaw(at);
            // Advances even when nothing was copied, so the offsets stay in step with the size
            // from PackedBytes.
            at += RoundUp4(n);
        }
        if (map) qxgGL.UnmapBufferARB(GL_ARRAY_BUFFER_ARB);
    } else {
        qxgGL.BufferDataARB(GL_ARRAY_BUFFER_ARB, desc->dataSize, desc->data.get(), GL_STATIC_DRAW_ARB);
        // The elements point into the one uploaded run, so subtracting its start gives offsets:
        // with base 1000 an element at 1024 becomes 24. A null element stays 0.
        const uint32_t base = desc->data.raw();
        for (int k = 0; k < desc->elementCount; ++k) {
            const uint32_t w = e[k].data.raw();
            e[k].data.setRaw(w ? w - base : 0);
        }
    }
    qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

void qxBindBufferPrimitiveDescGL(QXS_GLPRIMITIVELIST* desc) {
    if (desc->bufferObject) return;
    GLuint name = 0;
    qxgGL.GenBuffersARB(1, &name);
    desc->bufferObject = name;
    qxgGL.BindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, name);
    qxgGL.BufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, desc->indexDataSize, desc->indexData.get(), GL_STATIC_DRAW_ARB);
    // Index pointers are rebased like the vertex elements: with base 2000, lists at 2000 and 2060
    // become 0 and 60. The description's indexData is left in place; the bound copy clears it
    // itself.
    const uint32_t base = desc->indexData.raw();
    for (int k = 0; k < desc->primitiveCount; ++k) {
        const uint32_t w = desc->indices[k].raw();
        desc->indices[k].setRaw(w ? w - base : 0);
    }
    qxgGL.BindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
}

namespace {

// One GL vertex list of a bound copy: the description and elements, then either its data in
// client memory (skinned lists kept for the processor) or a new buffer; then the matrix list.
// Returns whether the list was bound.
bool BindVertexList(QxsLayout& out, QXS_VERTEXLIST* de, const QXS_VERTEXLIST& se, uint32_t bindFlags) {
    const QXS_GLVERTEXLIST* s = static_cast<const QXS_GLVERTEXLIST*>(se.desc.get());
    QXS_GLVERTEXLIST* d = qxsCopyGlVertexDesc(out, s);
    if (de) de->desc = d;
    bool bound = true;
    if (se.type & kQxVertexListBuffer) {
        // Already in a buffer: the copy gets a buffer of its own, as a plain copy does.
        if (d) {
            // The copied element words are offsets already and hold for the new buffer unchanged.
            d->bufferObject = qxsCopyBufferObjectGL(s->bufferObject, s->dataSize);
            d->data.reset();
        }
    } else if ((bindFlags & kQxBindKeepSkinned) && IsSkinnedFormat(s->format)) {
        // Tells BindVertexLists not to set the buffer bit, since the words of this list remain
        // pointers.
        bound = false;
        if (bindFlags & kQxBindPackElements) {
            qxsCopyGlVertexData(out, d, s);
        } else {
            // Runs in the sizing pass too, where it only counts the bytes.
            uint8_t* data = out.Copy(s->data.get(), static_cast<uint32_t>(s->dataSize > 0 ? s->dataSize : 0));
            if (d) {
                d->data = data;
                for (int k = 0; k < d->elementCount; ++k) {
                    const uint32_t w = d->elements[k].data.raw();
                    // Moves a pointer from the source's block to the same place in the copy: with
                    // the source at 1000 and the copy at 5000, 1024 becomes 5024.
                    if (w) d->elements[k].data.setRaw(d->data.raw() + (w - s->data.raw()));
                }
            }
        }
    } else if (d) {
        // The copied description still points at the source's data, which is what gets uploaded;
        // the pointer may be dropped only afterwards.
        qxBindBufferVertexDescGL(d, bindFlags);
        d->data.reset();  // the copy keeps nothing of the source's vertex data
    }
    qxsCopyMatrixList(out, d, s);
    return bound;
}

void BindVertexLists(QxsLayout& out, const QXS_VERTEXLIST* src, int count, uint32_t bindFlags) {
    if (count <= 0) return;
    // The entries form one run of 8 bytes each, 24 for three lists, and the bodies follow it. In
    // the sizing pass dst is null.
    QXS_VERTEXLIST* dst = out.Copy(src, 8u * static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        QXS_VERTEXLIST* de = dst ? &dst[i] : nullptr;
        if (qxIsGLVertexList(src[i].type)) {
            if (BindVertexList(out, de, src[i], bindFlags) && de) de->type |= kQxVertexListBuffer;
        } else {
            // Common lists are drawn in immediate mode from client memory: copied as they are.
            qxsCopyVertexListBody(out, de, src[i]);
        }
    }
}

}  // namespace

void qxsBindPrimitiveLists(QxsLayout& out, const QXS_PRIMITIVELIST* src, int count) {
    if (count <= 0) return;
    QXS_PRIMITIVELIST* dst = out.Copy(src, 8u * static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        QXS_PRIMITIVELIST* de = dst ? &dst[i] : nullptr;
        if (!qxIsGLPrimitiveList(src[i].type)) {
            qxsCopyPrimitiveListBody(out, de, src[i]);
            continue;
        }
        const QXS_GLPRIMITIVELIST* s = static_cast<const QXS_GLPRIMITIVELIST*>(src[i].desc.get());
        QXS_GLPRIMITIVELIST* d = qxsCopyGlPrimitiveDesc(out, s);
        // When sizing, the description is all that counts, as the index data will live in a GL
        // buffer outside the block.
        if (!de) continue;
        de->desc = d;
        de->type |= kQxPrimitiveListBuffer;
        if (src[i].type & kQxPrimitiveListBuffer) {
            d->bufferObject = qxsCopyBufferObjectGL(s->bufferObject, s->indexDataSize);
        } else {
            qxBindBufferPrimitiveDescGL(d);  // uploads from the source's index data
        }
        // Cleared last, because the upload above reads through it.
        d->indexData.reset();
    }
}


void qxsBindPrimitiveListsTo(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s) {
    qxsLayList(out, d ? &d->primitiveLists : nullptr, s->primitiveLists.get(), s->primitiveListCount,
               qxsBindPrimitiveLists);
}

int qxBindBufferVertexListGL(void* destination, const QXS_VERTEXLIST* lists, int count, uint32_t bindFlags) {
    QxsLayout out(destination);
    BindVertexLists(out, lists, count, bindFlags);
    return static_cast<int>(out.size);
}

int qxBindBufferPrimitiveListGL(void* destination, const QXS_PRIMITIVELIST* lists, int count, int /*reserved*/) {
    QxsLayout out(destination);
    qxsBindPrimitiveLists(out, lists, count);
    return static_cast<int>(out.size);
}

int qxBindBufferObjectGL(void* destination, const QXS_OBJECT* object, uint32_t bindFlags) {
    if (object->flags & kQxObjectClientMemory) return qxCopyObject(destination, object, 0);
    bindFlags = EffectiveBindFlags(object, bindFlags);
    QxsLayout out(destination);
    QXS_OBJECT* d = out.Copy(object);
    // The copy bit also keeps EffectiveBindFlags from forcing packing if this copy is bound later.
    if (d) d->flags |= kQxObjectBufferObjects | kQxObjectCopy;
    qxsCopyMaterialsTo(out, d, object);
    qxsLayList(out, d ? &d->vertexLists : nullptr, object->vertexLists.get(), object->vertexListCount,
               [bindFlags](QxsLayout& o, const QXS_VERTEXLIST* src, int n) { BindVertexLists(o, src, n, bindFlags); });
    qxsBindPrimitiveListsTo(out, d, object);
    qxsCopyNodes(out, d, object);
    qxsCopySubObjectsTo(out, d, object);
    return static_cast<int>(out.size);
}

int qxCalcBindBufferObjectSizeGL(const QXS_OBJECT* object, uint32_t bindFlags) {
    // Running the real code without a destination keeps the size equal to what a write will take.
    return qxBindBufferObjectGL(nullptr, object, bindFlags);
}

// Binds the lists where they are. Unlike the bound copy it does not look at kQxBindKeepSkinned, so
// skinned lists are uploaded as well, and the client data pointers are not cleared. Lists that are
// not GL lists are passed over.
void qxBindBufferObjectDirectGL(QXS_OBJECT* object, uint32_t bindFlags) {
    if (object->flags & kQxObjectClientMemory) return;
    bindFlags = EffectiveBindFlags(object, bindFlags);
    for (int i = 0; i < object->vertexListCount; ++i) {
        QXS_VERTEXLIST& v = object->vertexLists[i];
        if (!qxIsGLVertexList(v.type)) continue;
        qxBindBufferVertexDescGL(static_cast<QXS_GLVERTEXLIST*>(v.desc.get()), bindFlags);
        v.type |= kQxVertexListBuffer;
    }
    for (int i = 0; i < object->primitiveListCount; ++i) {
        QXS_PRIMITIVELIST& p = object->primitiveLists[i];
        if (!qxIsGLPrimitiveList(p.type)) continue;
        qxBindBufferPrimitiveDescGL(static_cast<QXS_GLPRIMITIVELIST*>(p.desc.get()));
        p.type |= kQxPrimitiveListBuffer;
    }
    object->flags |= kQxObjectBufferObjects;
}

void qxsDeleteBufferGL(uint32_t* name) {
    // A zero name means there is no buffer; clearing the name below makes a repeated delete do
    // nothing.
    const GLuint n = *name;
    if (n) qxgGL.DeleteBuffersARB(1, &n);
    *name = 0;
}

// Deletes just the buffers of lists marked as buffered; the object's own memory is not freed.
void qxDeleteBufferObjectGL(QXS_OBJECT* object) {
    for (int i = 0; i < object->vertexListCount; ++i) {
        const QXS_VERTEXLIST& v = object->vertexLists[i];
        if (qxIsGLVertexList(v.type) && (v.type & kQxVertexListBuffer))
            qxsDeleteBufferGL(&static_cast<QXS_GLVERTEXLIST*>(v.desc.get())->bufferObject);
    }
    for (int i = 0; i < object->primitiveListCount; ++i) {
        const QXS_PRIMITIVELIST& p = object->primitiveLists[i];
        if (qxIsGLPrimitiveList(p.type) && (p.type & kQxPrimitiveListBuffer))
            qxsDeleteBufferGL(&static_cast<QXS_GLPRIMITIVELIST*>(p.desc.get())->bufferObject);
    }
}
