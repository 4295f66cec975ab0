// The subtitle manager's queue.
#include "game/frame/subtitle_mgr.h"

#include <cstring>

#include "game/frame/config_mgr.h"
#include "game/frame/frame_rate.h"
#include "game/frame/pause_mgr.h"
#include "game/frame/sound_mgr.h"

// Plays subtitle lines from a queue whose active entries stay packed from index 0. STMgr_QueueText
// fills the first free entry, and Main works on entry 0 alone, counting down its delay and then
// its time before moving the others up. SetText is the common step that clears the font and starts
// the voice.
CSubTitleMgr* pSubTitleMgr = nullptr;

namespace {
constexpr int kVoiceStream = 1;
}  // namespace

CSubTitleMgr::CSubTitleMgr(MlTask* parent) : MlTask(parent) {
    stageFont = new CFont(this);
    systemFont = new CFont(this);
    // Read once here, so a region that becomes known later does not change the fonts' language.
    stageFont->language = systemFont->language = ConfigMgr_GetLanguage();
    memset(entries, 0, sizeof entries);
    pSubTitleMgr = this;
}

CSubTitleMgr::~CSubTitleMgr() {
    if (pSubTitleMgr == this) pSubTitleMgr = nullptr;
}

void CSubTitleMgr::SetText(TEXT_BUF* e) {
    if (!e->active) return;
    CFont* f = e->font ? e->font : (e->fontSel == 1 ? systemFont : stageFont);
    f->Clear();
    f->yOffset = 0.0f;
    // A font without message data shows nothing; the voice still starts.
    if (e->voice >= 0) {
        SoundMgr_StreamStart(kVoiceStream, e->voice);
        // Marks the voice as used, so another SetText on this entry does not start it again.
        e->voice = -1;
    }
}

void CSubTitleMgr::Main() {
    if (g_CPauseMgr.Level() != 0 || !entries[0].active) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    TEXT_BUF& e = entries[0];
    if (e.delay > 0.0f) {
        e.delay -= step;
        // A delay of 2 with step 1 shows the line on the second frame; its time starts counting on
        // the next one.
        if (e.delay > 0.0f) return;
        e.delay = 0.0f;
        SetText(&e);
        return;
    }
    e.time -= step;
    if (e.time > 0.0f) return;
    if (e.font) e.font->Clear();
    memmove(&entries[0], &entries[1], sizeof(TEXT_BUF) * (kSubtitleEntries - 1));
    // The move leaves the old last entry in place as a duplicate, so its flag is dropped to free
    // the slot.
    entries[kSubtitleEntries - 1].active = 0;
    if (entries[0].active) SetText(&entries[0]);
}

MlTask* new_SubTitleMgr(MlTask* parent) { return new CSubTitleMgr(parent); }

void STMgr_QueueText(int fontSel, int textIndex, float time, float delay, int voice) {
    if (!pSubTitleMgr) return;
    for (int i = 0; i < kSubtitleEntries; ++i) {
        CSubTitleMgr::TEXT_BUF& e = pSubTitleMgr->entries[i];
        if (e.active) continue;
        CFont* font = fontSel == 1 ? pSubTitleMgr->systemFont : pSubTitleMgr->stageFont;
        // Filled in before SetText, which returns at once on an inactive entry.
        e = {1, fontSel, textIndex, time, delay, voice, font};
        // Shown at once when it is the first and has no delay.
        if (i == 0 && delay <= 0.0f) pSubTitleMgr->SetText(&e);
        return;
    }
}

void STMgr_Clear() {
    if (!pSubTitleMgr) return;
    pSubTitleMgr->stageFont->Clear();
    pSubTitleMgr->systemFont->Clear();
    for (CSubTitleMgr::TEXT_BUF& e : pSubTitleMgr->entries) e.active = 0;
}

int STMgr_IsEntryText() { return pSubTitleMgr ? pSubTitleMgr->IsEntryText() : 0; }
