// The ending screen: a task of the game manager that runs the ending script and, once the
// script has ended, tells the game manager (message 10) and ends itself.
#pragma once

#include "framework/task/ml_task.h"

class CEndingScreen : public MlTask {
public:
    explicit CEndingScreen(MlTask* parent);
    void Main() override;
};

MlTask* New_Ending(MlTask* parent);
