/*
 * Builds, edits and frees the nodes of the tree and spells out a node's dotted path. A node's name
 * and value are either its own heap copies or text in the reader's arena; the storage bits say
 * which, and the setters and the destructor test them before freeing. AddChild makes a node with
 * its parent set and hands it to Append, which links it last.
 */
#include "config/qalloc.h"
#include "config/qinfo.h"

#include <cstring>
#include <string>

QInfoNode::QInfoNode(QInfoNode* parentNode, int nodeType, const char* nodeName,
                     const char* nodeValue)
    : type(nodeType), parent(parentNode)
{
    name = QStrDup(nodeName ? nodeName : "");
    if (nodeValue)
        value = QStrDup(nodeValue);
}

// Takes both pointers without copying; with both text bits set, the destructor frees neither.
QInfoNode::QInfoNode(QInfoNode* parentNode, int nodeType, char* nodeName, char* nodeValue, InArena)
    : type(nodeType), value(nodeValue), name(nodeName), parent(parentNode),
      storage(NODE_IN_ARENA | NAME_IN_ARENA | VALUE_IN_ARENA)
{
}

QInfoNode::~QInfoNode()
{
    if (!(storage & NAME_IN_ARENA))
        QFree(name);
    if (!(storage & VALUE_IN_ARENA))
        QFree(value);
}

// Leaves the parent of node alone, so it must have been built with this one as parent.
void QInfoNode::Append(QInfoNode* node)
{
    if (lastChild)
        lastChild->next = node;
    else
        child = node;
    lastChild = node;
}

QInfoNode* QInfoNode::AddChild(int childType, const char* childName, const char* childValue)
{
    QInfoNode* node = new QInfoNode(this, childType, childName, childValue);
    Append(node);
    return node;
}

// A replaced text of the reader stays in the arena until the tree goes;
// the new one is the node's own.
void QInfoNode::SetName(const char* n)
{
    // Copied before the free, since n may be this node's own name.
    char* copy = QStrDup(n ? n : "");
    if (!(storage & NAME_IN_ARENA))
        QFree(name);
    name = copy;
    storage &= ~NAME_IN_ARENA;
}

void QInfoNode::SetValue(const char* v)
{
    // Copy first: v may be this node's own value.
    char* copy = v ? QStrDup(v) : nullptr;
    if (!(storage & VALUE_IN_ARENA))
        QFree(value);
    value = copy;
    storage &= ~VALUE_IN_ARENA;
}

void QInfoNode::AdoptArenaValue(char* v)
{
    if (!(storage & VALUE_IN_ARENA))
        QFree(value);
    value = v;
    storage |= VALUE_IN_ARENA;
}

void QInfoNode::GetPath(QStr& out) const
{
    const QInfoNode* chain[QINFO_MAX_PATH_NODES];
    int count = 0;
    const QInfoNode* n = this;
    chain[count++] = n;
    // The root is never part of a path (except the root's own, "root").
    while (count < QINFO_MAX_PATH_NODES && n->parent && n->parent->parent) {
        n = n->parent;
        chain[count++] = n;
    }
    size_t length = 0;
    for (int i = 0; i < count; ++i)
        length += std::strlen(chain[i]->name) + 1;
    std::string text;
    text.reserve(length);
    // The chain runs from this node upwards, so reading it backwards turns c, b, a into "a.b.c".
    for (int i = count - 1; i >= 0; --i) {
        text += chain[i]->name;
        if (i > 0)
            text += '.';
    }
    out.Assign(text.c_str());
}
