// An observer of QbNotify calls, for tests that check which failure a call marked.
#pragma once

typedef void (*QbNotifyHook)(int level, int code);
// Null removes it. The hook sees every call, known code or not.
void _qbNotifySetHook(QbNotifyHook hook);
