/*
 * Walks a tree from a start node through its later siblings, parents before children when
 * recursing, with a stack of entered nodes for the way back.
 */
#include "config/qinfo.h"

QInfoIterator::QInfoIterator(QInfo* tree, const char* path) : info(tree)
{
    current = info ? info->FindNode(path) : nullptr;
    if (current && current->type == QINFO_SECTION)
        current = current->child;
}

bool QInfoIterator::Step(bool recurse)
{
    if (!current)
        return false;
    if (recurse && current->child) {
        // Past the tenth section the way back resumes after the deepest one
        // remembered.
        if (depth < QINFO_MAX_PATH_NODES)
            stack[depth++] = current;
        current = current->child;
        return true;
    }
    current = current->next;
    // Several levels can end at once; with the stack empty the walk stops, never climbing above
    // its starting level.
    while (!current && depth > 0)
        current = stack[--depth]->next;
    return current != nullptr;
}

bool QInfoIterator::NextPath(QStr& out, bool recurse)
{
    while (current) {
        QInfoNode* n = current;
        // Moves on first, so Current() is already past the node reported.
        Step(recurse);
        // A hidden comment has type 0x100, not 0, so it is reported.
        if (n->type != QINFO_COMMENT) {
            n->GetPath(out);
            return true;
        }
    }
    return false;
}
