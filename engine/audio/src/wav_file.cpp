// RIFF/WAVE decoding and 16-bit encoding, bounds-checked against truncated and hostile files.
#include "eng/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "eng/core/log.h"

namespace eng {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// Marks a longer format chunk that keeps the actual encoding in its sub-format field; ParseFormat
// replaces this code with that one.
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Needs two readable bytes. Assembling them one at a time works at any alignment and on any host
// byte order.
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// The casts come before the shifts because a byte of 128 or more shifted by 24 would not fit in a
// signed int.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
/// Little-endian writer into a buffer sized up front.
class Writer {
 public:
  // The size must cover everything that will be written, since the write calls neither grow the
  // buffer nor check its end.
  explicit Writer(size_t size) : bytes_(size, 0) {}
  void U16(uint32_t v) {
    bytes_[at_++] = static_cast<uint8_t>(v & 0xff);
    bytes_[at_++] = static_cast<uint8_t>((v >> 8) & 0xff);
  }
  void U32(uint32_t v) {
    U16(v & 0xffff);
    U16(v >> 16);
  }
  void Tag(const char* tag) {
    for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<uint8_t>(tag[i]);
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
};

struct Format {
  uint16_t code = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  // Bytes per frame, over all channels.
  int blockAlign = 0;
};

// Integer samples are scaled to the range from -1 up to just under 1; float samples pass through
// unscaled and may lie outside it. Relies on ParseFormat having limited the encodings.
float DecodeSample(const uint8_t* p, const Format& f) {
  if (f.code == kFormatFloat) {
    float v;
    const uint32_t raw = U32(p);
    std::memcpy(&v, &raw, sizeof v);
    return v;
  }
  switch (f.bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that the shift back down copies the sign:
      // FF FF FF becomes -1, not 16777215.
      const int32_t v =
          static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                               static_cast<uint32_t>(p[2]) << 24) >>
          8;
      return static_cast<float>(v) / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
  }
}

// Accepts only what DecodeSample can read, so the decoding loop needs no checks of its own.
Result<Format> ParseFormat(const uint8_t* p, uint32_t size, const std::string& name) {
  if (size < 16) return Error{"DecodeWav: format chunk too short (" + name + ")"};
  Format f;
  f.code = U16(p);
  f.channels = U16(p + 2);
  // The cap keeps a huge value from turning negative in the cast; the range check below then
  // judges it.
  f.sampleRate = static_cast<int>(std::min<uint32_t>(U32(p + 4), 1u << 30));
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.code == kFormatExtensible) {
    if (size < 40) return Error{"DecodeWav: extensible format chunk too short (" + name + ")"};
    f.code = U16(p + 24);
  }
  const bool intOk = f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool floatOk = f.code == kFormatFloat && f.bits == 32;
  if (!intOk && !floatOk) {
    return Error{"DecodeWav: unsupported encoding " + std::to_string(f.code) + " with " +
                 std::to_string(f.bits) + " bits (" + name + ")"};
  }
  if (f.channels < 1 || f.channels > 2) {
    return Error{"DecodeWav: " + std::to_string(f.channels) + " channels; only 1 or 2 are supported (" +
                 name + ")"};
  }
  if (f.sampleRate < AudioClip::kMinSampleRate || f.sampleRate > AudioClip::kMaxSampleRate) {
    return Error{"DecodeWav: sample rate " + std::to_string(f.sampleRate) + " Hz out of range (" + name +
                 ")"};
  }
  // Ensures frames are tightly packed, as 4 bytes for 16-bit stereo, and that the later division
  // by this field is not by zero.
  if (f.blockAlign != f.channels * f.bits / 8) {
    return Error{"DecodeWav: block size " + std::to_string(f.blockAlign) + " does not match the format (" +
                 name + ")"};
  }
  return f;
}

}  // namespace

// Walks the chunks, skipping unknown ones, and returns at the first data chunk, which must come
// after a format chunk.
Result<ClipRef> DecodeWav(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return Error{"DecodeWav: not a RIFF/WAVE file (" + name + ")"};
  }
  const uint8_t* base = bytes.data();
  const size_t total = bytes.size();
  size_t at = 12;
  Format format;
  bool haveFormat = false;
  // Guarantees a whole chunk header, so the subtraction below cannot wrap.
  while (at + 8 <= total) {
    const uint8_t* chunk = base + at;
    // Writers that stream leave the size at its maximum: trust only what the file holds.
    const size_t size = std::min<size_t>(U32(chunk + 4), total - at - 8);
    const uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      Result<Format> parsed = ParseFormat(body, static_cast<uint32_t>(size), name);
      if (!parsed) return Error{parsed.ErrorText()};
      format = parsed.Value();
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return Error{"DecodeWav: data before the format chunk (" + name + ")"};
      // Rounds down, dropping an incomplete last frame: 10 bytes at 4 per frame give 2 frames.
      const size_t frames = size / static_cast<size_t>(format.blockAlign);
      const int bytesPerSample = format.bits / 8;
      std::vector<float> samples(frames * static_cast<size_t>(format.channels));
      for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = DecodeSample(body + i * static_cast<size_t>(bytesPerSample), format);
      }
      return AudioClip::FromFloat(std::move(name), std::move(samples), format.channels, format.sampleRate);
    }
    // Chunks are padded to an even length, so a body of 5 bytes advances by 14 with its header.
    at += 8 + size + (size & 1);
  }
  return Error{"DecodeWav: no sample data (" + name + ")"};
}

Result<ClipRef> LoadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{"LoadWav: cannot open " + path};
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Result<ClipRef> clip = DecodeWav(bytes, path);
  // Decoding errors are logged as well as returned; a file that cannot be opened is only returned
  // as an error.
  if (!clip) Log::Error("{}", clip.ErrorText());
  return clip;
}

// The header takes 44 bytes and the samples two each, so the writer's buffer is filled exactly.
std::vector<uint8_t> EncodeWav16(const AudioClip& clip) {
  const auto dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
  Writer out(44 + static_cast<size_t>(dataBytes));
  out.Tag("RIFF");
  // The RIFF size leaves out its own 8-byte tag and size field: 44 - 8 = 36.
  out.U32(36 + dataBytes);
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.U32(16);
  out.U16(kFormatPcm);
  out.U16(static_cast<uint32_t>(clip.Channels()));
  out.U32(static_cast<uint32_t>(clip.SampleRate()));
  out.U32(static_cast<uint32_t>(clip.SampleRate() * clip.Channels() * 2));
  out.U16(static_cast<uint32_t>(clip.Channels() * 2));
  out.U16(16);
  out.Tag("data");
  out.U32(dataBytes);
  for (float s : clip.Samples()) {
    // Clamping comes first because louder samples would overflow 16 bits. Full scale maps to 32767
    // and -32767.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    out.U16(static_cast<uint16_t>(v));
  }
  return out.Take();
}

}  // namespace eng
