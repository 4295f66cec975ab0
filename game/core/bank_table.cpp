// The bank table's rows.
#include "game/core/bank_table.h"

// Describes the data banks by number and answers four questions about one: whose file to read,
// which common texture slot it fills, which texture entries its models use and which sound pack it
// belongs to. A bank number is simply a row's position in this table. The pair tables, the
// model-to-texture rows, the pack arithmetic and the header's named numbers therefore all depend
// on the order here, and inserting or removing a row shifts every number behind it. The lookups
// read only constant data, so they can be called in any order.
const DataBankType DataBankTypeTable[kBankCount] = {
    {0, 1, "AAA_COMMONTEX_0system", 1},  // 0
    {3, 1, "AAA_COMMONTEX_stage01_all", 1},  // 1
    {3, 1, "AAA_COMMONTEX_stage02_all", 1},  // 2
    {3, 1, "AAA_COMMONTEX_stage03_all", 1},  // 3
    {3, 1, "AAA_COMMONTEX_stage04_all", 1},  // 4
    {3, 1, "AAA_COMMONTEX_stage05_all", 1},  // 5
    {3, 1, "AAA_COMMONTEX_stage06_all", 1},  // 6
    {1, 1, "AAB_common_vr", 1},  // 7
    {3, 1, "AAB_ranking_vr", 1},  // 8
    {3, 1, "AAB_stage01_0common_vr", 1},  // 9
    {3, 1, "AAB_stage02_0common_vr", 1},  // 10
    {3, 1, "AAB_stage03_0common_vr", 1},  // 11
    {3, 1, "AAB_stage04_0common_vr", 1},  // 12
    {3, 1, "AAB_stage05_0common_vr", 1},  // 13
    {3, 1, "AAB_stage06_0common_vr", 1},  // 14
    {3, 1, "AAB_title_vr", 1},  // 15
    {3, 1, "AAB_tutorial_vr", 1},  // 16
    {3, 1, "AAB_zb03a_vr", 1},  // 17
    {3, 1, "AAB_zb05a_vr", 1},  // 18
    {3, 1, "AAB_zb06a_vr", 1},  // 19
    {3, 1, "AAB_zm01a_vr", 1},  // 20
    {3, 1, "AAB_zn02a_vr", 1},  // 21
    {3, 1, "AAB_zn03a_vr", 1},  // 22
    {3, 1, "AAB_zn05a_vr", 1},  // 23
    {3, 1, "AAB_zn06a_vr", 1},  // 24
    {3, 1, "AAB_zn09a_vr", 1},  // 25
    {3, 1, "AAB_zn10a_vr", 1},  // 26
    {3, 1, "AAB_zs03a_vr", 1},  // 27
    {3, 1, "AAB_zs05a_vr", 1},  // 28
    {3, 1, "AAB_zt06a_vr", 1},  // 29
    {3, 1, "ENG_commonspr", 1},  // 30
    {3, 1, "ENG_credit", 1},  // 31
    {3, 1, "ENG_ending_spr", 1},  // 32
    {3, 1, "ENG_stage01_0commonspr", 1},  // 33
    {3, 1, "ENG_stage01_0intro_spr", 1},  // 34
    {3, 1, "ENG_stage01_d00_spr", 1},  // 35
    {3, 1, "ENG_stage02_0intro_spr", 1},  // 36
    {3, 1, "ENG_stage05_0intro_spr", 1},  // 37
    {3, 1, "ENG_stage06_0intro_spr", 1},  // 38
    {3, 1, "MILD_zh05a", 1},  // 39
    {3, 1, "MILD_zn00a", 1},  // 40
    {3, 1, "MILD_zn01a", 1},  // 41
    {3, 1, "MILD_zn03a", 1},  // 42
    {3, 1, "MILD_zn04a", 1},  // 43
    {3, 1, "MILD_zn05a", 1},  // 44
    {3, 1, "MILD_zn06a", 1},  // 45
    {3, 1, "MILD_zn07a", 1},  // 46
    {3, 1, "MILD_zn09a", 1},  // 47
    {3, 1, "MILD_zn11a", 1},  // 48
    {3, 1, "MILD_zn11b", 1},  // 49
    {3, 1, "MILD_zs01a", 1},  // 50
    {3, 1, "MILD_zs02a", 1},  // 51
    {3, 1, "MILD_zs03a", 1},  // 52
    {3, 1, "MILD_zs04a", 1},  // 53
    {3, 1, "MILD_zt01a", 1},  // 54
    {3, 1, "MILD_zt02a", 1},  // 55
    {3, 1, "MILD_zt03a", 1},  // 56
    {3, 1, "MILD_zt04a", 1},  // 57
    {3, 1, "MILD_zt05a", 1},  // 58
    {3, 1, "advertise", 1},  // 59
    {1, 1, "common", 1},  // 60
    {1, 1, "commonspr", 1},  // 61
    {0, 1, "credit", 1},  // 62
    {3, 1, "ending", 1},  // 63
    {3, 1, "ending_spr", 1},  // 64
    {3, 1, "gameover", 1},  // 65
    {3, 1, "kageo00", 1},  // 66
    {3, 1, "logo", 1},  // 67
    {3, 1, "playerranking", 1},  // 68
    {0, 0, "primitive", 1},  // 69
    {3, 1, "ranking", 1},  // 70
    {3, 1, "result", 1},  // 71
    {0, 1, "se_coin", 1},  // 72
    {0, 1, "se_common", 1},  // 73
    {3, 1, "se_st1", 1},  // 74
    {3, 1, "se_st1boss", 1},  // 75
    {3, 1, "se_st2", 1},  // 76
    {3, 1, "se_st2boss", 1},  // 77
    {3, 1, "se_st3", 1},  // 78
    {3, 1, "se_st3boss", 1},  // 79
    {3, 1, "se_st4", 1},  // 80
    {3, 1, "se_st4boss", 1},  // 81
    {3, 1, "se_st5", 1},  // 82
    {3, 1, "se_st5boss", 1},  // 83
    {3, 1, "se_st6", 1},  // 84
    {3, 1, "se_st6boss", 1},  // 85
    {3, 1, "se_zm01a", 1},  // 86
    {3, 1, "se_zm02a", 1},  // 87
    {3, 1, "se_zm03a", 1},  // 88
    {3, 1, "se_zn00a", 1},  // 89
    {3, 1, "se_zn01a", 1},  // 90
    {3, 1, "se_zn02a", 1},  // 91
    {3, 1, "se_zn03a", 1},  // 92
    {3, 1, "se_zn05a", 1},  // 93
    {3, 1, "se_zn06a", 1},  // 94
    {3, 1, "se_zn07a", 1},  // 95
    {3, 1, "se_zn09a", 1},  // 96
    {3, 1, "se_zn10a", 1},  // 97
    {3, 1, "se_zn11a", 1},  // 98
    {3, 1, "se_zs01a", 1},  // 99
    {3, 1, "se_zs02a", 1},  // 100
    {3, 1, "se_zs03a", 1},  // 101
    {3, 1, "se_zs04a", 1},  // 102
    {3, 1, "se_zs05a", 1},  // 103
    {3, 1, "se_zt01a", 1},  // 104
    {3, 1, "se_zt02a", 1},  // 105
    {3, 1, "se_zt03a", 1},  // 106
    {3, 1, "se_zt04a", 1},  // 107
    {3, 1, "se_zt05a", 1},  // 108
    {3, 1, "se_zt06a", 1},  // 109
    {3, 1, "stage01_00", 1},  // 110
    {3, 1, "stage01_0common", 1},  // 111
    {3, 1, "stage01_0commonspr", 1},  // 112
    {3, 1, "stage01_0intro", 1},  // 113
    {3, 1, "stage01_0intro_spr", 1},  // 114
    {3, 1, "stage01_a00", 1},  // 115
    {3, 1, "stage01_a00_morph", 0},  // 116
    {3, 1, "stage01_b00", 1},  // 117
    {3, 1, "stage01_c00", 1},  // 118
    {3, 1, "stage01_d00", 1},  // 119
    {3, 1, "stage01_d00_spr", 1},  // 120
    {3, 1, "stage01_e00", 1},  // 121
    {3, 1, "stage01_f00", 1},  // 122
    {3, 1, "stage01_f00_morph", 0},  // 123
    {3, 1, "stage01_g00", 1},  // 124
    {3, 1, "stage01_zboss00", 1},  // 125
    {3, 1, "stage01_zboss01", 1},  // 126
    {3, 1, "stage01_zboss02", 1},  // 127
    {3, 1, "stage01_zboss03", 1},  // 128
    {3, 1, "stage02_0common", 1},  // 129
    {3, 1, "stage02_0commonspr", 1},  // 130
    {3, 1, "stage02_0intro", 1},  // 131
    {3, 1, "stage02_0intro_spr", 1},  // 132
    {3, 1, "stage02_a00", 1},  // 133
    {3, 1, "stage02_b00", 1},  // 134
    {3, 1, "stage02_c00", 1},  // 135
    {3, 1, "stage02_d00", 1},  // 136
    {3, 1, "stage02_e00", 1},  // 137
    {3, 1, "stage02_f00", 1},  // 138
    {3, 1, "stage02_g00", 1},  // 139
    {3, 1, "stage02_zboss00", 1},  // 140
    {3, 1, "stage02_zboss00_spr", 1},  // 141
    {3, 1, "stage03_0common", 1},  // 142
    {3, 1, "stage03_0commonspr", 1},  // 143
    {3, 1, "stage03_0intro", 1},  // 144
    {3, 1, "stage03_b00", 1},  // 145
    {3, 1, "stage03_c00", 1},  // 146
    {3, 1, "stage03_d00", 1},  // 147
    {3, 1, "stage03_e00", 1},  // 148
    {3, 1, "stage03_f00", 1},  // 149
    {3, 1, "stage03_g00", 1},  // 150
    {3, 1, "stage03_h00", 1},  // 151
    {3, 1, "stage03_i00", 1},  // 152
    {3, 1, "stage03_zboss00", 1},  // 153
    {3, 1, "stage04_0common", 1},  // 154
    {3, 1, "stage04_0intro", 1},  // 155
    {3, 1, "stage04_a00", 1},  // 156
    {3, 1, "stage04_b00", 1},  // 157
    {3, 1, "stage04_c00", 1},  // 158
    {3, 1, "stage04_d00", 1},  // 159
    {3, 1, "stage04_zboss00", 1},  // 160
    {3, 1, "stage05_0car", 1},  // 161
    {3, 1, "stage05_0common", 1},  // 162
    {3, 1, "stage05_0commonspr", 1},  // 163
    {3, 1, "stage05_0intro", 1},  // 164
    {3, 1, "stage05_0intro_spr", 1},  // 165
    {3, 1, "stage05_a00", 1},  // 166
    {3, 1, "stage05_b00", 1},  // 167
    {3, 1, "stage05_zboss00", 1},  // 168
    {3, 1, "stage06_0common", 1},  // 169
    {3, 1, "stage06_0commonspr", 1},  // 170
    {3, 1, "stage06_0intro", 1},  // 171
    {3, 1, "stage06_0intro_spr", 1},  // 172
    {3, 1, "stage06_a00", 1},  // 173
    {3, 1, "stage06_b00", 1},  // 174
    {3, 1, "stage06_c00", 1},  // 175
    {3, 1, "stage06_zboss00", 1},  // 176
    {3, 1, "stage06_zharwick", 1},  // 177
    {3, 1, "stage0t_0common", 1},  // 178
    {3, 1, "stage0t_a00", 1},  // 179
    {3, 1, "title", 1},  // 180
    {3, 1, "tutorial", 1},  // 181
    {3, 1, "zb01a", 1},  // 182
    {3, 1, "zb02a", 1},  // 183
    {3, 1, "zb03a", 1},  // 184
    {3, 1, "zb04a", 1},  // 185
    {3, 1, "zb05a", 1},  // 186
    {3, 1, "zb06a", 1},  // 187
    {3, 1, "zh05a", 1},  // 188
    {3, 1, "zl01a", 1},  // 189
    {3, 1, "zm01a", 1},  // 190
    {3, 1, "zm02a", 1},  // 191
    {3, 1, "zm03a", 1},  // 192
    {1, 1, "zn00a", 1},  // 193
    {3, 1, "zn00b", 1},  // 194
    {3, 1, "zn00z", 1},  // 195
    {1, 1, "zn01a", 1},  // 196
    {3, 1, "zn01z", 1},  // 197
    {3, 1, "zn02a", 1},  // 198
    {3, 1, "zn02b", 1},  // 199
    {3, 1, "zn02c", 1},  // 200
    {3, 1, "zn03a", 1},  // 201
    {3, 1, "zn04a", 1},  // 202
    {3, 1, "zn05a", 1},  // 203
    {3, 1, "zn06a", 1},  // 204
    {3, 1, "zn07a", 1},  // 205
    {3, 1, "zn09a", 1},  // 206
    {3, 1, "zn10a", 1},  // 207
    {3, 1, "zn11a", 1},  // 208
    {3, 1, "zn11b", 1},  // 209
    {1, 1, "znall", 1},  // 210
    {1, 1, "zp01a", 1},  // 211
    {1, 1, "zp01a_morph", 0},  // 212
    {1, 1, "zp02a", 1},  // 213
    {1, 1, "zp02a_morph", 0},  // 214
    {3, 1, "zp03a", 1},  // 215
    {3, 1, "zp03a_morph", 1},  // 216
    {3, 1, "zp04a", 1},  // 217
    {3, 1, "zp05a", 1},  // 218
    {3, 1, "zp06a", 1},  // 219
    {3, 1, "zp07a", 1},  // 220
    {1, 1, "zpall", 1},  // 221
    {3, 1, "zs01a", 1},  // 222
    {3, 1, "zs02a", 1},  // 223
    {3, 1, "zs03a", 1},  // 224
    {3, 1, "zs04a", 1},  // 225
    {3, 1, "zs05a", 1},  // 226
    {1, 1, "zsall", 1},  // 227
    {3, 1, "zt01a", 1},  // 228
    {3, 1, "zt02a", 1},  // 229
    {3, 1, "zt03a", 1},  // 230
    {3, 1, "zt04a", 1},  // 231
    {3, 1, "zt05a", 1},  // 232
    {3, 1, "zt06a", 1},  // 233
    {1, 1, "ztall", 1},  // 234
    {3, 1, "zzz_ULFREXIA_advertise", 1},  // 235
    {3, 1, "zzz_ULFREXIA_stage01", 1},  // 236
    {3, 1, "zzz_ULFREXIA_stage02", 1},  // 237
    {3, 1, "zzz_ULFREXIA_stage03", 1},  // 238
    {3, 1, "zzz_ULFREXIA_stage04", 1},  // 239
    {3, 1, "zzz_ULFREXIA_stage05a", 1},  // 240
    {3, 1, "zzz_ULFREXIA_stage05b", 1},  // 241
    {3, 1, "zzz_ULFREXIA_stage06", 1},  // 242
    {3, 1, "zzz_HQ_ending", 1},  // 243
    {3, 1, "zzz_HQ_stage03", 1},  // 244
    {3, 1, "zzz_HQ_stage04", 1},  // 245
    {3, 1, "zzz_HQ_title", 1},  // 246
    {3, 1, "zzz_HQ_zb06a", 1},  // 247
    {3, 1, "zzz_HQ_zp01a", 1},  // 248
    {3, 1, "zzz_HQ_zp01a_morph", 0},  // 249
    {3, 1, "zzz_HQ_zp02a", 1},  // 250
    {3, 1, "zzz_HQ_zp02a_morph", 0},  // 251
    {3, 1, "zzz_HQ_zp03a", 1},  // 252
    {3, 1, "zzz_HQ_zp03a_morph", 0},  // 253
    {3, 1, "zzz_pub01", 1},  // 254
    {3, 1, "zzz_stage01_movie", 1},  // 255
    {3, 1, "zzz_stage02_a01", 1},  // 256
    {3, 1, "zzz_stage02_a02", 1},  // 257
    {3, 1, "zzz_stage02_h00", 1},  // 258
    {3, 1, "zzz_stage03_a00", 1},  // 259
    {3, 1, "zzz_stage05_0car", 1},  // 260
    {3, 1, "zzz_stage06_zboss00", 1},  // 261
    {3, 1, "zzz_stage06_zharwick", 1},  // 262
    {3, 1, "zzz_stage99_a00", 1},  // 263
    {3, 1, "zzz_stage99_jamma", 1},  // 264
};

// Pairs an ordinary bank with its MILD_ counterpart: 193 is zn00a and 40 is MILD_zn00a. A bank
// without a row here, such as 198 (zn02a), keeps its own file. No replacement (39 to 58) is itself
// listed as a bank, so one substitution never leads on to another.
const BankPair MildBankFileTable[kMildBankPairs] = {
    {193, 40}, {196, 41}, {201, 42}, {202, 43}, {203, 44}, {204, 45}, {205, 46}, {206, 47}, {208, 48}, {209, 49},
    {188, 39}, {222, 50}, {223, 51}, {224, 52}, {225, 53}, {228, 54}, {229, 55}, {230, 56}, {231, 57}, {232, 58},
};

// Pairs a bank with its ENG_ counterpart: 62 is credit and 31 is ENG_credit. None of these numbers
// occurs in the mild table, so at most one of the two tables changes a given bank.
const BankPair LangBankFileTable[kLangBankRows] = {
    {62, 31}, {61, 30}, {120, 35}, {114, 34}, {132, 36}, {165, 37}, {172, 38}, {64, 32},
};

// Runs the bank through the mild table and then the language table; a number that matches no row
// comes back unchanged. With bloodColor 1, bank 193 becomes 40, which the second table does not
// list, so 40 is the result in either language. The result's row can differ in load type from the
// row asked for: 62 is a power-on bank (type 0), while its replacement 31 is marked on demand
// (type 3).
int SubstituteBankFile(int bank, int bloodColor, int language) {
    // Only the value 1 selects the mild files. The loop rewrites bank while still comparing
    // against it and does not stop at a match, which works as long as no replacement appears as
    // the bank of a later row.
    if (bloodColor == 1)
        for (const BankPair& p : MildBankFileTable)
            if (p.bank == bank) bank = p.replacement;
    // Compares the number the first pass left, not the one passed in, so a row meant for a mild
    // bank would have to list the MILD_ number. With language 1, bank 120 becomes 35; with any
    // other value it stays 120.
    if (language == 1)
        for (const BankPair& p : LangBankFileTable)
            if (p.bank == bank) bank = p.replacement;
    return bank;
}

// Slot and bank number are equal because the common texture banks are the first seven rows of the
// bank table. The values must stay distinct, since the reverse search stops at the first match.
const int CommonTexBankNo2BankNo[kCommonTexBanks] = {0, 1, 2, 3, 4, 5, 6};

// Inverts the slot table by a linear search: bank 6 gives slot 6, and bank 7 already gives -1. The
// result must be tested before it is used as an index.
int CommonTexSlotOfBank(int bank) {
    for (int i = 0; i < kCommonTexBanks; ++i)
        if (CommonTexBankNo2BankNo[i] == bank) return i;
    return -1;
}

namespace {

// The position is the model and the value its texture entry: in bank 7, model 0 uses entry 21 and
// model 6 uses entry 43. The number in each array's name is its bank, but only kQddmRows makes
// that link effective.
const int16_t kQddm7[] = {21, 31, 36, 37, 39, 41, 43};
const int16_t kQddm8[] = {1};
const int16_t kQddm9[] = {23, 25, 27, 46, 48, 49, 50, -1, 53, 54, 62, -2};
// The negative marks hold a place so that later models keep their positions: model 7 has no
// texture entry, and model 8 still finds 53. A reader has to test for both marks before using a
// value as an index.
const int16_t kQddm10[] = {13, 18, 20, 21, 27, 31, 35, 42, -1, 60, 61};
const int16_t kQddm11[] = {0, 2, 3, 4, 15, 19, 21, 26, 32, 37, 39, 40, 48};
const int16_t kQddm12[] = {3, 10, 14, 16, 31, 32, 33, 34, 39, 41};
const int16_t kQddm13[] = {7, 10};
const int16_t kQddm14[] = {3, 21};
const int16_t kQddm15[] = {-2, -2, -2};
// All three models are empty objects, yet the bank has a table: a caller gets three marks here,
// not the null of a bank without a row.
const int16_t kQddm16[] = {3};
const int16_t kQddm17[] = {9, 10, 17, 21, 22, 23, 24, 25, 26, 29, 32, 30, 32, -1, 38};
// Entries need be neither ascending nor unique: model 10 takes 32, model 11 goes back to 30 and
// model 12 takes 32 again. Sorting the values or dropping repeats would give models the wrong
// textures.
const int16_t kQddm18[] = {6, 20, 21, 23, 28};
// A long run of models shares entry 18. Each still needs its own element, because the array's
// length becomes the table's count.
const int16_t kQddm19[] = {0,  13, 14, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18,
                           18, 18, 18, 18, 18, 18, 18, 18, 19, 23, 25, -1, -1, 28};
const int16_t kQddm20[] = {3};
const int16_t kQddm21[] = {2, 4};
const int16_t kQddm22[] = {7};
const int16_t kQddm24[] = {0, 1};
const int16_t kQddm26[] = {1};
const int16_t kQddm27[] = {3};
const int16_t kQddm28[] = {3, 4};

// Joins an array with its element count, so the count follows when entries are added. It must be
// given the array itself; with a pointer, sizeof would measure the pointer and the count would be
// wrong.
#define ZV_QDDM(a) {a, int(sizeof a / sizeof a[0])}
// Carries the bank number beside its table, which lets the list skip banks. The table only points
// at the static arrays above and owns nothing.
struct QddmRow {
    int bank;
    BankQddmAssign table;
};
// Banks 23, 25 and 29 have no row, so a row's position is not the bank minus 7: bank 24 sits at
// position 16, not 17. A new array has no effect until it gets a row here.
const QddmRow kQddmRows[] = {
    {7, ZV_QDDM(kQddm7)},   {8, ZV_QDDM(kQddm8)},   {9, ZV_QDDM(kQddm9)},   {10, ZV_QDDM(kQddm10)},
    {11, ZV_QDDM(kQddm11)}, {12, ZV_QDDM(kQddm12)}, {13, ZV_QDDM(kQddm13)}, {14, ZV_QDDM(kQddm14)},
    {15, ZV_QDDM(kQddm15)}, {16, ZV_QDDM(kQddm16)}, {17, ZV_QDDM(kQddm17)}, {18, ZV_QDDM(kQddm18)},
    {19, ZV_QDDM(kQddm19)}, {20, ZV_QDDM(kQddm20)}, {21, ZV_QDDM(kQddm21)}, {22, ZV_QDDM(kQddm22)},
    {24, ZV_QDDM(kQddm24)}, {26, ZV_QDDM(kQddm26)}, {27, ZV_QDDM(kQddm27)}, {28, ZV_QDDM(kQddm28)},
};
#undef ZV_QDDM

}  // namespace

// Finds the row by bank number and returns a pointer into the constant rows, which stays valid for
// the whole run and must not be freed. A bank without a row, such as 23, gives null, so callers
// have to check.
const BankQddmAssign* VrBankQddmAssignTable(int bank) {
    // The loop variable has to be a reference: with a copy, the returned address would point at an
    // object that is gone after the return.
    for (const QddmRow& r : kQddmRows)
        if (r.bank == bank) return &r.table;
    return nullptr;
}

// Maps banks 73 to 109 onto packs 1 to 37, each pack used once, though not in bank order. The
// literal limits rest on the order of the bank table's se_ rows and have to move with them.
int BankNoToPackId(int bank) {
    if (bank == kBankSeCommon) return 1;
    // Stage and boss banks alternate from 74 to 85. An even distance from 74 is a stage bank and
    // gets pack 2 to 7; an odd one is a boss bank and gets 8 to 13. So 76 (se_st2) gives 2 + 2 / 2
    // = 3, 77 (se_st2boss) gives 8 + 2 / 2 = 9, and 85 gives 8 + 10 / 2 = 13.
    if (bank >= 74 && bank <= 85) return (bank - 74) % 2 == 0 ? 2 + (bank - 74) / 2 : 8 + (bank - 75) / 2;
    // The remaining sound banks keep their order: 86 gives 14 and 109 gives 37. A sound bank added
    // behind them also needs kBankSeLast raised, or it falls through to 0.
    if (bank >= 86 && bank <= kBankSeLast) return 14 + (bank - 86);
    // This also takes in bank 72 (se_coin), which lies just below the numbers tested above.
    return 0;
}
