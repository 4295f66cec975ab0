// HSL, the framework's hierarchical settings text: named blocks in braces, property lists in
// parentheses, bare values, "//" and "/* */" comments. The parser builds an MlHslTree from a
// text and writes a tree back as text that reads back to the same tree.
#pragma once

#include "framework/hsl/ml_hsl_tree.h"
#include "framework/string/ml_string.h"

// Token values of _getToken; punctuation tokens are their character codes.
constexpr int kHslTokenEnd = 0;
constexpr int kHslTokenName = 1001;
constexpr int kHslTokenInteger = 2000;
constexpr int kHslTokenReal = 2001;
constexpr int kHslTokenString = 2002;
constexpr int kHslTokenError = -1;

// Deepest block nesting a text may have; deeper texts are refused with a message.
constexpr int kHslMaxDepth = 256;

class MlHslParser {
public:
    MlHslParser() : m_pos(nullptr), m_line(1) {}

    // A new root holding the parsed items, or null after an error (printed with its line).
    // The caller owns the root.
    MlHslRoot* CreateTreeFromText(const char* text);
    // The text of every child of `node`, each at depth 0. With `inlineComments` set a
    // property's comment follows it on its line, else it stands on the line above.
    MlString WriteTree(const MlHslTree* node, unsigned inlineComments);

    static void _initCharTypeTable();
    // Receives the error messages when set; otherwise they go to ZvErrorPrint.
    static void (*_errorfunc)(const char* message);

    int GetLine() const { return m_line; }

    // A token's text: bytes of the parsed text (the end token's is its NUL byte).
    struct Token {
        const char* text;
        int length;
    };

    // Byte classes.
    static bool _isSymbolF(unsigned char c) { return s_charType[c] & 0x80; }
    static bool _isSymbol(unsigned char c) { return s_charType[c] & 0xC0; }
    static bool _isDataF(unsigned char c) { return s_charType[c] & 0x4C; }
    static bool _isData(unsigned char c) { return s_charType[c] & 0xC8; }
    static bool _isSpace(unsigned char c) { return s_charType[c] & 0x20; }
    static bool _isCntrl(unsigned char c) { return s_charType[c] & 0x10; }
    static bool _isFunc(unsigned char c) { return s_charType[c] & 0x02; }

private:
    bool _parseTree(MlHslTree* node, int depth);
    // 1 node complete, 2 complete and the enclosing block ends, 0 failure.
    int _parseSymbol(MlHslTree* parent, const Token& name, int depth);
    bool _parseProperty(MlHslTree* node);
    int _getToken(Token& token);
    void _skipSpace();
    int _getSymbol(Token& token);
    int _getData(Token& token);
    void _writeTreeSub(MlString& out, const MlHslTree* node, int depth, unsigned inlineComments);
    static void _createComment(MlString& out, const MlString& comment, const MlString& indent);
    void _errorPrint(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // The "bad character" message of a block, node or property list for a token.
    void _errorBadToken(const Token& token, const char* withText, const char* empty);

    static unsigned char s_charType[256];
    static bool s_charTypeReady;

    const char* m_pos;
    int m_line;
};
