// Reading and writing RIFF/WAVE sound files (integer PCM and 32-bit float).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "eng/audio/audio_clip.h"
#include "eng/core/result.h"

namespace eng {

/// Decodes a WAVE file held in memory: PCM 8/16/24/32-bit, 32-bit float, plain or extensible header,
/// one or two channels. Malformed or unsupported data gives an error naming what was wrong.
Result<ClipRef> DecodeWav(std::span<const uint8_t> bytes, std::string name);
/// Reads and decodes a WAVE file; the clip is named after the path.
Result<ClipRef> LoadWav(const std::string& path);
/// Encodes a clip as 16-bit PCM WAVE (samples clamped to -1..1).
std::vector<uint8_t> EncodeWav16(const AudioClip& clip);

}  // namespace eng
