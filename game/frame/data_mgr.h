// The data manager: the game's 265 data banks, each a chunk archive "<bank>.bnk" on "data+"
// whose chunks become renderer and data containers, loaded and freed in steps over frames.
#pragma once

constexpr int kDataBankCount = 265;

void DataMgr_Init();
void DataMgr_Finish();
int IsLoadDataBank(int bank);
