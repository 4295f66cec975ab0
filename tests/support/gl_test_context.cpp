// PNG snapshots of a test's GL context.
#include "tests/support/gl_test_context.h"

#include "tests/support/png_writer.h"

std::string GlTestContext::SavePng(const char* name) const {
    // ZvTestWritePng takes rows bottom-up and replaces an earlier snapshot of the same name.
    std::string path = std::string(ZvTestOutputDir()) + "/" + name + ".png";
    std::vector<uint8_t> px = ReadPixels();
    return ZvTestWritePng(path.c_str(), px.data(), width(), height()) ? path : std::string();
}
