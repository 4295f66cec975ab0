// The file tree with the AQS bridge up: the game's assigns through the middleware.
#pragma once

#include "framework/zv_aqs.h"
#include "tests/framework/file_fixture.h"

class AqsTree : public FileTree {
protected:
    void SetUp() override {
        FileTree::SetUp();
        AssignGameTree(kZvfsAccessAqs);
    }
    void TearDown() override {
        ZvAqsSystemFinish();
        FileTree::TearDown();
    }
    void Init(int thread, int maxOpen = 7) {
        ZvAqsInitParameter p = {};
        p.maxOpenFile = maxOpen;
        ASSERT_EQ(ZvAqsSystemInit(&p, thread), 1);
    }
    // One frame of the game's polling: file server, then the middleware.
    static void Frame() {
        ZvFileServerExecute();
        ZvAqsSystemExecute();
    }
};
