// Debug print settings and their per-frame stack, whose frames live in entry work.
#include "renderer/qb_dprint.h"

#include "framework/kf_vorn/kf_context.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_system.h"

namespace {

// The colour, size and enable calls go straight to the framework's screen print, while centre and
// aspect are kept here. Push and pop work on a linked stack headed by gTop: a push takes a frame
// from entry work, fills it with the current colour, width and height and links it to the one
// below. That memory goes with its render frame, so the head is cleared at both frame begin and
// frame end.
struct QbDPrintFrame {
    QbDPrintFrame* prev;
    unsigned color;
    int width;
    int height;
};

QbDPrintFrame* gTop;
float gCenter[2];
float gAspect[2] = {1.0f, 1.0f};

}  // namespace

int _qbDPrintOpenLibrary() {
    KfInitPrint();
    gCenter[0] = gCenter[1] = 0.0f;
    gAspect[0] = gAspect[1] = 1.0f;
    gTop = nullptr;
    return 1;
}

int _qbDPrintCloseLibrary() {
    KfFinishPrint();
    gTop = nullptr;
    return 1;
}

// The previous frame's stack went with its entry work.
void _qbDPrintBeginFrame() { gTop = nullptr; }

void _qbDPrintEndFrame() {
    // A head still set here means a push without its pop; one report is made however many frames
    // remain.
    if (gTop) QbNotify(3, 86);
    gTop = nullptr;
    KfFlushPrint();
}

void QbDPrintEnable() { KfSetPrintEnable(); }
void QbDPrintDisable() { KfSetPrintDisable(); }
unsigned QbDPrintGetEnable() { return KfCheckPrintEnable(); }
void QbDPrintSetColor(unsigned color) { KfSetPrintColor(color); }
unsigned QbDPrintGetColor() { return KfGetPrintColor(); }
void QbDPrintSetSize(int size) { KfSetPrintSize(size); }
void QbDPrintSetWidth(int width) { KfSetPrintWidth(width); }
int QbDPrintGetWidth() { return KfGetPrintWidth(); }
void QbDPrintSetHeight(int height) { KfSetPrintHeight(height); }
int QbDPrintGetHeight() { return KfGetPrintHeight(); }

void QbDPrintSetCenter(float x, float y) {
    gCenter[0] = x;
    gCenter[1] = y;
}
void QbDPrintGetCenter(float* x, float* y) {
    if (x) *x = gCenter[0];
    if (y) *y = gCenter[1];
}
void QbDPrintSetAspect(float x, float y) {
    gAspect[0] = x;
    gAspect[1] = y;
}
void QbDPrintGetAspect(float* x, float* y) {
    if (x) *x = gAspect[0];
    if (y) *y = gAspect[1];
}

int QbDPrintPush() {
    auto* f = static_cast<QbDPrintFrame*>(QbSystemGetEntryWork(sizeof(QbDPrintFrame)));
    if (!f) return QbNotify(3, 84), 0;
    f->prev = gTop;
    f->color = KfGetPrintColor();
    f->width = KfGetPrintWidth();
    f->height = KfGetPrintHeight();
    gTop = f;
    return 1;
}

int QbDPrintPop() {
    if (!gTop) return QbNotify(3, 85), 0;
    KfSetPrintColor(gTop->color);
    KfSetPrintWidth(gTop->width);
    KfSetPrintHeight(gTop->height);
    // Nothing is freed: the memory belongs to entry work, and popping only moves the head.
    gTop = gTop->prev;
    return 1;
}
