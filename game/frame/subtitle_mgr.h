// The subtitle manager: a queue of ten lines shown one after the other near the bottom of the
// screen, each for its time after its delay, while its voice streams on port 1; in the stage or
// the system font.
#pragma once

#include "framework/task/ml_task.h"

constexpr int kSubtitleEntries = 10;

// A game font: until fonts are loaded from their banks it has no message data and shows
// nothing.
class CFont : public MlTask {
public:
    explicit CFont(MlTask* parent) : MlTask(parent) {}
    void Main() override {}
    // Clears the text; 1 when there is no text object.
    int Clear() { return 1; }
    // Lines of the message file (0 without one).
    int GetMaxLine() const { return 0; }
    const void* messages = nullptr;
    int language = 0;
    float yOffset = 0.0f;
};

class CSubTitleMgr : public MlTask {
public:
    struct TEXT_BUF {
        int active;
        int fontSel;  // 1 the system font, others the stage font
        int textIndex;
        float time;   // frames the line stays
        float delay;  // frames before it shows
        int voice;    // stream id, -1 none
        CFont* font;
    };

    explicit CSubTitleMgr(MlTask* parent);
    ~CSubTitleMgr() override;
    void Main() override;
    void Draw() override {}

    // Shows an entry: its line (when its font has it) and its voice on stream 1.
    void SetText(TEXT_BUF* entry);
    int IsEntryText() const { return entries[0].active; }

    CFont* stageFont;
    CFont* systemFont;
    TEXT_BUF entries[kSubtitleEntries];
};

extern CSubTitleMgr* pSubTitleMgr;

MlTask* new_SubTitleMgr(MlTask* parent);
// Queues a line in the first free entry (shown at once when that is the first; dropped when
// all ten are used): font 1 the system font, other values the stage font; the voice a stream id
// or -1. Nothing without the manager, as for the others.
void STMgr_QueueText(int fontSel, int textIndex, float time, float delay, int voice);
// Clears every line (a voice that plays goes on).
void STMgr_Clear();
// 1 while a line is on screen (the first entry is active).
int STMgr_IsEntryText();
