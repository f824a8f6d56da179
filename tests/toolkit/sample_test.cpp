// Sample handles with Allegro's silent sound driver (DIGI_NONE), which
// keeps real voices: loading WAV files written here, ownership, the
// copying set, and the interface-sound rule.
#include "toolkit/core/sample.h"
#include "toolkit/core/settings.h"

#include "tests/support/ttf_fixtures.h"
#include "tests/support/wav_fixtures.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using VNX::Error;
using VNX::Sample;

class SampleTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(install_sound(DIGI_NONE, MIDI_NONE, nullptr), 0); }

    void SetUp() override { VNX::soundVolume = 255; }

    std::string Wav(const std::string& name, int bits, bool stereo, int freq, unsigned frames)
    {
        std::string path = dir.Path() + "/" + name;
        EXPECT_TRUE(wavtest::WriteWav(path, bits, stereo, freq, frames));
        return path;
    }

    ttftest::ScratchDir dir;
};

// The pattern as Allegro keeps it: 8-bit data as read, 16-bit data turned
// from signed to unsigned words.
unsigned Stored(int bits, unsigned i)
{
    int v = wavtest::PatternValue(bits, i);
    return bits == 8 ? static_cast<unsigned>(v) : (static_cast<unsigned>(v) ^ 0x8000u) & 0xffffu;
}

unsigned At(const SAMPLE* s, unsigned i)
{
    if (s->bits == 8)
        return static_cast<const unsigned char*>(s->data)[i];
    return static_cast<const unsigned short*>(s->data)[i];
}

void ExpectPattern(const Sample& s, unsigned frames)
{
    const SAMPLE* spl = s;
    ASSERT_NE(spl, nullptr);
    unsigned points = frames * (spl->stereo ? 2 : 1);
    for (unsigned i = 0; i < points; i++)
        ASSERT_EQ(At(spl, i), Stored(spl->bits, i)) << "point " << i;
}

// Two voices start on a sample without stopping it first: the second
// play takes another voice than the first.
int SecondVoiceWithoutStop(Sample& s)
{
    int first = s.Play(255, 127, 1000, false);
    int second = s.Play(255, 127, 1000, false);
    s.Stop();
    return first == second ? -1 : second;
}

TEST_F(SampleTest, LoadReadsTheFormatAndDataOfAWavFile)
{
    struct Case
    {
        int bits;
        bool stereo;
        int freq;
        unsigned frames;
    };
    const Case cases[] = {{8, false, 11025, 40}, {16, true, 22050, 33}, {16, false, 8000, 1}};
    for (const Case& c : cases) {
        Sample s;
        ASSERT_EQ(s.Load(Wav("a.wav", c.bits, c.stereo, c.freq, c.frames).c_str()),
                  Error::ERR_NONE);
        EXPECT_TRUE(s.owned);
        EXPECT_EQ(s.GetBits(), c.bits);
        EXPECT_EQ(s.IsStereo(), c.stereo);
        EXPECT_EQ(s.GetFrequency(), c.freq);
        EXPECT_EQ(s.GetLength(), static_cast<int>(c.frames));
        ExpectPattern(s, c.frames);
    }
}

TEST_F(SampleTest, AFailedLoadKeepsTheSampleHeld)
{
    std::string folder = dir.Make("folder.wav");
    std::string junk = dir.Path() + "/junk.wav";
    ttftest::WriteText(junk, "RIFF but not a wave file at all");
    struct Case
    {
        std::string file;
        Error::Type result;
    };
    const Case cases[] = {{dir.Path() + "/missing.wav", Error::ERR_FILE_NOT_FOUND},
                          {folder, Error::ERR_FILE_NOT_FOUND},
                          {junk, Error::ERR_LOAD}};
    Sample s(Wav("old.wav", 16, true, 22050, 12).c_str());
    SAMPLE* old = s;
    ASSERT_NE(old, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(s.Load(c.file.c_str()), c.result) << c.file;
        EXPECT_EQ(static_cast<SAMPLE*>(s), old);
        EXPECT_TRUE(s.owned);
    }
    EXPECT_EQ(s.Load(nullptr), Error::ERR_FILE_NOT_FOUND);
    ExpectPattern(s, 12);
    EXPECT_GE(s.Play(255, 127, 1000, false), 0);

    Sample fromMissing((dir.Path() + "/missing.wav").c_str());
    EXPECT_EQ(static_cast<SAMPLE*>(fromMissing), nullptr);
    EXPECT_FALSE(fromMissing.owned);
}

TEST_F(SampleTest, CopiesAndAssignmentsBorrowAndOnlyTheOwnerFrees)
{
    Sample* owner = new Sample(16, true, 22050, 64);
    ASSERT_TRUE(owner->owned);
    SAMPLE* spl = *owner;
    {
        Sample copy(*owner);
        Sample wrapped(spl);
        Sample assigned;
        assigned = *owner;
        Sample assignedRaw;
        assignedRaw = spl;
        for (Sample* alias : {&copy, &wrapped, &assigned, &assignedRaw}) {
            EXPECT_EQ(static_cast<SAMPLE*>(*alias), spl);
            EXPECT_FALSE(alias->owned);
        }
        assigned.Destroy(); // an alias frees nothing and keeps its sample
        EXPECT_EQ(static_cast<SAMPLE*>(assigned), spl);
    }
    // The aliases are gone; the owner's sample must still be whole.
    std::memset(spl->data, 0x5a, 64 * 4);
    EXPECT_EQ(owner->GetLength(), 64);
    owner->Destroy();
    EXPECT_EQ(static_cast<SAMPLE*>(*owner), nullptr);
    EXPECT_FALSE(owner->owned);
    delete owner;
}

// Taking the sample a handle already owns, by any road, must not free it
// (the handle would go on holding freed memory) nor drop its ownership.
TEST_F(SampleTest, TakingTheSampleAlreadyHeldReleasesNothing)
{
    const std::function<void(Sample&, Sample&)> takes[] = {
        [](Sample& s, Sample& alias) { s.Set(alias, false); },
        [](Sample& s, Sample&) { s.Set(s.sample, false); },
        [](Sample& s, Sample& alias) { s = alias; },
        [](Sample& s, Sample&) { s = s.sample; },
        [](Sample& s, Sample&) {
            Sample& same = s;
            s = same;
        },
    };
    for (const auto& take : takes) {
        Sample s(Wav("s.wav", 8, false, 11025, 20).c_str());
        Sample alias(s);
        SAMPLE* held = s;
        take(s, alias);
        EXPECT_EQ(static_cast<SAMPLE*>(s), held);
        EXPECT_TRUE(s.owned);
        ExpectPattern(s, 20);
    }
}

TEST_F(SampleTest, TheCopyingSetMakesAnIndependentOwnedSample)
{
    Sample* source = new Sample(Wav("src.wav", 16, true, 44100, 50).c_str());
    Sample copy;
    copy.Set(*source, true);
    ASSERT_NE(static_cast<SAMPLE*>(copy), static_cast<SAMPLE*>(*source));
    EXPECT_TRUE(copy.owned);
    EXPECT_EQ(copy.GetBits(), 16);
    EXPECT_TRUE(copy.IsStereo());
    EXPECT_EQ(copy.GetFrequency(), 44100);
    EXPECT_EQ(copy.GetLength(), 50);
    std::memset(source->sample->data, 0, 50 * 4);
    delete source;
    ExpectPattern(copy, 50);
    EXPECT_GE(copy.Play(255, 127, 1000, false), 0);
    copy.Stop();

    // A copy of the sample the handle owns is made before that is freed.
    SAMPLE* before = copy;
    copy.Set(copy.sample, true);
    EXPECT_NE(static_cast<SAMPLE*>(copy), before);
    EXPECT_TRUE(copy.owned);
    ExpectPattern(copy, 50);

    // The raw form borrows without copy, and NULL empties the handle.
    Sample raw;
    raw.Set(copy.sample, false);
    EXPECT_FALSE(raw.owned);
    raw.Set(static_cast<SAMPLE*>(nullptr), true);
    EXPECT_EQ(static_cast<SAMPLE*>(raw), nullptr);
    EXPECT_FALSE(raw.owned);
}

// A sample too large to copy (longer than Allegro can create, or with a
// data size beyond size_t) leaves an owned empty sample: 8 bits, mono, 11025 Hz,
// length 0.
TEST_F(SampleTest, ACopyThatCannotBeMadeLeavesAnOwnedEmptySample)
{
    unsigned char data[16] = {};
    const unsigned long lengths[] = {1ul << 42, (ULONG_MAX / 4) + 1, ULONG_MAX};
    for (unsigned long len : lengths) {
        SAMPLE fake = {};
        fake.bits = 16;
        fake.stereo = 1;
        fake.freq = 22050;
        fake.len = len;
        fake.loop_end = len;
        fake.data = data;
        Sample s(8, false, 8000, 4);
        s.Set(&fake, true);
        ASSERT_NE(static_cast<SAMPLE*>(s), nullptr);
        EXPECT_NE(static_cast<SAMPLE*>(s), &fake);
        EXPECT_TRUE(s.owned);
        EXPECT_EQ(s.GetBits(), 8);
        EXPECT_FALSE(s.IsStereo());
        EXPECT_EQ(s.GetFrequency(), 11025);
        EXPECT_EQ(s.GetLength(), 0);
    }
}

TEST_F(SampleTest, CreateMakesAnOwnedSampleOrNothing)
{
    Sample s(16, false, 22050, 100);
    EXPECT_TRUE(s.owned);
    EXPECT_EQ(s.GetLength(), 100);
    Sample negative(8, false, 11025, -1);
    EXPECT_EQ(static_cast<SAMPLE*>(negative), nullptr);
    EXPECT_FALSE(negative.owned);
}

TEST_F(SampleTest, AnEmptyHandlePlaysNothingAndReportsNoFormat)
{
    Sample empty;
    EXPECT_EQ(empty.Play(255, 127, 1000, false), -1);
    empty.Adjust(255, 127, 1000, false);
    empty.Stop();
    empty.Destroy();
    EXPECT_EQ(empty.GetBits(), 0);
    EXPECT_FALSE(empty.IsStereo());
    EXPECT_EQ(empty.GetFrequency(), 0);
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_FALSE(empty.Save((dir.Path() + "/empty.wav").c_str()));
    EXPECT_EQ(VNX::PlayInterfaceSound(empty), -1);
}

// Allegro 4.4 has no WAV writer registered by default, so save_sample
// fails here; Save must say so, and whatever it claims to have written
// must load back the same.
TEST_F(SampleTest, SaveReportsWhatTheLibraryWrote)
{
    Sample s(Wav("in.wav", 16, true, 22050, 30).c_str());
    std::string out = dir.Path() + "/out.wav";
    bool saved = s.Save(out.c_str());
    Sample back;
    EXPECT_EQ(back.Load(out.c_str()) == Error::ERR_NONE, saved);
    if (saved) {
        EXPECT_EQ(back.GetLength(), 30);
        ExpectPattern(back, 30);
    }
}

// Playing an interface sound again while it plays restarts it on the same
// voice; two plain plays mix on two voices.
TEST_F(SampleTest, AnInterfaceSoundRestartsInsteadOfOverlapping)
{
    Sample owner(Wav("click.wav", 8, false, 11025, 200).c_str());
    Sample skinEntry(owner);
    ASSERT_GE(SecondVoiceWithoutStop(owner), 0);

    int first = VNX::PlayInterfaceSound(skinEntry);
    int second = VNX::PlayInterfaceSound(skinEntry);
    ASSERT_GE(first, 0);
    EXPECT_EQ(second, first);
    // Nothing was freed: the owner still holds its whole sample.
    EXPECT_TRUE(owner.owned);
    ExpectPattern(owner, 200);
    owner.Stop();
}

TEST_F(SampleTest, TheInterfaceVolumeIsHeldToTheLibrarysRange)
{
    const int cases[][2] = {{255, 255}, {0, 0},       {128, 128},    {-1, 0},
                            {256, 255}, {INT_MIN, 0}, {INT_MAX, 255}};
    for (const auto& c : cases) {
        VNX::soundVolume = c[0];
        EXPECT_EQ(VNX::InterfaceVolume(), c[1]) << "soundVolume " << c[0];
    }
}

TEST_F(SampleTest, SampleIndicesAreThoseOfTheSkinTable)
{
    const int cases[][2] = {{0, 1}, {6, 1}, {1023, 1}, {-1, 0}, {1024, 0}, {INT_MIN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(VNX::IsSampleIndex(c[0]), c[1] != 0) << "index " << c[0];
}

} // namespace
