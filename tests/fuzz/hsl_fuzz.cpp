// The HSL parser on arbitrary text. A text that parses must write back (with comments taken
// from the input, inline and above) to a text that parses to the same tree, and a clone must
// equal its source.
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/hsl/ml_hsl_parser.h"
#include "tests/framework/hsl/hsl_tree_compare.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Quiet(const char*) {}

// Trees made through the tree interface and written by the writer.
void SeedFromWriter() {
    MlHslParser parser;
    MlHslRoot root;
    MlHslTree* pad = root.AddChildTree();
    pad->m_type = ML_HSL_TREE_TYPE_SYMBOL;
    pad->m_value = MlHslData("PAD0");
    pad->SetProperty("type", MlHslData(int32_t(1)));
    pad->SetProperty("scale", MlHslData(1.5f));
    pad->SetProperty("name", MlHslData("gun \x83\x5C"));
    pad->SetPropertyComment("scale", "two\nlines");
    MlHslTree* button = pad->AddChildTree();
    button->m_type = ML_HSL_TREE_TYPE_SYMBOL;
    button->m_value = MlHslData("BUTTON");
    button->m_comment = "a button";
    for (int i = 0; i < 3; ++i) {
        MlHslTree* d = button->AddChildTree();
        d->m_type = ML_HSL_TREE_TYPE_DATA;
        d->m_value = MlHslData(int32_t(i - 1));
    }
    MlHslTree* real = pad->AddChildTree();
    real->m_type = ML_HSL_TREE_TYPE_DATA;
    real->m_value = MlHslData(-0.25f);
    for (unsigned inl : {0u, 1u}) {
        MlString text = parser.WriteTree(&root, inl);
        ZvFuzzSeed(inl ? "writer-inline" : "writer-above", text.GetString(),
                   static_cast<size_t>(text.GetLength()));
    }
    const char broken[] = "A(x = \"unterminated\n) { 1,, /* c */ B{ }, // d\n}";
    ZvFuzzSeed("broken", broken, sizeof broken - 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    MlHslParser::_errorfunc = Quiet;
    SeedFromWriter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);  // terminated; stops at a NUL
    MlHslParser parser;
    MlHslRoot* first = parser.CreateTreeFromText(text.c_str());
    if (!first) return 0;

    // Comments from the input's own bytes on the first node and its first property.
    if (MlHslTree* node = first->GetFirstChild()) {
        size_t n = strnlen(text.c_str(), 24);
        MlString comment(text.c_str(), static_cast<int>(n));
        node->m_comment = comment;
        if (node->GetPropertySize()) node->SetPropertyComment(0, comment);
    }
    std::string why;
    for (unsigned inl : {0u, 1u}) {
        MlString written = parser.WriteTree(first, inl);
        MlHslRoot* second = parser.CreateTreeFromText(written.GetString());
        ZvFuzzCheck(second != nullptr);
        ZvFuzzCheck(HslTreesEqual(first, second, &why));
        second->DestroyTree();
    }
    MlHslRoot* clone = first->CreateClone();
    ZvFuzzCheck(clone && HslTreesEqual(first, clone, &why));
    clone->DestroyTree();
    first->DestroyTree();
    return 0;
}
