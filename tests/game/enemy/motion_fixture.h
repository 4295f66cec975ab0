// A five-node character and its motions in a data bank, for the motion controller's tests:
// node 0 the base, node 1 the hips (the root the controller takes out), node 2 the spine,
// nodes 3 and 4 the arms. The model and motions are written by the project's QVIF writer into a
// bank file by the bank writer, which the game's data manager loads headless; the frame step is
// 1.0 unless a test sets another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/enemy/motion_union.h"
#include "game/core/frame_rate.h"
#include "qxlib/Node/qxmotion.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "game/core/bank_table.h"
#include "game/core/data_mgr.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace motiontest {

constexpr int kBank = 207;  // a bank without a mild or English substitute
// Motions of the bank, by entry.
enum : int {
    kWalk = 0,   // 0..20: hips from (0, 1, 0) to (1, 1, 4); arm 3 turned by kArmTurn
    kSide = 1,   // 0..10: hips sideways (x) 0 -> 2; spine lifted to 0.7
    kLoop = 2,   // 0..4: hips forward 0 -> 1
    kStill = 3,  // 5..5: one frame
    kBlend = 4,  // 0..10: spine moved to (0, 0.5, 1)
    kHold0 = 5,  // kHold0 + i, 0..30: spine held at x = i + 1
    kModelEntry = 9,  // a model, not a motion
    kEntries = 10,
};
constexpr int kNodes = 5;
constexpr float kHipsHeight = 1.0f;
// Arm 3's rotation in kWalk and at rest (a quarter turn about y at rest).
const QXS_QUATERNION kArmTurn = {0.1f, 0.2f, 0.3f, 0.9273618495495703f};
constexpr int32_t kArmRestY = 0x4000;

inline std::vector<uint8_t> CharacterFile() {
    const int32_t armRest[3] = {0, kArmRestY, 0};
    QvifWriter w;
    QxWriteNodeObject(w, {QxNode(-1), QxNode(0, {0, kHipsHeight, 0}), QxNode(1, {0, 0.5f, 0}),
                          QxNode(2, {0.3f, 0, 0}, armRest), QxNode(2, {-0.3f, 0, 0})});
    return w.Finish();
}

// A translation track moving `node` linearly from `from` to `to` over the frames.
inline QxTrack Move(int node, float first, float last, QXS_VECTOR from, QXS_VECTOR to) {
    return QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, node,
                                  {{first, {from.x, from.y, from.z}}, {last, {to.x, to.y, to.z}}});
}
inline QxTrack Turn(int node, float first, float last, QXS_QUATERNION q) {
    return QxKeyTrack<QXS_KEY_QUAT_4>(kQxTrackQuaternion, kQxInterpSlerp | kQxPlayClamp, node,
                                      {{first, q}, {last, q}});
}

inline std::vector<uint8_t> MotionFile(float start, float end, std::vector<QxTrack> tracks) {
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, start, end, std::move(tracks));
    return w.Finish();
}

class MotionRig {
public:
    MotionRig() {
        pacer_.m_frameStep = 1.0f;
        pFrameRateMgr = &pacer_;
        AddMotion(MotionFile(0, 20, {Move(1, 0, 20, {0, kHipsHeight, 0}, {1, kHipsHeight, 4}), Turn(3, 0, 20, kArmTurn)}));
        AddMotion(MotionFile(0, 10, {Move(1, 0, 10, {0, kHipsHeight, 0}, {2, kHipsHeight, 0}),
                                     Move(2, 0, 10, {0, 0.7f, 0}, {0, 0.7f, 0})}));
        AddMotion(MotionFile(0, 4, {Move(1, 0, 4, {0, kHipsHeight, 0}, {0, kHipsHeight, 1})}));
        AddMotion(MotionFile(5, 5, {}));
        AddMotion(MotionFile(0, 10, {Move(2, 0, 10, {0, 0.5f, 1}, {0, 0.5f, 1})}));
        for (int i = 0; i < 4; ++i) {
            const float x = float(i + 1);
            AddMotion(MotionFile(0, 30, {Move(2, 0, 30, {x, 0.5f, 0}, {x, 0.5f, 0})}));
        }
        bank_.Add(0, "QMDL", CharacterFile());
        if (!rig_.ok() || !BankWriteFile(rig_.BankPath((std::string(DataBankTypeTable[kBank].name) + ".bnk").c_str()), bank_))
            return;
        BankRig::Load(kBank);
        for (int i = 0; i < kModelEntry; ++i) motions.push_back(dynamic_cast<QbMotion*>(DataMgr_GetData(kBank, i)));
        character = dynamic_cast<QbModel*>(DataMgr_GetData(kBank, kModelEntry));
    }
    ~MotionRig() { pFrameRateMgr = nullptr; }
    // The bank loaded with every entry in place.
    bool ok() const {
        if (!character || DataMgr_GetDataNum(kBank) != kEntries) return false;
        for (QbMotion* m : motions)
            if (!m) return false;
        return true;
    }
    MotionRig(const MotionRig&) = delete;
    MotionRig& operator=(const MotionRig&) = delete;

    // A model instance of the character, for a controller to own, copied from the bank as
    // enemies copy theirs.
    QbObject3D* Instance() const { return DataMgr_DuplicateObject3D(kBank, 0); }

    QbModel* character = nullptr;
    std::vector<QbMotion*> motions;

private:
    void AddMotion(std::vector<uint8_t> bytes) { bank_.Add(0, "QMOT", bytes); }

    BankRig rig_;
    CFrameRateMgr pacer_;
    BankWriter bank_;
};

// A controller on the rig's character, the default bank set.
struct Controller : CMotionUnion {
    explicit Controller(const MotionRig& rig, bool attach = true) {
        m_defaultBank = kBank;
        if (attach) AttachModel(rig.Instance());
    }
    void Frame() {
        Pre();
        Main();
    }
};

inline const QXS_TRS& Node(const CMotionUnion& c, int node) { return c.m_resultPosture->Trs()[node]; }

}  // namespace motiontest
