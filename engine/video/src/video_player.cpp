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
#include <chrono>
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
  /// How one pass over the source ended.
  enum class Pass { Ended, Failed, Stopped };

  std::string source;
  bool stream = false;  ///< an https source (else a local file)
  std::string caFile;
  std::chrono::microseconds timeout{10'000'000};
  std::atomic<bool> stop{false};
  std::atomic<bool> exited{false};  ///< the worker has returned (joining it will not wait)
  std::atomic<bool> looping{true};
  /// Steady-clock ticks after which the FFmpeg call under way gives up (a silent server).
  std::atomic<std::chrono::steady_clock::rep> deadline{0};
  std::atomic<bool> timedOut{false};
  std::mutex mutex;
  std::condition_variable space;
  std::deque<Frame> frames;
  bool ready = false;
  bool finished = false;
  std::string error;
  int width = 0;
  int height = 0;
  std::thread worker;
  /// The time of the frame on the texture (main thread only).
  double shownTime = 0;

  // Decoding state carried from one pass to the next.
  double loopOffset = 0;
  double lastTime = 0;
  double frameStep = 1.0 / 30.0;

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

  /// Gives the next FFmpeg call `timeout` to make progress.
  void Arm() { deadline = (std::chrono::steady_clock::now() + timeout).time_since_epoch().count(); }

  /// FFmpeg asks this between its waits: a stopping player or a passed deadline ends the call.
  static int Interrupt(void* opaque) {
    auto* d = static_cast<Decoder*>(opaque);
    if (d->stop) return 1;
    if (std::chrono::steady_clock::now().time_since_epoch().count() > d->deadline) {
      d->timedOut = true;
      return 1;
    }
    return 0;
  }

  void Run() {
    // Each pass reads the source from its start; a loop opens it again, which also works for
    // streams from servers that cannot seek.
    bool first = true;
    while (!stop) {
      const Pass pass = Open(first);
      first = false;
      if (pass != Pass::Ended) break;
      if (!looping) {
        std::lock_guard lock(mutex);
        finished = true;
        break;
      }
      loopOffset = lastTime + frameStep;
    }
    exited = true;
  }

  Pass Open(bool first) {
    AVFormatContext* format = avformat_alloc_context();
    if (!format) return Fail("out of memory"), Pass::Failed;
    format->interrupt_callback = {&Decoder::Interrupt, this};
    AVDictionary* options = nullptr;
    if (stream) {
      // Verified TLS only, and bounded waits. Redirects are not followed: FFmpeg would follow one
      // to plain http over the same connection machinery, whatever the protocol list says.
      av_dict_set(&options, "protocol_whitelist", "https,tls,tcp", 0);
      av_dict_set(&options, "max_redirects", "0", 0);
      av_dict_set(&options, "tls_verify", "1", 0);
      if (!caFile.empty()) av_dict_set(&options, "ca_file", caFile.c_str(), 0);
      av_dict_set_int(&options, "rw_timeout", timeout.count(), 0);
      av_dict_set_int(&options, "timeout", timeout.count(), 0);
    } else {
      av_dict_set(&options, "protocol_whitelist", "file", 0);
    }
    Arm();
    const int opened = avformat_open_input(&format, source.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
      if (stop) return Pass::Stopped;
      const char* what =
          !stream ? "the file could not be opened"
          : first ? "the https source could not be opened (untrusted certificates and redirects are refused)"
                  : "the https source could not be opened again";
      return Fail(Why(what, opened)), Pass::Failed;
    }
    const Pass pass = Decode(format, first);
    avformat_close_input(&format);
    return pass;
  }

  /// `what`, and why FFmpeg gave up: a timeout, or its own words.
  std::string Why(const char* what, int code) const {
    if (timedOut) return std::string(what) + ": no answer within the time limit";
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
  }

  Pass Decode(AVFormatContext* format, bool first) {
    Arm();
    if (avformat_find_stream_info(format, nullptr) < 0) {
      if (stop) return Pass::Stopped;
      return Fail(timedOut ? Why("the source did not answer", 0) : "the source holds no readable streams"),
             Pass::Failed;
    }
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return Fail("the source holds no video"), Pass::Failed;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context || avcodec_parameters_to_context(context, format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0 || context->width <= 0 || context->height <= 0) {
      avcodec_free_context(&context);
      return Fail("the video could not be decoded"), Pass::Failed;
    }
    if (first) {
      // The texture keeps the first pass's size; later passes are scaled to it.
      const double scale =
          std::min(1.0, static_cast<double>(kMaxSide) / std::max(context->width, context->height));
      std::lock_guard lock(mutex);
      width = std::max(1, static_cast<int>(context->width * scale));
      height = std::max(1, static_cast<int>(context->height * scale));
    }
    const Pass pass = DecodeFrames(format, context, stream);
    avcodec_free_context(&context);
    return pass;
  }

  Pass DecodeFrames(AVFormatContext* format, AVCodecContext* context, int stream) {
    SwsContext* sws = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const AVRational base = format->streams[stream]->time_base;
    const int64_t start = format->streams[stream]->start_time;
    bool any = false;
    Pass pass = Pass::Stopped;
    while (!stop) {
      Arm();
      const int read = av_read_frame(format, packet);
      const bool broken = read != AVERROR_EOF || timedOut || (format->pb && format->pb->error < 0);
      if (read < 0 && broken && !stop) {
        // A stream that broke off or went silent: what was shown stays on the texture.
        Fail(Why("the source broke off", read));
        pass = Pass::Failed;
        break;
      }
      if (read < 0) {
        avcodec_send_packet(context, nullptr);  // end of the source: the decoder gives its last frames
      } else if (packet->stream_index != stream || (packet->flags & AV_PKT_FLAG_CORRUPT)) {
        // Other streams, and frames cut short by a stream that broke off: never shown.
        av_packet_unref(packet);
        continue;
      } else {
        avcodec_send_packet(context, packet);
        av_packet_unref(packet);
      }
      bool pushed = true;
      while (!stop && pushed && avcodec_receive_frame(context, frame) == 0) {
        sws =
            sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                 width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) break;
        Frame out;
        out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
        int64_t pts = frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame->best_effort_timestamp;
        if (start != AV_NOPTS_VALUE) pts -= start;
        const double t = pts * av_q2d(base);
        if (any && t > lastTime - loopOffset) frameStep = std::max(1e-3, t - (lastTime - loopOffset));
        out.time = loopOffset + t;
        lastTime = out.time;
        any = true;
        pushed = Push(std::move(out));
      }
      if (read < 0 && !stop) {
        if (any) {
          pass = Pass::Ended;
        } else {
          Fail("the video holds no frames");
          pass = Pass::Failed;
        }
        break;
      }
    }
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&packet);
    return pass;
  }

  void Shutdown() {
    stop = true;
    space.notify_all();
  }
};

VideoPlayer::VideoPlayer() {
  SetCallbacks(kUpdate);
}

VideoPlayer::~VideoPlayer() {
  Stop();
  // Leaving for good: wait for the workers (each gives up within a poll of its FFmpeg call).
  for (const std::shared_ptr<Decoder>& d : retired_)
    if (d->worker.joinable()) d->worker.join();
}

void VideoPlayer::OnDestroy() {
  Stop();
}

void VideoPlayer::Prepare(std::string source) {
  Stop();
  const bool stream = StartsWith(source, "https://");
  const bool local = !stream && source.find("://") == std::string::npos;
  if (source.empty() || !(local || stream)) {
    Log::Warning("VideoPlayer::Prepare: only local files and https sources are played");
    errorReceived.Invoke(std::string("source refused"));
    return;
  }
  decoder_ = std::make_shared<Decoder>();
  decoder_->source = std::move(source);
  decoder_->stream = stream;
  decoder_->caFile = caFile;
  const float seconds = timeoutSeconds > 0.1f ? std::min(timeoutSeconds, 120.0f) : 0.1f;  // NaN too
  decoder_->timeout = std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6f));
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
  // The worker is told to stop and joined once it has returned, so the game never waits for it.
  std::erase_if(retired_, [](const std::shared_ptr<Decoder>& d) {
    if (!d->exited) return false;
    d->worker.join();
    return true;
  });
  if (decoder_) {
    decoder_->Shutdown();
    retired_.push_back(std::move(decoder_));
  }
}

void VideoPlayer::Update() {
  if (!retired_.empty() && retired_.front()->exited) {
    retired_.front()->worker.join();
    retired_.erase(retired_.begin());
  }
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
        decoder_->shownTime = decoder_->frames.front().time;
        decoder_->frames.pop_front();
        have = true;
      }
      if (decoder_->finished && decoder_->frames.empty()) {
        // The worker finishes only at the end of a clip that does not loop: it stops on its last frame.
        playing_ = false;
      } else if (decoder_->frames.empty()) {
        // Waiting for the worker (a slow source, or a loop opening it again): the clock holds at the
        // frame on show, so the frames still to come are shown, not skipped as late once they arrive.
        clock_ = std::min(clock_, decoder_->shownTime);
      }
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
