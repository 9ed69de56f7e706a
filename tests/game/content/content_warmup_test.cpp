// The content warm-up: workers make the content ahead, in queue order, without touching what the game
// shares, and leave nothing behind when their object goes.
#include "content/content_warmup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "content/sound/music_loops.h"
#include "content/ui/icon_catalogue.h"
#include "data/data_texture.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/render/texture.h"

namespace game {
namespace {

TEST(ContentWarmup, MakesLobbyMusicAndIconsAheadAndLeavesTheRandomSourceAlone) {
  eng::World world;
  eng::Random::Global().Seed(1234);
  // A second generator with the same seed that the warm-up cannot reach. If the final draws match,
  // no job has drawn from the global one.
  eng::Random expected(1234);
  ContentWarmup* warmup = ContentWarmup::Start(*eng::CreateObject("Warmup"), 3);
  ASSERT_GT(warmup->JobCount(), 0u);
  warmup->Wait();
  EXPECT_EQ(warmup->FinishedCount(), warmup->JobCount());
  EXPECT_TRUE(MusicLoopClip(MusicLoop::Lobby1)->IsRendered());
  EXPECT_TRUE(MusicLoopClip(MusicLoop::Lobby2)->IsRendered());
  // The clip made ahead must match a fresh render sample for sample, so making it on a worker may
  // not change the result.
  EXPECT_EQ(MusicLoopClip(MusicLoop::Lobby2)->Samples(), RenderMusicLoop(MusicLoop::Lobby2)->Samples());
  const DataTexture& icons = IconCatalogue();
  EXPECT_FALSE(icons.IconCoin.texture->HasDeferredWork());
  EXPECT_FALSE(icons.ListIconPets.back().texture->HasDeferredWork());
  EXPECT_EQ(eng::Random::Global().NextU32(), expected.NextU32());
}

// With one worker and at least 1 ms a job, 200 jobs need 0.2 s or more, so the destroy after the
// third lands well inside the queue.
TEST(ContentWarmup, RunsJobsInOrderAndDestroyingItStopsTheRest) {
  eng::World world;
  eng::Object* host = eng::CreateObject("Warmup");
  auto* warmup = host->AddComponent<ContentWarmup>();
  // Shared between the worker and the test thread, hence atomic. The jobs hold references to these
  // locals, so the worker must be gone before the test returns.
  std::atomic<int> ran{0};
  std::atomic<bool> inOrder{true};
  for (int i = 0; i < 200; ++i) {
    warmup->Add([&ran, &inOrder, i] {
      // One worker: each job sees exactly the ones queued before it done.
      if (ran.load() != i) inOrder = false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++ran;
    });
  }
  warmup->Begin(1);
  {
    eng::LogCapture log;
    warmup->Add([] {});
    EXPECT_TRUE(log.Contains("ContentWarmup::Add: the workers have started; the job is dropped"));
    EXPECT_EQ(warmup->JobCount(), 200u);
  }
  while (ran.load() < 3) std::this_thread::yield();
  // Destroyed at once, because no world frame runs here to carry out a deferred destroy.
  eng::DestroyImmediate(host);
  const int stoppedAt = ran.load();
  EXPECT_LT(stoppedAt, 200) << "the workers stop with their object";
  // Long enough for several more 1 ms jobs, so a worker that was still alive would raise the
  // count.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ran.load(), stoppedAt) << "and are gone, not running in the background";
  EXPECT_TRUE(inOrder.load());
}

}  // namespace
}  // namespace game
