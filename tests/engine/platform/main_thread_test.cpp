// Main-thread queue: work posted from other threads runs on the draining thread, delays use unscaled time.
#include "eng/platform/main_thread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "eng/core/world.h"

namespace eng {
namespace {

TEST(MainThreadQueue, WorkerPostsRunOnTheMainThreadAtTheNextFrameInOrder) {
  World world;
  MainThreadSystem::Install(world);
  std::vector<int> order;
  std::vector<std::thread::id> ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) {
      // The loop counter is captured by value because these closures run during the later frame,
      // long after the loop variable is gone. The two vectors are captured by reference and
      // outlive the queue's use of them.
      MainThread::Post([&, i] {
        order.push_back(i);
        ranOn.push_back(std::this_thread::get_id());
      });
    }
  });
  // Joining first means all three posts are finished, so the empty check shows that posting does
  // not run the work, and the vectors are later filled by one thread.
  worker.join();
  EXPECT_TRUE(order.empty());
  world.Frame(1.0f / 60);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  World world;
  MainThreadSystem::Install(world);
  int runs = 0;
  // The closure refers to itself through its own name and reposts on each run. A drain that also
  // took newly posted work would never end, so the counts 1 and 2 prove one run per frame.
  std::function<void()> again = [&] {
    ++runs;
    MainThread::Post(again);
  };
  MainThread::Post(again);
  world.Frame(0.01f);
  EXPECT_EQ(runs, 1);
  world.Frame(0.01f);
  EXPECT_EQ(runs, 2);
  // The second frame left another repost queued, and it refers to locals of this test, so it is
  // dropped before they go out of scope.
  MainThread::Clear();
}

TEST(MainThreadQueue, DelaysRunOnUnscaledTimeEvenWhenPaused) {
  World world;
  MainThreadSystem::Install(world);
  world.GetTime().timeScale = 0;
  std::vector<double> ranAt;
  MainThread::PostDelayed(2.0, [&] { ranAt.push_back(world.GetTime().unscaledTime); });
  // Posted second but due first, so the times checked below, 1.0 then 2.0, show ordering by due
  // time rather than by posting.
  MainThread::PostDelayed(1.0, [&] { ranAt.push_back(world.GetTime().unscaledTime); });
  world.Advance(0.9f, 0.1f);
  EXPECT_TRUE(ranAt.empty());
  world.Advance(1.2f, 0.1f);
  ASSERT_EQ(ranAt.size(), 2u);
  EXPECT_NEAR(ranAt[0], 1.0, 1e-4);
  EXPECT_NEAR(ranAt[1], 2.0, 1e-4);
}

TEST(MainThreadQueue, TokenDropsWorkOfAGoneOwner) {
  World world;
  MainThreadSystem::Install(world);
  int runs = 0;
  {
    MainThreadToken token;
    // Both posts are still queued when the token leaves its scope, so its end must drop immediate
    // and delayed work alike. The one second advanced later passes the 0.5 s delay.
    token.Post([&] { ++runs; });
    token.PostDelayed(0.5, [&] { ++runs; });
  }
  MainThreadToken kept;
  auto wrapped = kept.Wrap([&](int n) { runs += n; });
  kept.Reset();
  wrapped(10);
  world.Advance(1.0f, 0.1f);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(MainThread::Pending(), 0u);
}

TEST(MainThreadQueue, WaitingForWorkDeliversSlowAnswersInTheNextFrame) {
  World world;
  MainThreadSystem::Install(world).SetWaitForWork(true);
  int64_t deliveredInFrame = -1;
  // Begin runs in the capture list, on the test thread, so the count is already 1 however late the
  // worker starts.
  std::thread slow([&world, &deliveredInFrame, work = MainThreadWork::Begin()]() mutable {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // Posting comes before releasing: in the other order the waiting frame could see no work left
    // and finish before the answer was queued.
    MainThread::Post([&] { deliveredInFrame = world.GetTime().frameCount; });
    work.Release();
  });
  EXPECT_EQ(MainThread::WorkInFlight(), 1);
  world.Frame(0.01f);  // the frame after the request, however slow the worker
  EXPECT_EQ(deliveredInFrame, 1);
  EXPECT_EQ(MainThread::WorkInFlight(), 0);
  slow.join();
  MainThreadWork released = MainThreadWork::Begin();
  released.Release();
  released.Release();
  EXPECT_EQ(MainThread::WorkInFlight(), 0) << "releasing twice is harmless";
}

}  // namespace
}  // namespace eng
