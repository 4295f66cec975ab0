// Rendering an environment: camera and screen, camera-space matrices and sort keys, the
// in-place sort, the clear, and the low, mid and high passes interleaved with the scene
// kernel's spangles.
#include <GL/gl.h>

#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/System/qxclip.h"
#include "qxlib/System/qxsystem.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_kernel_link.h"
#include "renderer/qb_math.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"

namespace {

// Draws the entries an environment has recorded, interleaved with the scene kernel's spangles.
// Render skips repeated empty frames, otherwise selects the window and calls _renderMain. That
// binds the kernel environment, settles the camera, gives each main entry a camera-space matrix
// and a distance, sorts both lists by key and clears. Passes then walks the sorted lists with two
// cursors that only move forward, so the low, mid and high groups have to run in that order. A
// main entry's draw function is called twice, under the opaque and then the translucent draw type.
constexpr uint64_t kDistanceBits = (1ull << 40) - 1;
constexpr uint32_t kDrawTypeMask = 0x307;
constexpr float kNoCameraFar = 1000000.0f;
constexpr float kKernelTranslucentAll = -2.0f;

constexpr uint32_t kControlMatrixBits = 0x7F00;
constexpr uint32_t kControlFaceBits = 0x7000;

void SetDrawType(uint32_t value) { QbQxObjectSetDrawType(~kDrawTypeMask, value); }

void CameraSpace(QbEnvEntry* e, const KfMatrixQXGL& camera) {
    const uint32_t c = e->work->control;
    KfMatrixQXGL* out = e->CameraSpace();
    const KfMatrixQXGL* model = e->Model();
    if (c & kQbAttrScreenSpace) {
        *out = *model;
        return;
    }
    KfMulMatrix4x3(out, model, &camera);
    if (!(c & kControlMatrixBits)) return;
    // Looks at the matrix bits outside the face group, 0x0F00. Control 0x1000 has none of them and
    // gets the axis fixes; 0x1100 has one, so its face bit is ignored and the keep tests below
    // decide.
    if (!(c & ~kControlFaceBits & kControlMatrixBits)) {
        if (c & kQbAttrFaceCameraX) QbMatrixFixCameraAxisX(out, out);
        if (c & kQbAttrFaceCameraY) QbMatrixFixCameraAxisY(out, out);
        if (c & kQbAttrFaceCameraZ) QbMatrixFixCameraAxisZ(out, out);
        return;
    }
    if (c & kQbAttrKeepTranslation) KfCopyMatrixTranslation(out, model);
    if (c & kQbAttrKeepRotation) KfCopyMatrixRotation(out, model);
}

// In place, ascending by key; equal keys keep no particular order.
void SortRange(QbEnvEntry* a, int first, int last) {
    // The pivot key is copied because a swap can move the entry it came from. In a range of three
    // or more it lies past the first index, which keeps both parts shorter than the range.
    const uint64_t pivot = a[first + (last - first) / 2].key;
    int i = first, j = last;
    while (i < j) {
        if (a[i].key < pivot) {
            ++i;
        } else if (a[j].key > pivot) {
            --j;
        } else {
            const QbEnvEntry t = a[i];
            a[i] = a[j];
            a[j] = t;
            ++i;
            --j;
        }
    }
    if (i == j) {
        // Two entries are in order if the indices meet: with keys 5 and 9 the pivot is 5 and j
        // drops to 0, where i still is. Going on would give the same two entries to the right part
        // and recurse without end.
        if (last - first == 1) return;
        if (a[i].key < pivot)
            ++i;
        else
            --j;
    }
    if (j > first) SortRange(a, first, j);
    if (i < last) SortRange(a, i, last);
}

void Sort(QbEnvEntry* a, int n) {
    if (n >= 2) SortRange(a, 0, n - 1);
}

}  // namespace

void QbEnvSortEntries(QbEnvEntry* entries, int count) { Sort(entries, count); }

namespace {

// One render's walk over the two sorted lists and the kernel's sort manager.
class Passes {
public:
    Passes(QbEnv* env, float farZ) : env_(env), far_(farZ), k_(QbEnvGetKernelLink()) {}

    int Run() {
        const int low = Low();
        const int mid = Mid();
        const int high = High();
        return low & mid & high;
    }

private:
    int Call(QbEnvEntry* e) { return e->work->func ? e->work->func(e, env_) : 1; }

    // The main run of groups up to `limit` (all when negative) from the cursor.
    int TakeMain(int limit) {
        // Returns the start of the run and leaves main_ one past its end, so callers read their
        // end from main_ straight after the call. Stopping at the first larger group relies on the
        // list being sorted already.
        const int start = main_;
        while (main_ < env_->GetEntryCount() && (limit < 0 || int(QbEnvSortGroup(env_->GetEntry(main_)->key)) <= limit))
            ++main_;
        return start;
    }
    // The kernel run, each entry's draw function called as it is taken.
    int TakeKernel(int limit) {
        int n = 0;
        const QbEnv::List& k = env_->m_kernel;
        while (kernel_ < k.count && (limit < 0 || int(QbEnvSortGroup(k.entries[kernel_].key)) <= limit)) {
            // Runs before the pass calls SortKernel, so whatever the function adds to the sort
            // manager is in that pass's sort. The result is dropped.
            Call(k.entries + kernel_++);
            ++n;
        }
        return n;
    }
    void KernelSetUp() {
        env_->_setUpRykLight();
        env_->_setUpRykAttribute();
    }
    void SortKernel() {
        if (k_) k_->sort();
    }
    void Release() {
        if (k_) k_->release();
    }
    void DrawOpaque(float limit, unsigned ftb, int cls) {
        if (k_) k_->drawOpaque(limit, ftb, cls);
    }
    void DrawTranslucent(float limit, unsigned ftb, int cls) {
        if (k_) k_->drawTranslucent(limit, ftb, cls);
    }
    int DrawBackward(int first, int end, int* last) {
        // Goes against key order, while DrawForward follows it. An empty run leaves the result at
        // the 1 the pass started with.
        for (int i = end - 1; i >= first; --i) *last = Call(env_->GetEntry(i));
        return end - first;
    }
    void DrawForward(int first, int end, int* last) {
        for (int i = first; i < end; ++i) *last = Call(env_->GetEntry(i));
    }

    // Groups below 127.
    int Low() {
        const int first = TakeMain(kQbSortGroupMid - 1), end = main_;
        const int k = TakeKernel(kQbSortGroupMid - 1);
        if (end == first && k == 0) return 1;
        int result = 1;
        SortKernel();
        QbQxObjectSetCalcMtxFlag(1);
        SetDrawType(kQbDrawTypeOpaque);
        // The entries' opaque calls run with the flag at 1 and their translucent calls with it at
        // 0. With no entries taken it stays at 1.
        if (DrawBackward(first, end, &result)) QbQxObjectSetCalcMtxFlag(0);
        if (k > 0) {
            KernelSetUp();
            DrawOpaque(far_, 1, -1);
        }
        SetDrawType(kQbDrawTypeTranslucent);
        DrawForward(first, end, &result);
        if (k > 0) {
            KernelSetUp();
            DrawTranslucent(kKernelTranslucentAll, 0, -1);
        }
        Release();
        return result;
    }

    // Group 127: the kernel's translucent spangles behind each entry go first.
    int Mid() {
        const int first = TakeMain(kQbSortGroupMid), end = main_;
        const int k = TakeKernel(kQbSortGroupMid);
        if (end == first && k == 0) return 1;
        int result = 1;
        SortKernel();
        QbQxObjectSetCalcMtxFlag(1);
        SetDrawType(kQbDrawTypeOpaque);
        if (k > 0) {
            KernelSetUp();
            DrawOpaque(far_, 1, 0);
            DrawOpaque(far_, 1, -1);
        }
        DrawBackward(first, end, &result);
        QbQxObjectSetCalcMtxFlag(0);
        SetDrawType(kQbDrawTypeTranslucent);
        for (int i = first; i < end; ++i) {
            QbEnvEntry* e = env_->GetEntry(i);
            if (k_) {
                const float d = e->work->GetDistance(e->CameraSpace(), env_->m_distanceType);
                const float n = k_->nextTranslucentDistance(0, 0);
                // Compares the entry's distance with the negated n. With n at 5, an entry at -3 is
                // above -5, so the kernel draws with limit -3 before the entry; an entry at -8 is
                // not, and the kernel waits. A negative n fails the first test and draws nothing.
                if (-n <= 0.0f && d > -n) {
                    KernelSetUp();
                    DrawTranslucent(d, 0, 0);
                }
            }
            result = Call(e);
        }
        if (k > 0) {
            KernelSetUp();
            DrawTranslucent(kKernelTranslucentAll, 0, -1);
        }
        Release();
        return 1;
    }

    // Every group above 127.
    int High() {
        if (main_ >= env_->GetEntryCount() && kernel_ >= env_->m_kernel.count) return 1;
        const int k = TakeKernel(-1);
        const int first = TakeMain(-1), end = main_;
        int result = 1;
        SortKernel();
        QbQxObjectSetCalcMtxFlag(1);
        SetDrawType(kQbDrawTypeOpaque);
        if (k > 0) {
            KernelSetUp();
            DrawOpaque(far_, 1, -1);
        }
        if (DrawBackward(first, end, &result)) QbQxObjectSetCalcMtxFlag(0);
        SetDrawType(kQbDrawTypeTranslucent);
        if (k > 0) {
            KernelSetUp();
            DrawTranslucent(kKernelTranslucentAll, 0, -1);
        }
        DrawForward(first, end, &result);
        Release();
        return result;
    }

    QbEnv* env_;
    float far_;
    const QbKernelLink* k_;
    int main_ = 0;
    int kernel_ = 0;
};

}  // namespace

bool QbEnv::SkipEmpty() {
    if (m_main.count || m_kernel.count) {
        m_renderedEmpty = 0;
        return false;
    }
    // The first empty frame is still rendered, so that its clear happens; later ones are skipped
    // until something is recorded. Entry counts of 3, 0, 0, 2 give render, render, skip, render.
    if (m_renderedEmpty) return true;
    m_renderedEmpty = 1;
    return false;
}

int QbEnv::Render(unsigned clearDepth) {
    if (SkipEmpty()) return 1;
    _qb_env_render = this;
    QbSetPBufferDeactive();
    _setRenderTextureSurface(nullptr, nullptr, 0);
    return _renderMain(clearDepth, 0);
}

int QbEnv::_renderMain(unsigned clearDepth, int colourClear) {
    const QbKernelLink* k = QbEnvGetKernelLink();
    if (m_kernelEnv && k) {
        QbKernelCamera follow;
        const unsigned w = m_screen ? unsigned(m_screen->GetWidth()) : 0, h = m_screen ? unsigned(m_screen->GetHeight()) : 0;
        // bindEnv stands first in the condition so that the kernel environment is bound even
        // without a camera here. The followed values go in before the camera is read below, and so
        // take effect in this frame.
        if (k->bindEnv(m_kernelEnv, m_screen != nullptr, w, h, &follow) && m_camera) {
            m_camera->SetPosition(&follow.position);
            m_camera->SetTarget(&follow.target);
            m_camera->SetUpVector(&follow.up);
            m_camera->SetQXFovy(follow.fovy);
            m_camera->SetQXZNear(follow.nearZ);
            m_camera->SetQXZFar(follow.farZ);
        }
    }
    // These stand when there is no camera; m_cameraMatrix then keeps its earlier value and the
    // projection is not set.
    float nearZ = 0.0f, farZ = kNoCameraFar;
    if (m_camera) {
        nearZ = m_camera->GetQXZNear();
        farZ = m_camera->GetQXZFar();
        m_camera->GetMatrix(&m_cameraMatrix);
        qxSetClipZ(nearZ, farZ);
        glClearDepth(farZ);
        const int fovy = m_camera->GetQXFovy();
        QXS_MATRIX projection;
        qxMakePerspectiveMatrix(&projection, fovy, m_camera->GetQXAspect(), nearZ, farZ);
        qxSetProjection(&projection, fovy == 0 ? kQxProjectionOrtho : kQxProjectionPerspective);
        if (m_kernelEnv && k) k->setView(m_kernelEnv, &m_cameraMatrix, reinterpret_cast<const KfMatrixQXGL*>(&projection));
    }
    GLint viewport[4], scissor[4];
    // Read before the screen's _setup and put back after the passes, so the caller's viewport and
    // scissor box survive a render with a screen.
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    if (m_screen) m_screen->_setup();

    for (int i = 0; i < m_main.count; ++i) {
        QbEnvEntry* e = m_main.entries + i;
        CameraSpace(e, m_cameraMatrix);
        const float d = e->work->GetDistance(e->CameraSpace(), m_distanceType);
        // Replaces the low 40 bits alone, so kind, sort group and sub-kind still outrank distance.
        // The distance is measured from the camera-space matrix, which therefore has to be
        // computed first.
        e->key = (e->key & ~kDistanceBits) | QbEnvDistanceCode(d);
    }
    Sort(m_main.entries, m_main.count);
    Sort(m_kernel.entries, m_kernel.count);

    m_lastLightMask = kQbLightMaskAll;
    // Forgets what the draw functions last set up: GL state may have changed since this
    // environment last rendered, and a pointer that still matched would hide that.
    m_lastModelState = m_lastModelPart = m_lastPrimitivePart = nullptr;
    m_lastLight = nullptr;

    QXS_MATRIX inverse;
    qxInvertMatrix(&inverse, reinterpret_cast<const QXS_MATRIX*>(&m_cameraMatrix));
    qxSetDualParaboloidMatrixGL(&inverse);

    // glClear obeys the write masks, so with depth writing left off by an earlier draw the old
    // depth values would survive the clear.
    glDepthMask(1);
    glStencilMask(1);
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glClearStencil(0);
    GLbitfield bits = GL_STENCIL_BUFFER_BIT;
    if (clearDepth) bits |= GL_DEPTH_BUFFER_BIT;
    if (colourClear == 1) {
        const float* c = QbSystemGetBackColor();
        glClearColor(c[0], c[1], c[2], 1.0f);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);

    const int result = Passes(this, farZ).Run();
    if (m_screen) {
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    }
    return result;
}
