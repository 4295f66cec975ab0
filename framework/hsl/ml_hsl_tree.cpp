// HSL tree nodes: children, properties, copies and moves of subtrees.
#include "framework/hsl/ml_hsl_tree.h"

// Keeps each node in a doubly linked sibling list under its parent, with its properties in a
// singly linked list of their own. Changes to the child lists go through _linkChild and _unlink,
// which keep both neighbours and the parent's first and last pointers in step. Lookups walk the
// lists from the head, so a position or name costs a linear search. Copies are built node by node
// by _duplicateTreeSub, while CutTree and AppendTree relink existing nodes. A missing property is
// answered with a reference to the shared _def_result rather than a failure.
const MlHslData MlHslTree::_def_result;

MlHslTree::MlHslTree() : m_type(ML_HSL_TREE_TYPE_ROOT), m_value("ROOT") {}

MlHslTree::MlHslTree(ML_HSL_TREE_TYPE type) : m_type(type) {}

// Deleting a node also takes it out of its parent, so EraseChildTree and DestroyTree need no step
// of their own for that. The child loop ends because unlinking the first child moves m_firstChild
// on to the next one.
MlHslTree::~MlHslTree() {
    while (m_firstChild) delete m_firstChild;  // each child unlinks itself
    _unlink();
    for (MlHslProperty* p = m_firstProperty; p;) {
        MlHslProperty* next = p->m_next;
        delete p;
        p = next;
    }
}

void MlHslTree::_unlink() {
    // A node without a previous sibling is its parent's first child, so the parent's pointer has
    // to move instead. A detached node has neither sibling nor parent, and nothing changes.
    if (m_prev)
        m_prev->m_next = m_next;
    else if (m_parent)
        m_parent->m_firstChild = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
    else if (m_parent)
        m_parent->m_lastChild = m_prev;
    // Cleared links mark the node as detached, so a later _unlink, such as the one in the
    // destructor, cannot touch the old parent or siblings.
    m_prev = m_next = m_parent = nullptr;
}

// Links a detached node as a child before `before` (at the end when null).
void MlHslTree::_linkChild(MlHslTree* child, MlHslTree* before) {
    // `before` must be null or a child of this node, and `child` must already be unlinked, since
    // its old links are overwritten here.
    child->m_parent = this;
    child->m_next = before;
    // Read the old neighbour before the lines below change before->m_prev or m_lastChild;
    // afterwards both would lead to the child itself.
    child->m_prev = before ? before->m_prev : m_lastChild;
    if (child->m_prev)
        child->m_prev->m_next = child;
    else
        m_firstChild = child;
    if (before)
        before->m_prev = child;
    else
        m_lastChild = child;
}

bool MlHslTree::_nameIs(const char* name) const {
    if (!name) return false;
    // A value made from a number may have no text yet, so it is produced before comparing. The
    // node type is not checked: a data child whose text equals the name matches too.
    if (m_value.m_text.IsEmpty()) m_value._makeSureStringExistSub();
    return m_value.m_text == name;
}

int MlHslTree::GetChildSize() const {
    int n = 0;
    for (const MlHslTree* c = m_firstChild; c; c = c->m_next) ++n;
    return n;
}

int MlHslTree::GetChildSize(const char* name) const {
    int n = 0;
    for (const MlHslTree* c = m_firstChild; c; c = c->m_next) n += c->_nameIs(name);
    return n;
}

MlHslTree* MlHslTree::GetChildTree(int position) const {
    if (position < 0) return nullptr;
    MlHslTree* c = m_firstChild;
    // The walk stops at the end of the list, so a position equal to or beyond the child count
    // gives null.
    for (; c && position; --position) c = c->m_next;
    return c;
}

MlHslTree* MlHslTree::GetChildTree(const char* name, int occurrence) const {
    if (occurrence < 0) return nullptr;
    // The count drops only on a name match, because && skips the decrement otherwise. For children
    // a, b, a and occurrence 1, the first a lowers it to 0, b leaves it alone and the second a is
    // returned.
    for (MlHslTree* c = m_firstChild; c; c = c->m_next)
        if (c->_nameIs(name) && occurrence-- == 0) return c;
    return nullptr;
}

MlHslTree* MlHslTree::GetNextTree(const char* name) const {
    for (MlHslTree* c = m_next; c; c = c->m_next)
        if (c->_nameIs(name)) return c;
    return nullptr;
}

MlHslTree* MlHslTree::AddChildTree() {
    MlHslTree* c = new MlHslTree(ML_HSL_TREE_TYPE_NEW);
    if (c) _linkChild(c, nullptr);
    return c;
}

MlHslTree* MlHslTree::InsertChildTree(int position) {
    MlHslTree* c = new MlHslTree(ML_HSL_TREE_TYPE_NEW);
    // A position past the end makes GetChildTree return null, which _linkChild takes as "append";
    // zero and negative positions insert at the front.
    if (c) _linkChild(c, position <= 0 ? m_firstChild : GetChildTree(position));
    return c;
}

// A position without a child gives delete a null pointer, which does nothing. Later siblings move
// down by one position.
void MlHslTree::EraseChildTree(int position) { delete GetChildTree(position); }

void MlHslTree::EraseChildTree(const char* name, int occurrence) { delete GetChildTree(name, occurrence); }

MlHslRoot* MlHslTree::DuplicateTree() const {
    MlHslRoot* r = new MlHslRoot;
    if (!r) return nullptr;
    // The copy hangs below the new root as its only child, whereas CreateClone copies into the new
    // root itself.
    MlHslTree* c = r->AddChildTree();
    if (!c || !c->_duplicateTreeSub(this)) {
        // Deleting the root also frees whatever part of the copy was already linked below it.
        delete r;
        return nullptr;
    }
    return r;
}

MlHslRoot* MlHslTree::CutTree() {
    // The new root is allocated before anything is unlinked, so a refused allocation leaves the
    // node where it was.
    MlHslRoot* r = new MlHslRoot;
    if (!r) return nullptr;
    _unlink();
    r->_linkChild(this, nullptr);
    return r;
}

// When it returns early, the root is not deleted and stays with the caller. On success the root's
// own value and properties are lost with it.
void MlHslTree::AppendTree(MlHslRoot* root, int position) {
    if (!root) return;
    // Moving a root's children into its own subtree would make a cycle.
    for (const MlHslTree* p = this; p; p = p->m_parent)
        if (p == root) return;
    // Looked up once, because each insertion shifts positions. With children a, b, c, position 1
    // and a root holding x, y, `before` stays b and the result is a, x, y, b, c.
    MlHslTree* before = position <= 0 ? m_firstChild : GetChildTree(position);
    while (MlHslTree* c = root->m_firstChild) {
        c->_unlink();
        _linkChild(c, before);
    }
    delete root;
}

// Appends to what the node already holds, and its callers pass fresh nodes outside `src`: the
// source lists are walked while these grow. A false return leaves a partial copy for the caller to
// delete.
bool MlHslTree::_duplicateTreeSub(const MlHslTree* src) {
    m_type = src->m_type;
    m_value = src->m_value;
    MlHslProperty** tail = &m_firstProperty;
    while (*tail) tail = &(*tail)->m_next;
    for (const MlHslProperty* p = src->m_firstProperty; p; p = p->m_next) {
        // The copy's m_next starts null, so the list is properly ended after each step, even if
        // the next allocation fails.
        MlHslProperty* q = new MlHslProperty(*p);
        if (!q) return false;
        *tail = q;
        tail = &q->m_next;
    }
    for (const MlHslTree* c = src->m_firstChild; c; c = c->m_next) {
        MlHslTree* d = AddChildTree();
        if (!d || !d->_duplicateTreeSub(c)) return false;
    }
    return true;
}

MlHslRoot* MlHslRoot::CreateClone() const {
    MlHslRoot* r = new MlHslRoot;
    if (r && !r->_duplicateTreeSub(this)) {
        delete r;
        return nullptr;
    }
    return r;
}

// Properties.

MlHslProperty* MlHslTree::_findProperty(const char* name) const {
    if (!name) return nullptr;
    for (MlHslProperty* p = m_firstProperty; p; p = p->m_next)
        if (p->m_name == name) return p;
    return nullptr;
}

MlHslProperty* MlHslTree::_propertyAt(int position) const {
    if (position < 0) return nullptr;
    MlHslProperty* p = m_firstProperty;
    for (; p && position; --position) p = p->m_next;
    return p;
}

int MlHslTree::GetPropertySize() const {
    int n = 0;
    for (const MlHslProperty* p = m_firstProperty; p; p = p->m_next) ++n;
    return n;
}

const MlHslData& MlHslTree::GetProperty(const char* name) const { return GetProperty(name, _def_result); }

const MlHslData& MlHslTree::GetProperty(const char* name, const MlHslData& def) const {
    const MlHslProperty* p = _findProperty(name);
    return p ? p->m_value : def;
}

const MlHslData& MlHslTree::GetProperty(int position) const { return GetProperty(position, _def_result); }

const MlHslData& MlHslTree::GetProperty(int position, const MlHslData& def) const {
    const MlHslProperty* p = _propertyAt(position);
    return p ? p->m_value : def;
}

const char* MlHslTree::GetPropertyName(int position) const {
    const MlHslProperty* p = _propertyAt(position);
    return p ? p->m_name.GetString() : nullptr;
}

// The returned reference points into the property, so it lasts only until that property or its
// node is deleted.
const MlHslData& MlHslTree::SetProperty(const MlString& name, const MlHslData& value) {
    MlHslProperty* p = _findProperty(name.GetString());
    if (!p) {
        p = new MlHslProperty;
        if (!p) return _def_result;
        p->m_name = name;
        MlHslProperty** tail = &m_firstProperty;
        while (*tail) tail = &(*tail)->m_next;
        *tail = p;
    }
    p->m_value = value;
    return p->m_value;
}

const MlHslData& MlHslTree::SetProperty(const char* name, const MlHslData& value) {
    return SetProperty(MlString(name), value);
}

void MlHslTree::EraseProperty(const char* name) {
    if (!name) return;
    // `link` is the pointer that leads to the current property, either m_firstProperty or a
    // predecessor's m_next, so removing the head needs no special case.
    for (MlHslProperty** link = &m_firstProperty; *link; link = &(*link)->m_next) {
        if ((*link)->m_name == name) {
            MlHslProperty* p = *link;
            *link = p->m_next;
            delete p;
            // Only the first match goes; a second property of the same name would then be the one
            // that lookups find.
            return;
        }
    }
}

int MlHslTree::CheckPropertyExist(const char* name) const { return _findProperty(name) ? 1 : 0; }

void MlHslTree::SetPropertyComment(const char* name, const char* comment) {
    if (MlHslProperty* p = _findProperty(name)) p->m_comment = MlString(comment);
}

void MlHslTree::SetPropertyComment(const char* name, const MlString& comment) {
    if (MlHslProperty* p = _findProperty(name)) p->m_comment = comment;
}

void MlHslTree::SetPropertyComment(int position, const char* comment) {
    if (MlHslProperty* p = _propertyAt(position)) p->m_comment = MlString(comment);
}

void MlHslTree::SetPropertyComment(int position, const MlString& comment) {
    if (MlHslProperty* p = _propertyAt(position)) p->m_comment = comment;
}

const char* MlHslTree::GetPropertyComment(const char* name) const {
    const MlHslProperty* p = _findProperty(name);
    return p ? p->m_comment.GetString() : nullptr;
}

const char* MlHslTree::GetPropertyComment(int position) const {
    const MlHslProperty* p = _propertyAt(position);
    return p ? p->m_comment.GetString() : nullptr;
}
