// VideoPlayer: plays a video file (or an https stream) into a texture — decoding runs on a worker
// thread, frames reach the texture on the main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/event.h"

namespace eng {

class Texture;

/// `Prepare` opens the source on a worker thread and decodes its first frames; `prepared` fires on
/// the main thread once a frame is ready (and the output texture has the video's size), then, with
/// `playOnAwake`, it plays at once. Playback follows unscaled time (a paused game still shows its
/// adverts' and tiles' videos); with `isLooping` it starts over at the end. Sources: a local path, or
/// an "https://" URL streamed as it plays (certificates verified, redirects refused, every wait
/// bounded by `timeoutSeconds`); anything else fails with `errorReceived`. A stream that breaks off
/// also reports `errorReceived` and stops, keeping its last frame on the texture.
/// Frames larger than 1024 texels on a side are scaled down. Stopping never waits for the worker;
/// destroying the player does (briefly: the worker gives up its waits at once).
class VideoPlayer final : public Behaviour {
 public:
  VideoPlayer();
  ~VideoPlayer() override;
  std::string TypeName() const override { return "VideoPlayer"; }

  /// Start playing as soon as prepared.
  bool playOnAwake = false;
  bool isLooping = true;
  /// Extra certificate authorities an https source may be signed by (a PEM file; empty: the system's
  /// only). Verification stays on either way. Read by `Prepare`.
  std::string caFile;
  /// Seconds an https source may take to connect, answer or send more data. Read by `Prepare`.
  float timeoutSeconds = 10;
  /// Once per `Prepare`, on the main thread.
  Event<> prepared;
  /// Why a source could not be played, on the main thread.
  Event<std::string> errorReceived;

  /// Opens `source` (a new source replaces the old one).
  void Prepare(std::string source);
  bool IsPrepared() const;
  void Play();
  /// Stops and forgets the source.
  void Stop();
  /// False again once a clip that does not loop has shown its last frame.
  bool IsPlaying() const { return playing_; }
  /// The frames, once prepared (null before).
  std::shared_ptr<Texture> OutputTexture() const { return texture_; }
  int Width() const;
  int Height() const;
  /// Seconds played (loops included) and frames put on the texture since Play (a frame whose time
  /// passed while a later one was also due is dropped, not counted).
  double PlayedSeconds() const { return clock_; }
  int FramesShown() const { return framesShown_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Decoder;
  std::shared_ptr<Decoder> decoder_;
  /// Stopped decoders whose workers are still returning.
  std::vector<std::shared_ptr<Decoder>> retired_;
  std::shared_ptr<Texture> texture_;
  bool playing_ = false;
  bool announced_ = false;
  double clock_ = 0;
  int framesShown_ = 0;
};

}  // namespace eng
