// Sample handles: ownership, loading, copying and playing.
#include "toolkit/core/sample.h"

#include "config/qfilecheck.h"

#include "toolkit/core/settings.h"

#include <allegro.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace VNX {

namespace {

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

SAMPLE* NewSample(int bits, bool stereo, int freq, long len)
{
    if (len < 0 || len > INT_MAX)
        return nullptr;
    return create_sample(bits, stereo ? 1 : 0, freq, static_cast<int>(len));
}

// A sample of the same format holding the same data, or NULL. Allegro
// stores 8-bit samples in bytes and every other width in 16-bit words, so
// the data size follows that rule; a length whose size does not fit is no
// sample that can be copied.
SAMPLE* CopyOf(const SAMPLE* s)
{
    size_t unit = (s->bits == 8 ? 1 : 2) * (s->stereo ? 2 : 1);
    if (s->len > SIZE_MAX / unit || s->len > static_cast<unsigned long>(INT_MAX))
        return nullptr;
    SAMPLE* copy = NewSample(s->bits, s->stereo != 0, s->freq, static_cast<long>(s->len));
    if (!copy)
        return nullptr;
    size_t bytes = s->len * unit;
    if (bytes > 0 && copy->data && s->data)
        std::memcpy(copy->data, s->data, bytes);
    return copy;
}

} // namespace

Sample::Sample() : sample(nullptr), owned(false) {}

Sample::Sample(int bits, bool stereo, int freq, int len) : sample(nullptr), owned(false)
{
    Create(bits, stereo, freq, len);
}

Sample::Sample(const char* file) : sample(nullptr), owned(false)
{
    // A constructor has no result: a failed load holds no sample.
    static_cast<void>(Load(file));
}

Sample::Sample(SAMPLE* s) : sample(s), owned(false) {}

Sample::Sample(const Sample& other) : sample(other.sample), owned(false) {}

Sample::~Sample()
{
    Release();
}

void Sample::Release()
{
    if (owned && sample)
        destroy_sample(sample);
    sample = nullptr;
    owned = false;
}

void Sample::Adopt(SAMPLE* s, bool own)
{
    if (s && s == sample)
        return;
    Release();
    sample = s;
    owned = own && s;
}

Error Sample::Load(const char* file)
{
    if (!file || !QIsRegularFile(file))
        return Error::ERR_FILE_NOT_FOUND;
    SAMPLE* loaded = load_sample(file);
    if (!loaded)
        return Error::ERR_LOAD;
    Adopt(loaded, true);
    return Error::ERR_NONE;
}

bool Sample::Save(const char* file)
{
    if (!sample || !file)
        return false;
    return save_sample(file, sample) == 0;
}

// The copy is made before the old sample is released: s may be the sample
// this handle owns.
Sample& Sample::Set(SAMPLE* s, bool copy)
{
    if (!copy || !s) {
        Adopt(s, false);
        return *this;
    }
    SAMPLE* made = CopyOf(s);
    if (!made)
        made = NewSample(EMPTY_SAMPLE_BITS, false, EMPTY_SAMPLE_FREQUENCY, 0);
    Adopt(made, true);
    return *this;
}

Sample& Sample::Set(const Sample& other, bool copy)
{
    return Set(other.sample, copy);
}

Sample& Sample::operator=(SAMPLE* s)
{
    Adopt(s, false);
    return *this;
}

Sample& Sample::operator=(const Sample& other)
{
    Adopt(other.sample, false);
    return *this;
}

void Sample::Create(int bits, bool stereo, int freq, int len)
{
    sample = NewSample(bits, stereo, freq, len);
    owned = sample != nullptr;
}

void Sample::Destroy()
{
    if (owned && sample)
        Release();
}

int Sample::Play(int volume, int pan, int frequency, bool loop)
{
    if (!sample)
        return -1;
    return play_sample(sample, Clamp(volume, MIN_SAMPLE_VOLUME, MAX_SAMPLE_VOLUME),
                       Clamp(pan, MIN_SAMPLE_VOLUME, MAX_SAMPLE_VOLUME), frequency, loop ? 1 : 0);
}

void Sample::Adjust(int volume, int pan, int frequency, bool loop)
{
    if (sample)
        adjust_sample(sample, Clamp(volume, MIN_SAMPLE_VOLUME, MAX_SAMPLE_VOLUME),
                      Clamp(pan, MIN_SAMPLE_VOLUME, MAX_SAMPLE_VOLUME), frequency, loop ? 1 : 0);
}

void Sample::Stop()
{
    if (sample)
        stop_sample(sample);
}

int Sample::GetBits() const
{
    return sample ? sample->bits : 0;
}

bool Sample::IsStereo() const
{
    return sample && sample->stereo != 0;
}

int Sample::GetFrequency() const
{
    return sample ? sample->freq : 0;
}

int Sample::GetLength() const
{
    if (!sample)
        return 0;
    return sample->len > static_cast<unsigned long>(INT_MAX) ? INT_MAX
                                                             : static_cast<int>(sample->len);
}

bool IsSampleIndex(int index)
{
    return index >= 0 && index < SAMPLE_COUNT;
}

int InterfaceVolume()
{
    return Clamp(soundVolume, MIN_SOUND_VOLUME, MAX_SOUND_VOLUME);
}

int PlayInterfaceSound(const Sample& s)
{
    Sample sound(s);
    sound.Stop();
    return sound.Play(InterfaceVolume(), INTERFACE_PAN, INTERFACE_FREQUENCY, false);
}

} // namespace VNX
