// The game's bank table: for each of the 265 data banks its load type, shader flag table,
// name (the file is "<name>.bnk" on "data+") and bind flag; and the substitution tables of
// the mild-violence and English banks.
#pragma once

#include <cstdint>

constexpr int kBankCount = 265;

// Load types: 0 to 2 load at power-on and stay; 3 loads on demand and goes at mode changes.
enum { kBankLoadPowerOn = 0, kBankLoadPowerOn1 = 1, kBankLoadPowerOn2 = 2, kBankLoadOnDemand = 3 };

struct DataBankType {
    int loadType;
    int shaderFlagTable;  // 0 LOW, 1 STANDARD, 2 ENEMY
    const char* name;
    int bind;
};
extern const DataBankType DataBankTypeTable[kBankCount];

struct BankPair {
    int bank;
    int replacement;
};
constexpr int kMildBankPairs = 20;
extern const BankPair MildBankFileTable[kMildBankPairs];
constexpr int kLangBankRows = 8;
extern const BankPair LangBankFileTable[kLangBankRows];  // {language 0, language 1}

// The common texture banks 0 to 6: each gives one shared texture list, handed to every
// texture reference chunk.
constexpr int kCommonTexBanks = 7;
extern const int CommonTexBankNo2BankNo[kCommonTexBanks];
// The slot of a common texture bank, or -1.
int CommonTexSlotOfBank(int bank);

// The model-to-texture tables of the banks whose kind-20 models pair with texture entries: entry
// k of bank n's table is the texture entry of its k-th model (-1 none, -2 an empty object).
struct BankQddmAssign {
    const int16_t* entries;
    int count;
};
const BankQddmAssign* VrBankQddmAssignTable(int bank);
constexpr int16_t kQddmNone = -1;
constexpr int16_t kQddmEmpty = -2;

// The sound pack of a sound bank (the sound manager keeps one cue sheet per pack), 0 for others.
int BankNoToPackId(int bank);

// The bank whose file is read for `bank` under the blood colour and language settings.
int SubstituteBankFile(int bank, int bloodColor, int language);

// Bank numbers the rest of the game names.
enum {
    kBankCredit = 62,
    kBankCommonSpr = 61,
    kBankPrimitive = 69,
    kBankSeCoin = 72,
    kBankSeCommon = 73,
    kBankSeLast = 109,
};
