// The choice of the implementation a platform seam uses: Allegro's by
// default, one a test installs while it runs.
#ifndef VORNIX_PLATFORM_SEAM_H
#define VORNIX_PLATFORM_SEAM_H

namespace VNX {

template <class T> class Seam
{
public:
    // constexpr, so the choice is made before any constructor runs and a
    // static object elsewhere may use the seam.
    constexpr explicit Seam(T& fallback) : fallback(&fallback), current(&fallback) {}

    T& Get() const { return *current; }

    // NULL restores the default; returns the implementation used until now.
    T* Set(T* next)
    {
        T* previous = current;
        current = next ? next : fallback;
        return previous;
    }

private:
    T* fallback;
    T* current;
};

} // namespace VNX

#endif
