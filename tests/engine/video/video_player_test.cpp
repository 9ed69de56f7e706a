// The video player: a clip the test encodes (half a second of red, then of blue) is prepared on the
// worker, announced once, starts by itself, shows its frames in order on the texture and loops.
#include "eng/video/video_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "encode_clip.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/render/texture.h"

namespace eng {
namespace {

constexpr int kW = 64;
constexpr int kH = 48;
constexpr int kFrames = 10;

bool EncodeClip(const std::string& path) {
  return test::EncodeTwoColourClip(path, kW, kH, kFrames);
}

class Video : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("recess_video_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    clip_ = (dir_ / "clip.mp4").string();
    ASSERT_TRUE(EncodeClip(clip_));
    player_ = CreateObject("Tile")->AddComponent<VideoPlayer>();
    player_->prepared.Add([this] { ++prepared_; });
    player_->errorReceived.Add([this](std::string) { ++errors_; });
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  /// Frames of `dt` seconds, with real waits for the worker, until `done`; at most 5 s of real time.
  template <typename Pred>
  bool Until(Pred done, float dt = 0.02f) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      world_.Frame(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  Color Centre() { return player_->OutputTexture()->GetPixel(kW / 2, kH / 2); }

  World world_;
  std::filesystem::path dir_;
  std::string clip_;
  VideoPlayer* player_ = nullptr;
  int prepared_ = 0;
  int errors_ = 0;
};

TEST_F(Video, PreparesOnTheWorkerStartsByItselfAndLoops) {
  player_->playOnAwake = true;
  player_->Prepare(clip_);
  ASSERT_TRUE(Until([&] { return player_->IsPrepared(); }));
  EXPECT_EQ(prepared_, 1);
  EXPECT_TRUE(player_->IsPlaying()) << "auto-start";
  ASSERT_NE(player_->OutputTexture(), nullptr);
  EXPECT_EQ(player_->Width(), kW);
  EXPECT_EQ(player_->Height(), kH);
  EXPECT_GT(Centre().r, 0.7f) << "the first frame is red";
  EXPECT_LT(Centre().b, 0.3f);

  ASSERT_TRUE(Until([&] { return player_->PlayedSeconds() > 0.75; }));
  EXPECT_GT(Centre().b, 0.7f) << "the second half is blue";
  EXPECT_LT(Centre().r, 0.3f);
  ASSERT_TRUE(Until([&] { return player_->PlayedSeconds() > 1.25; }));
  EXPECT_GT(Centre().r, 0.7f) << "it starts over";
  EXPECT_GE(player_->FramesShown(), 12);
  EXPECT_EQ(prepared_, 1) << "announced once";
  EXPECT_EQ(errors_, 0);
}

TEST_F(Video, WithoutAutoStartItWaitsForPlayAndStopsAtTheEndWhenNotLooping) {
  player_->isLooping = false;
  player_->Prepare(clip_);
  ASSERT_TRUE(Until([&] { return player_->IsPrepared(); }));
  EXPECT_FALSE(player_->IsPlaying());
  world_.Advance(0.5f, 0.05f);
  EXPECT_EQ(player_->FramesShown(), 0);
  player_->Play();
  ASSERT_TRUE(Until([&] { return player_->PlayedSeconds() > 2.0; }));
  // Every frame at most once (no loop); the container may hide the very first one behind its edit list.
  EXPECT_LE(player_->FramesShown(), kFrames);
  EXPECT_GE(player_->FramesShown(), kFrames - 1);
  EXPECT_GT(Centre().b, 0.7f) << "the last frame stays";
}

TEST_F(Video, SourcesThatCannotPlayReportAnError) {
  for (const std::string& source :
       {(dir_ / "missing.mp4").string(), std::string("http://127.0.0.1:9/clip.mp4"),
        std::string("file:///etc/passwd"), std::string()}) {
    errors_ = 0;
    player_->Prepare(source);
    EXPECT_TRUE(Until([&] { return errors_ > 0; })) << source;
    EXPECT_FALSE(player_->IsPrepared()) << source;
  }
  const std::string junk = (dir_ / "junk.mp4").string();
  {
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("not a video at all", f);
    std::fclose(f);
  }
  errors_ = 0;
  player_->Prepare(junk);
  EXPECT_TRUE(Until([&] { return errors_ > 0; }));
  EXPECT_EQ(prepared_, 0);
}

}  // namespace
}  // namespace eng
