// The subtitle manager's queue.
#include "game/director/subtitle_mgr.h"

#include <cstring>

#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/resolution.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_container.h"
#include "renderer/text/ml_text.h"

// Keeps subtitle lines in a packed array whose first entry is the one on screen or waiting out its
// delay. The STMgr functions reach the manager through this pointer and do nothing while it is
// null. STMgr_QueueText fills the first free entry; Main counts down the front entry's delay, then
// its time, and moves the rest forward when the time is up. SetText prints a line and starts its
// voice.
CSubTitleMgr* pSubTitleMgr = nullptr;

namespace {
constexpr int kVoiceStream = 1;
constexpr int kSystemFontBank = 60;
constexpr int kSystemFontEntry = 69;

// The archive chunk of entry `index` of a loaded bank for the language (the next entry for
// languages other than 0); none when that entry is no archive.
ZvChunk* FontChunk(int bank, int index, int language) {
    if (!IsLoadDataBank(bank)) return nullptr;
    // The system font of language 0 comes from entry 69 of bank 60, that of other languages from
    // entry 70.
    const int n = index + (language != 0 ? 1 : 0);
    if (DataMgr_GetKind(bank, n) != kDataArchive) return nullptr;
    QbContainer* c = DataMgr_GetData(bank, n);
    return c && !c->Failed() ? static_cast<ZvChunk*>(c->m_chunk) : nullptr;
}
}  // namespace

CSubTitleMgr::CSubTitleMgr(MlTask* parent) : MlTask(parent) {
    stageFont = new CFont(this);
    systemFont = new CFont(this);
    stageFont->language = systemFont->language = ConfigMgr_GetLanguage();
    memset(entries, 0, sizeof entries);
    pSubTitleMgr = this;
    if (ZvChunk* c = FontChunk(kSystemFontBank, kSystemFontEntry, systemFont->language)) {
        systemFont->Setup(c);
        InitTextWindow(1, 50, 6, 0.0f, 0.8f);
    }
}

void CSubTitleMgr::InitTextWindow(int fontSel, int, int, float xRate, float yRate) {
    CFont* f = fontSel == 1 ? systemFont : stageFont;
    f->TextInit(50, 6);
    unsigned w = 0, h = 0;
    GetSpriteResolution(&w, &h);
    f->x = float(w) * xRate;
    f->y = float(h) * yRate;
}

CSubTitleMgr::~CSubTitleMgr() {
    if (pSubTitleMgr == this) pSubTitleMgr = nullptr;
}

void CSubTitleMgr::SetText(TEXT_BUF* e) {
    if (!e->active) return;
    CFont* f = e->font ? e->font : (e->fontSel == 1 ? systemFont : stageFont);
    f->Clear();
    f->yOffset = 0.0f;
    // A font without message data, or an index outside its file, shows nothing; the voice
    // still starts.
    if (const unsigned short* line = f->GetLine(e->textIndex)) {
        unsigned w = 0, h = 0;
        GetSpriteResolution(&w, &h);
        if (f->text) {
            f->text->Print(line);
            f->text->Centering(int(float(w) - 2.0f * f->x), 0);
        }
        // A two-line text sits half a line lower.
        int feeds = 0;
        for (const unsigned short* p = line; *p; ++p) feeds += *p == 0x000A;
        // Only a line that opens with the byte order mark 0xFEFF and holds exactly one line feed
        // is shifted. At a width of 1280 the shift is 1280 / 1024 * 40 * 0.5 = 25.
        if (line[0] == 0xFEFF && feeds == 1) f->yOffset = float(w) / 1024.0f * 40.0f * 0.5f;
    }
    if (e->voice >= 0) {
        SoundMgr_StreamStart(kVoiceStream, e->voice);
        // SetText can run twice for an entry, on reaching the front and again when its delay ends,
        // so the id is dropped to start the stream once.
        e->voice = -1;
    }
}

void CSubTitleMgr::Main() {
    if (g_CPauseMgr.Level() != 0 || !entries[0].active) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    TEXT_BUF& e = entries[0];
    if (e.delay > 0.0f) {
        // With a step of 1 a delay of 3 ends on the third call; the line's time starts to count on
        // the next one.
        e.delay -= step;
        if (e.delay > 0.0f) return;
        e.delay = 0.0f;
        SetText(&e);
        return;
    }
    e.time -= step;
    if (e.time > 0.0f) return;
    // The text is cleared before the move, because e refers to entries[0], which holds the next
    // line afterwards.
    if (e.font) e.font->Clear();
    memmove(&entries[0], &entries[1], sizeof(TEXT_BUF) * (kSubtitleEntries - 1));
    entries[kSubtitleEntries - 1].active = 0;
    if (entries[0].active) SetText(&entries[0]);
}

MlTask* new_SubTitleMgr(MlTask* parent) { return new CSubTitleMgr(parent); }

void STMgr_QueueText(int fontSel, int textIndex, float time, float delay, int voice) {
    if (!pSubTitleMgr) return;
    for (int i = 0; i < kSubtitleEntries; ++i) {
        CSubTitleMgr::TEXT_BUF& e = pSubTitleMgr->entries[i];
        // Entries are filled from the front, so the first inactive one is the end of the queue;
        // with all ten active the line is dropped.
        if (e.active) continue;
        CFont* font = fontSel == 1 ? pSubTitleMgr->systemFont : pSubTitleMgr->stageFont;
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

void STMgr_Setup(int bank, int index) {
    if (!pSubTitleMgr) return;
    ZvChunk* c = FontChunk(bank, index, pSubTitleMgr->stageFont->language);
    if (!c) return;
    pSubTitleMgr->stageFont->Setup(c);
    pSubTitleMgr->InitTextWindow(0, 50, 6, 0.0f, 0.8f);
}

void STMgr_Restore() {
    if (!pSubTitleMgr) return;
    // The text is cleared before the stage font's data is freed; the system font keeps its data.
    STMgr_Clear();
    pSubTitleMgr->stageFont->Restore();
}

int STMgr_IsEntryText() { return pSubTitleMgr ? pSubTitleMgr->IsEntryText() : 0; }
