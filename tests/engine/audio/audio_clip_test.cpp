// Clips and the WAVE reader: formats, round trips, and hostile files that must fail cleanly.
#include "eng/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "eng/audio/wav_file.h"
#include "eng/core/log.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low n bytes of v, lowest first, as WAVE files store numbers: Put(b, 0x0102, 2) adds
// 02 and then 01.
void Put(Bytes& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
// Reads exactly four characters, so t must have at least that many.
void Tag(Bytes& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// The test tables fill this by position, for example {3, 1, 8000, 32, -1, true}, so changing the
// order of the fields silently changes what those rows mean.
struct WavFormat {
  uint16_t code = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  int blockAlign = -1;  // -1: computed
  bool extensible = false;
  uint32_t claimedDataSize = 0;  // 0: the real size
};

// Builds a complete file in memory from the given format, including formats that contradict
// themselves. The RIFF size is left at 0, so the rows that decode also show that the reader
// doesn't depend on it.
Bytes Wav(const WavFormat& s, const Bytes& data) {
  Bytes b;
  Tag(b, "RIFF");
  Put(b, 0, 4);
  Tag(b, "WAVE");
  Tag(b, "LIST");  // a chunk to skip, odd-sized to test padding
  Put(b, 3, 4);
  for (uint8_t c : {'a', 'b', 'c', '\0'}) b.push_back(c);
  Tag(b, "fmt ");
  Put(b, s.extensible ? 40 : 16, 4);
  // 0xFFFE marks the extensible layout, in which the real encoding follows later, at the start of
  // the sub-format field.
  Put(b, s.extensible ? 0xFFFE : s.code, 2);
  Put(b, s.channels, 2);
  Put(b, s.rate, 4);
  Put(b, s.rate * s.channels * s.bits / 8, 4);
  Put(b, s.blockAlign >= 0 ? static_cast<uint32_t>(s.blockAlign) : s.channels * s.bits / 8u, 2);
  Put(b, s.bits, 2);
  if (s.extensible) {
    // The extension holds 22 bytes: 2 for the valid bits, 4 for the channel mask, 2 for the code
    // and 14 for the rest of the sub-format. With the 16 basic bytes and this 2-byte size, that
    // gives the 40 announced above.
    Put(b, 22, 2);
    Put(b, s.bits, 2);
    Put(b, 0, 4);
    Put(b, s.code, 2);
    b.resize(b.size() + 14, 0);
  }
  Tag(b, "data");
  Put(b, s.claimedDataSize ? s.claimedDataSize : static_cast<uint32_t>(data.size()), 4);
  for (uint8_t c : data) b.push_back(c);
  return b;
}

// Copies the bits of each float into an integer, so that Put can write them lowest byte first
// whatever the byte order of the machine.
Bytes FloatBytes(std::initializer_list<float> v) {
  Bytes b;
  for (float f : v) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Put(b, u, 4);
  }
  return b;
}

TEST(AudioClip, LengthFormatAndSampleSanitising) {
  // Four samples in two channels make two frames. Dividing by 32768 turns 16384 into 0.5 and
  // -32768 into exactly -1.
  const int16_t pcm[] = {16384, -32768, 0, 32767};
  eng::ClipRef c = eng::AudioClip::FromInt16("pcm", pcm, 2, 8000);
  EXPECT_EQ(c->Frames(), 2);
  EXPECT_FLOAT_EQ(c->Length(), 2.0f / 8000.0f);
  EXPECT_FLOAT_EQ(c->Sample(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(c->Sample(0, 1), -1.0f);
  EXPECT_EQ(c->Sample(5, 0), 0.0f);
  eng::ClipRef odd = eng::AudioClip::FromFloat(
      "odd", {std::numeric_limits<float>::infinity(), 0.25f, std::nanf("")}, 2, 48000);
  EXPECT_EQ(odd->Frames(), 1) << "a trailing half frame is dropped";
  EXPECT_EQ(odd->Sample(0, 0), 0.0f);
  eng::LogCapture log;
  // Bad arguments still give a usable clip object with no frames, so callers need not check for
  // null; the reason goes to the log.
  eng::ClipRef bad = eng::AudioClip::FromFloat("bad", {0.1f, 0.2f}, 6, 48000);
  EXPECT_EQ(bad->Frames(), 0);
  EXPECT_TRUE(log.Contains("AudioClip::FromFloat: clip 'bad' has 6 channels; only 1 or 2 are supported"));
  EXPECT_EQ(eng::AudioClip::FromFloat("slow", {0.1f}, 1, 100)->Frames(), 0);
  EXPECT_EQ(eng::AudioClip::Silent("s", 0.25f)->Frames(), 12000);
}

TEST(WavFile, DecodesEveryIntegerAndFloatLayout) {
  struct Row {
    const char* what;
    WavFormat format;
    Bytes data;
    std::vector<float> expect;
  };
  // Eight-bit samples are unsigned around 128, so 255 becomes 127/128; the wider integers are
  // signed, so the bytes 00 C0 are -16384 and give -0.5. In the last row the claimed size is cut
  // to the three bytes present, and the odd third byte is dropped.
  const Row rows[] = {
      {"8-bit", {1, 1, 8000, 8}, {0, 128, 255}, {-1.0f, 0.0f, 127.0f / 128.0f}},
      {"16-bit stereo", {1, 2, 22050, 16}, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
      {"24-bit", {1, 1, 8000, 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80}, {0.5f, -1.0f}},
      {"32-bit", {1, 1, 8000, 32}, {0, 0, 0, 0x40}, {0.5f}},
      {"float", {3, 1, 8000, 32}, FloatBytes({0.25f, -0.75f}), {0.25f, -0.75f}},
      {"extensible float", {3, 1, 8000, 32, -1, true}, FloatBytes({0.125f}), {0.125f}},
      {"size claims more than the file", {1, 1, 8000, 16, -1, false, 0xFFFFFFFF}, {0x00, 0x40, 0x01}, {0.5f}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    eng::Result<eng::ClipRef> clip = eng::DecodeWav(Wav(r.format, r.data), r.what);
    ASSERT_TRUE(clip.Ok()) << clip.ErrorText();
    EXPECT_EQ(clip.Value()->Channels(), r.format.channels);
    EXPECT_EQ(clip.Value()->SampleRate(), static_cast<int>(r.format.rate));
    // Stops the row on a wrong count, because the loop below indexes the decoded samples by the
    // expected size.
    ASSERT_EQ(clip.Value()->Samples().size(), r.expect.size());
    for (size_t i = 0; i < r.expect.size(); ++i) EXPECT_FLOAT_EQ(clip.Value()->Samples()[i], r.expect[i]);
  }
}

TEST(WavFile, HostileOrUnsupportedFilesFailWithAReason) {
  const Bytes sample = {0, 0};
  Bytes dataFirst = {'R', 'I', 'F', 'F', 0,   0, 0, 0, 'W', 'A', 'V',
                     'E', 'd', 'a', 't', 'a', 2, 0, 0, 0,   0,   0};
  // The format chunk announces 4 bytes, fewer than the 16 of the basic layout.
  Bytes shortFmt = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                    'f', 'm', 't', ' ', 4, 0, 0, 0, 1,   0,   1,   0};
  Bytes noData = Wav({}, {});
  // With no samples the file ends in the 8-byte header of the data chunk; cutting it off leaves a
  // valid format with no data chunk at all.
  noData.resize(noData.size() - 8);
  struct Row {
    const char* what;
    Bytes bytes;
    std::string error;
  };
  // The error text is compared in full, so each row also fixes which check reports first. In the
  // block size row the right value would be 2, one channel of 16 bits, and the file says 7.
  const Row rows[] = {
      {"empty", {}, "DecodeWav: not a RIFF/WAVE file (f)"},
      {"data before format", dataFirst, "DecodeWav: data before the format chunk (f)"},
      {"short format", shortFmt, "DecodeWav: format chunk too short (f)"},
      {"no data", noData, "DecodeWav: no sample data (f)"},
      {"six channels", Wav({1, 6, 8000, 16}, sample), "DecodeWav: 6 channels; only 1 or 2 are supported (f)"},
      {"12-bit", Wav({1, 1, 8000, 12, 2}, sample), "DecodeWav: unsupported encoding 1 with 12 bits (f)"},
      {"compressed", Wav({2, 1, 8000, 16}, sample), "DecodeWav: unsupported encoding 2 with 16 bits (f)"},
      {"block size lies", Wav({1, 1, 8000, 16, 7}, sample),
       "DecodeWav: block size 7 does not match the format (f)"},
      {"rate zero", Wav({1, 1, 0, 16}, sample), "DecodeWav: sample rate 0 Hz out of range (f)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    eng::Result<eng::ClipRef> clip = eng::DecodeWav(r.bytes, "f");
    ASSERT_FALSE(clip.Ok());
    EXPECT_EQ(clip.ErrorText(), r.error);
  }
  eng::LogCapture log;
  EXPECT_FALSE(eng::LoadWav("/nonexistent/x.wav").Ok());
}

TEST(DeferredClip, LengthIsKnownAtOnceAndSamplesAreRenderedOnceOnFirstRead) {
  // Atomic because the render function may run on any of the reader threads started below.
  std::atomic<int> renders{0};
  const eng::ClipRef clip = eng::AudioClip::Deferred("later", 2, 24000, 3, [&renders] {
    ++renders;
    return std::vector<float>{0.5f, -0.5f, NAN, 0.25f, 1.0f, -1.0f};
  });
  EXPECT_EQ(clip->Frames(), 3);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 24000.0f);
  EXPECT_FALSE(clip->IsRendered());
  EXPECT_EQ(renders.load(), 0);

  std::vector<std::thread> readers;
  // Four threads and the read below compete for the first render. One of them does the work, and
  // the others must see its finished samples, which the final count of 1 confirms.
  for (int i = 0; i < 4; ++i) readers.emplace_back([&clip] { clip->Render(); });
  // Samples are interleaved: frame 1, channel 1 is index 1 * 2 + 1 = 3, which is 0.25. Channel 0
  // of that frame is the NAN at index 2.
  EXPECT_EQ(clip->Sample(1, 1), 0.25f);
  EXPECT_EQ(clip->Sample(1, 0), 0.0f) << "non-finite samples become silence";
  for (std::thread& r : readers) r.join();
  EXPECT_TRUE(clip->IsRendered());
  EXPECT_EQ(clip->Peak(), 1.0f);
  EXPECT_EQ(renders.load(), 1);

  eng::LogCapture log;
  const eng::ClipRef bad = eng::AudioClip::Deferred("bad", 3, 48000, 10, [&renders] {
    ++renders;
    return std::vector<float>(30, 0.0f);
  });
  EXPECT_TRUE(log.Contains("AudioClip::Deferred: clip 'bad' has 3 channels; only 1 or 2 are supported"));
  EXPECT_EQ(bad->Frames(), 0);
  EXPECT_EQ(eng::AudioClip::Deferred("none", 1, 48000, 0, [] { return std::vector<float>{}; })->Frames(), 0);
  // Still 1: the clip with three channels was refused without its render function being called.
  EXPECT_EQ(renders.load(), 1);
}

TEST(WavFile, SixteenBitRoundTripKeepsFormatAndSamples) {
  std::vector<float> samples;
  for (int i = 0; i < 200; ++i) samples.push_back(std::sin(static_cast<float>(i) * 0.1f) * 0.9f);
  eng::ClipRef clip = eng::AudioClip::FromFloat("tone", samples, 2, 44100);
  eng::Result<eng::ClipRef> back = eng::DecodeWav(eng::EncodeWav16(*clip), "tone");
  ASSERT_TRUE(back.Ok()) << back.ErrorText();
  EXPECT_EQ(back.Value()->Channels(), 2);
  EXPECT_EQ(back.Value()->SampleRate(), 44100);
  ASSERT_EQ(back.Value()->Frames(), 100);
  // Storing 16 bits rounds each sample, so the tolerance of 1/16000 allows about two steps of
  // 1/32768. The 0.9 amplitude keeps the tone clear of clipping.
  for (size_t i = 0; i < samples.size(); ++i)
    EXPECT_NEAR(back.Value()->Samples()[i], samples[i], 1.0f / 16000.0f);
}

}  // namespace
