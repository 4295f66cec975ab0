// Node-name lookups over lists sorted by name and by node index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qxlib/Node/qxnode.h"
#include "qxlib/qxbinchunk.h"
#include "tools/qxwriter/qvif_writer.h"

namespace {

// Builds small name lists through the QVIF writer and checks lookups from name to node index and
// back. WriteNames adds the header, the records and the strings, links them by offset, and takes
// the list pointer from the placed image, so the two are returned together. It keeps the entries
// in the order given, so a test must pass them already sorted for the order it declares.
struct NameList {
    QvifImage image;
    QXS_NODENAMELIST* list = nullptr;
};

NameList WriteNames(int32_t order, const std::vector<std::pair<int, const char*>>& entries) {
    QvifWriter w;
    w.BeginChunk(kQxTagNodeNameList);
    QXS_NODENAMELIST head = {order, static_cast<int32_t>(entries.size()), {}};
    const uint32_t headOffset = w.Add(head);
    w.SetMain(headOffset);
    std::vector<QXS_NODENAME> records(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) records[i].node = entries[i].first;
    const uint32_t array = w.AddArray(records);
    w.Link(headOffset, &QXS_NODENAMELIST::entries, array);
    // Strings are added after the records exist, because each link patches the name pointer at
    // byte 4 of its record.
    for (size_t i = 0; i < entries.size(); ++i)
        w.Link(array + static_cast<uint32_t>(i * sizeof(QXS_NODENAME) + 4), w.AddString(entries[i].second));
    w.EndChunk();
    NameList n;
    n.image = w.Place();
    n.list = n.image.Get<QXS_NODENAMELIST>(headOffset);
    return n;
}

TEST(QxNodeName, FindsByNameInBothOrders) {
    // Unsigned byte order: upper case sorts before lower case, 0xE9 after both.
    NameList byName = WriteNames(kQxNodeNameByName, {{4, "Hips"}, {7, "Spine"}, {2, "hand"}, {9, "\xE9paule"}});
    NameList byIndex = WriteNames(kQxNodeNameByIndex, {{2, "hand"}, {4, "Hips"}, {7, "Spine"}, {9, "\xE9paule"}});
    struct Case { const char* name; int node; };
    // "Hip" and "Spines" are a shortened and a lengthened real name, so a compare that stops at
    // the shorter length would wrongly match.
    const Case cases[] = {{"Hips", 4}, {"Spine", 7}, {"hand", 2}, {"\xE9paule", 9}, {"Hip", -1}, {"Spines", -1}, {"", -1}};
    for (const NameList* l : {&byName, &byIndex})
        for (const Case& c : cases) EXPECT_EQ(qxGetNodeIndex(l->list, c.name), c.node) << c.name << " order " << l->list->order;
}

TEST(QxNodeName, FindsNamesByIndexAndRefusesUnknownLists) {
    NameList byIndex = WriteNames(kQxNodeNameByIndex, {{2, "hand"}, {4, "Hips"}, {7, "Spine"}});
    NameList byName = WriteNames(kQxNodeNameByName, {{4, "Hips"}, {7, "Spine"}, {2, "hand"}});
    for (const NameList* l : {&byIndex, &byName}) {
        EXPECT_STREQ(qxGetNodeName(l->list, 7), "Spine");
        EXPECT_STREQ(qxGetNodeName(l->list, 2), "hand");
        EXPECT_EQ(qxGetNodeName(l->list, 3), nullptr);
    }
    byIndex.list->order = 2;
    EXPECT_EQ(qxGetNodeIndex(byIndex.list, "Hips"), -1);
    EXPECT_EQ(qxGetNodeName(byIndex.list, 4), nullptr);
    // The records are still in place, so a miss here shows that the search is bounded by count.
    byName.list->count = 0;
    EXPECT_EQ(qxGetNodeIndex(byName.list, "Hips"), -1);
}

}  // namespace
