// The platform's memory collection.
#include "platform/pf_kswap.h"

extern "C" int kswap_collect(int) { return 0; }
