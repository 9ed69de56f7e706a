// VideoPlayer: the FFmpeg decoding worker and the main-thread hand-over of frames.
#include "eng/video/video_player.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "eng/core/log.h"
#include "eng/core/time.h"
#include "eng/render/texture.h"

namespace eng {
namespace {

constexpr int kMaxSide = 1024;
constexpr size_t kQueuedFrames = 4;

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

}  // namespace

/// Shared by the player and its worker; the worker owns every FFmpeg object.
struct VideoPlayer::Decoder {
  struct Frame {
    double time = 0;  ///< seconds from the start, loops included
    std::vector<uint8_t> rgba;
  };

  std::string source;
  std::atomic<bool> stop{false};
  std::atomic<bool> looping{true};
  std::mutex mutex;
  std::condition_variable space;
  std::deque<Frame> frames;
  bool ready = false;
  bool finished = false;
  std::string error;
  int width = 0;
  int height = 0;
  std::thread worker;

  void Fail(std::string why) {
    std::lock_guard lock(mutex);
    error = std::move(why);
    finished = true;
  }

  bool Push(Frame frame) {
    std::unique_lock lock(mutex);
    space.wait(lock, [this] { return stop || frames.size() < kQueuedFrames; });
    if (stop) return false;
    frames.push_back(std::move(frame));
    ready = true;
    return true;
  }

  void Run() {
    AVFormatContext* format = nullptr;
    AVDictionary* options = nullptr;
    // Only local files and verified TLS: nothing else is fetched.
    av_dict_set(&options, "protocol_whitelist", "file,https,tls,tcp", 0);
    av_dict_set(&options, "tls_verify", "1", 0);
    av_dict_set(&options, "rw_timeout", "10000000", 0);
    const int opened = avformat_open_input(&format, source.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) return Fail("the source could not be opened");
    Decode(format);
    avformat_close_input(&format);
  }

  void Decode(AVFormatContext* format) {
    if (avformat_find_stream_info(format, nullptr) < 0) return Fail("the source holds no readable streams");
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return Fail("the source holds no video");
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context || avcodec_parameters_to_context(context, format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
      avcodec_free_context(&context);
      return Fail("the video could not be decoded");
    }
    const double scale =
        std::min(1.0, static_cast<double>(kMaxSide) / std::max(context->width, context->height));
    const int w = std::max(1, static_cast<int>(context->width * scale));
    const int h = std::max(1, static_cast<int>(context->height * scale));
    {
      std::lock_guard lock(mutex);
      width = w;
      height = h;
    }
    SwsContext* sws = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const AVRational base = format->streams[stream]->time_base;
    double loopOffset = 0;
    double lastTime = 0;
    double frameStep = 1.0 / 30.0;
    bool any = false;
    while (!stop) {
      const int read = av_read_frame(format, packet);
      if (read < 0) {
        avcodec_send_packet(context, nullptr);  // drain what is left
      } else if (packet->stream_index != stream) {
        av_packet_unref(packet);
        continue;
      } else {
        avcodec_send_packet(context, packet);
        av_packet_unref(packet);
      }
      while (!stop && avcodec_receive_frame(context, frame) == 0) {
        sws =
            sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                 w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) break;
        Frame out;
        out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {w * 4, 0, 0, 0};
        sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
        const int64_t pts = frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame->best_effort_timestamp;
        const double t = pts * av_q2d(base);
        if (any && t > lastTime - loopOffset) frameStep = std::max(1e-3, t - (lastTime - loopOffset));
        out.time = loopOffset + t;
        lastTime = out.time;
        any = true;
        if (!Push(std::move(out))) break;
      }
      if (read < 0) {
        if (!any) {
          Fail("the video holds no frames");
          break;
        }
        if (!looping) {
          std::lock_guard lock(mutex);
          finished = true;
          break;
        }
        loopOffset = lastTime + frameStep;
        av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(context);
      }
    }
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
  }

  void Shutdown() {
    stop = true;
    space.notify_all();
    if (worker.joinable()) worker.join();
  }
};

VideoPlayer::VideoPlayer() {
  SetCallbacks(kUpdate);
}

VideoPlayer::~VideoPlayer() {
  if (decoder_) decoder_->Shutdown();
}

void VideoPlayer::OnDestroy() {
  Stop();
}

void VideoPlayer::Prepare(std::string source) {
  Stop();
  const bool local = !StartsWith(source, "http://") && source.find("://") == std::string::npos;
  if (source.empty() || !(local || StartsWith(source, "https://"))) {
    Log::Warning("VideoPlayer::Prepare: only local files and https sources are played");
    errorReceived.Invoke(std::string("source refused"));
    return;
  }
  decoder_ = std::make_shared<Decoder>();
  decoder_->source = std::move(source);
  decoder_->looping = isLooping;
  Decoder* d = decoder_.get();
  decoder_->worker = std::thread([d] { d->Run(); });
}

bool VideoPlayer::IsPrepared() const {
  return announced_;
}

int VideoPlayer::Width() const {
  return texture_ ? texture_->Width() : 0;
}

int VideoPlayer::Height() const {
  return texture_ ? texture_->Height() : 0;
}

void VideoPlayer::Play() {
  if (!decoder_) return;
  playing_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  announced_ = false;
  clock_ = 0;
  framesShown_ = 0;
  if (decoder_) {
    decoder_->Shutdown();
    decoder_.reset();
  }
}

void VideoPlayer::Update() {
  if (!decoder_) return;
  decoder_->looping = isLooping;
  std::string error;
  std::vector<uint8_t> latest;
  bool have = false;
  bool justPrepared = false;
  {
    std::lock_guard lock(decoder_->mutex);
    if (!decoder_->error.empty()) {
      error = std::move(decoder_->error);
      decoder_->error.clear();
    }
    if (!announced_ && decoder_->ready) {
      TextureDef def;
      def.width = decoder_->width;
      def.height = decoder_->height;
      def.filter = TextureFilter::Bilinear;
      def.wrap = TextureWrap::Clamp;
      def.name = "video";
      latest = decoder_->frames.front().rgba;
      texture_ = Texture::Create(def, latest);
      announced_ = justPrepared = true;
    } else if (announced_ && playing_) {
      clock_ += Time::UnscaledDeltaTime();
      // Frames whose time has passed: the newest reaches the texture, older ones are dropped.
      while (!decoder_->frames.empty() && decoder_->frames.front().time <= clock_) {
        latest = std::move(decoder_->frames.front().rgba);
        decoder_->frames.pop_front();
        have = true;
      }
      // The worker finishes only at the end of a clip that does not loop: it stops once its last frame is up.
      if (decoder_->finished && decoder_->frames.empty()) playing_ = false;
    }
  }
  decoder_->space.notify_all();
  if (!error.empty()) {
    Log::Warning("VideoPlayer: {}", error);
    errorReceived.Invoke(error);
  }
  if (have && texture_) {
    texture_->SetPixels(latest);
    ++framesShown_;
  }
  if (justPrepared) {
    if (playOnAwake) Play();
    prepared.Invoke();
  }
}

}  // namespace eng
