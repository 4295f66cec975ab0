// The stage world for the article and background tests: the camera world (GL, environments,
// cameras, a frame step of 1.0) with the data manager on a scratch bank tree holding the data
// tree's arena banks, the effect registry, a sound manager that records its cues, and the
// background collision, article and background managers under the task root.
#pragma once

#include "tests/game/camera/camera_fixture.h"

#include <functional>
#include <memory>

#include "game/core/sound_mgr.h"
#include "game/stage/article_mgr.h"
#include "tests/support/scratch_dir.h"

class BankWriter;

class StageWorld : public CameraWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bank `bank` as `fill` makes it and loads it.
    void WriteBank(int bank, const std::function<void(BankWriter*)>& fill);
    // A create record of `type` at `position` with model (bank, index) and no motion.
    static SArticleCreateParam Record(int type, int variation, int bank, int index, KfVectorQXGL position = {0, 0, 0, 1});
    // Places an article made by the test itself in the manager's first free slot.
    template <class T, class... A> T* Place(SArticleCreateParam rec, A... args) {
        for (CArticleBase*& slot : pArticleMgr->m_pArticle)
            if (!slot) {
                T* a = new T(pArticleMgr, &rec, &slot, args...);
                slot = a;
                return a;
            }
        return nullptr;
    }
    // How many times the cue was played since the last Cues reset.
    int Played(int cue) const;
    void ClearCues() { sound_->m_pendingCount = 0; }
    // Live articles of the manager.
    static int Articles();
    // Entries recorded into environment `env` so far this frame.
    static int Entries(int env);

    std::unique_ptr<ScratchDir> scratch_;
    std::unique_ptr<CSoundMgr> sound_;
    bool banks_ = false;
};

#define STAGE_WORLD_OR_SKIP() CAMERA_WORLD_OR_SKIP()
