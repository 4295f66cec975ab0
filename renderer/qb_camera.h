// Cameras and camera motions: containers around the QX camera wrapper, with the turns about
// the eye and the look-at forms of the camera itself.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "renderer/qb_container.h"
#include "renderer/qb_qxcamera.h"

constexpr uint32_t kQbTagCameraMotion = ZvTag("QCMT");

class QbCameraMotion;
class QbScreen;

// Nearly every operation is passed on to the wrapper in m_qx, which holds the camera state; this
// class adds the forms built from several wrapper calls. As a container it belongs to the object
// manager's lists, so end its life with Destroy, which delays the deletion to a later frame end.
class QbCamera : public QbContainer {
public:
    // Has no chunk: the base is given a null source, which is not an error.
    QbCamera();
    // Sets the roll outright after the eye and target; the up vector stays the wrapper's default.
    QbCamera(const KfVectorQXGL* position, const KfVectorQXGL* target, int roll);
    // Copies the chunk (`size` bytes at most); the camera starts as the default camera.
    QbCamera(const void* chunk, uint32_t size);
    ~QbCamera() override;

    // Nothing to do around a chunk move: the wrapper is not built from the chunk, and the manager
    // updates m_chunk itself.
    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    void SetCamera(unsigned type, void* record) { m_qx->SetCamera(type, record); }
    unsigned GetQXCameraType() const { return m_qx->GetCameraPointer()->type; }
    // The record stays with its holder in the wrapper, so do not free the pointer returned here.
    void* GetQXCamera() const { return m_qx->GetCameraPointer()->camera.get(); }

    void GetMatrix(KfMatrixQXGL* out) { m_qx->GetMatrix(out); }
    const KfMatrixQXGL* GetMatrix() { return m_qx->GetMatrix(); }

    // The vector forms read x, y and z and ignore w. Neither the eye, the target nor the up vector
    // is derived from the others here, so set each one that has to change.
    void SetPosition(const KfVectorQXGL* v) { m_qx->SetPosition(v->x, v->y, v->z); }
    void SetPosition(float x, float y, float z) { m_qx->SetPosition(x, y, z); }
    void SetTarget(const KfVectorQXGL* v) { m_qx->SetTarget(v->x, v->y, v->z); }
    void SetTarget(float x, float y, float z) { m_qx->SetTarget(x, y, z); }
    void SetUpVector(const KfVectorQXGL* v) { m_qx->SetUpVector(v->x, v->y, v->z); }
    void SetUpVector(float x, float y, float z) { m_qx->SetUpVector(x, y, z); }
    void GetPosition(KfVectorQXGL* out) { m_qx->GetPosition(out); }
    // Rotate copies what these getters point to before it sets a new target; do the same when old
    // and new values are needed together.
    const KfVectorQXGL* GetPosition() { return m_qx->GetPosition(); }
    void GetTarget(KfVectorQXGL* out) { m_qx->GetTarget(out); }
    const KfVectorQXGL* GetTarget() { return m_qx->GetTarget(); }
    void GetUpVector(KfVectorQXGL* out) { m_qx->GetUpVector(out); }
    const KfVectorQXGL* GetUpVector() { return m_qx->GetUpVector(); }

    void SetRoll(int roll) { m_qx->SetRoll(roll); }
    int GetRoll() const { return m_qx->GetRoll(); }
    void GetRoll(int* out) const { *out = m_qx->GetRoll(); }
    // Adds to the present roll, where SetRoll replaces it. Rotate and the Z turns below end up
    // here.
    void AddRoll(int delta) { m_qx->AddRoll(delta); }

    // The two flags pick the ends to move. With 1, 1 eye and target shift alike and the view
    // direction is kept; with 1, 0 or 0, 1 one end stays put, so the view turns as well.
    void _translate(float x, float y, float z, int movePosition, int moveTarget) {
        m_qx->Translate(x, y, z, movePosition, moveTarget);
    }
    void Translate(const KfVectorQXGL* v) { _translate(v->x, v->y, v->z, 1, 1); }
    void Translate(float x, float y, float z) { _translate(x, y, z, 1, 1); }
    void TranslateX(float d) { _translate(d, 0, 0, 1, 1); }
    void TranslateY(float d) { _translate(0, d, 0, 1, 1); }
    void TranslateZ(float d) { _translate(0, 0, d, 1, 1); }
    void TranslatePosition(const KfVectorQXGL* v) { _translate(v->x, v->y, v->z, 1, 0); }
    void TranslatePosition(float x, float y, float z) { _translate(x, y, z, 1, 0); }
    void TranslateTarget(const KfVectorQXGL* v) { _translate(v->x, v->y, v->z, 0, 1); }
    void TranslateTarget(float x, float y, float z) { _translate(x, y, z, 0, 1); }

    // Takes the same flags as _translate but hands the offset to the wrapper's local form.
    void _translateLocal(float x, float y, float z, int movePosition, int moveTarget) {
        m_qx->TranslateLocal(x, y, z, movePosition, moveTarget);
    }
    void TranslateLocal(const KfVectorQXGL* v) { _translateLocal(v->x, v->y, v->z, 1, 1); }
    void TranslateLocal(float x, float y, float z) { _translateLocal(x, y, z, 1, 1); }
    void TranslateLocalX(float d) { _translateLocal(d, 0, 0, 1, 1); }
    void TranslateLocalY(float d) { _translateLocal(0, d, 0, 1, 1); }
    void TranslateLocalZ(float d) { _translateLocal(0, 0, d, 1, 1); }
    void TranslateLocalPosition(const KfVectorQXGL* v) { _translateLocal(v->x, v->y, v->z, 1, 0); }
    void TranslateLocalPosition(float x, float y, float z) { _translateLocal(x, y, z, 1, 0); }
    void TranslateLocalTarget(const KfVectorQXGL* v) { _translateLocal(v->x, v->y, v->z, 0, 1); }
    void TranslateLocalTarget(float x, float y, float z) { _translateLocal(x, y, z, 0, 1); }

    // Turns the view direction about the eye (x about the side axis, then y about the axis
    // across it), then rolls by z.
    void Rotate(int x, int y, int z);
    void Rotate(const KfRotationWIN* r) { Rotate(r->x, r->y, r->z); }
    void RotateX(int x) { Rotate(x, 0, 0); }
    void RotateY(int y) { Rotate(0, y, 0); }
    // Goes straight to the roll, without the vector work of Rotate, and so leaves the target
    // untouched.
    void RotateZ(int z) { AddRoll(z); }
    // Handled by the wrapper, not by Rotate above. Only the Z form is shared: RotateTargetZ and
    // RotateZ both just add roll.
    void RotateTarget(int x, int y, int z) { m_qx->RotateTarget(x, y, z); }
    void RotateTarget(const KfRotationWIN* r) { RotateTarget(r->x, r->y, r->z); }
    void RotateTargetX(int x) { RotateTarget(x, 0, 0); }
    void RotateTargetY(int y) { RotateTarget(0, y, 0); }
    void RotateTargetZ(int z) { AddRoll(z); }

    // Keeps the current roll and up vector; use the form with a roll to replace a roll left from
    // earlier calls.
    void SetLookAt(const KfVectorQXGL* position, const KfVectorQXGL* target);
    void SetLookAt(const KfVectorQXGL* position, const KfVectorQXGL* target, int roll);
    // Eye at the matrix's translation, looking `distance` along its negative Z.
    void SetLookAt(const KfMatrixQXGL* m, float distance);
    // The rotation only places the target at `distance` from the eye. It changes neither the roll
    // nor the up vector.
    void SetLookAt(const KfVectorQXGL* position, const KfRotationWIN* rotation, float distance);
    void SetLookAt(const KfVectorQXGL* position, const KfRotationWIN* rotation, float distance, int roll);

    // The projection values pass to the wrapper unchanged, and no look-at or turn in this class
    // alters them.
    void SetQXFovy(int fovy) { m_qx->SetFovy(fovy); }
    int GetQXFovy() const { return m_qx->GetFovy(); }
    void SetQXAspect(float aspect) { m_qx->SetAspect(aspect); }
    float GetQXAspect() const { return m_qx->GetAspect(); }
    void SetQXZNear(float z) { m_qx->SetZNear(z); }
    float GetQXZNear() const { return m_qx->GetZNear(); }
    void SetQXZFar(float z) { m_qx->SetZFar(z); }
    float GetQXZFar() const { return m_qx->GetZFar(); }

    // Screen geometry lives in screens: these do nothing and write nothing.
    void SetQXCenter(float, float) {}
    // The caller's variables keep their old contents, so give them values before the call. The
    // same holds for the other empty getters below.
    void GetQXCenter(float*, float*) const {}
    void SetQXRect(float, float, float, float) {}
    void SetQXRect(const ZvVectorXY*, const ZvVectorXY*) {}
    void AddQXRect(float, float, float, float) {}
    void AddQXRect(const ZvVectorXY*, const ZvVectorXY*) {}
    void GetQXRect(float*, float*, float*, float*) const {}
    void GetQXRect(ZvVectorXY*, ZvVectorXY*) const {}
    void SetQXCenter2D(float, float) {}
    void GetQXCenter2D(float*, float*) const {}
    void SetQXAspect2D(float, float) {}
    void GetQXAspect2D(float*, float*) const {}

    // keepAspect is passed through to the wrapper; the offset form has no such choice.
    int ExecMotion(QbCameraMotion* motion, unsigned keepAspect);
    int ExecOffsetMotion(QbCameraMotion* motion);

    // The screen is an argument because the camera holds no screen geometry of its own. The matrix
    // and the point go to the wrapper as given.
    int CalculateProjection(const KfMatrixQXGL* m, const KfVectorQXGL* point, float* x, float* y, QbScreen* screen) {
        return m_qx->CalculateProjection(m, point, x, y, screen);
    }
    int CalculateProjection(const KfMatrixQXGL* m, const KfVectorQXGL* point, KfVectorQXGL* out, QbScreen* screen) {
        return m_qx->CalculateProjection(m, point, out, screen);
    }
    int CheckInnerProjection(const KfMatrixQXGL* m, const KfVectorQXGL* point, QbScreen* screen) {
        return m_qx->CheckInnerProjection(m, point, screen);
    }
    int CheckInnerSphere(const KfMatrixQXGL* m, const KfVectorQXGL* centre, float radius, QbScreen* screen) {
        return m_qx->CheckInnerSphere(m, centre, radius, screen);
    }

    // Owned. Every constructor makes it through Start and only the destructor deletes it, so the
    // inline calls above use it without a null test.
    QbQxCamera* m_qx;

private:
    // The common end of all constructors; nothing may touch m_qx before it has run.
    void Start();
    void _setTarget(const KfRotationWIN* rotation, float distance);
};

// Holds the motion data for QbCamera::ExecMotion and ExecOffsetMotion, which read the wrapper and
// the current frame from here. It keeps no link to a camera, so one motion can drive several.
class QbCameraMotion : public QbMotionContainer {
public:
    // From a "QVIF" camera-motion file of at most `size` bytes.
    QbCameraMotion(const void* file, uint32_t size);
    ~QbCameraMotion() override;

    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    // Null after a failed construction. The base's frame range getters then give 0.
    QXS_MOTION* GetQxMotion() const override { return m_qx ? m_qx->m_motion : nullptr; }

    // Owned, and unlike the camera's wrapper it can be null, so test it before use.
    QbQxCameraMotion* m_qx;
};
