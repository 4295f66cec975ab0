// The big zombies played end to end on the zombies' run world (the live managers of a stage, the
// camera at the hips' height of the other zombies looking down +z): their banks 228 to 234 as
// the data tree writes them, their hit shapes set up, and an article that records the messages
// its id is sent.
#pragma once

#include <utility>
#include <vector>

#include "game/enemies/zt/zt01a.h"
#include "game/enemies/zt/zt02a.h"
#include "game/enemies/zt/zt03a.h"
#include "game/enemies/zt/zt04a.h"
#include "game/enemies/zt/zt05a.h"
#include "game/enemies/zt/zt06a.h"
#include "game/stage/article_mgr.h"
#include "tests/game/enemy/zombie_run_fixture.h"

namespace zakotest {

// An article that keeps every (message, value) it is sent.
class CMessageLog : public CArticleBase {
public:
    CMessageLog(MlTask* parent, SArticleCreateParam* param, CArticleBase** slot) : CArticleBase(parent, param, slot) {}
    void Message(int type, int value) override { messages.push_back({type, value}); }
    void Draw() override {}
    std::vector<std::pair<int, int>> messages;
};

class ZtWorld : public ZombieRunWorld {
protected:
    void SetUp() override;

    // A zombie of class Z built by the enemy manager `ahead` down +z, facing the camera.
    template <class Z>
    Z* Big(int type, float ahead, ENEMYSTATEDEF state, uint32_t flag = 0, float wait = 0.0f, float x = 0.0f) {
        return dynamic_cast<Z*>(SpawnZako(type, {x, 0.0f, ahead, 1.0f}, state, flag, wait));
    }
    CZT01AAI* Zt01(float ahead, ENEMYSTATEDEF state, uint32_t flag = 0, float wait = 0.0f) {
        return Big<CZT01AAI>(19, ahead, state, flag, wait);
    }
    CZT02AAI* Zt02(float ahead, ENEMYSTATEDEF state, uint32_t flag = 0, float wait = 0.0f) {
        return Big<CZT02AAI>(20, ahead, state, flag, wait);
    }
    // A fresh run with lives to spare and one zombie of class Z that neither throws, grabs nor
    // gets angry unless the test says so.
    template <class Z>
    Z* Alone(int type, float ahead, ENEMYSTATEDEF state, uint32_t flag = 0, float wait = 0.0f) {
        StartRun();
        P().life = 9;
        Z* z = Big<Z>(type, ahead, state, flag, wait);
        if (z) z->catchRate = z->throwRate = z->angryRate = 0.0f;
        return z;
    }
    // An article of id `id` in the article manager that records its messages.
    CMessageLog* Log(int id);
    // Runs `z`'s state Exec once, as the state engine would.
    static void Exec(CEnemyBase* z) { (z->*z->GetStateTable().exec[z->state])(); }
    // Frames (drawn now and then) until `done` answers true or `limit` frames have run; the
    // number run.
    template <class F>
    int RunUntil(F done, int limit) {
        int n = 0;
        while (n < limit && !done()) {
            Frame();
            ++n;
        }
        return n;
    }
};

}  // namespace zakotest
