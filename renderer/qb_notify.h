// The renderer's coded messages: failures are marked with QbNotify(level, code) and reported
// by the caller's own result; nothing is printed.
#pragma once

struct QbNotifyRecord {
    int code;
    const char* message;
    QbNotifyRecord* next;  // next record of the same hash bucket
};

// The record of `code`, or null for a code the table lacks. `level` is not looked at.
QbNotifyRecord* QbNotify(int level, int code);
int QbNotifyGetTrapLevel();
void QbNotifySetTrapLevel(int level);

// Builds the hash (trap level 3) / clears it; QbNotify finds nothing while it is cleared.
void _qbInitNotify();
void _qbFinishNotify();
