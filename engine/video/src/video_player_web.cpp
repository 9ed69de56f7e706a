// VideoPlayer in the browser build: the browser's own decoder plays the source in a video element the
// page never shows; each game frame, a new picture of it is drawn into a small 2D canvas and its pixels
// copied into the output texture, which the renderer uploads like any changed texture (so its pixels
// stay readable, and it draws on UI and 3D surfaces alike).
//
// Sources, as on the desktop: an "https://" address (the browser verifies certificates; the host must
// allow the page to read the video's pixels), or a file in the page's own file system (played from a
// Blob of its bytes). An address on the page's own origin is also played: whatever that server gives is
// the game itself (the page, its code and data come from there), not outside input. `caFile` does not
// apply here: the browser decides which certificate authorities it trusts. Redirects are the browser's
// too (a page served over https never follows one to plain http).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "eng/core/log.h"
#include "eng/core/time.h"
#include "eng/render/texture.h"
#include "eng/video/video_player.h"

namespace eng {
namespace {

constexpr int kMaxSide = 1024;

// The page's side, in JavaScript (kept out of the C++ formatter, which would split its operators).
// clang-format off

// A new video element for `source` (a file of the page's file system when `fromFile`); its handle, or
// 0 when the file cannot be read.
EM_JS(int, recess_video_open, (const char* source, int fromFile), {
  const videos = Module.recessVideos || (Module.recessVideos = {next : 1, items : {}});
  const src = UTF8ToString(source);
  let url = src;
  let blob = null;
  if (fromFile) {
    try {
      const name = src.toLowerCase();
      const type = name.endsWith(".webm") ? "video/webm" : name.endsWith(".mp4") ? "video/mp4" : "";
      blob = URL.createObjectURL(new Blob([FS.readFile(src)], type ? {type : type} : {}));
      url = blob;
    } catch (e) {
      return 0;
    }
  }
  const video = document.createElement("video");
  video.muted = true;
  video.defaultMuted = true;
  video.playsInline = true;
  video.crossOrigin = "anonymous";
  video.preload = "auto";
  const id = videos.next++;
  const item = {
    video : video,
    blob : blob,
    loop : false,
    ready : false,
    ended : false,
    error : "",
    presented : 0,
    copied : -1,
    lastTime : -1,
    canvas : null,
    context : null
  };
  const readyNow = function() {
    if (video.videoWidth > 0) item.ready = true;
  };
  video.addEventListener("loadeddata", readyNow);
  video.addEventListener("canplay", readyNow);
  // A file loops in place; a stream is opened again (its server may not let the browser seek back).
  video.addEventListener("ended", function() {
    if (!item.loop) {
      item.ended = true;
      return;
    }
    video.src = url;
    video.load();
    const again = video.play();
    if (again) again.catch(function() {});
  });
  video.addEventListener("play", function() { item.ended = false; });
  video.addEventListener("error", function() {
    const names = ["", "loading was aborted", "a network error", "the video could not be decoded",
                   "the source is not a playable video (or its host does not allow the page to read it)"];
    const e = video.error;
    item.error = (e && names[e.code]) || "the video element failed";
    if (e && e.message) item.error += " (" + e.message + ")";
  });
  // Counts the pictures the browser has decoded for display, where it can tell.
  if (video.requestVideoFrameCallback) {
    const count = function(now, meta) {
      item.presented = meta.presentedFrames;
      if (videos.items[id] === item) video.requestVideoFrameCallback(count);
    };
    video.requestVideoFrameCallback(count);
  }
  videos.items[id] = item;
  video.src = url;
  video.load();
  return id;
});

// The element's state into `out` (ready, width, height, ended, tab hidden); its playing position in
// seconds.
EM_JS(double, recess_video_poll, (int id, int loop, int* out), {
  const item = Module.recessVideos.items[id];
  const video = item.video;
  item.loop = !!loop;
  video.loop = item.loop && item.blob !== null;
  HEAP32[out >> 2] = item.ready ? 1 : 0;
  HEAP32[(out >> 2) + 1] = video.videoWidth;
  HEAP32[(out >> 2) + 2] = video.videoHeight;
  HEAP32[(out >> 2) + 3] = item.ended ? 1 : 0;
  HEAP32[(out >> 2) + 4] = document.hidden ? 1 : 0;
  return video.currentTime;
});

// The element's error (to be freed), or null while it has none.
EM_JS(char*, recess_video_error, (int id), {
  const item = Module.recessVideos.items[id];
  if (!item.error) return 0;
  const size = lengthBytesUTF8(item.error) + 1;
  const out = _malloc(size);
  stringToUTF8(item.error, out, size);
  return out;
});

// Copies the picture on show, scaled to `width` x `height`, into `rgba` when it is a new one (or when
// `always`): 1 copied, 0 nothing new, -1 the pixels cannot be read (the error says why).
EM_JS(int, recess_video_frame, (int id, uint8_t* rgba, int width, int height, int always), {
  const item = Module.recessVideos.items[id];
  const video = item.video;
  if (video.readyState < 2) return 0;
  // A new picture: the browser says it presented one; where it never says, the position moved.
  const fresh = item.presented > 0 ? item.presented !== item.copied : video.currentTime !== item.lastTime;
  if (!fresh && !always) return 0;
  try {
    if (!item.canvas) {
      item.canvas = document.createElement("canvas");
      item.canvas.width = width;
      item.canvas.height = height;
      item.context = item.canvas.getContext("2d", {willReadFrequently : true});
    }
    item.context.drawImage(video, 0, 0, width, height);
    HEAPU8.set(item.context.getImageData(0, 0, width, height).data, rgba);
  } catch (e) {
    item.error = "the video's pixels cannot be read (" + e.message + ")";
    return -1;
  }
  item.copied = item.presented;
  item.lastTime = video.currentTime;
  return 1;
});

EM_JS(void, recess_video_play, (int id), {
  const item = Module.recessVideos.items[id];
  const started = item.video.play();
  if (started)
    started.catch(function(e) {
      if (e.name !== "AbortError") item.error = "playback was refused (" + e.message + ")";
    });
});

EM_JS(void, recess_video_close, (int id), {
  const item = Module.recessVideos.items[id];
  if (!item) return;
  delete Module.recessVideos.items[id];
  item.video.pause();
  item.video.removeAttribute("src");
  item.video.load();
  if (item.blob) URL.revokeObjectURL(item.blob);
});

// True when `url` is an address on the page's own origin.
EM_JS(int, recess_video_same_origin, (const char* url), {
  try {
    return new URL(UTF8ToString(url)).origin === location.origin ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// clang-format on

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

double NowSeconds() {
  return emscripten_get_now() / 1000.0;
}

}  // namespace

/// The element the browser plays, and the bounds on how long it may keep us waiting.
struct VideoPlayer::Decoder {
  int handle = 0;
  std::string source;
  double timeout = 10;
  /// Until it shows its first picture.
  double readyBy = 0;
  /// Playing position last seen and when it last moved (a stalled source stops moving).
  double position = -1;
  double movedAt = 0;
  bool broken = false;

  ~Decoder() {
    if (handle) recess_video_close(handle);
  }
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::OnDestroy() {
  Stop();
}

void VideoPlayer::Prepare(std::string source) {
  Stop();
  const bool stream = StartsWith(source, "https://") ||
                      (StartsWith(source, "http://") && recess_video_same_origin(source.c_str()));
  const bool local = !stream && source.find("://") == std::string::npos;
  if (source.empty() || !(local || stream)) {
    Log::Warning("VideoPlayer::Prepare: only local files and https sources are played");
    errorReceived.Invoke(std::string("source refused"));
    return;
  }
  auto decoder = std::make_shared<Decoder>();
  decoder->source = std::move(source);
  decoder->handle = recess_video_open(decoder->source.c_str(), local ? 1 : 0);
  if (!decoder->handle) {
    const std::string why = "the file could not be opened: " + decoder->source;
    Log::Warning("VideoPlayer: {}", why);
    errorReceived.Invoke(why);
    return;
  }
  decoder->timeout = timeoutSeconds > 0.1f ? std::min(timeoutSeconds, 120.0f) : 0.1f;  // NaN too
  decoder->readyBy = NowSeconds() + decoder->timeout;
  decoder_ = std::move(decoder);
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
  if (announced_ && decoder_->handle) recess_video_play(decoder_->handle);
}

void VideoPlayer::Stop() {
  playing_ = false;
  announced_ = false;
  clock_ = 0;
  framesShown_ = 0;
  decoder_.reset();
}

void VideoPlayer::Update() {
  if (!decoder_ || decoder_->broken) return;
  Decoder& d = *decoder_;
  int state[5] = {};
  const double position = recess_video_poll(d.handle, isLooping ? 1 : 0, state);
  const bool ready = state[0] != 0, ended = state[3] != 0, hidden = state[4] != 0;
  const double now = NowSeconds();
  std::string error;
  if (char* text = recess_video_error(d.handle)) {
    error = text;
    std::free(text);
  }
  bool justPrepared = false;
  if (error.empty() && !announced_ && ready) {
    // The first picture, scaled down to fit kMaxSide.
    const int w = state[1], h = state[2];
    const float scale = std::min(1.0f, static_cast<float>(kMaxSide) / static_cast<float>(std::max(w, h)));
    TextureDef def;
    def.width = std::max(1, static_cast<int>(static_cast<float>(w) * scale));
    def.height = std::max(1, static_cast<int>(static_cast<float>(h) * scale));
    def.filter = TextureFilter::Bilinear;
    def.wrap = TextureWrap::Clamp;
    def.name = "video";
    std::vector<uint8_t> first(static_cast<size_t>(def.width) * static_cast<size_t>(def.height) * 4);
    if (recess_video_frame(d.handle, first.data(), def.width, def.height, 1) == 1) {
      texture_ = Texture::Create(def, first);
      announced_ = justPrepared = true;
      d.position = position;
      d.movedAt = now;
    }
  } else if (error.empty() && !announced_ && now > d.readyBy) {
    error = "the source did not answer: no picture within the time limit";
  } else if (error.empty() && announced_ && playing_) {
    clock_ += Time::UnscaledDeltaTime();
    const int copied = recess_video_frame(d.handle, texture_->MutablePixels().data(), texture_->Width(),
                                          texture_->Height(), 0);
    if (copied == 1) {
      texture_->MarkChanged();
      ++framesShown_;
    }
    // A hidden tab may hold the video back: only a visible one can stall.
    if (position != d.position || hidden || ended) {
      d.position = position;
      d.movedAt = now;
    } else if (now - d.movedAt > d.timeout) {
      error = "the source broke off: no new picture within the time limit";
    }
    // A clip that does not loop stops once its last picture is up.
    if (ended && !isLooping && copied != 1) playing_ = false;
  }
  if (!error.empty()) {
    // The last picture stays on the texture; the element is let go.
    error += ": " + d.source;
    d.broken = true;
    recess_video_close(d.handle);
    d.handle = 0;
    playing_ = false;
    Log::Warning("VideoPlayer: {}", error);
    errorReceived.Invoke(error);
    return;
  }
  if (justPrepared) {
    // Play may have been asked for before the first picture came.
    if (playOnAwake || playing_) Play();
    prepared.Invoke();
  }
}

}  // namespace eng
