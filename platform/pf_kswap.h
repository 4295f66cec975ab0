// The platform's memory collection (the board's kswap library): collects up to `pages` pages
// and returns how many it collected. Nothing is swapped on these machines, so it collects
// nothing and says so; the game's collection loop then stops after its first call.
#pragma once

extern "C" int kswap_collect(int pages);
