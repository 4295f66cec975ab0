// File-level state of the node evaluators shared between their sources.
#pragma once

#include "qxlib/Node/qxmotion.h"

// Object being posed by the entry point in progress, handed to the user motion callback.
extern const QXS_OBJECT* qxsNodeMotionObject;

