// The standard zombie's world with the banks of the other ZN types written (197, 202, 203, 205,
// 207 with effect set 14 loaded into the enemy manager, 208, 209): a zombie of any type made
// through the enemy manager d ahead of the camera, and its attacks and grabs played out.
#pragma once

#include "tests/game/enemies/zn/zn00a_fixture.h"

namespace zakotest {

class ZnTypesWorld : public Zn00aWorld {
protected:
    void SetUp() override;

    // A zombie of `type` d ahead of the camera, facing it, in `state`; its catch and throw draws
    // never succeed unless a test says so. Null when it is not a T.
    template <class T>
    T* Make(int type, ENEMYSTATEDEF state, float d = 18.0f, uint32_t flag = 0, int id = 1) {
        return dynamic_cast<T*>(MakeZako(type, state, d, flag, id));
    }
    CEnemyBase* MakeZako(int type, ENEMYSTATEDEF state, float d, uint32_t flag, int id);

    // What a zombie did until it left `state` (at most `limit` frames): the lives player 0 lost,
    // and the motion, its frame and the damage kind's cue heard as the first went.
    struct Acted {
        int livesLost = 0, motion = -1;
        float frame = -1.0f;
        std::vector<int> cues;
    };
    Acted PlayOut(CEnemyBase* z, int state, int limit = 900);
    // Whether the damage of kind `kind` sounded among `cues`.
    static bool Sounded(const Acted& p, int kind);
};

}  // namespace zakotest
