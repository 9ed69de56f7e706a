// Sound files: whatever the decoder accepts encodes and decodes again to the same shape.
#include <span>

#include "eng/audio/wav_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  auto clip = eng::DecodeWav(std::span<const uint8_t>(data, size), "fuzzed");
  if (!clip) return 0;
  const auto bytes = eng::EncodeWav16(*clip.Value());
  auto again = eng::DecodeWav(bytes, "again");
  if (!again) fuzz::Fail("an accepted clip, encoded again, is refused");
  const auto& a = *clip.Value();
  const auto& b = *again.Value();
  if (a.Channels() != b.Channels() || a.SampleRate() != b.SampleRate() || a.Frames() != b.Frames()) {
    fuzz::Fail("an accepted clip, encoded again, changes shape");
  }
  return 0;
}
