// Stands in for glXMakeCurrent in the pbuffer code, so tests can count the switches.
#pragma once

struct _XDisplay;
struct __GLXcontextRec;

typedef int (*QbMakeCurrentFunc)(_XDisplay* display, unsigned long drawable, __GLXcontextRec* context);
// Null puts glXMakeCurrent back.
void _qbPBufferSetMakeCurrent(QbMakeCurrentFunc func);
