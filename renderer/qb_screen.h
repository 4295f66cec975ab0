// Screens, the viewports of render environments with their projection and visibility tests,
// and pbuffers, the off-screen GLX drawables environments render into textures through.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_base.h"
#include "renderer/qb_container.h"

constexpr uint32_t kQbTagScreen = ZvTag("QSCR");
// Default field of view: 60 degrees in binary angles.
constexpr int kQbScreenDefaultPerspective = 10922;

class QbScreen : public QbContainer {
public:
    QbScreen();

    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    void _initialize();
    // The screen into GL's viewport and scissor and the QX screen and clip records.
    void _setup() const;

    void SetRect(float left, float top, float right, float bottom);
    void SetRect(const ZvVectorXY* topLeft, const ZvVectorXY* bottomRight);
    void AddRect(float left, float top, float right, float bottom);
    void SetDrawRect(float left, float top, float right, float bottom);
    void SetDispRect(float left, float top, float right, float bottom);
    void GetRect(float* left, float* top, float* right, float* bottom) const;
    void GetRect(ZvVectorXY* topLeft, ZvVectorXY* bottomRight) const;
    void GetSize(float* width, float* height) const;
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }

    // Angle 0 makes the screen orthographic (distance 0).
    void SetPerspective(int angle);
    int GetPerspective() const;
    void AddPerspective(int delta);
    void SetDistance(float distance);
    void AddDistance(float delta);
    float GetDistance() const;

    void SetCenter(float x, float y) { m_centerX = x, m_centerY = y; }
    void GetCenter(float* x, float* y) const;
    void SetCenter2D(float x, float y) { m_center2DX = x, m_center2DY = y; }
    void GetCenter2D(float* x, float* y) const;
    void SetAspect(float x, float y) { m_aspectX = x, m_aspectY = y; }
    void GetAspect(float* x, float* y) const;
    void SetAspect2D(float x, float y) { m_aspect2DX = x, m_aspect2DY = y; }
    void GetAspect2D(float* x, float* y) const;
    void SetClippingNear(float z) { m_clipNear = z; }
    float GetClippingNear() const { return m_clipNear; }
    void SetClippingFar(float z) { m_clipFar = z; }
    float GetClippingFar() const { return m_clipFar; }

    // Screen position of a point seen through `view`: 1 when it lies in the draw rectangle;
    // 0 with the outputs untouched when it lies outside the clipping range.
    int CalculateProjection(const KfMatrixQXGL* view, const KfVectorQXGL* point, float* x, float* y) const;
    int CalculateProjection(const KfMatrixQXGL* view, const KfVectorQXGL* point, KfVectorQXGL* out) const;
    int CheckInnerProjection(const KfMatrixQXGL* view, const KfVectorQXGL* point) const;
    int CheckInnerSphere(const KfMatrixQXGL* view, const KfVectorQXGL* centre, float radius) const;

    float m_drawLeft, m_drawTop, m_drawRight, m_drawBottom;
    float m_dispLeft, m_dispTop, m_dispRight, m_dispBottom;
    float m_centerX, m_centerY;
    float m_aspectX, m_aspectY;
    float m_distance;
    float m_clipNear, m_clipFar;
    float m_width, m_height;
    float m_center2DX, m_center2DY;
    float m_aspect2DX, m_aspect2DY;
    int m_ortho;

private:
    int Project(const KfMatrixQXGL* view, const KfVectorQXGL* point, float* x, float* y) const;
};

struct __GLXcontextRec;

class QbPBuffer : public ZvBase {
public:
    // A pbuffer of the size with a context sharing the window context's objects; the third
    // argument is not used. Without a matching configuration it has no drawable.
    QbPBuffer(int width, int height, unsigned flags = 0);
    ~QbPBuffer() override;
    QbPBuffer(const QbPBuffer&) = delete;
    QbPBuffer& operator=(const QbPBuffer&) = delete;

    // 1 when this pbuffer is current (at once when it already was); 0 without a drawable or
    // context, or when it cannot be made current.
    int SetPBufferActive();
    // The window context current again; 1.
    int SetPBufferDeactive();
    bool HasDrawable() const { return m_pbuffer != 0; }

    unsigned long m_pbuffer;
    __GLXcontextRec* m_context;
    int m_width;
    int m_height;
};

// The window context current again when a pbuffer is active; 1.
int QbSetPBufferDeactive();
QbPBuffer* QbGetActivePBuffer();
