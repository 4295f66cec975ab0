// The subtitle manager: a queue of ten lines shown one after the other near the bottom of the
// screen while their voice streams, in the stage or the system font.
#pragma once

// Queues a line in the first free entry (shown at once when that is the first): font 1 the
// system font, other values the stage font; the voice a stream id or -1. Nothing without the
// manager.
void STMgr_QueueText(int fontSel, int textIndex, float time, float delay, int voice);

class MlTask;
// The manager's factory (none until it is built) and the clear of every line.
MlTask* new_SubTitleMgr(MlTask* parent);
void STMgr_Clear();
// 1 while a line is on screen (the first entry is active); 0 without the manager.
int STMgr_IsEntryText();
