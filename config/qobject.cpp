/*
 * Keeps an object's optional name as its own copy, freed on replacement and destruction.
 */
#include "config/qobject.h"

#include "config/qalloc.h"

QObject::~QObject()
{
    QFree(name);
}

void QObject::SetName(const char* newName)
{
    QFree(name);
    name = QStrDup(newName ? newName : "<null-named>");
}

const char* QObject::GetName() const
{
    return name ? name : "<unnamed>";
}
