// Trees from text and text from trees, in memory, for tests of the tree
// text format.
#ifndef CARSETUP_TESTS_SUPPORT_TREETEXT_H
#define CARSETUP_TESTS_SUPPORT_TREETEXT_H
#include "config/qinfo.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// A tree read from text (it has no file of its own).
inline std::unique_ptr<QInfo> TreeFromText(const std::string& text)
{
    auto tree = std::make_unique<QInfo>("");
    std::string copy = text;
    QFile f("text", copy.empty() ? nullptr : &copy[0], static_cast<int>(copy.size()));
    tree->LoadFrom(&f);
    return tree;
}

// What the writer makes of the whole tree.
inline std::string TreeText(QInfo& tree)
{
    char* buf = nullptr;
    size_t len = 0;
    std::FILE* mem = open_memstream(&buf, &len);
    {
        QFile f("text", mem, QFILE_WRITE);
        tree.WriteNode(&f, tree.FindNode(nullptr), -1);
        f.Close();
    }
    std::string out(buf ? buf : "", len);
    std::free(buf);
    return out;
}

inline std::string Reformat(const std::string& text)
{
    return TreeText(*TreeFromText(text));
}

#endif
