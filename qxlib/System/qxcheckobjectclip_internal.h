// The sphere step shared by the rest and motion forms of the whole-object test.
#pragma once

#include "qxlib/Math/qxmath.h"
#include "qxlib/qxobject.h"

// 1 outside, 2 inside, 0 partly visible, for node 0's world matrix.
int qxsObjectSphereCode(const QXS_OBJECT* object, const QXS_MATRIX* node0);
