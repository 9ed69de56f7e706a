// The video player: a clip the test encodes (half a second of red, then of blue, each frame marked with
// its index) is prepared on the worker, announced once, starts by itself, shows every frame once and in
// order on the texture, and loops.
#include "eng/video/video_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "encode_clip.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/render/texture.h"
#include "http_test_server.h"
#include "tls_test_server.h"

namespace eng {
namespace {

constexpr int kW = 64;
constexpr int kH = 48;
constexpr int kFrames = 10;

bool EncodeClip(const std::string& path) {
  return test::EncodeTwoColourClip(path, kW, kH, kFrames, /*markFrames=*/true);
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
    player_->errorReceived.Add([this](std::string why) {
      ++errors_;
      lastError_ = std::move(why);
    });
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
  int FrameOnTexture() {
    return test::FrameIndexFromGrey(player_->OutputTexture()->GetPixel(kW / 2, kH - 4).r);
  }

  /// Plays frames of 20 ms (shorter than the clip's 100 ms frames, so none is due while another is)
  /// until `done`, noting the index of every frame put on the texture.
  template <typename Pred>
  std::vector<int> Watch(Pred done) {
    std::vector<int> shown;
    int counted = player_->FramesShown();
    Until([&] {
      for (; counted < player_->FramesShown(); ++counted) shown.push_back(FrameOnTexture());
      return done();
    });
    return shown;
  }

  World world_;
  std::filesystem::path dir_;
  std::string clip_;
  VideoPlayer* player_ = nullptr;
  int prepared_ = 0;
  int errors_ = 0;
  std::string lastError_;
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
  EXPECT_EQ(FrameOnTexture(), 0);

  const std::vector<int> shown = Watch([&] { return player_->FramesShown() >= 2 * kFrames + 2; });
  std::vector<int> expected;
  for (int i = 0; i < 2 * kFrames + 2; ++i) expected.push_back(i % kFrames);
  EXPECT_EQ(shown, expected) << "every frame once, in order, then from the first again";
  EXPECT_GT(Centre().r, 0.7f) << "it starts over on red";
  EXPECT_TRUE(player_->IsPlaying());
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
  EXPECT_EQ(FrameOnTexture(), 0) << "the still before Play is the first frame";
  player_->Play();
  const std::vector<int> shown = Watch([&] { return !player_->IsPlaying(); });
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "every frame once, in order";
  EXPECT_FALSE(player_->IsPlaying()) << "it stops after the last frame";
  EXPECT_NEAR(player_->PlayedSeconds(), 0.9, 0.1);
  world_.Advance(0.5f, 0.05f);
  EXPECT_EQ(player_->FramesShown(), kFrames) << "nothing after the end";
  EXPECT_EQ(FrameOnTexture(), kFrames - 1);
  EXPECT_GT(Centre().b, 0.7f) << "the last frame stays";
  EXPECT_EQ(errors_, 0);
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

/// Streams from a local https server whose certificate the player is told to trust.
class VideoStream : public Video {
 protected:
  void SetUp() override {
    Video::SetUp();
    cert_ = (dir_ / "cert.pem").string();
    server_ = std::make_unique<test::TlsTestServer>(cert_);
    std::ifstream in(clip_, std::ios::binary);
    clipBytes_.assign(std::istreambuf_iterator<char>(in), {});
    server_->Route("/clip.mp4", {.body = clipBytes_});
    player_->caFile = cert_;
    player_->timeoutSeconds = 0.5f;
  }
  void TearDown() override {
    server_.reset();
    Video::TearDown();
  }

  std::string cert_;
  std::string clipBytes_;
  std::unique_ptr<test::TlsTestServer> server_;
};

TEST_F(VideoStream, PlaysEveryFrameStraightFromAnHttpsUrl) {
  player_->isLooping = false;
  player_->playOnAwake = true;
  player_->Prepare(server_->Url("/clip.mp4"));
  ASSERT_TRUE(Until([&] { return player_->IsPrepared(); })) << lastError_;
  EXPECT_EQ(FrameOnTexture(), 0);
  const std::vector<int> shown = Watch([&] { return !player_->IsPlaying(); });
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(prepared_, 1);
  EXPECT_EQ(errors_, 0) << lastError_;
}

TEST_F(VideoStream, LoopsByReadingTheStreamAgain) {
  // Every answer comes late, as from a far or busy server: the clip is opened again at its end while
  // the game plays on, and the first frames of the new pass must still show, not be skipped as late.
  server_->Route("/slow.mp4", {.body = clipBytes_, .delay = std::chrono::milliseconds(150)});
  player_->timeoutSeconds = 5;
  player_->playOnAwake = true;
  player_->Prepare(server_->Url("/slow.mp4"));
  const std::vector<int> shown = Watch([&] { return player_->FramesShown() >= kFrames + 2; });
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1})) << lastError_;
  EXPECT_EQ(errors_, 0) << lastError_;
}

TEST_F(VideoStream, RefusesWhatItCannotTrustAndGivesUpOnSilentServersInTime) {
  // A plain http server that would answer with the clip, to see that nothing reaches it.
  test::HttpTestServer plain;
  plain.Route("/clip.mp4", {.body = clipBytes_});
  server_->Route("/to-http", {.status = 302, .extraHeaders = "Location: " + plain.Url("/clip.mp4") + "\r\n"});
  server_->Route("/to-https",
                 {.status = 302, .extraHeaders = "Location: " + server_->Url("/clip.mp4") + "\r\n"});
  server_->Route("/silent", {.body = clipBytes_, .delay = std::chrono::seconds(20)});
  struct Case {
    const char* what;
    std::string url;
    bool trusted;
  };
  const Case cases[] = {
      {"an untrusted certificate", server_->Url("/clip.mp4"), false},
      {"plain http", plain.Url("/clip.mp4"), true},
      {"a redirect to plain http", server_->Url("/to-http"), true},
      {"any redirect (the tile's download follows https ones)", server_->Url("/to-https"), true},
      {"a server that never answers", server_->Url("/silent"), true},
  };
  for (const Case& c : cases) {
    errors_ = 0;
    player_->caFile = c.trusted ? cert_ : "";
    const auto began = std::chrono::steady_clock::now();
    player_->Prepare(c.url);
    EXPECT_TRUE(Until([&] { return errors_ > 0; })) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3)) << c.what;
    EXPECT_FALSE(player_->IsPrepared()) << c.what;
    EXPECT_EQ(prepared_, 0) << c.what;
  }
  EXPECT_EQ(plain.Requests(), 0) << "nothing asked over plain http";
}

TEST_F(VideoStream, AStreamThatStallsMidwayEndsInTimeKeepingItsLastFrame) {
  // The clip's index and half of its frames arrive, then nothing more while the connection stays open.
  const size_t frames = clipBytes_.find("mdat");
  ASSERT_NE(frames, std::string::npos);
  server_->Route("/stall.mp4", {.body = clipBytes_, .stallAfter = frames + (clipBytes_.size() - frames) / 2});
  player_->playOnAwake = true;
  player_->Prepare(server_->Url("/stall.mp4"));
  const auto began = std::chrono::steady_clock::now();
  std::vector<int> shown = Watch([&] { return errors_ > 0 && !player_->IsPlaying(); });
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
  ASSERT_EQ(errors_, 1);
  EXPECT_NE(lastError_.find("broke off"), std::string::npos) << lastError_;
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(shown.size(), static_cast<size_t>(kFrames));
  EXPECT_EQ(shown.front(), 0);
  ASSERT_NE(player_->OutputTexture(), nullptr);
  EXPECT_EQ(FrameOnTexture(), shown.back()) << "the still picture stays";
  EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(VideoStream, StoppingNeverWaitsForTheWorker) {
  server_->Route("/silent", {.body = clipBytes_, .delay = std::chrono::seconds(20)});
  player_->timeoutSeconds = 10;
  player_->Prepare(server_->Url("/silent"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the worker waits for the answer
  const auto began = std::chrono::steady_clock::now();
  player_->Stop();
  player_->Prepare(clip_);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(50));
  EXPECT_TRUE(Until([&] { return player_->IsPrepared(); })) << "the next source plays";
}

}  // namespace
}  // namespace eng
