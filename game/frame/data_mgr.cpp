// The data manager's flat functions (no bank is loaded until the manager is built).
#include "game/frame/data_mgr.h"

void DataMgr_Init() {}
void DataMgr_Finish() {}
int IsLoadDataBank(int) { return 0; }
