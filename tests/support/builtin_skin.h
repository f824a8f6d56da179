// The built-in skin as theSkin for one scope; the previous one is put back.
// Make it after the colour depth is set (TestScreen sets 32 bits).
#ifndef CARSETUP_TESTS_SUPPORT_BUILTIN_SKIN_H
#define CARSETUP_TESTS_SUPPORT_BUILTIN_SKIN_H

namespace VNX {
class Skin;
}

namespace widgettest {

class BuiltinSkin
{
public:
    BuiltinSkin();
    ~BuiltinSkin();
    BuiltinSkin(const BuiltinSkin&) = delete;
    BuiltinSkin& operator=(const BuiltinSkin&) = delete;

    VNX::Skin* skin;

private:
    VNX::Skin* previous;
};

} // namespace widgettest

#endif
