// Structural equality of HSL trees for the tests and the fuzz target: types, value kinds and
// texts, properties in order, children in order. Comments are not part of the comparison.
#pragma once

#include <string>

#include "framework/hsl/ml_hsl_tree.h"

inline bool HslTreesEqual(const MlHslTree* a, const MlHslTree* b, std::string* why,
                          const std::string& path = "") {
    auto fail = [&](const std::string& what) {
        if (why) *why = path + ": " + what;
        return false;
    };
    if (a->m_type != b->m_type) return fail("type");
    if (a->m_value.GetKind() != b->m_value.GetKind()) return fail("kind");
    std::string va = a->m_value.GetDataString().GetString(), vb = b->m_value.GetDataString().GetString();
    if (va != vb) return fail("value " + va + " / " + vb);
    const MlHslProperty* pa = a->m_firstProperty;
    const MlHslProperty* pb = b->m_firstProperty;
    for (; pa && pb; pa = pa->m_next, pb = pb->m_next) {
        if (!(pa->m_name == pb->m_name)) return fail(std::string("property name ") + pa->m_name.GetString());
        if (pa->m_value.GetKind() != pb->m_value.GetKind()) return fail("property kind");
        if (!(pa->m_value.GetDataString() == pb->m_value.GetDataString())) return fail("property value");
    }
    if (pa || pb) return fail("property count");
    const MlHslTree* ca = a->m_firstChild;
    const MlHslTree* cb = b->m_firstChild;
    for (int i = 0; ca && cb; ca = ca->m_next, cb = cb->m_next, ++i)
        if (!HslTreesEqual(ca, cb, why, path + "/" + std::to_string(i))) return false;
    if (ca || cb) return fail("child count");
    return true;
}
