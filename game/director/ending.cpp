// The ending screen.
#include "game/director/ending.h"

#include "game/director/evt_mgr.h"
#include "game/director/game_mgr.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_system.h"

namespace {
constexpr uint32_t kEndingRunning = 1u << 29;
}  // namespace

CEndingScreen::CEndingScreen(MlTask* parent) : MlTask(parent) {
    // EndEvent raises this flag when the script ends; a 1 left from an earlier run would end this
    // screen on its first Main.
    Ending_Finish_flag = 0;
    SoundMgr_ClearOnGame();
    const float back[4] = {0.0f, 0.0f, 0.0f, 0.1f};
    QbSystemSetBackColor(back);
    EvtMgr_ClearEventTable();
    if (pEvtMgr) {
        pEvtMgr->SetExtraEventTable(2, 0);
        // Setting the table only places the script pointer. A context left stopped by an earlier
        // EndEvent would run nothing without this.
        pEvtMgr->current->mode = kEventModeRunning;
    }
    m_flag |= kEndingRunning;
}

void CEndingScreen::Main() {
    if (!(m_flag & kEndingRunning) || !Ending_Finish_flag) return;
    GmMgr_NotifyMessage(kGmMsgEndingDone);
    Kill();
}

MlTask* New_Ending(MlTask* parent) { return new CEndingScreen(parent); }
