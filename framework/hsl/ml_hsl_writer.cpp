// The HSL writer: a tree back to text that the parser reads as the same tree, with node and
// property comments as "//" lines.
#include "framework/hsl/ml_hsl_parser.h"
#include "framework/string/ml_string_iterator.h"

namespace {

// Characters, not bytes, so that pads line up under Shift-JIS names.
int CharacterCount(const MlString& s) {
    int n = 0;
    MlStringIteratorSJIS it;
    it.AttachString(&s);
    for (; it.GetKind() != kMlCharEnd; it.GetNext()) ++n;
    return n;
}

MlString Spaces(const MlString& base, int n) {
    // The base is copied with its tabs intact, so the spaces start wherever those tabs end.
    MlString s = base;
    s.Append(n, ' ');
    return s;
}

}  // namespace

// Only the children are written, at depth 0; the given node's own name, properties and comment do
// not appear. A null node gives an empty string.
MlString MlHslParser::WriteTree(const MlHslTree* node, unsigned inlineComments) {
    MlString out;
    if (!node) return out;
    for (const MlHslTree* c = node->m_firstChild; c; c = c->m_next) _writeTreeSub(out, c, 0, inlineComments);
    return out;
}

// The caller has already placed the first line's indent and must add the final newline, or the
// next token would fall inside the comment.
void MlHslParser::_createComment(MlString& out, const MlString& comment, const MlString& indent) {
    const char* s = comment.GetString();
    const char* end = s + comment.GetLength();
    // The test s <= end keeps a last empty line: "a\n" gives "// a" and then a bare "// ", while
    // "a" ends after one pass.
    for (bool first = true; first || s <= end; first = false) {
        const char* lf = s;
        while (lf < end && *lf != '\n') ++lf;
        if (!first) {
            out.Append("\n");
            out.Append(indent);
        }
        out.Append("// ");
        out.Append(s, static_cast<int>(lf - s));
        s = lf + 1;
    }
}

void MlHslParser::_writeTreeSub(MlString& out, const MlHslTree* node, int depth, unsigned inlineComments) {
    MlString indent;
    indent.Assign(depth, '\t');
    if (!node->m_comment.IsEmpty()) {
        out.Append(indent);
        _createComment(out, node->m_comment, indent);
        out.Append("\n");
    }
    MlString text;
    // Data values go through GetDataString, which quotes strings; names are written bare.
    if (node->m_type == ML_HSL_TREE_TYPE_DATA) {
        text = node->m_value.GetDataString();
    } else {
        if (node->m_value.m_text.IsEmpty()) node->m_value._makeSureStringExistSub();
        text = node->m_value.m_text;
    }
    out.Append(indent);
    out.Append(text);
    // Puts the properties and the closing bracket under the opening one: at depth 1 the name "abc"
    // gives a tab and three spaces.
    MlString pad = Spaces(indent, CharacterCount(text));
    if (node->m_firstProperty) {
        out.Append("(\n");
        for (const MlHslProperty* p = node->m_firstProperty; p; p = p->m_next) {
            MlString value = p->m_value.GetDataString();
            if (!p->m_comment.IsEmpty() && inlineComments) {
                MlString first;
                first.Format("  %s = %s, ", p->m_name.GetString(), value.GetString());
                out.Append(pad);
                out.Append(first);
                // Further comment lines align with the first: "  x = 5, " is 9 characters, so they
                // start 9 past the pad.
                _createComment(out, p->m_comment, Spaces(pad, CharacterCount(first)));
                out.Append("\n");
                continue;
            }
            if (!p->m_comment.IsEmpty()) {
                out.Append(pad);
                out.Append("  ");
                _createComment(out, p->m_comment, Spaces(pad, 2));
                out.Append("\n");
            }
            out.Append(pad);
            out.Append("  ");
            out.Append(p->m_name);
            out.Append(" = ");
            out.Append(value);
            out.Append(",\n");
        }
        out.Append(pad);
        out.Append(")");
    }
    if (node->m_firstChild) {
        // Children stand one tab deeper, and each node ends with a comma whether or not it has a
        // block.
        out.Append(" {\n");
        for (const MlHslTree* c = node->m_firstChild; c; c = c->m_next)
            _writeTreeSub(out, c, depth + 1, inlineComments);
        out.Append(indent);
        out.Append("},\n");
    } else {
        out.Append(",\n");
    }
}
