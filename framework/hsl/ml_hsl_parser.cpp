// The HSL tokenizer and parser. The text is outside input: every fault is a message with its
// line number, and reading never passes the text's terminator.
#include "framework/hsl/ml_hsl_parser.h"

#include <cstdarg>
#include <initializer_list>

#include "framework/zv_error.h"

unsigned char MlHslParser::s_charType[256];
bool MlHslParser::s_charTypeReady = false;
void (*MlHslParser::_errorfunc)(const char*) = nullptr;

void MlHslParser::_initCharTypeTable() {
    if (s_charTypeReady) return;
    for (int c = 'A'; c <= 'Z'; ++c) s_charType[c] |= 0x80;
    for (int c = 'a'; c <= 'z'; ++c) s_charType[c] |= 0x80;
    s_charType[static_cast<unsigned char>('_')] |= 0x80;
    for (int c = '0'; c <= '9'; ++c) s_charType[c] |= 0x40;
    for (unsigned char c : {'\t', '\n', '\f', '\r', ' '}) s_charType[c] |= 0x20;
    for (int c = 0; c < 0x20; ++c) s_charType[c] |= 0x10;
    s_charType[0x7F] |= 0x10;
    for (unsigned char c : {'+', '-', '.'}) s_charType[c] |= 0x08;
    s_charType[static_cast<unsigned char>('"')] |= 0x04;
    for (unsigned char c : {'{', '}', '(', ')', ',', '=', '\0'}) s_charType[c] |= 0x02;
    s_charTypeReady = true;
}

MlHslRoot* MlHslParser::CreateTreeFromText(const char* text) {
    _initCharTypeTable();
    m_line = 1;
    m_pos = text ? text : "";
    MlHslRoot* root = new MlHslRoot;
    if (root && !_parseTree(root, 0)) {
        delete root;
        return nullptr;
    }
    return root;
}

void MlHslParser::_errorPrint(const char* fmt, ...) {
    MlString message;
    va_list ap;
    va_start(ap, fmt);
    message.FormatV(fmt, ap);
    va_end(ap);
    MlString line;
    // "(%d行目):%s\n"
    line.Format("(%d\x8D\x73\x96\xDA):%s\n", m_line, message.GetString());
    if (_errorfunc)
        _errorfunc(line.GetString());
    else
        ZvErrorPrint("%s", line.GetString());
}

void MlHslParser::_errorBadToken(const Token& token, const char* withText, const char* empty) {
    if (!token.length) {
        _errorPrint("%s", empty);
        return;
    }
    MlString text(token.text, token.length);
    _errorPrint(withText, text.GetString());
}

void MlHslParser::_skipSpace() {
    for (;;) {
        unsigned char c = static_cast<unsigned char>(*m_pos);
        if (_isSpace(c)) {
            if (c == '\n') ++m_line;
            ++m_pos;
        } else if (c == '/' && m_pos[1] == '/') {
            m_pos += 2;
            while (*m_pos && *m_pos != '\n') ++m_pos;
            if (*m_pos) {
                ++m_line;
                ++m_pos;
            }
        } else if (c == '/' && m_pos[1] == '*') {
            m_pos += 2;
            while (*m_pos && !(m_pos[0] == '*' && m_pos[1] == '/')) {
                if (*m_pos == '\n') ++m_line;
                ++m_pos;
            }
            if (*m_pos) m_pos += 2;
        } else {
            return;
        }
    }
}

int MlHslParser::_getSymbol(Token& token) {
    const char* start = m_pos;
    while (_isSymbol(static_cast<unsigned char>(*m_pos))) ++m_pos;
    token = Token{start, static_cast<int>(m_pos - start)};
    return kHslTokenName;
}

int MlHslParser::_getData(Token& token) {
    int kind;
    if (*m_pos == '"') {
        const char* start = ++m_pos;
        while (*m_pos != '"' && !_isCntrl(static_cast<unsigned char>(*m_pos))) ++m_pos;
        token = Token{start, static_cast<int>(m_pos - start)};
        if (*m_pos != '"') {
            // A string holds no control byte; the end of the text is not stepped over.
            if (*m_pos) ++m_pos;
            MlString text(token.text, token.length);
            // "誤ったデータ'%s'が使用されました"
            _errorPrint(
                "\x8C\xEB\x82\xC1\x82\xBD\x83\x66\x81\x5B\x83\x5E'%s'\x82\xAA\x8E\x67\x97\x70\x82\xB3"
                "\x82\xEA\x82\xDC\x82\xB5\x82\xBD",
                text.GetString());
            return kHslTokenError;
        }
        ++m_pos;
        kind = kHslTokenString;
    } else {
        const char* start = m_pos;
        bool point = false;
        while (_isData(static_cast<unsigned char>(*m_pos))) point |= *m_pos++ == '.';
        token = Token{start, static_cast<int>(m_pos - start)};
        kind = point ? kHslTokenReal : kHslTokenInteger;
    }
    _skipSpace();
    if (*m_pos == ',') ++m_pos;
    return kind;
}

int MlHslParser::_getToken(Token& token) {
    _skipSpace();
    unsigned char c = static_cast<unsigned char>(*m_pos);
    if (_isSymbolF(c)) return _getSymbol(token);
    if (_isDataF(c)) return _getData(token);
    token = Token{m_pos, 1};
    if (_isFunc(c)) {
        if (c) ++m_pos;  // the end token stays at the terminator
        return c;
    }
    ++m_pos;
    MlString text(token.text, 1);
    // "不正な文字'%s'が含まれています。"
    _errorPrint(
        "\x95\x73\x90\xB3\x82\xC8\x95\xB6\x8E\x9A'%s'\x82\xAA\x8A\xDC\x82\xDC\x82\xEA\x82\xC4\x82\xA2"
        "\x82\xDC\x82\xB7\x81\x42",
        text.GetString());
    return kHslTokenError;
}

namespace {

bool IsDataToken(int k) { return k == kHslTokenInteger || k == kHslTokenReal || k == kHslTokenString; }

int DataKind(int token) {
    int kind = token == kHslTokenInteger ? MlHslData::kInteger
               : token == kHslTokenReal  ? MlHslData::kReal
                                         : MlHslData::kString;
    return kind | MlHslData::kNotConverted;
}

}  // namespace

bool MlHslParser::_parseTree(MlHslTree* node, int depth) {
    if (depth > kHslMaxDepth) {
        // "ツリーの階層が深すぎます。"
        _errorPrint("%s",
                    "\x83\x63\x83\x8A\x81\x5B\x82\xCC\x8A\x4B\x91\x77\x82\xAA\x90\x5B\x82\xB7\x82\xAC\x82\xDC"
                    "\x82\xB7\x81\x42");
        return false;
    }
    for (;;) {
        Token t;
        int k = _getToken(t);
        if (k == kHslTokenEnd) {
            if (depth == 0) return true;
            // "'}'が終端していません"
            _errorPrint("%s", "'}'\x82\xAA\x8F\x49\x92\x5B\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1");
            return false;
        }
        if (k == '}' && depth > 0) return true;
        if (k == ',' || IsDataToken(k)) {
            MlHslTree* d = node->AddChildTree();
            if (!d) return false;
            d->m_type = ML_HSL_TREE_TYPE_DATA;
            d->m_value = k == ',' ? MlHslData(MlString(), MlHslData::kInteger)
                                  : MlHslData(MlString(t.text, t.length), DataKind(k));
            continue;
        }
        int symbol = 0;
        if (k == kHslTokenName) {
            symbol = _parseSymbol(node, t, depth);
            if (symbol == 0) return false;
            if (symbol == 1) continue;
            if (depth > 0) return true;  // the "}" after the name closed this block
        }
        if (k == '}' || symbol == 2) {
            // A "}" at the outer level, also one that ends a name, closes nothing.
            // "'}'の数が多すぎます。"
            _errorPrint("%s", "'}'\x82\xCC\x90\x94\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81\x42");
            return false;
        }
        // "ツリーの解釈中に不正な文字'%s'がありました。" / "ツリーの書式が不正です"
        _errorBadToken(
            t,
            "\x83\x63\x83\x8A\x81\x5B\x82\xCC\x89\xF0\x8E\xDF\x92\x86\x82\xC9\x95\x73\x90\xB3\x82\xC8"
            "\x95\xB6\x8E\x9A'%s'\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB5\x82\xBD\x81\x42",
            "\x83\x63\x83\x8A\x81\x5B\x82\xCC\x8F\x91\x8E\xAE\x82\xAA\x95\x73\x90\xB3\x82\xC5\x82\xB7");
        return false;
    }
}

int MlHslParser::_parseSymbol(MlHslTree* parent, const Token& name, int depth) {
    MlHslTree* node = parent->AddChildTree();
    if (!node) return 0;
    node->m_type = ML_HSL_TREE_TYPE_SYMBOL;
    node->m_value = MlHslData(MlString(name.text, name.length), MlHslData::kString);
    bool hadList = false;
    for (;;) {
        Token t;
        int k = _getToken(t);
        if (k == '(') {
            if (hadList) {
                // "プロパティリストが多重定義されています。"
                _errorPrint(
                    "%s",
                    "\x83\x76\x83\x8D\x83\x70\x83\x65\x83\x42\x83\x8A\x83\x58\x83\x67\x82\xAA\x91\xBD"
                    "\x8F\x64\x92\xE8\x8B\x60\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42");
                return 0;
            }
            hadList = true;
            if (!_parseProperty(node)) return 0;
            continue;
        }
        if (k == '{') {
            if (!_parseTree(node, depth + 1)) return 0;
            _skipSpace();
            if (*m_pos == ',') ++m_pos;
            return 1;
        }
        if (k == ',') return 1;
        if (k == '}') return 2;
        // "シンボルの解釈中に不正な文字'%s'がありました。" / "シンボルの書式が不正です。"
        _errorBadToken(
            t,
            "\x83\x56\x83\x93\x83\x7B\x83\x8B\x82\xCC\x89\xF0\x8E\xDF\x92\x86\x82\xC9\x95\x73\x90\xB3"
            "\x82\xC8\x95\xB6\x8E\x9A'%s'\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB5\x82\xBD\x81\x42",
            "\x83\x56\x83\x93\x83\x7B\x83\x8B\x82\xCC\x8F\x91\x8E\xAE\x82\xAA\x95\x73\x90\xB3\x82\xC5"
            "\x82\xB7\x81\x42");
        return 0;
    }
}

bool MlHslParser::_parseProperty(MlHslTree* node) {
    for (;;) {
        Token t;
        int k = _getToken(t);
        if (k == ')') return true;
        if (k != kHslTokenName) {
            // "プロパティの解釈中に不正な文字'%s'がありました。" / "プロパティの書式が不正です。"
            _errorBadToken(
                t,
                "\x83\x76\x83\x8D\x83\x70\x83\x65\x83\x42\x82\xCC\x89\xF0\x8E\xDF\x92\x86\x82\xC9\x95"
                "\x73\x90\xB3\x82\xC8\x95\xB6\x8E\x9A'%s'\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB5\x82"
                "\xBD\x81\x42",
                "\x83\x76\x83\x8D\x83\x70\x83\x65\x83\x42\x82\xCC\x8F\x91\x8E\xAE\x82\xAA\x95\x73\x90"
                "\xB3\x82\xC5\x82\xB7\x81\x42");
            return false;
        }
        MlString name(t.text, t.length);
        if (_getToken(t) != '=') {
            // "プロパティ'%s'が'='で結ばれていません。"
            _errorPrint(
                "\x83\x76\x83\x8D\x83\x70\x83\x65\x83\x42'%s'\x82\xAA'='\x82\xC5\x8C\x8B\x82\xCE\x82\xEA"
                "\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42",
                name.GetString());
            return false;
        }
        k = _getToken(t);
        if (!IsDataToken(k)) {
            // "プロパティ'%s'のデータが不正です。"
            _errorPrint(
                "\x83\x76\x83\x8D\x83\x70\x83\x65\x83\x42'%s'\x82\xCC\x83\x66\x81\x5B\x83\x5E\x82\xAA\x95"
                "\x73\x90\xB3\x82\xC5\x82\xB7\x81\x42",
                name.GetString());
            return false;
        }
        const MlHslData& stored = node->SetProperty(name, MlHslData(MlString(t.text, t.length), DataKind(k)));
        if (&stored == &MlHslTree::_def_result) return false;  // the heap refused the record
    }
}
