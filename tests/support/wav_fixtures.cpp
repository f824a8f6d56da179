/*
 * Builds a PCM WAV image in memory, low byte first whatever the host's byte order, taking its
 * samples from PatternValue so a test can recompute them, then writes it out in one call.
 */
#include "tests/support/wav_fixtures.h"

#include <cstdio>
#include <vector>

namespace wavtest {

namespace {

void Put16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

void Put32(std::vector<unsigned char>& out, unsigned v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<unsigned char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

// 8-bit WAV data is unsigned, 16-bit data signed.
int PatternValue(int bits, unsigned i)
{
    if (bits == 8)
        return static_cast<int>((i * 37 + 11) & 0xff);
    // Shifts the 16-bit pattern down to -32768 .. 32767: i = 0 gives 101 - 32768 = -32667.
    return static_cast<int>((i * 2731 + 101) & 0xffff) - 32768;
}

bool WriteWav(const std::string& path, int bits, bool stereo, int freq, unsigned frames)
{
    unsigned channels = stereo ? 2 : 1;
    unsigned bytesPer = bits == 8 ? 1 : 2;
    unsigned dataBytes = frames * channels * bytesPer;
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the "fmt " chunk, 8 for
    // the "data" header, then the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, channels);
    Put32(out, freq);
    Put32(out, freq * channels * bytesPer);
    Put16(out, channels * bytesPer);
    Put16(out, bits);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (unsigned i = 0; i < frames * channels; i++) {
        int v = PatternValue(bits, i);
        if (bits == 8)
            out.push_back(static_cast<unsigned char>(v));
        else
            Put16(out, static_cast<unsigned>(v) & 0xffff);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closes first, so a short write still releases the file and a failed final flush counts as
    // failure.
    return std::fclose(f) == 0 && ok;
}

} // namespace wavtest
