// The root task until the mode table runs: it drives the power-on steps each frame.
#include "game/frame/mode_ctrl.h"

#include "framework/task/ml_task.h"
#include "game/frame/app_main.h"

namespace {

class CPowerOnRoot : public MlTask {
public:
    explicit CPowerOnRoot(MlTaskSystem* system) : MlTask(system) {}
    void Main() override {
        if (m_step >= 0) m_step = AppPowerOnInitExec(m_step);
    }
    int m_step = 0;
};

MlTask* s_root = nullptr;

}  // namespace

MlTask* NewMainMode(MlTaskSystem* system) {
    s_root = new CPowerOnRoot(system);
    return s_root;
}

void DeleteMainMode() {
    if (s_root) s_root->Kill();
    s_root = nullptr;
}

MlTask* ModeCtrlTask() { return s_root; }
int ModeCtrl_SetNextMode(int mode) { return mode; }

namespace {
int s_mainMode = 0;
}  // namespace

int GetMainMode() { return s_mainMode; }
void ModeCtrl_SetMainMode(int mode) { s_mainMode = mode; }
