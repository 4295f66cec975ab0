// HSL trees: children, properties, values and subtree moves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "framework/hsl/ml_hsl_tree.h"
#include "framework/zv_heap.h"
#include "tests/framework/hsl/hsl_tree_compare.h"

namespace {

// RootPtr holds a plain MlHslTree here, so it can also own what DuplicateTree, CutTree and
// CreateClone return.
struct RootDeleter {
    void operator()(MlHslTree* t) const { t->DestroyTree(); }
};
using RootPtr = std::unique_ptr<MlHslTree, RootDeleter>;

// A named child, as the parser makes it: appended, or inserted at `position`.
MlHslTree* Named(MlHslTree* parent, const char* name, int position = -1) {
    // A negative position means append in this helper, so it cannot pass one on; InsertAndErase
    // calls InsertChildTree itself to try -4.
    MlHslTree* t = position < 0 ? parent->AddChildTree() : parent->InsertChildTree(position);
    // A fresh child has the type ML_HSL_TREE_TYPE_NEW, so both type and name are set here.
    t->m_type = ML_HSL_TREE_TYPE_SYMBOL;
    t->m_value = MlHslData(name);
    return t;
}

// Joins the names of the direct children in order, without going deeper, so that one short string
// such as "aXbc" shows the whole arrangement.
std::string Names(const MlHslTree* t) {
    std::string s;
    for (const MlHslTree* c = t->GetFirstChild(); c; c = c->GetNextTree()) s += c->m_value.m_text.GetString();
    return s;
}

// The links agree in both directions and with the parent's first and last child.
void ExpectLinked(const MlHslTree* t) {
    // Starting from null checks that the first child has no predecessor. After the loop prev is
    // the last child visited, or null for an empty parent, and must match GetLastChild.
    const MlHslTree* prev = nullptr;
    for (const MlHslTree* c = t->GetFirstChild(); c; c = c->GetNextTree()) {
        EXPECT_EQ(c->GetPrevTree(), prev);
        EXPECT_EQ(c->GetParent(), t);
        prev = c;
    }
    EXPECT_EQ(t->GetLastChild(), prev);
}

TEST(HslTree, ChildrenByPositionAndName) {
    RootPtr root(new MlHslRoot);
    EXPECT_EQ(root->m_type, ML_HSL_TREE_TYPE_ROOT);
    EXPECT_EQ(root->m_value.m_text, "ROOT");
    Named(root.get(), "a");
    Named(root.get(), "b");
    Named(root.get(), "a");
    EXPECT_EQ(root->GetChildSize(), 3);
    EXPECT_EQ(root->GetChildSize("a"), 2);
    EXPECT_EQ(root->GetChildTree(-1), nullptr);
    EXPECT_EQ(root->GetChildTree(3), nullptr);
    // The index counts only children of that name: number 1 among the "a" nodes is the one at
    // position 2.
    EXPECT_EQ(root->GetChildTree("a", 1), root->GetChildTree(2));
    EXPECT_EQ(root->GetChildTree("a", 2), nullptr);
    EXPECT_EQ(root->GetChildTree("a", -1), nullptr);
    // The search starts behind the node itself, so an "a" does not find itself.
    EXPECT_EQ(root->GetChildTree(0)->GetNextTree("a"), root->GetChildTree(2));
    EXPECT_EQ(root->GetChildTree(2)->GetNextTree("a"), nullptr);
    // A data node is named by its value text, made from its number when missing.
    MlHslTree* d = root->AddChildTree();
    d->m_type = ML_HSL_TREE_TYPE_DATA;
    d->m_value = MlHslData(int32_t(42));
    EXPECT_EQ(root->GetChildTree("42"), d);
    EXPECT_EQ(root->AddChildTree()->m_type, ML_HSL_TREE_TYPE_NEW);
}

TEST(HslTree, InsertAndErase) {
    struct Case {
        int position;
        const char* order;
    };
    // Positions are clamped to the three existing children: 0 and -4 insert in front, 3 and 10 at
    // the end.
    const Case cases[] = {{1, "aXbc"}, {10, "abcX"}, {0, "Xabc"}, {-4, "Xabc"}, {3, "abcX"}};
    for (const auto& c : cases) {
        RootPtr root(new MlHslRoot);
        for (const char* n : {"a", "b", "c"}) Named(root.get(), n);
        MlHslTree* x = root->InsertChildTree(c.position);
        x->m_value = MlHslData("X");
        EXPECT_EQ(Names(root.get()), c.order) << c.position;
        ExpectLinked(root.get());
    }
    RootPtr root(new MlHslRoot);
    for (const char* n : {"a", "b", "a", "c"}) Named(root.get(), n);
    // Gives "b" a child of its own, so that the erase below has to remove a whole subtree.
    Named(root->GetChildTree(1), "deep");
    root->EraseChildTree(1);
    EXPECT_EQ(Names(root.get()), "aac");
    root->EraseChildTree("a", 1);
    EXPECT_EQ(Names(root.get()), "ac");
    // A position past the end or an unknown name erases nothing.
    root->EraseChildTree(7);
    root->EraseChildTree("zz", 0);
    EXPECT_EQ(Names(root.get()), "ac");
    // Removes the last child and then the only one left, after which both end pointers must be
    // null. The insert that follows checks that an emptied parent can be filled again, even with
    // position 5.
    root->EraseChildTree(1);
    root->EraseChildTree(0);
    EXPECT_EQ(root->GetFirstChild(), nullptr);
    EXPECT_EQ(root->GetLastChild(), nullptr);
    EXPECT_EQ(Named(root.get(), "only", 5)->GetParent(), root.get());
}

TEST(HslTree, CutDuplicateAppend) {
    RootPtr root(new MlHslRoot);
    for (const char* n : {"a", "b", "c"}) Named(root.get(), n);
    MlHslTree* b = root->GetChildTree(1);
    b->SetProperty("p", MlHslData(int32_t(1)));
    Named(b, "inner");

    // DuplicateTree returns a new root with the copy as its only child, so the comparison starts
    // at that child. The property and "inner" set above must have been copied too.
    RootPtr copy(b->DuplicateTree());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetChildSize(), 1);
    std::string why;
    EXPECT_TRUE(HslTreesEqual(copy->GetFirstChild(), b, &why)) << why;

    // CutTree moves the node instead of copying it: b stays valid and now belongs to the new root,
    // while its old neighbours are linked to each other.
    RootPtr cut(b->CutTree());
    EXPECT_EQ(Names(root.get()), "ac");
    ExpectLinked(root.get());
    EXPECT_EQ(cut->GetFirstChild(), b);
    EXPECT_EQ(b->GetParent(), cut.get());

    // The cut root's children go in front of the existing ones; the root is deleted.
    root->AppendTree(static_cast<MlHslRoot*>(cut.release()), 0);
    EXPECT_EQ(Names(root.get()), "bac");
    ExpectLinked(root.get());

    // No smart pointer owns this root, because AppendTree takes it over and deletes it. It may not
    // be used after the call, only assigned anew.
    MlHslRoot* more = new MlHslRoot;
    Named(more, "x");
    Named(more, "y");
    // The position is where the first moved child lands: x and y go in at 2, between a and c. The
    // 99 below is past the end and so appends.
    root->AppendTree(more, 2);
    EXPECT_EQ(Names(root.get()), "baxyc");
    more = new MlHslRoot;
    Named(more, "z");
    root->AppendTree(more, 99);
    EXPECT_EQ(Names(root.get()), "baxycz");
    ExpectLinked(root.get());

    // Moving a root into its own subtree is refused; nothing moves.
    root->GetFirstChild()->AppendTree(static_cast<MlHslRoot*>(root.get()), 0);
    // The refused call must not delete its argument either: root still owns the tree and it is
    // read again here.
    EXPECT_EQ(Names(root.get()), "baxycz");

    // CreateClone belongs to MlHslRoot, hence the cast. It copies the root itself, so unlike the
    // duplicate above the two trees are compared from the top.
    RootPtr clone(static_cast<MlHslRoot*>(root.get())->CreateClone());
    EXPECT_TRUE(HslTreesEqual(clone.get(), root.get(), &why)) << why;
}

TEST(HslTree, PropertiesKeepTheirPlace) {
    RootPtr root(new MlHslRoot);
    MlHslTree* n = Named(root.get(), "n");
    n->SetProperty("a", MlHslData(int32_t(1)));
    n->SetProperty("b", MlHslData(2.5f));
    n->SetProperty(MlString("c"), MlHslData("text"));
    n->SetPropertyComment("a", "first");
    // Setting an existing name replaces only the value: the count stays 3, "a" stays at index 0
    // and its comment survives. The returned reference is the stored value.
    const MlHslData& stored = n->SetProperty("a", MlHslData(int32_t(9)));
    EXPECT_EQ(stored.GetS32(), 9);
    EXPECT_EQ(n->GetPropertySize(), 3);
    EXPECT_STREQ(n->GetPropertyName(0), "a");
    EXPECT_STREQ(n->GetPropertyComment("a"), "first");
    EXPECT_STREQ(n->GetPropertyName(3), nullptr);
    EXPECT_EQ(n->GetProperty(1).GetF32(), 2.5f);
    EXPECT_EQ(n->CheckPropertyExist("c"), 1);
    EXPECT_EQ(n->CheckPropertyExist("d"), 0);
    MlHslProperty copy(*n->GetFirstProperty());  // shares the strings, not the link
    EXPECT_EQ(copy.m_next, nullptr);
    EXPECT_EQ(copy.m_name.GetValue(), n->GetFirstProperty()->m_name.GetValue());

    // Missing properties read as 0 and as "".
    const MlHslData& missing = n->GetProperty("nope");
    // Compares addresses: a missing property gives the one shared static default, not a copy.
    EXPECT_EQ(&missing, &MlHslTree::_def_result);
    EXPECT_EQ(missing.GetS32(), 0);
    EXPECT_EQ(missing.GetF32(), 0.0f);
    EXPECT_EQ(missing.GetDataString(), "\"\"");
    EXPECT_EQ(n->GetProperty(7).GetS32(), 0);
    // A default passed by the caller is used both for an unknown name and for an index past the
    // end.
    MlHslData def(int32_t(-3));
    EXPECT_EQ(n->GetProperty("nope", def).GetS32(), -3);
    EXPECT_EQ(n->GetProperty(5, def).GetS32(), -3);

    // An existing property without a comment gives "", a missing one gives null, so callers can
    // tell the two apart.
    EXPECT_STREQ(n->GetPropertyComment("b"), "");
    EXPECT_EQ(n->GetPropertyComment("nope"), nullptr);
    EXPECT_EQ(n->GetPropertyComment(9), nullptr);
    MlString shared("shared");
    n->SetPropertyComment(1, shared);
    // This compares pointers, not text: a comment set from an MlString shares its buffer.
    EXPECT_EQ(n->GetPropertyComment(1), shared.GetString());
    n->SetPropertyComment(1, "");
    EXPECT_STREQ(n->GetPropertyComment(1), "");
    // Neither a null comment nor an unknown name may fail; there is no result to check.
    n->SetPropertyComment(1, static_cast<const char*>(nullptr));
    n->SetPropertyComment("nope", "ignored");

    // Erases from the middle, then the front, then the only one left: a b c becomes a c, then c,
    // then an empty list.
    n->EraseProperty("b");
    EXPECT_EQ(n->GetPropertySize(), 2);
    EXPECT_STREQ(n->GetPropertyName(1), "c");
    n->EraseProperty("nope");
    n->EraseProperty("a");
    n->EraseProperty("c");
    EXPECT_EQ(n->GetFirstProperty(), nullptr);
}

struct ValueCase {
    const char* text;
    int kind;
    int32_t s32;
    float f32;
    const char* dataString;
};
// Reals are cut toward zero and limited to the int32 range, while their float keeps its size.
// Integers wrap instead: 99999999999 keeps its low 32 bits, 1215752191, and the float is made from
// that. A string gives its leading decimal number, so "12abc" is 12 and "0x10" is 0, and "inf" is
// 0 too.
const ValueCase kValueCases[] = {
    {"2.75", MlHslData::kReal, 2, 2.75f, "2.75"},
    {"-7", MlHslData::kInteger, -7, -7.0f, "-7"},
    {"007", MlHslData::kInteger, 7, 7.0f, "007"},
    {"12abc", MlHslData::kString, 12, 12.0f, "\"12abc\""},
    {" -3.5x", MlHslData::kString, -3, -3.5f, "\" -3.5x\""},
    {"abc", MlHslData::kString, 0, 0.0f, "\"abc\""},
    {"0x10", MlHslData::kString, 0, 0.0f, "\"0x10\""},
    {"inf", MlHslData::kString, 0, 0.0f, "\"inf\""},
    {"1e40.", MlHslData::kReal, INT32_MAX, HUGE_VALF, "1e40."},
    {"-9e9.", MlHslData::kReal, INT32_MIN, -9e9f, "-9e9."},
    {"99999999999", MlHslData::kInteger, static_cast<int32_t>(99999999999ll & 0xFFFFFFFF),
     static_cast<float>(static_cast<int32_t>(99999999999ll & 0xFFFFFFFF)), "99999999999"},
};

TEST(HslData, LazyConversion) {
    for (const auto& c : kValueCases) {
        // The mark is a bit added to the kind. The first GetS32 converts and clears it, so the
        // later reads work on the converted value.
        MlHslData d(MlString(c.text), c.kind | MlHslData::kNotConverted);
        EXPECT_EQ(d.GetS32(), c.s32) << c.text;
        EXPECT_EQ(d.m_kind, c.kind) << c.text;  // converted once, the mark cleared
        EXPECT_EQ(d.GetF32(), c.f32) << c.text;
        // The text is kept through the conversion, so "007" and "1e40." come back as they were
        // read.
        EXPECT_EQ(d.GetDataString(), c.dataString) << c.text;
    }
    // Numbers without text write as "%d" and "%f".
    EXPECT_EQ(MlHslData(int32_t(-12)).GetDataString(), "-12");
    EXPECT_EQ(MlHslData(0.5f).GetDataString(), "0.500000");
    // The text is a number, yet with kind 7 both readings give 0.
    MlHslData bad(MlString("5"), 7);
    EXPECT_EQ(bad.GetS32(), 0);
    EXPECT_EQ(bad.GetF32(), 0.0f);
}

TEST(HslTree, NodesComeFromTheFrameworkHeap) {
    // The plain new must land in the framework heap, and so must the property node that
    // SetProperty allocates.
    RootPtr root(new MlHslRoot);
    EXPECT_EQ(ZvHeapGetBlockType(root.get(), 0), kZvHeapBlockUsed);
    root->SetProperty("p", MlHslData(int32_t(1)));
    EXPECT_EQ(ZvHeapGetBlockType(root->GetFirstProperty(), 0), kZvHeapBlockUsed);
}

}  // namespace
