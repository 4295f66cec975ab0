// Character iteration over MlString texts.
#include "framework/string/ml_string_iterator.h"

#include "framework/string/ml_string.h"

int MlStringIteratorBase::_parse_text(const char* p) {
    m_char[0] = *p;
    m_char[1] = 0;
    m_char[2] = 0;
    m_kind = *p ? kMlCharSingle : kMlCharEnd;
    return *p ? 1 : 0;
}

int MlStringIteratorSJIS::_parse_text(const char* p) {
    unsigned char b = static_cast<unsigned char>(*p);
    // A lead byte right before the terminator has no pair: it counts as a single byte, so
    // no step ever passes the terminator.
    if (MlIsSJISLead(b) && p[1]) {
        m_char[0] = p[0];
        m_char[1] = p[1];
        m_char[2] = 0;
        m_kind = kMlCharDouble;
        return 1;
    }
    return MlStringIteratorBase::_parse_text(p);
}

int MlStringIteratorBase::_readAt(int32_t position) {
    m_position = position;
    return _parse_text(m_string ? m_string->GetString() + position : MlString::_NULL_VALUE);
}

void MlStringIteratorBase::AttachString(const MlString* string) {
    m_string = string;
    GetFirst();
}

int MlStringIteratorBase::GetFirst() { return _readAt(0); }

int MlStringIteratorBase::GetNext(int count) {
    if (m_kind == kMlCharEnd) return 0;
    for (int i = 0; i < count; ++i)
        if (!_readAt(m_position + GetWidth())) return 0;
    return 1;
}

int MlStringIteratorBase::GetPrev(int count) {
    for (int i = 0; i < count; ++i) {
        if (m_position == 0) {
            _readAt(0);
            return 0;
        }
        // The previous start is found by walking from the text's start: looking back from
        // a position cannot tell a second byte from a first one.
        int32_t target = m_position;
        _readAt(0);
        while (m_kind != kMlCharEnd && m_position + GetWidth() < target) _readAt(m_position + GetWidth());
    }
    return 1;
}

int MlStringIteratorBase::GetLast() {
    if (!_readAt(0)) return 0;
    int32_t last = 0;
    while (m_kind != kMlCharEnd) {
        last = m_position;
        _readAt(m_position + GetWidth());
    }
    _readAt(last);
    return 1;
}

void MlStringIteratorBase::Copy(const MlStringIteratorBase& other) {
    m_string = other.m_string;
    m_position = other.m_position;
    m_char[0] = other.m_char[0];
    m_char[1] = other.m_char[1];
    m_char[2] = other.m_char[2];
    m_kind = other.m_kind;
}
