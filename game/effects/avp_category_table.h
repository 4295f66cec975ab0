// The virtual resources of effect data: the models, texture lists and motions that effect data
// names by number and the game supplies from its own data banks. A virtual id reads as decimal
// digits: category = id / 1,000,000, kind = (id mod 1,000,000) / 10,000, number = id mod 10,000.
// The category picks a row of categoryTable, the kind one of its lists, the number the first list
// row with that number, whose (bank, entry) is the data the resource stands for. Plain data, with
// no link to the rest of the game, so that the data-tree generator writes what the rows name.
#pragma once

enum AvpVirtualKind { kAvpKindModel = 0, kAvpKindTexture = 1, kAvpKindMotion = 2, kAvpKindCameraMotion = 3 };
constexpr int kAvpKinds = 4;

struct AvpVirtualListRow {
    int number;
    int bank;
    int entry;
};

struct AvpVirtualList {
    const AvpVirtualListRow* rows;  // null: the category has none of that kind
    int count;
};

struct AvpCategoryRow {
    int category;
    AvpVirtualList lists[kAvpKinds];  // by kind
};

constexpr int kAvpCategories = 85;
extern const AvpCategoryRow categoryTable[kAvpCategories];

// The texture list that stands in for a texture entry the data banks do not hold.
constexpr int kAvpNoTextureBank = 60;
constexpr int kAvpNoTextureEntry = 72;

inline int AvpVirtualCategory(int id) { return id / 1000000; }
inline int AvpVirtualKindOf(int id) { return id % 1000000 / 10000; }
inline int AvpVirtualNumber(int id) { return id % 10000; }

// The list row of a virtual id (searched in table order), or null: a negative id, a category,
// kind or number the tables do not have.
const AvpVirtualListRow* AvpFindVirtualResource(int id);
