// The stage-1 boss's cloth pieces: the hanging cloths, head cloths and chains (each a private
// model of bank 182 with its own matrix shot, bent by swing joints from inside the shot's
// rebuild) and the earring (a pendulum tilting the bank's shared earring model). The owner
// hands each piece the world matrix of the boss node it hangs from: the pre-pass first, then
// the solve with the same node recomputed from the boss's new pose, then the draw.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "game/bosses/common/swing.h"
#include "renderer/qb_matrixshot.h"

class QbObject3D;

constexpr int kClothBank = 182;
constexpr int kClothPierceEntry = 6;
constexpr int kClothMaxStrands = 3;
constexpr int kClothMaxJoints = 27;
// Limits of every cloth joint about Y and Z: 45 degrees either way.
constexpr int kClothLimit = 8192;
// The highest boss node the owners hang a piece from.
constexpr int kClothTopNode = 163;

// One jointed class: its model, strands and the weights of its joints.
struct ClothSpec {
    const char* name;
    int entry;
    int strands;
    int joints;  // per strand
    int firstParent[kClothMaxStrands];
    float lastLength;  // the tip joint's fixed length
    float mass0, massStep;  // joint i weighs mass0 - massStep * i
    float damper;
};

// What the owners and the figure hold of any piece.
class CClothBase {
public:
    virtual ~CClothBase() = default;
    virtual void PreCalc(KfMatrixQXGL* m) = 0;
    virtual void Calc(KfMatrixQXGL* m) = 0;
    // The integer is not read.
    virtual void Draw(KfMatrixQXGL* m, int) = 0;
    // 0 for a piece built without its model or a joint: it does nothing.
    virtual int IsReady() const = 0;

    KfVectorQXGL m_vWind;
};

class CClothJointed : public CClothBase {
public:
    ~CClothJointed() override;
    CClothJointed(const CClothJointed&) = delete;
    CClothJointed& operator=(const CClothJointed&) = delete;

    void PreCalc(KfMatrixQXGL* m) override;
    void Calc(KfMatrixQXGL* m) override;
    void Draw(KfMatrixQXGL* m, int) override;
    int IsReady() const override { return m_bReady; }

    // The node callback's work for this piece: a driven node takes its joint's rotation.
    void SolveNode(int node, KfMatrixQXGL* matrix);
    // The joint on `node`, null off the driven ranges.
    CSwingJoint* JointOf(int node) const;
    int JointCount() const { return m_iJoints; }
    CSwingJoint* Joint(int i) const { return m_apJoint[i]; }

    const ClothSpec& m_spec;
    QbObject3D* m_pObject;
    QbQxMatrixShot* m_pShot;
    CSwingJoint* m_apJoint[kClothMaxJoints];
    KfMatrixQXGL m_mtxBase;

protected:
    // `owner` is the class's slot that names the piece to its callback during its rebuild.
    CClothJointed(const ClothSpec& spec, QbModelCallback callback, CClothJointed** owner);

private:
    void Build();
    QbModelCallback m_callback;
    CClothJointed** m_owner;
    int m_iJoints;
    int m_bReady;
};

#define CLOTH_JOINTED_CLASS(Name)                                                  \
    class Name : public CClothJointed {                                           \
    public:                                                                       \
        Name();                                                                   \
        static const ClothSpec kSpec;                                             \
    };                                                                            \
    void Name##_Callback(int node, KfMatrixQXGL* matrix, uint32_t user)

CLOTH_JOINTED_CLASS(CCloth_L00);
CLOTH_JOINTED_CLASS(CCloth_L01);
CLOTH_JOINTED_CLASS(CCloth_S00);
CLOTH_JOINTED_CLASS(CCloth_Head00);
CLOTH_JOINTED_CLASS(CCloth_Head01);
CLOTH_JOINTED_CLASS(CCloth_Chain00);

#undef CLOTH_JOINTED_CLASS

// An earring on the bank's shared model (not owned).
class CCloth_Pierce00 : public CClothBase {
public:
    CCloth_Pierce00();
    ~CCloth_Pierce00() override;
    CCloth_Pierce00(const CCloth_Pierce00&) = delete;
    CCloth_Pierce00& operator=(const CCloth_Pierce00&) = delete;

    void PreCalc(KfMatrixQXGL* m) override;
    void Calc(KfMatrixQXGL* m) override;
    // The earring at m turned by its tilt, drawn as the jointed pieces are.
    void Draw(KfMatrixQXGL* m, int) override;
    int IsReady() const override { return m_pSwing ? 1 : 0; }

    CSwingObject* m_pSwing;
};

// A model drawn at m into the game scene, casting shadows, then into each shadow map in use
// marked as a caster of its own.
void ClothDrawModel(QbObject3D* model, const KfMatrixQXGL* m);
// 1 when the boss shot holds every node a rig hangs a piece from; else 0, with one error line
// naming `who` the first time (`*reported` remembers it).
int ClothShotHoldsRig(const QbQxMatrixShot* shot, int* reported, const char* who);
// The world matrix of a boss node: T(pos) x XYZ(rot) x the node's matrix in the shot.
void ClothNodeMatrix(KfMatrixQXGL* out, const KfVectorQXGL* pos, const KfRotationWIN* rot, const KfMatrixQXGL* node);
