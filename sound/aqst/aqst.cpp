// Stream-player library state. The decoder and players build on it.
#include "sound/aqst/aqst.h"

#include <atomic>

#include "sound/aqsm/aqsm_internal.h"

namespace {

std::atomic<int> g_initialized{0};
std::atomic<int> g_numRetry{0};

}  // namespace

void AQST_Init() {
    if (g_initialized.exchange(1)) {
        _aqsmError(kAqsmErrStream + 1, "AQST_Init", "already initialized.");
        return;
    }
    g_numRetry = 0;
}

void AQST_Finish() { g_initialized = 0; }
void AQST_SetNumRetry(int count) { g_numRetry = count; }
int AQST_GetNumRetry() { return g_numRetry; }
int AQST_IsInitialized() { return g_initialized; }
