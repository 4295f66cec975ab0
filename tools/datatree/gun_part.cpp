// The tutorial bank's recorded play (entry 5): a gun sweeping the screen in bursts. Entries 0 to
// 4 stand empty until the tutorial screen's own data is written.
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/gunwriter/demo_record_writer.h"

void DtGunContent(int bank, BankWriter* w) {
    if (bank != kDtTutorialBank) return;
    for (int i = 0; i < 5; ++i) w->Add(0, "NONE", std::vector<uint8_t>(4, 0));
    w->Add(0, "QCSC", DemoRecordSweep());
}
