// Kf shape and morph handles: a loaded "QVIF" chunk resolved (through the renderer) to its
// first record, and the blend rates of a morph.
#pragma once

struct QXS_MOTION;

// Five words: the second the morph motion record, the fourth the owner's array of blend
// rates (one a morph target); the other three belong to the owner.
struct KfMorphHandle {
    unsigned user0;
    QXS_MOTION* motion;
    unsigned user2;
    float* rates;
    unsigned user4;
};

// 1 with *h the chunk's first record; 0, *h left alone and a notification, for a chunk that
// is not "QVIF" data or that the renderer refuses.
int KfmCreateShapeHandle(void** h, void* chunk);
void KfmDestroyShapeHandle(void** h);
int KfmMoveShapeChunk();
int KfmMoveMorphChunk();

int KfmCreateMorphHandle(KfMorphHandle* h);
// 1 with the motion record in the second word; 0, the handle unchanged and a notification, as
// for shapes.
int KfmCreateMorphChunkHandle(KfMorphHandle* h, void* chunk);
void KfmDestroyMorphHandle(KfMorphHandle* h);
float KfmGetMaxMorphMotionFrame(const KfMorphHandle* h);
// Returns the rate at index and stores `rate` there; the second argument is not read.
float KfmSetMorphBlendRate(KfMorphHandle* h, int unused, int index, float rate);
float KfmGetMorphBlendRate(const KfMorphHandle* h, int unused, int index);
