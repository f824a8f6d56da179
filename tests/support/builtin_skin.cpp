/*
 * Replaces theSkin with an owned Skin, then restores the saved pointer before deleting the owned
 * one.
 */
#include "tests/support/builtin_skin.h"

#include "toolkit/core/skin.h"

namespace widgettest {

BuiltinSkin::BuiltinSkin() : skin(nullptr), previous(VNX::theSkin)
{
    skin = new VNX::Skin("default");
    VNX::theSkin = skin;
}

BuiltinSkin::~BuiltinSkin()
{
    VNX::theSkin = previous;
    delete skin;
}

} // namespace widgettest
