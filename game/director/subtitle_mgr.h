// The subtitle manager: a queue of ten lines shown one after the other near the bottom of the
// screen, each for its time after its delay, while its voice streams on port 1; in the stage or
// the system font.
#pragma once

#include "game/core/upper_links.h"

#include "framework/task/ml_task.h"
#include "game/core/game_font.h"

constexpr int kSubtitleEntries = 10;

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
    // Font 0 the stage font, 1 the system font: a new text box whose window starts at the
    // rates of the sprite resolution. The two int arguments are not used.
    void InitTextWindow(int fontSel, int, int, float xRate, float yRate);

    CFont* stageFont;
    CFont* systemFont;
    TEXT_BUF entries[kSubtitleEntries];
};

extern CSubTitleMgr* pSubTitleMgr;

MlTask* new_SubTitleMgr(MlTask* parent);
// Clears every line (a voice that plays goes on).
void STMgr_Clear();
// Sets the stage font up from entry `index` of a loaded bank (the next entry for languages
// other than 0).
void STMgr_Setup(int bank, int index);
// Clears every line and frees the stage font's data.
void STMgr_Restore();
// 1 while a line is on screen (the first entry is active).
int STMgr_IsEntryText();
