// The command classes as the registry makes them: every kind resolves to its class, and a
// parameter block that does not hold what the class reads fails the command at construction.
#include <cstring>
#include <set>

#include "tests/utility/ulfrex/momentum/command_fixture.h"

namespace {

using UfmClasses = CommandTest;

TEST_F(UfmClasses, EveryKindBuildsItsClass) {
    struct Case {
        uint32_t kind;
        char tag[5];
    };
    const Case cases[] = {
        {8, "MTGO"},   {9, "MTSP"},   {10, "MTAG"},  {11, "MTGO"},  {810001, "TRSR"}, {28, "MRGO"},  {29, "MRGO"},
        {30, "MSAG"},  {31, "MRER"},  {50, "MSAG"},  {48, "MSGO"},  {49, "MSGO"},     {204, "MMCG"}, {205, "MCRG"},
        {709, "SPAG"}, {712, "SPES"}, {708, "SPGL"}, {711, "SPRG"}, {710, "SPSP"},
        // Constant, oscillating and rate commands.
        {0, "MTNO"},   {3, "TRNO"},   {20, "MRNO"},  {23, "RRNO"},  {40, "MSNO"},     {43, "SRNO"},  {700, "SPNR"},
        {704, "SRNR"}, {200, "MMCN"}, {202, "MCRN"}, {6, "MTSI"},   {7, "TRSI"},      {26, "MRSI"},  {27, "RRSI"},
        {46, "MSSI"},  {47, "SRSI"},  {703, "SPAD"}, {707, "SRSI"}, {201, "MMCS"},    {203, "MCRS"}, {1, "MTAD"},
        {2, "MTAX"},   {4, "TRAD"},   {5, "TRAX"},   {21, "MRAD"},  {22, "MRAX"},     {24, "RRAD"},  {25, "RRAX"},
        {41, "MSAD"},  {42, "MSAX"},  {44, "SRAD"},  {45, "SRAX"},  {701, "SPAD"},    {702, "SPAC"}, {705, "SRAD"},
        {706, "SRAC"},
    };
    unsigned count = 0;
    const UfmMomentumClass* classes = UfmValueMomentums(&count);
    std::set<unsigned> ids;
    for (unsigned i = 0; i < count; ++i) ids.insert(classes[i].id());
    EXPECT_EQ(ids.size(), count);  // one row a kind
    UfkMomServer fresh;
    EXPECT_EQ(UfmAttachValueMomentums(&fresh), count);
    EXPECT_EQ(UfmAttachValueMomentums(&fresh), 0u);  // the first stay
    for (const Case& c : cases) {
        EXPECT_TRUE(ids.count(c.kind)) << c.kind;
        UbMomData m;
        m.kind = c.kind;
        PlayMoms({m});
        Frame();
        ASSERT_NE(Mom(), nullptr) << c.kind;
        EXPECT_EQ(Mom()->m_type, ZvTag(c.tag)) << c.kind;
        // Without a parameter block only the erase, which reads none, works.
        EXPECT_EQ(Mom()->IsFailed(), c.kind != 31) << c.kind;
    }
}

TEST_F(UfmClasses, KeyListsAreCheckedWhole) {
    UbGoalKey k;
    k.duration = 4;
    const UbBlock key = UbTranslateGoalKey(k);
    const auto goal = [](const UbKeyRecords& keys) { return UbMom(8, UbListsBlock({keys}).U32(0)); };
    // A count beyond its array: the list word names one entry but claims 100000.
    UbMomData counted = goal({key});
    const uint32_t claimed = 100000;
    memcpy(counted.params.linked.at(0).bytes.data(), &claimed, 4);
    // The colour command wants all four lists.
    const UbKeyRecords channel = {UbScalarGoalKey(k)};
    struct Case {
        const char* what;
        UbMomData mom;
        bool fails;
    };
    const Case cases[] = {
        {"good", goal({key, key}), false},
        {"empty list", goal({}), true},
        {"entry without a record", goal({key, {}}), true},
        {"count beyond the array", counted, true},
        {"colour, four lists", UbMom(204, UbListsBlock({channel, channel, channel, channel}).U32(0).U32(0).U32(0)), false},
        {"colour, one list empty", UbMom(204, UbListsBlock({channel, channel, {}, channel}).U32(0).U32(0).U32(0)), true},
    };
    for (const Case& c : cases) {
        PlayMoms({c.mom});
        Frame();
        ASSERT_NE(Mom(), nullptr) << c.what;
        EXPECT_EQ(Mom()->IsFailed(), c.fails) << c.what;
        for (int f = 0; f < 6; ++f) Frame();
        EXPECT_EQ(Position().x, 0.0f) << c.what;
    }
}

}  // namespace
