// Texture system: its heap, given by the render system.
#include "renderer/qb_texture.h"

namespace {
ZvHeap* gTextureHeap;
}

int _qbTextureSystemOpenLibrary() { return 1; }
int _qbTextureSystemCloseLibrary() { return 1; }
int _qbTextureSystemInitQXGL(ZvHeap* heap, int) {
    gTextureHeap = heap;
    return 1;
}
int _qbTextureSystemFinishQXGL() {
    gTextureHeap = nullptr;
    return 1;
}
ZvHeap* QbTextureSystemGetHeap() { return gTextureHeap; }
