// VideoPlayer in the browser build, which has no decoder (FFmpeg is not built for it): every source is
// refused with `errorReceived`, so the video creatives stay on their still pictures.
#include "eng/core/log.h"
#include "eng/render/texture.h"
#include "eng/video/video_player.h"

namespace eng {

struct VideoPlayer::Decoder {};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare(std::string) {
  Stop();
  Log::Info("VideoPlayer::Prepare: videos do not play in the browser build");
  errorReceived.Invoke(std::string("no video decoder in the browser build"));
}

bool VideoPlayer::IsPrepared() const {
  return false;
}
int VideoPlayer::Width() const {
  return 0;
}
int VideoPlayer::Height() const {
  return 0;
}
void VideoPlayer::Play() {}

void VideoPlayer::Stop() {
  playing_ = false;
  announced_ = false;
  clock_ = 0;
  framesShown_ = 0;
}

void VideoPlayer::Update() {}

void VideoPlayer::OnDestroy() {
  Stop();
}

}  // namespace eng
