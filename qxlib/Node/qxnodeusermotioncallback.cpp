// The user motion callback and the trigger time: library-wide, kept until set again.
#include "qxlib/Node/qxnode_internal.h"

QXS_USERMOTION_CALLBACK qxgNodeUserMotionCallbackFunc = nullptr;
float qxgNodeUserMotionTriggerTime = 1.0f;
const QXS_OBJECT* qxsNodeMotionObject = nullptr;

void qxSetNodeUserMotionCallback(QXS_USERMOTION_CALLBACK callback) {
    qxgNodeUserMotionCallbackFunc = callback;
}

QXS_USERMOTION_CALLBACK qxGetNodeUserMotionCallback() {
    return qxgNodeUserMotionCallbackFunc;
}

void qxSetNodeUserMotionTriggerTime(float frames) {
    qxgNodeUserMotionTriggerTime = frames;
}
