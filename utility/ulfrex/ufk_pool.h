// The blocks of the effect kernel's per-effect objects (trunk arrays, branches, leaves, their
// commands, matrices and particle records): one fixed region cut by size class on first use and
// recycled through free lists, so effects that start and end every frame stop costing
// scene-heap allocations once the region has served a burst. A request past the largest class,
// or one the region has no room left for, goes to the scene heap as before; freeing tells the
// two apart by address.
#pragma once

#include <cstddef>

#include "framework/task/ml_pool.h"

void* UfkPoolAlloc(size_t bytes);
void UfkPoolFree(void* p);
// The region's blocks in use, at most, and the requests it passed to the scene heap.
const MlPoolCounts& UfkPoolCounts();
