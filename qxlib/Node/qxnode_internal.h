// File-level state of the node evaluators shared between their sources.
#pragma once

#include "qxlib/Node/qxmotion.h"

// Object being posed by the entry point in progress, handed to the user motion callback.
extern const QXS_OBJECT* qxsNodeMotionObject;


// Rest rotation of a node for the TRS forms: the unit quaternion for kQxNodeNoRotation,
// otherwise its stored angles in its order, with y and z cleared for IK chain members.
// invRest, when given, receives the inverse.
void qxsNodeRestRotation(const QXS_NODE* node, int32_t* angles, QXS_QUATERNION* q, QXS_QUATERNION* invRest);
