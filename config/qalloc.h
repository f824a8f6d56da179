// Allocation functions of the configuration library. Every NUL-terminated
// string the library keeps (node names and values, file and object names) is
// made here and released with QFree; QStr manages its own storage.
#ifndef QCONFIG_QALLOC_H
#define QCONFIG_QALLOC_H
void* QAllocZeroed(int n);
void* QAlloc(int n);
void QFree(void* p);
// A zero-filled copy of s, or null when memory runs out. s must not be null.
char* QStrDup(const char* s);

#endif
