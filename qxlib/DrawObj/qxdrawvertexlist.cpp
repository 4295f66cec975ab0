// Client arrays of a GL vertex list and the multi-draw of a GL primitive list (with the
// colour-by-strip debug walk).

#include "qxlib/DrawObj/qxdraw_internal.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"

namespace {

// Sets up the arrays; `skin` enables the weight and matrix-index attributes.
void SetUpArrays(const QXS_VERTEXLIST* vertexList, uint32_t drawFlags, bool skin) {
    const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(vertexList->desc.get());
    const bool bound = (vertexList->type & kQxVertexListBuffer) != 0;
    const uint32_t f = d->format;
    const bool debug = qxsDebugMode(drawFlags) != 0;
    // Has to come before the pointer calls, as each of them captures the buffer bound at that
    // moment. Name 0 makes the pointers plain memory addresses.
    qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, bound ? d->bufferObject : 0);

    qxsClientState(GL_VERTEX_ARRAY, (f & kQxVertexPosition) != 0);
    qxsClientState(GL_NORMAL_ARRAY, (f & kQxVertexNormal) != 0);
    // Debug modes keep the colour arrays off, so that a current colour set elsewhere is not
    // overridden by the vertices.
    qxsClientState(GL_COLOR_ARRAY, !debug && (f & kQxVertexColor));
    qxsClientState(GL_SECONDARY_COLOR_ARRAY, !debug && (f & kQxVertexSecondaryColor));
    qxsAttribArray(kQxAttribTangent, (f & kQxVertexTangent) != 0);
    qxsAttribArray(kQxAttribBinormal, (f & kQxVertexBinormal) != 0);
    qxsTexCoordArrays(f);
    // With their arrays off, GL takes the current values for all vertices. These are the same axes
    // that qxDrawObjectNormal uses as its defaults.
    if (f & kQxVertexConstantFrame) {
        qxgGL.Normal3f(0.0f, 0.0f, 1.0f);
        qxgGL.VertexAttrib3fARB(kQxAttribTangent, (f & kQxVertexConstantTangentNeg) ? -1.0f : 1.0f, 0.0f, 0.0f);
        qxgGL.VertexAttrib3fARB(kQxAttribBinormal, 0.0f, 1.0f, 0.0f);
    }
    // Enabled only when skinning is asked for and the format has the element; otherwise explicitly
    // turned off, which clears the state of a skinned list drawn before.
    qxsAttribArray(kQxAttribWeight, skin && (f & kQxVertexWeight));
    qxsAttribArray(kQxAttribMatrixIndex, skin && (f & kQxVertexMatrixIndex));

    // Every pointer back to a default first, so nothing of the previous list stays behind.
    qxgGL.VertexPointer(3, GL_FLOAT, 0, nullptr);
    qxgGL.VertexAttribPointerARB(kQxAttribWeight, 1, GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);
    qxgGL.VertexAttribPointerARB(kQxAttribMatrixIndex, 1, GL_UNSIGNED_BYTE, GL_FALSE, 0, nullptr);
    qxgGL.NormalPointer(GL_FLOAT, 0, nullptr);
    qxgGL.VertexAttribPointerARB(kQxAttribTangent, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    qxgGL.VertexAttribPointerARB(kQxAttribBinormal, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    qxgGL.ColorPointer(3, GL_FLOAT, 0, nullptr);
    qxgGL.SecondaryColorPointer(3, GL_FLOAT, 0, nullptr);
    for (int u = 0; u < kQxDrawTexCoordUnits; ++u) {
        qxgGL.ClientActiveTexture(GL_TEXTURE0 + u);
        qxgGL.TexCoordPointer(2, GL_FLOAT, 0, nullptr);
    }

    for (int k = 0; k < d->elementCount; ++k) {
        const QXS_VERTEXELEMENT& e = d->elements[k];
        // A byte offset when the buffer is bound, an address otherwise; the calls below take both
        // in the same form.
        const void* p = qxsElementPointer(e, bound);
        switch (e.type) {
            case kQxVertexPosition: qxgGL.VertexPointer(e.components, e.glType, e.stride, p); break;
            case kQxVertexWeight:
                // Normalised, so a weight byte of 255 reaches the shader as 1.0. The matrix index
                // below is not, so 7 arrives as 7.0 and can serve as an index.
                if (skin) qxgGL.VertexAttribPointerARB(kQxAttribWeight, e.components, e.glType, GL_TRUE, e.stride, p);
                break;
            case kQxVertexMatrixIndex:
                if (skin)
                    qxgGL.VertexAttribPointerARB(kQxAttribMatrixIndex, e.components, e.glType, GL_FALSE, e.stride, p);
                break;
            case kQxVertexNormal: qxgGL.NormalPointer(e.glType, e.stride, p); break;
            case kQxVertexTangent:
                qxgGL.VertexAttribPointerARB(kQxAttribTangent, e.components, e.glType, GL_TRUE, e.stride, p);
                break;
            case kQxVertexBinormal:
                qxgGL.VertexAttribPointerARB(kQxAttribBinormal, e.components, e.glType, GL_TRUE, e.stride, p);
                break;
            case kQxVertexColor:
                if (!debug) qxgGL.ColorPointer(e.components, e.glType, e.stride, p);
                break;
            case kQxVertexSecondaryColor:
                if (!debug) qxgGL.SecondaryColorPointer(e.components, e.glType, e.stride, p);
                break;
            // Whatever is not a texture coordinate either is ignored, as the result is not looked
            // at.
            default: qxsTexCoordPointer(e, p); break;
        }
    }
    qxgGL.ClientActiveTexture(GL_TEXTURE0);
}

// Primitives per multi-draw call: index pointers are widened from 32-bit words into a
// fixed array on the stack.
constexpr int kMultiDrawBatch = 256;

}  // namespace

// Skinning attributes depend on the shader flag alone, not on the sub-object. The caller has to
// release any array lock first, because all the pointers change.
void qxDrawObjectVertexList(const QXS_VERTEXLIST* vertexList, uint32_t drawFlags, uint32_t shaderFlags) {
    SetUpArrays(vertexList, drawFlags, (shaderFlags & kQxShaderPaletteSkinning) != 0);
}

// Leaves weights and matrix indices off even if the shader flags ask for palette skinning, so the
// vertices pass as stored.
void qxDrawObjectVertexListInitialPose(const QXS_VERTEXLIST* vertexList, uint32_t drawFlags, uint32_t /*shaderFlags*/) {
    SetUpArrays(vertexList, drawFlags, false);
}

// Expects the arrays of the matching vertex list to be set up already. It binds the index buffer
// itself, or name 0 for indices in client memory.
void qxDrawObjectPrimitiveList(const QXS_PRIMITIVELIST* primitiveList, uint32_t drawFlags) {
    const QXS_GLPRIMITIVELIST* d = static_cast<const QXS_GLPRIMITIVELIST*>(primitiveList->desc.get());
    const bool bound = (primitiveList->type & kQxPrimitiveListBuffer) != 0;
    const uint32_t name = bound ? d->bufferObject : 0;
    qxgGL.BindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, name);
    // Mode 0x3000 colours by strip and takes the walk further down.
    if (qxsDebugMode(drawFlags) != 0x3000) {
        const void* pointers[kMultiDrawBatch];
        for (int first = 0; first < d->primitiveCount; first += kMultiDrawBatch) {
            // 600 primitives go out as 256, 256 and 88. An empty list makes no call at all.
            const int n = d->primitiveCount - first < kMultiDrawBatch ? d->primitiveCount - first : kMultiDrawBatch;
            for (int i = 0; i < n; ++i) {
                const ZvPtr32<uint16_t>& w = d->indices[first + i];
                // For a buffer object the stored 32-bit word is a byte offset into it, so it is
                // widened as a number and not resolved to an address.
                pointers[i] = bound ? reinterpret_cast<const void*>(static_cast<uintptr_t>(w.raw())) : w.get();
            }
            // The counts have to advance by first together with the pointers, which were refilled
            // from slot 0.
            qxgGL.MultiDrawElements(d->mode, d->counts.get() + first, d->indexType, pointers, n);
        }
        return;
    }
    // Colour by strip: the indices are walked on the processor (mapped when bound).
    const uint8_t* mapped = nullptr;
    if (bound) {
        // Maps the buffer bound at the top of the method; if that fails, nothing is drawn.
        mapped = static_cast<const uint8_t*>(qxgGL.MapBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, GL_READ_ONLY_ARB));
        if (!mapped) return;
    }
    const QXS_DRAWCALLBACK_VAL& v = qxgDrawCallBackVal;
    for (int i = 0; i < d->primitiveCount; ++i) {
        // The record supplies the mesh set and sub-object numbers, so it has to be filled for the
        // current mesh set before this runs.
        qxPutColorStrip(i, v.meshSetIndex, v.subObjectIndex);
        float a[3], b[3];
        qxsStripColors(a, b);
        const uint16_t* idx = qxsIndexData(d->indices[i], mapped);
        qxgGL.Begin(d->mode);
        for (int k = 0; k < d->counts[i]; ++k) {
            // Colours alternate along the strip, a for even positions and b for odd ones. They
            // hold because the debug set-up left the colour array off, so ArrayElement brings no
            // colour of its own.
            qxgGL.Color3fv((k & 1) ? b : a);
            qxgGL.ArrayElement(idx[k]);
        }
        qxgGL.End();
    }
    // GL does not allow drawing from a buffer that is still mapped, so this has to happen before
    // the next use of the index list.
    if (mapped) qxgGL.UnmapBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB);
}
