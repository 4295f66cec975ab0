// The enemy vocabulary and the per-type tables: state numbering by family, the data and model
// rows by type id with their fallback, the part damage tables, and the spawn flags' rules.
#include <gtest/gtest.h>

#include <cstring>

#include "game/enemy/enemy_def.h"
#include "game/enemy/enemy_param.h"

namespace {

// Spot values pin the numbering at chosen points, so inserting or removing an enumerator ahead of
// one shifts it and fails here. ZXALL_WAIT at 0 and ZNALL_PRE_PUSHDOWN at 18 are the first states
// of the first two families, and ST6BOSS_Dead_B at 608 is the last state of all.
TEST(EnemyVocabulary, NumbersAreTheFixedOnes) {
    EXPECT_EQ(ZXALL_WAIT, 0);
    EXPECT_EQ(ZNALL_PRE_PUSHDOWN, 18);
    EXPECT_EQ(ZN11A_ATTACK, 288);
    EXPECT_EQ(ST6BOSS_Dead_B, 608);
    EXPECT_EQ(ENEMYMODE_END, 17);
    EXPECT_EQ(ENEMYMODE_NONE, 18);
    EXPECT_EQ(STATELV_CATCH, 4);
    EXPECT_EQ(STATELV_BOSS, 6);
    EXPECT_EQ(STATELV_DEAD, 7);
}

// Family sizes and implementers as the state table gives them.
struct FamilyCase {
    const char* name;
    int count;
    const char* implementer;
};
// Order matters: entry i is compared with g_EnemyStateFamily[i]. If kEnemyStateFamilyCount grew
// without a new entry here, the extra one would be zero-filled and its null name would fail the
// comparison; if it shrank, the list would not compile.
const FamilyCase kFamilies[kEnemyStateFamilyCount] = {
    {"ZXALL", 18, "CZakoHuman"}, {"ZNALL", 94, "CZakoHumanZN"}, {"ZTALL", 11, "CZakoHumanZT"},
    {"ZMALL", 3, "CZakoSmallAnimal"}, {"ZN00A", 23, "CZN00AAI"}, {"ZN01A", 14, "CZN01AAI"},
    {"ZN02A", 36, "CZN02AAI"}, {"ZN03A", 30, "CZN03AAI"}, {"ZN05A", 12, "CZN05AAI"},
    {"ZN06A", 16, "CZN06AAI"}, {"ZN07A", 3, "CZN07AAI"}, {"ZN09A", 17, "CZN09AAI"},
    {"ZN10A", 8, "CZN10AAI"}, {"ZN11A", 16, "CZN11AAI"}, {"ZH05A", 16, "CZH05AAI"},
    {"ZT01A", 18, "CZT01AAI"}, {"ZT02A", 27, "CZT02AAI"}, {"ZT03A", 17, "CZT03AAI"},
    {"ZT04A", 23, "CZT04AAI"}, {"ZT05A", 15, "CZT05AAI"}, {"ZT06A", 17, "CZT06AAI"},
    {"ZS01A", 26, "CZS01AAI"}, {"ZS02A", 10, "CZS02AAI"}, {"ZS03A", 18, "CZS03AAI"},
    {"ZS04A", 17, "CZS04AAI"}, {"ZS05A", 16, "CZS05AAI"}, {"ZM01A", 8, "CZM01AAI"},
    {"ZM02A", 9, "CZM02AAI"}, {"ZM03A", 4, "CZM03AAI"}, {"ST1BOSS", 8, "CST1BOSSAI"},
    {"ST2BOSS", 8, "CST2BOSSAI"}, {"ST3BOSS", 3, "CST3BOSSAI"}, {"ST4BOSS", 8, "CST4BOSSAI"},
    {"ST5BOSS", 13, "CST5BOSSAI"}, {"ST6BOSS", 27, "CST6BOSSAI"},
};

// Walks the families with a running first state. ZXALL covers 0 to 17, so ZNALL must start at 18
// and, with 94 states, end at 111, which puts ZTALL at 112.
TEST(EnemyVocabulary, FamiliesFollowEachOtherWithoutGaps) {
    int next = 0;
    for (int i = 0; i < kEnemyStateFamilyCount; ++i) {
        const EnemyStateFamily& f = g_EnemyStateFamily[i];
        const FamilyCase& c = kFamilies[i];
        EXPECT_STREQ(f.name, c.name);
        EXPECT_EQ(f.first, next) << c.name;
        EXPECT_EQ(f.last - f.first + 1, c.count) << c.name;
        EXPECT_STREQ(f.implementer, c.implementer);
        // Compares addresses, so the lookup has to return the table's own entry. Testing both ends
        // of the inclusive range catches an off-by-one at either boundary.
        EXPECT_EQ(EnemyStateFamilyOf(f.first), &f) << c.name;
        EXPECT_EQ(EnemyStateFamilyOf(f.last), &f) << c.name;
        next = f.last + 1;
    }
    // The counts add up to 609, one past the last state, so the final family must end exactly
    // where the numbering does.
    EXPECT_EQ(next, kEnemyStateCount);
    EXPECT_STREQ(EnemyStateFamilyOf(ZN11A_ATTACK)->name, "ZN11A");
    // State numbers just outside either end belong to no family and give null, so callers with an
    // unchecked number must test the result.
    EXPECT_EQ(EnemyStateFamilyOf(-1), nullptr);
    EXPECT_EQ(EnemyStateFamilyOf(kEnemyStateCount), nullptr);
}

TEST(EnemyTypeTables, RowsByTypeIdWithRowZeroForTheRest) {
    for (int id = 0; id < kEnemyTypeCount; ++id) {
        // Each row's type must equal its index, since the tables are indexed directly by type id;
        // reordering rows breaks this.
        EXPECT_EQ(g_DatafromID[id].type, id);
        EXPECT_EQ(g_ModelfromID[id].type, id);
        EXPECT_EQ(GetEnemyDataFromID(id), &g_DatafromID[id]);
        EXPECT_EQ(GetEnemyModelFromID(id), &g_ModelfromID[id]);
    }
    // One below the range, the first id past the end (valid ids are 0 to 38) and one far beyond.
    // Unlike the family lookup, these return row 0 and never null.
    for (int id : {-1, 39, 99}) {
        EXPECT_EQ(GetEnemyDataFromID(id), &g_DatafromID[0]) << id;
        EXPECT_EQ(GetEnemyModelFromID(id), &g_ModelfromID[0]) << id;
    }
    const SEnemyDataFromID* fallback = GetEnemyDataFromID(99);
    EXPECT_EQ(fallback->bank, 193);
    EXPECT_EQ(fallback->hp, 90.0f);
    EXPECT_EQ(fallback->catchRate, 0.25f);

    EXPECT_EQ(GetEnemyDataFromID(34)->hp, 25000.0f);
    const SEnemyDataFromID* animal = GetEnemyDataFromID(30);
    EXPECT_EQ(animal->rootPos, 1);
    // Each voice entry packs two numbers, one in the upper 16 bits and one in the lower; here they
    // are 14 and 0.
    const int32_t voices[4] = {0, 0, 0, (14 << 16) | 0};
    EXPECT_EQ(std::memcmp(animal->voice, voices, sizeof voices), 0);
    EXPECT_EQ(animal->deadEffect, -1);
    const SEnemyDataFromID* axe = GetEnemyDataFromID(10);  // medium and large in this order
    // The lower halves run against the size order: medium has 3 and large has 2. Sorting them
    // would fail here.
    EXPECT_EQ(axe->voice[kEnemyVoiceDamageM], (21 << 16) | 3);
    EXPECT_EQ(axe->voice[kEnemyVoiceDamageL], (21 << 16) | 2);
    EXPECT_EQ(axe->gachaLimitTime, 151.0f);

    const SEnemyModelFromID* boss = GetEnemyModelFromID(33);
    EXPECT_EQ(boss->partsTable, -1);
    EXPECT_EQ(boss->modelBank, 182);
    EXPECT_EQ(boss->modelIndex, 7);
    const int32_t indices[5] = {7, -1, -1, -1, -1};
    EXPECT_EQ(std::memcmp(boss->index, indices, sizeof indices), 0);
}

// Which damage table each type points at.
struct DamageOwners {
    const SEnemyDamageRow* table;
    std::initializer_list<int> types;
};
// Several types share one table, so editing a table's rows changes every type listed beside it.
const DamageOwners kDamageOwners[] = {
    {g_DamageTbl_ZN00A, {0, 1, 2, 3, 4, 9, 33, 34, 35, 36, 37, 38}},
    {g_DamageTbl_ZN02A, {5, 6, 7}},
    {g_DamageTbl_ZN03A, {8, 11}},
    {g_DamageTbl_ZN05A, {10, 18}},
    {g_DamageTbl_ZN11A, {12, 13, 15, 16, 17}},
    {g_DamageTbl_ZN10A, {14}},
    {g_DamageTbl_ZT01A, {19, 21, 22, 23}},
    {g_DamageTbl_ZT02A, {20}},
    {g_DamageTbl_ZT06A, {24}},
    {g_DamageTbl_ZS01A, {25, 27}},
    {g_DamageTbl_ZS02A, {26}},
    {g_DamageTbl_ZS04A, {28}},
    {g_DamageTbl_ZS05A, {29}},
    {g_DamageTbl_ZM01A, {30, 31, 32}},
};

TEST(EnemyTypeTables, DamageTablesPerTypeAndTheirShape) {
    int owned = 0;
    for (const DamageOwners& o : kDamageOwners) {
        for (int id : o.types) EXPECT_EQ(g_DatafromID[id].damageTbl, o.table) << id;
        // Counted before the skip below, so the three types on g_DamageTbl_ZM01A still enter the
        // total.
        owned += int(o.types.size());
        // This table breaks the shared pattern: its second row has grade1 0, and its first row has
        // grade2 99.
        if (o.table == g_DamageTbl_ZM01A) continue;
        // One grade pair throughout; scores 70 for the head, 10 for regions 3 and 4.
        for (int r = 0; r < kEnemyDamageRows; ++r) {
            EXPECT_EQ(o.table[r].grade1, o.table[0].grade1) << r;
            EXPECT_EQ(o.table[r].grade2, o.table[0].grade2) << r;
            EXPECT_EQ(o.table[r].score, r == 0 ? 70 : (r == 3 || r == 4) ? 10 : 0) << r;
        }
    }
    // The list sizes must add up to 39, so a new type fails here until it is listed under its
    // table.
    EXPECT_EQ(owned, kEnemyTypeCount);

    EXPECT_EQ(g_DamageTbl_ZN00A[0].base, 120.0f);
    EXPECT_EQ(g_DamageTbl_ZN00A[0].perGrade, 25.0f);
    EXPECT_EQ(g_DamageTbl_ZN00A[0].grade1, 2);
    EXPECT_EQ(g_DamageTbl_ZN00A[0].grade2, 4);
    EXPECT_EQ(g_DamageTbl_ZS01A[7].base, 9999.0f);
    EXPECT_EQ(g_DamageTbl_ZS04A[9].base, 5.0f);
    EXPECT_EQ(g_DamageTbl_ZM01A[0].grade2, 99);
    EXPECT_EQ(g_DamageTbl_ZM01A[1].grade1, 0);
    EXPECT_EQ(g_DamageTbl_ZM01A[1].base, 37564.0f);
}

// The target result is a player index, 0 or 1, or 2 when neither target flag is set. The southpaw
// flag counts only while the throw flag is clear, and neither of the two affects the target.
TEST(EnemySpawnFlags, TargetAndSouthpawRules) {
    struct Case {
        uint32_t flag;
        int target;
        bool southpaw;
    };
    const Case cases[] = {
        {0, 2, false},
        {kEnemyFlagTarget1P | kEnemyFlagTarget2P, 0, false},  // player 0 is tested first
        {kEnemyFlagTarget2P, 1, false},
        {kEnemyFlagSouthpaw, 2, true},
        {kEnemyFlagSouthpaw | kEnemyFlagThrow, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnemyFlagTargetPlayer(c.flag), c.target) << std::hex << c.flag;
        EXPECT_EQ(EnemyFlagIsSouthpaw(c.flag), c.southpaw) << std::hex << c.flag;
    }
}

}  // namespace
