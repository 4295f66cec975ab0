// The in-memory form of an HSL text: named nodes with ordered properties and children, data
// nodes with one value. Values keep the text they were read from and become numbers only
// when a number is asked for. Nodes and properties live on the framework heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/string/ml_string.h"

enum ML_HSL_TREE_TYPE {
    ML_HSL_TREE_TYPE_NEW = -2,  // made by AddChildTree or InsertChildTree
    ML_HSL_TREE_TYPE_DATA = 0,
    ML_HSL_TREE_TYPE_SYMBOL = 1,
    ML_HSL_TREE_TYPE_ROOT = 2,
};

// Objects of the tree take their memory from the framework heap. A refused block makes the
// new-expression give null (the operator does not throw).
struct MlHslHeapObject {
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* p) noexcept;
};

class MlHslData {
public:
    // Kinds; kNotConverted marks a number not yet derived from the text.
    static constexpr int kInteger = 0;
    static constexpr int kReal = 1;
    static constexpr int kString = 2;
    static constexpr int kNotConverted = int(0x80000000u);

    // Constant-initialised, so the static default is valid before any dynamic start-up code.
    constexpr MlHslData() : m_text(), m_number{0}, m_kind(kString) {}
    explicit MlHslData(int32_t value) : m_number{value}, m_kind(kInteger) {}
    explicit MlHslData(float value) : m_kind(kReal) { m_number.f = value; }
    explicit MlHslData(const char* text) : m_text(text), m_number{0}, m_kind(kString) {}
    // A value read from text: pass the kind with kNotConverted set.
    MlHslData(const MlString& text, int kind) : m_text(text), m_number{0}, m_kind(kind) {}

    int32_t GetS32() const;
    float GetF32() const;
    // Strings in double quotes, numbers as their text (made from the number when missing).
    MlString GetDataString() const;
    int GetKind() const { return m_kind & ~kNotConverted; }

    void _makeSureValueExistSub() const;
    void _makeSureStringExistSub() const;

    // Converted on first use, so a const value still fills them in.
    mutable MlString m_text;
    mutable union {
        int32_t i;
        float f;
    } m_number;
    mutable int m_kind;
};

struct MlHslProperty : MlHslHeapObject {
    MlHslProperty() = default;
    // A copy shares the strings and stays unlinked.
    MlHslProperty(const MlHslProperty& o) : m_name(o.m_name), m_value(o.m_value), m_comment(o.m_comment) {}
    MlHslProperty& operator=(const MlHslProperty& o) {
        m_name = o.m_name;
        m_value = o.m_value;
        m_comment = o.m_comment;
        return *this;
    }

    MlString m_name;
    MlHslData m_value;
    MlString m_comment;
    MlHslProperty* m_next = nullptr;
};

class MlHslRoot;

class MlHslTree : public MlHslHeapObject {
public:
    MlHslTree();  // a root-type node valued "ROOT"
    explicit MlHslTree(ML_HSL_TREE_TYPE type);
    virtual ~MlHslTree();
    MlHslTree(const MlHslTree&) = delete;
    MlHslTree& operator=(const MlHslTree&) = delete;

    int GetChildSize() const;
    int GetChildSize(const char* name) const;
    MlHslTree* GetChildTree(int position) const;
    MlHslTree* GetChildTree(const char* name, int occurrence = 0) const;
    MlHslTree* GetNextTree() const { return m_next; }
    MlHslTree* GetNextTree(const char* name) const;
    MlHslTree* GetParent() const { return m_parent; }
    MlHslTree* GetFirstChild() const { return m_firstChild; }
    MlHslTree* GetLastChild() const { return m_lastChild; }
    MlHslTree* GetPrevTree() const { return m_prev; }

    // New nodes of type ML_HSL_TREE_TYPE_NEW; null when the heap refuses.
    MlHslTree* AddChildTree();
    MlHslTree* InsertChildTree(int position);
    void EraseChildTree(int position);
    void EraseChildTree(const char* name, int occurrence);

    MlHslRoot* DuplicateTree() const;
    MlHslRoot* CutTree();
    // Moves every child of `root` here, the first becoming child `position`, and deletes
    // the root. Refused (nothing moves) when this node lies inside `root`.
    void AppendTree(MlHslRoot* root, int position);
    void DestroyTree() { delete this; }

    int GetPropertySize() const;
    // The first property's value, else `def` (the caller keeps it alive) or _def_result.
    const MlHslData& GetProperty(const char* name) const;
    const MlHslData& GetProperty(const char* name, const MlHslData& def) const;
    const MlHslData& GetProperty(int position) const;
    const MlHslData& GetProperty(int position, const MlHslData& def) const;
    const char* GetPropertyName(int position) const;
    // Replaces the first property of the name in its place (keeping its comment) or appends
    // one; returns the stored value (_def_result when the heap refuses).
    const MlHslData& SetProperty(const char* name, const MlHslData& value);
    const MlHslData& SetProperty(const MlString& name, const MlHslData& value);
    void EraseProperty(const char* name);
    int CheckPropertyExist(const char* name) const;
    void SetPropertyComment(const char* name, const char* comment);
    void SetPropertyComment(const char* name, const MlString& comment);
    void SetPropertyComment(int position, const char* comment);
    void SetPropertyComment(int position, const MlString& comment);
    const char* GetPropertyComment(const char* name) const;
    const char* GetPropertyComment(int position) const;
    MlHslProperty* GetFirstProperty() const { return m_firstProperty; }

    // Copies type, value, properties and the whole subtree of `src` into this node; false
    // when the heap refused part of it.
    bool _duplicateTreeSub(const MlHslTree* src);

    static const MlHslData _def_result;

    int m_type;          // ML_HSL_TREE_TYPE
    MlHslData m_value;   // a data node's value; the name of a named node or root
    MlString m_comment;  // written before the node; never copied
    MlHslTree* m_next = nullptr;
    MlHslTree* m_prev = nullptr;
    MlHslTree* m_parent = nullptr;
    MlHslTree* m_firstChild = nullptr;
    MlHslTree* m_lastChild = nullptr;
    MlHslProperty* m_firstProperty = nullptr;

private:
    bool _nameIs(const char* name) const;
    MlHslProperty* _findProperty(const char* name) const;
    MlHslProperty* _propertyAt(int position) const;
    void _linkChild(MlHslTree* child, MlHslTree* before);
    void _unlink();
};

class MlHslRoot : public MlHslTree {
public:
    MlHslRoot() {}
    ~MlHslRoot() override {}
    // A new root holding copies of this root's type, value, properties and children.
    MlHslRoot* CreateClone() const;
};
