// The category table's content: each category's lists of the data-bank entries that stand for
// its virtual resources. Rows of a category mostly name consecutive entries of the category's
// own bank, which the data-tree generator fills from this table.
#include "game/effects/avp_category_table.h"

namespace {

// Maps a virtual resource id to the data bank and entry that hold the resource. Each list is an
// array of rows of number, bank and entry, mostly built by Run; categoryTable groups the lists by
// category, with one column for each kind. AvpFindVirtualResource splits an id into category, kind
// and number, finds the category's row, picks the column by kind and searches that list for the
// number. All of it is constant data, so the row pointers it returns stay valid for the whole run.
template <int N>
struct AvpList {
    AvpVirtualListRow rows[N];
};

// Numbers 0 .. N-1 on consecutive entries of one bank from `first`.
template <int N>
constexpr AvpList<N> Run(int bank, int first) {
    // The braces zero the list first, since a constexpr function may not leave a local
    // uninitialised before C++20. Run<3>(236, 8) gives the rows {0, 236, 8}, {1, 236, 9} and {2,
    // 236, 10}. N must be at least 1, as an array of no rows is not valid C++; a category without
    // a list uses kNone instead.
    AvpList<N> l{};
    for (int i = 0; i < N; ++i) l.rows[i] = {i, bank, first + i};
    return l;
}

// Written out because the entries come in two runs: numbers 0 to 11 are entries 4 to 15 and
// numbers 12 to 22 are entries 39 to 49. The textures below fill the gap, entries 16 to 38, so
// number 12 is entry 39 and not 16.
constexpr AvpList<23> HQModelTable = {{{0, 245, 4}, {1, 245, 5}, {2, 245, 6}, {3, 245, 7}, {4, 245, 8},
    {5, 245, 9}, {6, 245, 10}, {7, 245, 11}, {8, 245, 12}, {9, 245, 13}, {10, 245, 14}, {11, 245, 15},
    {12, 245, 39}, {13, 245, 40}, {14, 245, 41}, {15, 245, 42}, {16, 245, 43}, {17, 245, 44}, {18, 245, 45},
    {19, 245, 46}, {20, 245, 47}, {21, 245, 48}, {22, 245, 49}}};
constexpr AvpList<23> HQTextureTable = Run<23>(245, 16);
// Numbers 1 and 2 share entry 40, so two ids give the same model. Numbers 3 to 12 are entries 73
// to 82, which is the number plus 70; 0 to 2 lie outside that run, so Run cannot build the list.
constexpr AvpList<13> CommonModelTable = {{{0, 60, 22}, {1, 60, 40}, {2, 60, 40}, {3, 60, 73}, {4, 60, 74},
    {5, 60, 75}, {6, 60, 76}, {7, 60, 77}, {8, 60, 78}, {9, 60, 79}, {10, 60, 80}, {11, 60, 81}, {12, 60, 82}}};
// Takes up where the models stop: textures are entries 83 to 95 and motions 96 to 109. The
// subtitle manager reads its system font from entry 69 or 70 of this same bank, just below the run
// of models that starts at 73.
constexpr AvpList<13> CommonTextureTable = Run<13>(60, 83);
constexpr AvpList<14> CommonMotionTable = Run<14>(60, 96);
constexpr AvpList<32> ZpModelTable = Run<32>(248, 0);
constexpr AvpList<32> ZpTextureTable = Run<32>(248, 32);
// The numbers are not row indexes: the second row is number 100. The lookup compares the number
// field, so 1 to 99 are simply not found, and the two motions can lie in different banks, 211 and
// 213.
constexpr AvpList<2> ZpMotionTable = {{{0, 211, 14}, {100, 213, 31}}};
constexpr AvpList<12> ZnModelTable = Run<12>(252, 0);
constexpr AvpList<12> ZnTextureTable = Run<12>(252, 12);
constexpr AvpList<13> ZnMotionTable = Run<13>(252, 24);
constexpr AvpList<6> ZbModelTable = Run<6>(247, 0);
constexpr AvpList<6> ZbTextureTable = Run<6>(247, 6);
constexpr AvpList<1> ZbMotionTable = Run<1>(247, 12);
// From here to the boss textures the lists fill bank 236 without a gap, entries 0 to 80. Each
// first entry is the sum of the counts before it, so a list that grows by one row moves the start
// of every later list of the bank by one, and the bank's content has to be laid out to match.
constexpr AvpList<4> Stage01CommonModelTable = Run<4>(236, 0);
constexpr AvpList<4> Stage01CommonTextureTable = Run<4>(236, 4);
constexpr AvpList<3> Stage01CommonMotionTable = Run<3>(236, 8);
// For example 4 models, 4 textures and 3 motions come before this list, so it starts at 4 + 4 + 3
// = 11, and its 6 rows make the textures start at 17.
constexpr AvpList<6> Stage0101ModelTable = Run<6>(236, 11);
constexpr AvpList<6> Stage0101TextureTable = Run<6>(236, 17);
constexpr AvpList<5> Stage0102ModelTable = Run<5>(236, 23);
constexpr AvpList<5> Stage0102TextureTable = Run<5>(236, 28);
constexpr AvpList<5> Stage0103ModelTable = Run<5>(236, 33);
constexpr AvpList<5> Stage0103TextureTable = Run<5>(236, 38);
constexpr AvpList<19> Stage01BossModelTable = Run<19>(236, 43);
constexpr AvpList<19> Stage01BossTextureTable = Run<19>(236, 62);
// Bank 237 starts again at entry 0 and runs to 80. Stage0207 is not part of that run: its lists
// have a bank of their own, so the boss models follow Stage0201's textures directly, at 25 + 12 =
// 37.
constexpr AvpList<5> Stage02CommonModelTable = Run<5>(237, 0);
constexpr AvpList<5> Stage02CommonTextureTable = Run<5>(237, 5);
constexpr AvpList<3> Stage02CommonMotionTable = Run<3>(237, 10);
constexpr AvpList<12> Stage0201ModelTable = Run<12>(237, 13);
constexpr AvpList<12> Stage0201TextureTable = Run<12>(237, 25);
// Number 1 has no model, though it has a texture: the models are numbers 0 and 2 in entries 0 and
// 1, while the textures are numbers 0 and 1 in entries 2 and 3. Model and texture numbers
// therefore do not pair up here.
constexpr AvpList<2> Stage0207ModelTable = {{{0, 258, 0}, {2, 258, 1}}};
constexpr AvpList<2> Stage0207TextureTable = Run<2>(258, 2);
constexpr AvpList<22> Stage02BossModelTable = Run<22>(237, 37);
constexpr AvpList<22> Stage02BossTextureTable = Run<22>(237, 59);
constexpr AvpList<5> Stage03CommonModelTable = Run<5>(238, 0);
constexpr AvpList<5> Stage03CommonTextureTable = Run<5>(238, 5);
constexpr AvpList<5> Stage03CommonMotionTable = Run<5>(238, 10);
constexpr AvpList<4> Stage0301ModelTable = Run<4>(238, 15);
constexpr AvpList<4> Stage0301TextureTable = Run<4>(238, 19);
constexpr AvpList<3> Stage0302ModelTable = Run<3>(238, 23);
constexpr AvpList<3> Stage0302TextureTable = Run<3>(238, 26);
constexpr AvpList<4> Stage0304ModelTable = Run<4>(238, 29);
constexpr AvpList<4> Stage0304TextureTable = Run<4>(238, 33);
constexpr AvpList<1> Stage0305ModelTable = Run<1>(238, 37);
constexpr AvpList<1> Stage0305TextureTable = Run<1>(238, 38);
constexpr AvpList<27> Stage03BossModelTable = Run<27>(238, 39);
constexpr AvpList<27> Stage03BossTextureTable = Run<27>(238, 66);
constexpr AvpList<1> Stage03BossMotionTable = Run<1>(238, 93);
constexpr AvpList<6> Stage04CommonModelTable = Run<6>(239, 0);
constexpr AvpList<6> Stage04CommonTextureTable = Run<6>(239, 6);
constexpr AvpList<5> Stage04CommonMotionTable = Run<5>(239, 12);
constexpr AvpList<3> Stage0401ModelTable = Run<3>(239, 17);
constexpr AvpList<3> Stage0401TextureTable = Run<3>(239, 20);
constexpr AvpList<1> Stage0403ModelTable = Run<1>(239, 23);
constexpr AvpList<1> Stage0403TextureTable = Run<1>(239, 24);
constexpr AvpList<12> Stage04BossModelTable = Run<12>(239, 25);
constexpr AvpList<12> Stage04BossTextureTable = Run<12>(239, 37);
constexpr AvpList<1> Stage04BossMotionTable = Run<1>(239, 49);
constexpr AvpList<1> Stage05CommonModelTable = Run<1>(240, 0);
constexpr AvpList<1> Stage05CommonTextureTable = Run<1>(240, 1);
constexpr AvpList<1> Stage05CommonMotionTable = Run<1>(240, 2);
constexpr AvpList<9> Stage0501ModelTable = Run<9>(240, 3);
constexpr AvpList<9> Stage0501TextureTable = Run<9>(240, 12);
constexpr AvpList<10> Stage0502ModelTable = Run<10>(240, 21);
constexpr AvpList<10> Stage0502TextureTable = Run<10>(240, 31);
constexpr AvpList<3> Stage05BossModelTable = Run<3>(240, 41);
constexpr AvpList<3> Stage05BossTextureTable = Run<3>(240, 44);
// Bank 242 follows 240 here; no list uses 241. The common textures outnumber the models, two
// against one, so texture number 1 has no model beside it. The stage's lists fill entries 0 to 46.
constexpr AvpList<1> Stage06CommonModelTable = Run<1>(242, 0);
constexpr AvpList<2> Stage06CommonTextureTable = Run<2>(242, 1);
constexpr AvpList<1> Stage06CommonMotionTable = Run<1>(242, 3);
constexpr AvpList<4> Stage0602ModelTable = Run<4>(242, 4);
constexpr AvpList<4> Stage0602TextureTable = Run<4>(242, 8);
constexpr AvpList<1> Stage0602MotionTable = Run<1>(242, 12);
constexpr AvpList<8> Stage06BossModelTable = Run<8>(242, 13);
constexpr AvpList<8> Stage06BossTextureTable = Run<8>(242, 21);
constexpr AvpList<9> Stage06HarwickModelTable = Run<9>(242, 29);
constexpr AvpList<9> Stage06HarwickTextureTable = Run<9>(242, 38);
// The EXT lists use banks 7 to 29, apart from one row in bank 153, and hold models and textures
// but no motions. The two kinds can differ widely in count: here the models are entries 0 to 6 and
// the 50 textures 7 to 56.
constexpr AvpList<7> EXT_commonModelTable = Run<7>(7, 0);
constexpr AvpList<50> EXT_commonTextureTable = Run<50>(7, 7);
constexpr AvpList<1> EXT_rankingModelTable = Run<1>(8, 0);
constexpr AvpList<2> EXT_rankingTextureTable = Run<2>(8, 1);
// This category has textures and no models, so bank 9 opens with textures and the models of the
// next category start at entry 2. The lists of the bank fill entries 0 to 115.
constexpr AvpList<2> EXT_stage01_00TextureTable = Run<2>(9, 0);
constexpr AvpList<2> EXT_stage01_0commonModelTable = Run<2>(9, 2);
constexpr AvpList<13> EXT_stage01_0commonTextureTable = Run<13>(9, 4);
constexpr AvpList<2> EXT_stage01_0introModelTable = Run<2>(9, 17);
constexpr AvpList<17> EXT_stage01_0introTextureTable = Run<17>(9, 19);
constexpr AvpList<2> EXT_stage01_b00ModelTable = Run<2>(9, 36);
constexpr AvpList<7> EXT_stage01_b00TextureTable = Run<7>(9, 38);
constexpr AvpList<2> EXT_stage01_d00ModelTable = Run<2>(9, 45);
constexpr AvpList<4> EXT_stage01_d00TextureTable = Run<4>(9, 47);
constexpr AvpList<1> EXT_stage01_e00ModelTable = Run<1>(9, 51);
constexpr AvpList<3> EXT_stage01_e00TextureTable = Run<3>(9, 52);
constexpr AvpList<2> EXT_stage01_f00ModelTable = Run<2>(9, 55);
constexpr AvpList<12> EXT_stage01_f00TextureTable = Run<12>(9, 57);
constexpr AvpList<1> EXT_stage01_g00ModelTable = Run<1>(9, 69);
constexpr AvpList<2> EXT_stage01_g00TextureTable = Run<2>(9, 70);
constexpr AvpList<2> EXT_stage01_zboss00ModelTable = Run<2>(9, 72);
constexpr AvpList<7> EXT_stage01_zboss00TextureTable = Run<7>(9, 74);
constexpr AvpList<8> EXT_stage01_zboss01ModelTable = Run<8>(9, 81);
constexpr AvpList<23> EXT_stage01_zboss01TextureTable = Run<23>(9, 89);
constexpr AvpList<4> EXT_stage01_zboss02TextureTable = Run<4>(9, 112);
constexpr AvpList<4> EXT_stage02_0commonModelTable = Run<4>(10, 0);
constexpr AvpList<24> EXT_stage02_0commonTextureTable = Run<24>(10, 4);
constexpr AvpList<8> EXT_stage02_0introTextureTable = Run<8>(10, 28);
constexpr AvpList<3> EXT_stage02_b00ModelTable = Run<3>(10, 36);
constexpr AvpList<8> EXT_stage02_b00TextureTable = Run<8>(10, 39);
constexpr AvpList<7> EXT_stage02_zboss00ModelTable = Run<7>(10, 47);
constexpr AvpList<34> EXT_stage02_zboss00TextureTable = Run<34>(10, 54);
// Number 0 is taken from entry 48 of bank 153, so in bank 11 the entries lag one behind the
// numbers: number 1 is entry 0 and number 9 is entry 8. The textures then start at 9, not at 10.
constexpr AvpList<10> EXT_stage03_0commonModelTable = {{{0, 153, 48}, {1, 11, 0}, {2, 11, 1}, {3, 11, 2},
    {4, 11, 3}, {5, 11, 4}, {6, 11, 5}, {7, 11, 6}, {8, 11, 7}, {9, 11, 8}}};
constexpr AvpList<35> EXT_stage03_0commonTextureTable = Run<35>(11, 9);
constexpr AvpList<4> EXT_stage03_0introTextureTable = Run<4>(11, 44);
constexpr AvpList<1> EXT_stage03_b00ModelTable = Run<1>(11, 48);
constexpr AvpList<3> EXT_stage03_b00TextureTable = Run<3>(11, 49);
constexpr AvpList<2> EXT_stage03_c00ModelTable = Run<2>(11, 52);
constexpr AvpList<6> EXT_stage03_c00TextureTable = Run<6>(11, 54);
constexpr AvpList<1> EXT_stage03_e00ModelTable = Run<1>(11, 60);
constexpr AvpList<3> EXT_stage03_e00TextureTable = Run<3>(11, 61);
constexpr AvpList<2> EXT_stage03_f00ModelTable = Run<2>(11, 64);
constexpr AvpList<4> EXT_stage03_f00TextureTable = Run<4>(11, 66);
constexpr AvpList<1> EXT_stage03_g00ModelTable = Run<1>(11, 70);
constexpr AvpList<4> EXT_stage03_g00TextureTable = Run<4>(11, 71);
constexpr AvpList<1> EXT_stage03_i00ModelTable = Run<1>(11, 75);
constexpr AvpList<4> EXT_stage03_i00TextureTable = Run<4>(11, 76);
constexpr AvpList<2> EXT_stage03_zboss00ModelTable = Run<2>(11, 80);
constexpr AvpList<7> EXT_stage03_zboss00TextureTable = Run<7>(11, 82);
// Bank 12 holds entries 0 to 62, bank 13 entries 0 to 25 and bank 14 entries 0 to 26, each filled
// without a gap by the lists of one stage.
constexpr AvpList<1> EXT_stage04_0commonModelTable = Run<1>(12, 0);
constexpr AvpList<12> EXT_stage04_0commonTextureTable = Run<12>(12, 1);
constexpr AvpList<5> EXT_stage04_0introTextureTable = Run<5>(12, 13);
constexpr AvpList<1> EXT_stage04_b00ModelTable = Run<1>(12, 18);
constexpr AvpList<5> EXT_stage04_b00TextureTable = Run<5>(12, 19);
constexpr AvpList<1> EXT_stage04_d00ModelTable = Run<1>(12, 24);
constexpr AvpList<3> EXT_stage04_d00TextureTable = Run<3>(12, 25);
constexpr AvpList<9> EXT_stage04_zboss00ModelTable = Run<9>(12, 28);
constexpr AvpList<26> EXT_stage04_zboss00TextureTable = Run<26>(12, 37);
constexpr AvpList<1> EXT_stage05_0commonModelTable = Run<1>(13, 0);
constexpr AvpList<13> EXT_stage05_0commonTextureTable = Run<13>(13, 1);
constexpr AvpList<4> EXT_stage05_0introTextureTable = Run<4>(13, 14);
constexpr AvpList<1> EXT_stage05_a00ModelTable = Run<1>(13, 18);
constexpr AvpList<2> EXT_stage05_a00TextureTable = Run<2>(13, 19);
constexpr AvpList<1> EXT_stage05_b00ModelTable = Run<1>(13, 21);
constexpr AvpList<4> EXT_stage05_b00TextureTable = Run<4>(13, 22);
constexpr AvpList<2> EXT_stage06_0commonModelTable = Run<2>(14, 0);
constexpr AvpList<9> EXT_stage06_0commonTextureTable = Run<9>(14, 2);
constexpr AvpList<14> EXT_stage06_0introTextureTable = Run<14>(14, 11);
constexpr AvpList<2> EXT_stage06_b00TextureTable = Run<2>(14, 25);
// From here on each bank serves one category, and both go up by one together: bank 15 is category
// 138 and bank 29 category 152, so the category is the bank plus 123. The lookup does not rely on
// that match.
constexpr AvpList<3> EXT_titleModelTable = Run<3>(15, 0);
constexpr AvpList<3> EXT_titleTextureTable = Run<3>(15, 3);
constexpr AvpList<1> EXT_tutorialModelTable = Run<1>(16, 0);
constexpr AvpList<5> EXT_tutorialTextureTable = Run<5>(16, 1);
constexpr AvpList<20> EXT_zb03aModelTable = Run<20>(17, 0);
constexpr AvpList<43> EXT_zb03aTextureTable = Run<43>(17, 20);
constexpr AvpList<5> EXT_zb05aModelTable = Run<5>(18, 0);
constexpr AvpList<31> EXT_zb05aTextureTable = Run<31>(18, 5);
constexpr AvpList<29> EXT_zb06aModelTable = Run<29>(19, 0);
constexpr AvpList<29> EXT_zb06aTextureTable = Run<29>(19, 29);
constexpr AvpList<1> EXT_zm01aModelTable = Run<1>(20, 0);
constexpr AvpList<4> EXT_zm01aTextureTable = Run<4>(20, 1);
constexpr AvpList<2> EXT_zn02aModelTable = Run<2>(21, 0);
constexpr AvpList<7> EXT_zn02aTextureTable = Run<7>(21, 2);
constexpr AvpList<1> EXT_zn03aModelTable = Run<1>(22, 0);
constexpr AvpList<11> EXT_zn03aTextureTable = Run<11>(22, 1);
constexpr AvpList<1> EXT_zn05aTextureTable = Run<1>(23, 0);
constexpr AvpList<2> EXT_zn06aModelTable = Run<2>(24, 0);
constexpr AvpList<2> EXT_zn06aTextureTable = Run<2>(24, 2);
constexpr AvpList<28> EXT_zn09aTextureTable = Run<28>(25, 0);
constexpr AvpList<1> EXT_zn10aModelTable = Run<1>(26, 0);
constexpr AvpList<3> EXT_zn10aTextureTable = Run<3>(26, 1);
constexpr AvpList<1> EXT_zs03aModelTable = Run<1>(27, 0);
constexpr AvpList<4> EXT_zs03aTextureTable = Run<4>(27, 1);
constexpr AvpList<2> EXT_zs05aModelTable = Run<2>(28, 0);
constexpr AvpList<7> EXT_zs05aTextureTable = Run<7>(28, 2);
constexpr AvpList<1> EXT_zt06aTextureTable = Run<1>(29, 0);

// Turns a list into the pointer and count an AvpVirtualList holds, which drops N from the type so
// that lists of all lengths fit one table. The count comes from the array itself: L(HQModelTable)
// gives 23. The argument must be an AvpList object, since the macro reads its member rows.
#define L(l) {l.rows, int(sizeof l.rows / sizeof l.rows[0])}
// Stands for a kind the category does not have; the null rows pointer is what the lookup tests
// before it reads a row.
constexpr AvpVirtualList kNone = {nullptr, 0};

}  // namespace

// The columns are indexed by kind: 0 models, 1 textures, 2 motions, and the fourth is kNone in
// every row. Categories 10 to 69 are ten times the stage plus the scene, so Stage0304 is 34; the
// common lists use 0 for the scene and the bosses of stages 1 to 5 use 9, while that of stage 6
// uses 8. The rows are not in order of category, which the linear search allows. Should
// kAvpCategories exceed the rows given, the remainder would be zeroed, with category 0 and empty
// lists.
const AvpCategoryRow categoryTable[kAvpCategories] = {
    {70, {L(HQModelTable), L(HQTextureTable), kNone, kNone}},
    {80, {L(CommonModelTable), L(CommonTextureTable), L(CommonMotionTable), kNone}},
    {90, {L(ZpModelTable), L(ZpTextureTable), L(ZpMotionTable), kNone}},
    {91, {L(ZnModelTable), L(ZnTextureTable), L(ZnMotionTable), kNone}},
    {99, {L(ZbModelTable), L(ZbTextureTable), L(ZbMotionTable), kNone}},
    {10, {L(Stage01CommonModelTable), L(Stage01CommonTextureTable), L(Stage01CommonMotionTable), kNone}},
    {11, {L(Stage0101ModelTable), L(Stage0101TextureTable), kNone, kNone}},
    {12, {L(Stage0102ModelTable), L(Stage0102TextureTable), kNone, kNone}},
    {13, {L(Stage0103ModelTable), L(Stage0103TextureTable), kNone, kNone}},
    {19, {L(Stage01BossModelTable), L(Stage01BossTextureTable), kNone, kNone}},
    {20, {L(Stage02CommonModelTable), L(Stage02CommonTextureTable), L(Stage02CommonMotionTable), kNone}},
    {21, {L(Stage0201ModelTable), L(Stage0201TextureTable), kNone, kNone}},
    {27, {L(Stage0207ModelTable), L(Stage0207TextureTable), kNone, kNone}},
    {29, {L(Stage02BossModelTable), L(Stage02BossTextureTable), kNone, kNone}},
    {30, {L(Stage03CommonModelTable), L(Stage03CommonTextureTable), L(Stage03CommonMotionTable), kNone}},
    {31, {L(Stage0301ModelTable), L(Stage0301TextureTable), kNone, kNone}},
    {32, {L(Stage0302ModelTable), L(Stage0302TextureTable), kNone, kNone}},
    {34, {L(Stage0304ModelTable), L(Stage0304TextureTable), kNone, kNone}},
    {35, {L(Stage0305ModelTable), L(Stage0305TextureTable), kNone, kNone}},
    {39, {L(Stage03BossModelTable), L(Stage03BossTextureTable), L(Stage03BossMotionTable), kNone}},
    {40, {L(Stage04CommonModelTable), L(Stage04CommonTextureTable), L(Stage04CommonMotionTable), kNone}},
    {41, {L(Stage0401ModelTable), L(Stage0401TextureTable), kNone, kNone}},
    {43, {L(Stage0403ModelTable), L(Stage0403TextureTable), kNone, kNone}},
    {49, {L(Stage04BossModelTable), L(Stage04BossTextureTable), L(Stage04BossMotionTable), kNone}},
    {50, {L(Stage05CommonModelTable), L(Stage05CommonTextureTable), L(Stage05CommonMotionTable), kNone}},
    {51, {L(Stage0501ModelTable), L(Stage0501TextureTable), kNone, kNone}},
    {52, {L(Stage0502ModelTable), L(Stage0502TextureTable), kNone, kNone}},
    {59, {L(Stage05BossModelTable), L(Stage05BossTextureTable), kNone, kNone}},
    {60, {L(Stage06CommonModelTable), L(Stage06CommonTextureTable), L(Stage06CommonMotionTable), kNone}},
    {62, {L(Stage0602ModelTable), L(Stage0602TextureTable), L(Stage0602MotionTable), kNone}},
    {68, {L(Stage06BossModelTable), L(Stage06BossTextureTable), kNone, kNone}},
    {69, {L(Stage06HarwickModelTable), L(Stage06HarwickTextureTable), kNone, kNone}},
    {100, {L(EXT_commonModelTable), L(EXT_commonTextureTable), kNone, kNone}},
    {101, {L(EXT_rankingModelTable), L(EXT_rankingTextureTable), kNone, kNone}},
    {102, {kNone, L(EXT_stage01_00TextureTable), kNone, kNone}},
    {103, {L(EXT_stage01_0commonModelTable), L(EXT_stage01_0commonTextureTable), kNone, kNone}},
    {104, {L(EXT_stage01_0introModelTable), L(EXT_stage01_0introTextureTable), kNone, kNone}},
    {105, {L(EXT_stage01_b00ModelTable), L(EXT_stage01_b00TextureTable), kNone, kNone}},
    {106, {L(EXT_stage01_d00ModelTable), L(EXT_stage01_d00TextureTable), kNone, kNone}},
    {107, {L(EXT_stage01_e00ModelTable), L(EXT_stage01_e00TextureTable), kNone, kNone}},
    {108, {L(EXT_stage01_f00ModelTable), L(EXT_stage01_f00TextureTable), kNone, kNone}},
    {109, {L(EXT_stage01_g00ModelTable), L(EXT_stage01_g00TextureTable), kNone, kNone}},
    {110, {L(EXT_stage01_zboss00ModelTable), L(EXT_stage01_zboss00TextureTable), kNone, kNone}},
    {111, {L(EXT_stage01_zboss01ModelTable), L(EXT_stage01_zboss01TextureTable), kNone, kNone}},
    {112, {kNone, L(EXT_stage01_zboss02TextureTable), kNone, kNone}},
    {113, {L(EXT_stage02_0commonModelTable), L(EXT_stage02_0commonTextureTable), kNone, kNone}},
    {114, {kNone, L(EXT_stage02_0introTextureTable), kNone, kNone}},
    {115, {L(EXT_stage02_b00ModelTable), L(EXT_stage02_b00TextureTable), kNone, kNone}},
    {116, {L(EXT_stage02_zboss00ModelTable), L(EXT_stage02_zboss00TextureTable), kNone, kNone}},
    {117, {L(EXT_stage03_0commonModelTable), L(EXT_stage03_0commonTextureTable), kNone, kNone}},
    {118, {kNone, L(EXT_stage03_0introTextureTable), kNone, kNone}},
    {119, {L(EXT_stage03_b00ModelTable), L(EXT_stage03_b00TextureTable), kNone, kNone}},
    {120, {L(EXT_stage03_c00ModelTable), L(EXT_stage03_c00TextureTable), kNone, kNone}},
    {121, {L(EXT_stage03_e00ModelTable), L(EXT_stage03_e00TextureTable), kNone, kNone}},
    {122, {L(EXT_stage03_f00ModelTable), L(EXT_stage03_f00TextureTable), kNone, kNone}},
    {123, {L(EXT_stage03_g00ModelTable), L(EXT_stage03_g00TextureTable), kNone, kNone}},
    {124, {L(EXT_stage03_i00ModelTable), L(EXT_stage03_i00TextureTable), kNone, kNone}},
    {125, {L(EXT_stage03_zboss00ModelTable), L(EXT_stage03_zboss00TextureTable), kNone, kNone}},
    {126, {L(EXT_stage04_0commonModelTable), L(EXT_stage04_0commonTextureTable), kNone, kNone}},
    {127, {kNone, L(EXT_stage04_0introTextureTable), kNone, kNone}},
    {128, {L(EXT_stage04_b00ModelTable), L(EXT_stage04_b00TextureTable), kNone, kNone}},
    {129, {L(EXT_stage04_d00ModelTable), L(EXT_stage04_d00TextureTable), kNone, kNone}},
    {130, {L(EXT_stage04_zboss00ModelTable), L(EXT_stage04_zboss00TextureTable), kNone, kNone}},
    {131, {L(EXT_stage05_0commonModelTable), L(EXT_stage05_0commonTextureTable), kNone, kNone}},
    {132, {kNone, L(EXT_stage05_0introTextureTable), kNone, kNone}},
    {133, {L(EXT_stage05_a00ModelTable), L(EXT_stage05_a00TextureTable), kNone, kNone}},
    {134, {L(EXT_stage05_b00ModelTable), L(EXT_stage05_b00TextureTable), kNone, kNone}},
    {135, {L(EXT_stage06_0commonModelTable), L(EXT_stage06_0commonTextureTable), kNone, kNone}},
    {136, {kNone, L(EXT_stage06_0introTextureTable), kNone, kNone}},
    {137, {kNone, L(EXT_stage06_b00TextureTable), kNone, kNone}},
    {138, {L(EXT_titleModelTable), L(EXT_titleTextureTable), kNone, kNone}},
    {139, {L(EXT_tutorialModelTable), L(EXT_tutorialTextureTable), kNone, kNone}},
    {140, {L(EXT_zb03aModelTable), L(EXT_zb03aTextureTable), kNone, kNone}},
    {141, {L(EXT_zb05aModelTable), L(EXT_zb05aTextureTable), kNone, kNone}},
    {142, {L(EXT_zb06aModelTable), L(EXT_zb06aTextureTable), kNone, kNone}},
    {143, {L(EXT_zm01aModelTable), L(EXT_zm01aTextureTable), kNone, kNone}},
    {144, {L(EXT_zn02aModelTable), L(EXT_zn02aTextureTable), kNone, kNone}},
    {145, {L(EXT_zn03aModelTable), L(EXT_zn03aTextureTable), kNone, kNone}},
    {146, {kNone, L(EXT_zn05aTextureTable), kNone, kNone}},
    {147, {L(EXT_zn06aModelTable), L(EXT_zn06aTextureTable), kNone, kNone}},
    {148, {kNone, L(EXT_zn09aTextureTable), kNone, kNone}},
    {149, {L(EXT_zn10aModelTable), L(EXT_zn10aTextureTable), kNone, kNone}},
    {150, {L(EXT_zs03aModelTable), L(EXT_zs03aTextureTable), kNone, kNone}},
    {151, {L(EXT_zs05aModelTable), L(EXT_zs05aTextureTable), kNone, kNone}},
    {152, {kNone, L(EXT_zt06aTextureTable), kNone, kNone}},
};

#undef L

// An id that splits into category 27, kind 0 and number 2 reaches Stage0207ModelTable and returns
// its second row, bank 258 entry 1; number 1 of the same list returns null. Callers must be ready
// for null, which also stands for an unknown category or kind. The row belongs to the constant
// tables and is not to be freed.
const AvpVirtualListRow* AvpFindVirtualResource(int id) {
    if (id < 0) return nullptr;
    const int category = AvpVirtualCategory(id), kind = AvpVirtualKindOf(id), number = AvpVirtualNumber(id);
    // A kind past the last column would index beyond the lists of the row.
    if (kind >= kAvpKinds) return nullptr;
    for (const AvpCategoryRow& c : categoryTable) {
        // The first row of a category decides, so each category may have one row only; a second
        // would never be reached.
        if (c.category != category) continue;
        const AvpVirtualList& l = c.lists[kind];
        // The rows pointer is null for kNone. Numbers are compared and not used as indexes, since
        // lists such as ZpMotionTable have gaps; of two rows with one number the first wins.
        for (int i = 0; l.rows && i < l.count; ++i)
            if (l.rows[i].number == number) return &l.rows[i];
        return nullptr;
    }
    return nullptr;
}
