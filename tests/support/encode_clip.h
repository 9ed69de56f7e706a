// Encodes a short test clip with libavcodec: the video player's tests and previews make their own.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <string>

namespace eng::test {

/// With `markFrames`, the bottom third of each frame is a grey whose level tells the frame's index:
/// `FrameIndexFromGrey` reads it back from a decoded pixel (red channel, 0..1).
constexpr int kGreyStep = 22;
inline int FrameIndexFromGrey(float red) {
  return static_cast<int>(std::lround(red * 219.0f / kGreyStep));  // video range: grey 16 + 219 * level
}

/// Writes `frames` frames of `width` x `height` at 10 per second, the first half red and the second blue, as
/// MPEG-4 video in the container `path` names (".mp4", its index first). True when the whole clip was
/// written.
inline bool EncodeTwoColourClip(const std::string& path, int width, int height, int frames,
                                bool markFrames = false) {
  constexpr int kFps = 10;
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, nullptr, path.c_str()) < 0) return false;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* stream = avformat_new_stream(out, nullptr);
  AVCodecContext* c = avcodec_alloc_context3(codec);
  c->width = width;
  c->height = height;
  c->time_base = {1, kFps};
  c->framerate = {kFps, 1};
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  c->gop_size = 1;
  c->bit_rate = 400000;
  if (out->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  bool ok =
      avcodec_open2(c, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, c) >= 0;
  stream->time_base = c->time_base;
  // The index goes before the frames, so a player streaming the clip can show frames as they arrive.
  AVDictionary* muxing = nullptr;
  av_dict_set(&muxing, "movflags", "+faststart", 0);
  ok = ok && avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
       avformat_write_header(out, &muxing) >= 0;
  av_dict_free(&muxing);
  AVFrame* frame = av_frame_alloc();
  frame->format = c->pix_fmt;
  frame->width = width;
  frame->height = height;
  ok = ok && av_frame_get_buffer(frame, 0) >= 0;
  AVPacket* packet = av_packet_alloc();
  auto drain = [&] {
    while (avcodec_receive_packet(c, packet) == 0) {
      // Each packet holds one frame: without its duration the muxer closes the clip's edit list at the
      // last frame's start, and readers that honour the edit list never show that frame.
      packet->duration = 1;
      av_packet_rescale_ts(packet, c->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(out, packet);
    }
  };
  for (int i = 0; ok && i < frames; ++i) {
    av_frame_make_writable(frame);
    const bool red = i < frames / 2;
    // Red: Y 81, U 90, V 240. Blue: Y 41, U 240, V 110.
    const uint8_t y = red ? 81 : 41, u = red ? 90 : 240, v = red ? 240 : 110;
    for (int row = 0; row < height; ++row) std::fill_n(frame->data[0] + row * frame->linesize[0], width, y);
    for (int row = 0; row < height / 2; ++row) {
      std::fill_n(frame->data[1] + row * frame->linesize[1], width / 2, u);
      std::fill_n(frame->data[2] + row * frame->linesize[2], width / 2, v);
    }
    if (markFrames) {
      const uint8_t grey = static_cast<uint8_t>(std::min(235, 16 + kGreyStep * i));
      for (int row = height * 2 / 3; row < height; ++row)
        std::fill_n(frame->data[0] + row * frame->linesize[0], width, grey);
      for (int row = height / 3; row < height / 2; ++row) {
        std::fill_n(frame->data[1] + row * frame->linesize[1], width / 2, uint8_t{128});
        std::fill_n(frame->data[2] + row * frame->linesize[2], width / 2, uint8_t{128});
      }
    }
    frame->pts = i;
    ok = avcodec_send_frame(c, frame) >= 0;
    drain();
  }
  avcodec_send_frame(c, nullptr);
  drain();
  if (ok) av_write_trailer(out);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&c);
  avio_closep(&out->pb);
  avformat_free_context(out);
  return ok;
}

}  // namespace eng::test
