// The bridge to the sound middleware: sets its file system, stream library and threads up
// and down, runs its main-thread server once a frame, keeps the budget of open middleware
// file handles, names memory files and forwards the middleware's error messages.
#pragma once

#include <cstdint>

#include "framework/zv_base.h"

class ZvPfsManager;

struct ZvAqsInitParameter {
    const char* discRoot;  // or null
    const char* hostRoot;  // or null
    int rofs;              // nonzero is not supported
    int rofsValue;         // cleared when rofs is 0
    int maxOpenFile;
    int reserved[2];
    int mediaType;
};

constexpr int kZvAqsRootBytes = 256;

// The partition managers whose loading the bridge polls every frame.
class ZvAqsSystemServer : public ZvBase {
public:
    ZvAqsSystemServer();
    ~ZvAqsSystemServer() override;
    // A new entry at the front; its id (never 0), or 0 for a null manager.
    unsigned EntryManager(ZvPfsManager* manager);
    void DeleteManager(unsigned id);
    void Execute();

private:
    struct Entry {
        ZvPfsManager* manager;
        unsigned id;
        Entry* next;
    };
    unsigned m_nextId;
    Entry* m_entries;  // newest first
};

int ZvAqsSystemInit(const ZvAqsInitParameter* param, int thread);
void ZvAqsSystemFinish();
void ZvAqsSystemExecute();
int ZvAqsSystemRootSetup(const char* discRoot, const char* hostRoot, int thread, int mediaType);
int ZvAqsSystemGetMaxOpenFile();
void _ZvAqsSystemIncCurrentNumberAQSF();
void _ZvAqsSystemDecCurrentNumberAQSF();
int _ZvAqsSystemGetCurrentNumberAQSF();
void _ZvAqsSystemSetCurrentNumberAQST(int count);
int _ZvAqsSystemGetCurrentNumberAQST();
const char* _ZvAqsSystemGetHostRootName();
const char* _ZvAqsSystemGetDiscRootName();
int _ZvAqsSystemGetMediaType();
int _ZvAqsSystemGetCurrentLayer();
void _ZvAqsSystemSetCurrentLayer(int layer);
int _ZvAqsSystemCheckThreadMode();
ZvAqsSystemServer* _ZvAqsSystemGetServer();
// Writes the memory file name "%08x.%08x" of an arena word and a byte size into `buf`
// (18 bytes); the character count, 0 for a null buffer.
int ZvAqsSystemMakeMfsFileName(char* buf, uint32_t address, uint32_t size);
// Registers the receiver of the middleware's messages; null registers the default, which
// prints "[AQS] <message>" as an error line.
void ZvAqsSystemEntryUserErrorCallBack(void (*callback)(void* obj, const char* msg), void* obj);
void _ZvAqsSystemErrorCallBack(void* obj, const char* msg);
void _ZvAqsSystemInitThreadExecTime();
void _ZvAqsSystemStartThreadExecTime(void* unused);
void _ZvAqsSystemEndThreadExecTime(void* unused);
int ZvAqsSystemResetThreadExecTime();
uint64_t ZvAqsSystemGetThreadExecTime();
// Pumps the middleware once: its main-thread server, then a wait for its next tick (or the
// application's frame sync without the threads).
void _ZvAqsSystemPump();
