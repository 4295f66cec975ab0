// The renderer's layer over QX data: "QVIF" files checked, relocated once and searched for
// their sub-chunks, the QX-side records of models and motions, and the process-wide QX drawing
// state (draw flags and type, the shader flag table, fragment-light counts) every model draw
// uses. Shader set-up and building are in qb_qxshader.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Math/qxmath.h"

struct QXS_OBJECT;
struct QXS_MOTION;
struct QXS_TEXLIST;
struct QXS_TEXFILELIST;
struct QXS_MORPHTARGETLIST;
struct QXS_CAMERAPTR;
struct QXS_LIGHTPTR;
struct QXS_PLIABLEOBJ;
struct QbQxMatrixShot;
class QbMorphBase;

// ---- draw state ---------------------------------------------------------------------------
// Low word: draw flags; high word: shader flags (bit 2 of the high word turns CPU skinning off).
constexpr uint64_t kQbQxDrawFlagDefault = 0xF0000;
constexpr uint32_t kQbQxDrawTypeDefault = 0x307;
constexpr uint64_t kQbQxFragLightDefault = 0xF0000;

// flags := (flags AND mask) OR bits, both 32-bit halves at once.
void QbQxObjectSetDrawFlag(unsigned long long mask, unsigned long long bits);
unsigned long long QbQxObjectGetDrawFlag();
void QbQxObjectSetDrawType(uint32_t mask, uint32_t bits);
uint32_t QbQxObjectGetDrawType();
uint32_t QbQxObjectSetCsFlag(uint32_t mask, uint32_t bits);  // the new value
uint32_t QbQxObjectGetCsFlag();
void QbQxSetShaderFragmentLightNum(int a, int b);
int QbQxGetShaderFragmentLightNum(int* a, int* b);  // b is always 0; returns 0
uint64_t QbQxGetShaderFragmentLightFlag();
void QbQxObjectSetCalcMtxFlag(uint32_t on);
uint32_t QbQxObjectGetCalcMtxFlag();
void QbQxObjectSetDuplicateFlag(uint32_t on);
uint32_t QbQxObjectGetDuplicateFlag();
// Shader skinning of models whose palette goes to the shader (on at start); off, every skinned
// model is blended on the processor, as the debug modes are.
void QbQxObjectSetShaderSkinning(uint32_t on);
uint32_t QbQxObjectGetShaderSkinning();

// Entries of two shader profile keys, ended by an entry of two 0xFFFFFFFF words.
struct QbQxShaderFlag {
    uint32_t first;
    uint32_t second;
};
constexpr uint32_t kQbQxShaderFlagEnd = 0xFFFFFFFFu;
extern const QbQxShaderFlag defaultDrawObjShaderFlagTbl[];
// Null keeps the table in force and returns 0.
int QbQxSetShaderFlagTable(const QbQxShaderFlag* table);
const QbQxShaderFlag* QbQxGetShaderFlagTable();

// 1 when an object's palette must be computed under the current pass and duplicate flags.
int _qbQxGetModelCalcMtxFlag(const QXS_OBJECT* object);

// ---- "QVIF" files -------------------------------------------------------------------------
// Bytes a "QVIF" file spans (through its "QEND" and its "QOF0" table), read inside `size`;
// 0 when it is not one or its "QEND" is not met inside.
uint32_t QbQxGetResourceSize(const void* data, uint32_t size);
// A "QVIF" file handed over without its size (the framework's link): measured from its own
// header within readable arena memory, checked whole, relocated once and its first sub-chunk's
// main record returned. Null, with the file untouched, when it is malformed.
void* QbQxBinResolvePointer(void* file);

// Set-ups of a file of `size` bytes in arena memory. Each checks the file whole and relocates
// it once (a second set-up finds the records again); a refused file is left as it was, the
// outputs stay cleared and the result is 0; 1 otherwise.
int smpBinSetUpObject(QXS_OBJECT** object, QXS_TEXFILELIST** textures, void* file, size_t size);
int smpBinSetUpMorphTargetList3(QXS_MORPHTARGETLIST** list, void* file, size_t size);
int smpBinSetUpMotion(QXS_MOTION** motion, void* file, size_t size);
int smpBinSetUpCamera(QXS_CAMERAPTR** camera, QXS_MOTION** motion, void* file, size_t size);
int smpBinSetUpLight(QXS_LIGHTPTR** light, QXS_MOTION** motion, void* file, size_t size);

// ---- QX-side records ----------------------------------------------------------------------
class QbQxMotion {
public:
    QbQxMotion(void* file, size_t size);
    void Cleanup() {}
    QXS_MOTION* m_motion;
};

class QbQxObject {
public:
    // From a model file of `size` bytes (relocated in place); `bind` asks for buffer objects.
    QbQxObject(void* file, size_t size, unsigned bind);
    // A material-motion working copy of the source's object for the motion.
    QbQxObject(const QbQxObject* source, const QbQxMotion* motion);
    // An owned full copy of a QX object.
    explicit QbQxObject(const QXS_OBJECT* source);
    ~QbQxObject() { Cleanup(); }
    QbQxObject(const QbQxObject&) = delete;
    QbQxObject& operator=(const QbQxObject&) = delete;

    void Cleanup();
    int GetVertexNum();
    int ExecMaterialMotion(const QbQxMotion* motion, float frame);
    // 0, and `out` untouched, for a node the object does not have.
    int GetNodeMatrix(QXS_MATRIX* out, int node) const;
    int GetNodeMatrixMotion(QXS_MATRIX* out, int node, const QbQxMotion* motion, float frame) const;
    bool HasNode(int node) const;

    // Posing and drawing over a matrix shot with the process-wide draw type and flags. The
    // calculations do nothing under the duplicate gate (_qbQxGetModelCalcMtxFlag).
    void Calc(const QXS_MATRIX* base, const QXS_MATRIX* root, QbQxMatrixShot* shot);
    void CalcMotion(const QXS_MATRIX* base, const QXS_MATRIX* root, const QbQxMotion* motion, float frame,
                    QbQxMatrixShot* shot);
    // `ratio` is motion B's share.
    void CalcMotionLink(const QXS_MATRIX* base, const QXS_MATRIX* root, const QbQxMotion* a, float frameA,
                        const QbQxMotion* b, float frameB, float ratio, QbQxMatrixShot* shot);
    QXS_PLIABLEOBJ* CalcPliable(QbQxMatrixShot* shot, QXS_PLIABLEOBJ* pliable);
    void CalcMorph(QbMorphBase* morph, QbQxMatrixShot* shot);
    void CalcMorphMotion(QbMorphBase* morph, float frame, QbQxMatrixShot* shot);
    void DrawCalculatedMorph(QbMorphBase* morph, QbQxMatrixShot* shot, const QXS_PLIABLEOBJ* pliable);
    void DrawCalculated(QbQxMatrixShot* shot, const QXS_PLIABLEOBJ* pliable);
    void DrawInitialPose(QbQxMatrixShot* shot, const QXS_MATRIX* base);
    // Posed by the motion with ragdoll overrides (qb_ragdoll.h), then drawn.
    void DrawRagDoll(const QXS_MATRIX* base, const QbQxMotion* motion, float frame, QbQxMatrixShot* shot,
                     const QXS_MATRIX* ragdoll, const void* overrides, QXS_PLIABLEOBJ* pliable);
    // The shot's palette drawn as a shadow (_qbQxDrawObjectSV); the pliable copy is not drawn.
    void DrawCalculatedShadowVolume(QbQxMatrixShot* shot, const QXS_PLIABLEOBJ* pliable);
    void DrawInitialPoseShadowVolume() {}
    void DrawChain() {}
    void DrawMultitude(const QXS_MATRIX* base, const QXS_MATRIX* matrices, int count);
    void DrawMultitudeMatrixPalette(const QXS_MATRIX* const* palettes, int count);

    QXS_OBJECT* m_object;
    QXS_TEXFILELIST* m_texFileList;
    QXS_TEXLIST* m_texList;
    QXS_OBJECTMEASURE m_measure;
    void* m_texListBuffer;
    uint32_t m_matMotCopy;
    uint32_t m_duplicate;
    QXS_MORPHTARGETLIST* m_morphTargets;
    const QXS_OBJECT* m_source;

private:
    void init();
    void Setup(void* file, size_t size, unsigned bind);
    void SetupMatMotObj(const QXS_OBJECT* source, const QXS_MOTION* motion);
    void SetupDuplicateQXSObject(const QXS_OBJECT* source);
    static void* _allocTexList(int n);
    static void _freeTexList(void* p);
};

// The two 256-matrix stacks made by the first QbQxObject; QbQxObjectFinish frees them.
QXS_MATRIXSTACK* QbQxGetMatrixStack();
QXS_MATRIXSTACK* QbQxGetRagMatrixStack();
void QbQxObjectFinish();

// The record of a checked, relocated file's first sub-chunk when it carries `tag`, else null.
void* QbQxBinFirstRecordTagged(void* file, size_t size, uint32_t tag);
