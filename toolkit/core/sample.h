// Sample: the toolkit's handle on an Allegro sound sample, and the rule by
// which interface sounds are played.
//
// A handle is empty, an owner or an alias. Loading, creating and setting
// with copy true make an owner; wrapping, copy construction, assignment
// and setting with copy false make an alias, which never frees anything
// and is valid only while the owner still holds the sample. Taking the
// sample a handle already holds releases nothing and keeps its ownership.
#ifndef VORNIX_CORE_SAMPLE_H
#define VORNIX_CORE_SAMPLE_H

#include "toolkit/core/error.h"

struct SAMPLE;

namespace VNX {

// Samples in a skin's table: 0-6 are the interface sounds, the rest are
// free for the application.
const int SAMPLE_COUNT = 1024;

// Volume and pan as Allegro takes them; values outside are held to this
// range.
const int MIN_SAMPLE_VOLUME = 0;
const int MAX_SAMPLE_VOLUME = 255;
// Interface sounds play centred, at the sample's own pitch (Allegro's
// frequency is relative: 1000 is unchanged) and once.
const int INTERFACE_PAN = 127;
const int INTERFACE_FREQUENCY = 1000;

// The empty sample that stands for a silent one (and for a failed copy).
const int EMPTY_SAMPLE_BITS = 8;
const int EMPTY_SAMPLE_FREQUENCY = 11025;

class Sample
{
public:
    SAMPLE* sample;
    bool owned;

    Sample();
    // A new owned sample; empty when Allegro cannot make it.
    Sample(int bits, bool stereo, int freq, int len);
    // Load with the result dropped: empty on failure.
    Sample(const char* file);
    Sample(SAMPLE* s);
    Sample(const Sample& other);
    virtual ~Sample();

    // ERR_FILE_NOT_FOUND (no such file, or a directory) or ERR_LOAD leave
    // the handle as it was; on success it owns the loaded sample.
    virtual Error Load(const char* file);
    // False for an empty handle or a failed write.
    virtual bool Save(const char* file);

    // Release, then wrap s (copy false) or own a copy of it: same format,
    // same data. A copy that cannot be made leaves an owned empty sample.
    Sample& Set(SAMPLE* s, bool copy);
    Sample& Set(const Sample& other, bool copy);
    // Release, then alias.
    Sample& operator=(SAMPLE* s);
    Sample& operator=(const Sample& other);

    // A new owned sample (empty when Allegro cannot make it or len is
    // negative). It does not release what the handle held: call Destroy
    // first or use a fresh handle.
    void Create(int bits, bool stereo, int freq, int len);
    // Frees an owned sample; an alias keeps its sample.
    void Destroy();

    operator SAMPLE*() const { return sample; }

    // The voice Allegro plays it on, or -1 (nothing held, no voice free).
    int Play(int volume, int pan, int frequency, bool loop);
    void Adjust(int volume, int pan, int frequency, bool loop);
    // Stops every voice that plays this sample.
    void Stop();

    // 0 (false) for an empty handle.
    int GetBits() const;
    bool IsStereo() const;
    int GetFrequency() const;
    int GetLength() const;

private:
    void Release();
    // Takes s in place of what the handle held; when s is the sample held
    // already nothing is released and the ownership stays.
    void Adopt(SAMPLE* s, bool own);
};

// True for an index of a skin's sample table.
bool IsSampleIndex(int index);
// The volume interface sounds play at: the setting soundVolume, held to
// 0-255.
int InterfaceVolume();
// Plays s as an interface sound: stopped first, so a sound still playing
// restarts instead of overlapping itself, then played once at
// InterfaceVolume, centred, at its own pitch. Nothing is freed. The voice,
// or -1 when s holds nothing.
int PlayInterfaceSound(const Sample& s);

} // namespace VNX

#endif
