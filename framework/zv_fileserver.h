// The file server: the assign table that maps names such as "data+" to a device, a root path
// and an access type, name resolution into device paths, and the list of file objects it
// advances once a frame.
#pragma once

#include "framework/zv_base.h"

class ZvFileBase;

// Device codes.
constexpr int kZvfsDeviceHost = 1;    // "ZVFS_DEVICE_HOST"
constexpr int kZvfsDeviceMemory = 5;  // "ZVFS_DEVICE_MEMORY"
// Access types: 1 the sound middleware's file system, 2 the read-only file system (not
// supported), anything else the platform's stream files.
constexpr int kZvfsAccessStd = 0;
constexpr int kZvfsAccessAqs = 1;
constexpr int kZvfsAccessRofs = 2;
// An assign name holds at most 16 characters, its final "+" included.
constexpr int kZvfsAssignNameMax = 16;
// Room for a key made by MakeAssignLetter.
constexpr int kZvfsAssignKeyBytes = kZvfsAssignNameMax + 1;

class ZvFileServer : public ZvBase {
public:
    ZvFileServer();
    ~ZvFileServer() override;

    int Execute();
    int Assign(const char* name, int device, const char* root, int access);
    int Unassign(const char* name);
    // Resolves an assign text and a file name into a new heap string (*out, owned by the
    // caller; free with ZvHeapFree). Returns the assign's device code, 0 for a plain path,
    // -1 on failure with *out null.
    int SetFilename(char** out, const char* assign, const char* file);
    int SetRofsScrambleKey(const char* key);
    int VolumeChange(const char* name);
    int DirectoryGet(const char* name, void* a, void* b, void* c);
    int DirectorySet(const char* name, void* a);
    // Access type of an assign key (with or without its "+"); 0 for an unknown key.
    int GetAccessType(const char* key);
    // Upper-cases a to z and drops a final "+"; `out` holds kZvfsAssignKeyBytes. The
    // character count.
    int MakeAssignLetter(char* out, const char* text);
    // Closes the handle of the newest idle file that holds one; 1, or 0 when none could be.
    int CloseAnyFile();
    void RegisterFile(ZvFileBase* file);
    void UnRegisterFile(ZvFileBase* file);

private:
    struct AssignRecord {
        AssignRecord* next;
        char* key;
        char* root;
        int device;
        int access;
    };

    static int _makeAssignLetter(char* out, const char* text);
    static char* _copyDirName(char* out, const char* dir, bool rooted);
    AssignRecord* _find(const char* key, AssignRecord*** link);
    // The assign of a name, after the length check; "assign is not found." when none.
    const AssignRecord* _lookup(const char* name);
    int _rofsOnly(const char* name, const char* rofsText, const char* otherText);
    bool _tooLong(const char* name);

    ZvFileBase* m_files;      // newest first
    AssignRecord* m_assigns;  // in the order added
    char* m_rofsKey;
};

int ZvFileServerInitLibrary();
int ZvFileServerFinishLibrary();
int ZvFileServerInit();
int ZvFileServerFinish();
ZvFileServer* ZvFileServerGetCurrent();
int ZvFileServerExecute();
int ZvFileServerAssign(const char* name, int device, const char* root, int access);
int ZvFileServerUnassign(const char* name);
int ZvFileServerCreateDirectName(char** out, const char* assign, const char* file);
int ZvFileServerVolumeChange(const char* name);
int ZvFileServerDirectoryGet(const char* name, void* a, void* b, void* c);
int ZvFileServerDirectorySet(const char* name, void* a);
int ZvFileServerSetRofsScrambleKey(const char* key);
