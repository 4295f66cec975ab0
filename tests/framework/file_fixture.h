// A scratch data tree with the working directory inside it (the assigns are relative to the
// working directory), a file server, and the framework's output collected.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/zv_error.h"
#include "framework/zv_file.h"
#include "framework/zv_fileserver.h"
#include "tests/support/scratch_dir.h"

class FileTree : public ::testing::Test {
protected:
    void SetUp() override {
        _zvErrorSystemInit();
        ZvErrorSetOutputMode(kZvOutputCallback);
        ZvErrorSetOutputCallback(Collect);
        Output().clear();
        ASSERT_TRUE(dir.Enter("work"));
        ZvFileServerInitLibrary();
        ASSERT_EQ(ZvFileServerInit(), 1);
    }
    void TearDown() override {
        ZvFileServerFinish();
        _zvErrorSystemInit();
    }
    // The game's assigns, all through the middleware's file system.
    void AssignGameTree(int access = kZvfsAccessAqs) {
        ASSERT_EQ(ZvFileServerAssign("fsys+", kZvfsDeviceHost, "../fs", access), 1);
        ASSERT_EQ(ZvFileServerAssign("data+", kZvfsDeviceHost, "../fs/test/", access), 1);
        ASSERT_EQ(ZvFileServerAssign("pfs+", kZvfsDeviceHost, "../fs/pfs/", access), 1);
        ASSERT_EQ(ZvFileServerAssign("shader+", kZvfsDeviceHost, "../fs/dat/", access), 1);
        ASSERT_EQ(ZvFileServerAssign("bgm+", kZvfsDeviceHost, "../fs/bgm/", access), 1);
    }
    // Runs frames until the file is idle; the frames it took (at most `frames`).
    static int Run(const ZvFile& f, void (*frame)() = Pass, int frames = 1000) {
        int n = 0;
        while ((f.m_device->m_status & kZvStatusBusy) && n < frames) {
            frame();
            ++n;
        }
        return n;
    }
    static void Pass() { ZvFileServerExecute(); }
    static std::string& Output() {
        static std::string out;
        return out;
    }
    static void Collect(const char* text) { Output() += text; }
    static bool Printed(const std::string& part) { return Output().find(part) != std::string::npos; }
    static int Count(const std::string& part) {
        int n = 0;
        for (size_t at = Output().find(part); at != std::string::npos; at = Output().find(part, at + 1)) ++n;
        return n;
    }

    ScratchDir dir;
};
