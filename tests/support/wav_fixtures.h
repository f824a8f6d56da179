// Tiny PCM WAV files written at test time, with data the test can predict.
#ifndef CARSETUP_TESTS_SUPPORT_WAV_FIXTURES_H
#define CARSETUP_TESTS_SUPPORT_WAV_FIXTURES_H
#include <string>

namespace wavtest {

// The value of sample point i (all channels interleaved, i counts every
// channel's value): a pattern that differs between neighbours and channels.
int PatternValue(int bits, unsigned i);

// Writes a canonical PCM WAV (RIFF, "fmt " of 16 bytes, "data") of `frames`
// frames of 8 or 16 bits, mono or stereo, at freq Hz, holding the pattern.
// Returns false when the file cannot be written.
bool WriteWav(const std::string& path, int bits, bool stereo, int freq, unsigned frames);

} // namespace wavtest

#endif
