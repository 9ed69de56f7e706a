// Service stand-ins: state that must survive a restart, and the advert flow the game relies on.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "eng/core/log.h"
#include "eng/core/time.h"
#include "eng/core/world.h"
#include "eng/platform/local_notifications.h"
#include "eng/platform/local_remote_config.h"
#include "eng/platform/local_services.h"
#include "eng/platform/reachability.h"
#include "eng/platform/web_client.h"
#include "temp_dir.h"

namespace eng {
namespace {

using namespace std::chrono_literals;

WallClock::TimePoint At(int64_t seconds) {
  return WallClock::TimePoint(std::chrono::seconds(seconds));
}

// Gives each test its own folder, clock and world, so state left on disk by one test cannot reach
// another. A test plays a restart by building the service again on the same folder_.
class StandIns : public ::testing::Test {
 protected:
  void SetUp() override {
    // Done before any service exists, because the tests expect service callbacks to arrive while
    // this world runs its frames.
    MainThreadSystem::Install(world_);
    auto opened = DataFolder::Open({dir_.Path().string()});
    // Guards the Value() call below. A fatal failure here also makes GoogleTest skip the test
    // body, which is why the bodies dereference folder_ without checking it.
    ASSERT_TRUE(opened);
    folder_.emplace(opened.Value());
  }
  // Runs frames of real time until `done` holds (for work on worker threads), at most 5 s.
  template <typename Pred>
  bool FramesUntil(Pred done) {
    // Measured on the steady clock because clock_ stands still until a test advances it, so a
    // deadline taken from it would never pass.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Each round gives the world 10 ms but sleeps about 1 ms, so delays counted in world time
      // pass faster than real time while worker threads still get a chance to run.
      world_.Frame(0.01f);
      std::this_thread::sleep_for(1ms);
    }
    // Asked once more after the loop, so a condition met by the very last frame before the
    // deadline still counts as success.
    return done();
  }
  // A missing file gives an empty list, and a newline at the end of the file adds no empty entry,
  // so the size equals the number of lines written.
  std::vector<std::string> Lines(const std::string& name) {
    std::ifstream in(dir_ / name);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  // Declared first and therefore destroyed last, after the members that work on paths inside it.
  test::TempDir dir_;
  FakeWallClock clock_{At(1'800'000'000)};
  World world_;
  // Optional because the folder comes from Open, which can fail and runs only in SetUp.
  std::optional<DataFolder> folder_;
};

// Three scopes act as three runs of the app over one folder. The clock moves 2 h after the first
// run, which passes the 1 h notification but not the one moved from 24 h to 48 h.
TEST_F(StandIns, NotificationIdsAndStatusesSurviveARestart) {
  const Notification soon{"Spin!", "Free spin ready", "icon_small", clock_.Now() + 1h, "icon_large"};
  const Notification later{"Come back", "We miss you", "icon_small", clock_.Now() + 24h, "icon_large"};
  int first = 0;
  int second = 0;
  {
    LocalNotifications service(*folder_, true);
    // Ids handed out are above 0, so 0 can mean that nothing was scheduled.
    EXPECT_EQ(service.Send(soon, "channel_lucky"), 0) << "unregistered channel";
    ASSERT_TRUE(
        service.RegisterChannel({"channel_lucky", "Spin Channel", NotificationImportance::Default, "Spin"}));
    first = service.Send(soon, "channel_lucky");
    second = service.Send(later, "channel_lucky");
    ASSERT_GT(first, 0);
    ASSERT_NE(first, second);
    EXPECT_TRUE(service.Update(second, {"Updated", "Text", "icon_small", clock_.Now() + 48h, "icon_large"},
                               "channel_lucky"));
  }
  clock_.Advance(2h);
  {
    LocalNotifications service(*folder_, true);
    // Nothing ran at the moment the notification fell due. The new object works out Delivered from
    // the stored time, 1 h, against a clock that now stands at 2 h.
    EXPECT_EQ(service.Status(first), NotificationStatus::Delivered);
    EXPECT_EQ(service.Status(second), NotificationStatus::Scheduled);
    ASSERT_NE(service.Find(second), nullptr);
    EXPECT_EQ(service.Find(second)->title, "Updated");
    EXPECT_EQ(service.ScheduledOnChannel("channel_lucky"), std::vector<int>{second});
    EXPECT_TRUE(service.Cancel(second));
    // A cancelled id cannot be brought back through Update; the caller has to send again and gets
    // a new id.
    EXPECT_FALSE(service.Update(second, later, "channel_lucky"));
    // This object never registered the channel, so a successful send also proves that the
    // registration was stored by the first run.
    const int third = service.Send(later, "channel_lucky");
    // The second id was cancelled just above, so taking the highest id still scheduled and adding
    // one would not be enough to pass.
    EXPECT_GT(third, second) << "ids are never reused";
  }
  {
    LocalNotifications service(*folder_, true);
    EXPECT_EQ(service.Status(second), NotificationStatus::Unknown);
    LocalNotifications off(*folder_, false);
    // The same id counted as delivered in an enabled service; switching the service off hides
    // stored state and makes Send return 0 even for a known channel.
    EXPECT_EQ(off.Status(first), NotificationStatus::Unavailable);
    EXPECT_EQ(off.Send(later, "channel_lucky"), 0);
  }
}

TEST_F(StandIns, DeviceIdIsMadeOnceAndKept) {
  std::string id;
  {
    LocalAttribution attribution(*folder_);
    id = attribution.DeviceId();
    EXPECT_TRUE(LocalAttribution::IsUuid(id)) << id;
    attribution.LogEvent("event_video_reward_clicked", {{"clicked_video", "clicked_video"}});
  }
  LocalAttribution again(*folder_);
  EXPECT_EQ(again.DeviceId(), id);
  // Read after a second object was built on the folder, so the single line also shows that
  // construction neither clears the event file nor adds to it.
  const auto lines = Lines(std::string(LocalAttribution::kEventsFileName));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(
                "\"event\":\"event_video_reward_clicked\",\"values\":{\"clicked_video\":\"clicked_video\"}"),
            std::string::npos)
      << lines[0];

  // Opening the stream this way truncates the file, so the stored id is replaced whole. The next
  // object must notice the bad text and make a new id instead of returning it.
  std::ofstream(dir_ / std::string(LocalAttribution::kDeviceIdFileName)) << "not-a-uuid";
  LocalAttribution repaired(*folder_);
  EXPECT_TRUE(LocalAttribution::IsUuid(repaired.DeviceId()));
  EXPECT_NE(repaired.DeviceId(), id);
}

// A visit ends when the gap between events exceeds the 30 min timeout. The 29 min gap keeps
// "second" in visit 1, and the 31 min gap after it puts "third" in visit 2.
TEST_F(StandIns, AnalyticsLinesKeepParameterOrderAndCountVisits) {
  LocalAnalytics analytics(dir_ / "analytics.jsonl");
  analytics.SetSessionTimeout(30min);
  analytics.SetUserProperty("app_version", "20001");
  const AnalyticsParameter params[] = {
      {"b_text", std::string("x")}, {"a_number", 1.5}, {"c_int", int64_t{7}}};
  analytics.LogEvent("first", params);
  clock_.Advance(29min);
  analytics.LogEvent("second");
  clock_.Advance(31min);
  analytics.LogEvent("third");
  // Neither this badly named event nor the one logged after collection is disabled may reach the
  // file.
  analytics.LogEvent("bad name!");
  analytics.SetCollectionEnabled(false);
  analytics.LogEvent("dropped");

  const auto lines = Lines("analytics.jsonl");
  // Three accepted events plus one line ahead of them, which is why the checks below start at
  // index 1.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[1].find(
                "\"visit\":1,\"event\":\"first\",\"params\":{\"b_text\":\"x\",\"a_number\":1.5,\"c_int\":7},"
                "\"user\":{\"app_version\":\"20001\"}"),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("\"visit\":1,\"event\":\"second\""), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("\"visit\":2,\"event\":\"third\""), std::string::npos) << lines[3];
}

// Stored states that once crashed every start or overflowed the clock: each starts clean with one line.
TEST_F(StandIns, HostileRemoteConfigStateStartsEmpty) {
  // One stored state and the error expected for it; a null line skips the log check.
  struct Row {
    const char* name;
    std::string state;
    const char* line;
  };
  // About 200,000 bytes, well below the 1,048,576-byte cap, so this row gets past the size check
  // and has to be stopped by the depth limit.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The size in the second message is exact: 1,048,576 filler characters plus 22 characters of
  // JSON around them make 1,048,598. Changing that row's keys changes the number.
  const Row rows[] = {
      {"value nested 100000 deep", R"({"active":{"rule":)" + deep + "}}",
       "ReadJson: the remote configuration state is nested deeper than 64 levels; ignored"},
      {"over 1 MiB", R"({"active":{"rule":")" + std::string(1u << 20, 'x') + "\"}}",
       "ReadCappedFile: the remote configuration state file is 1048598 bytes, over the 1048576-byte limit; "
       "ignored"},
      {"date far outside the clock",
       R"({"fetchTime":"1013-12-31T00:53:24Z","recentFetches":["1013-12-31T00:53:24Z"]})", nullptr},
  };
  WebClient web;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::ofstream(dir_ / std::string(LocalRemoteConfig::kStateFileName), std::ios::trunc) << r.state;
    // Created before the service, because the state file is read and the error logged during
    // construction.
    LogCapture log;
    LocalRemoteConfig rc(dir_ / std::string(LocalRemoteConfig::kStateFileName), {}, web);
    EXPECT_TRUE(rc.Keys().empty());
    // For the date row this shows that the stored time was dropped, not clamped to the nearest
    // time the clock can hold.
    EXPECT_EQ(rc.Info().fetchTime, WallClock::TimePoint{});
    if (r.line) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, r.line));
    }
  }
}

// Files of any size were once read whole at start (seconds and gigabytes for 100 MB): now refused.
TEST_F(StandIns, OversizedDataFilesAreRefusedWithOneLineEach) {
  // The file is valid JSON of 2,097,160 bytes (2,097,152 filler characters and 8 around them), so
  // its size is the sole reason to refuse it.
  const std::string big = "{\"x\":\"" + std::string(2u << 20, 'x') + "\"}";
  for (std::string_view name :
       {LocalServiceSettings::kFileName, LocalNotifications::kFileName, LocalRemoteConfig::kStateFileName}) {
    std::ofstream(dir_ / std::string(name), std::ios::trunc) << big;
  }
  LogCapture log;
  // Loading the settings and building the services both happen under the capture, since the
  // settings file is read before the other two.
  LocalServices services(*folder_, LocalServiceSettings::Load(*folder_), 1);
  for (const char* what :
       {"service stand-in settings", "notification schedule", "remote configuration state"}) {
    // Exactly one line per file, so reading or reporting a refused file twice would fail as well.
    EXPECT_EQ(
        log.Count(fmt::format("ReadCappedFile: the {} file is {} bytes, over the 1048576-byte limit; ignored",
                              what, big.size())),
        1)
        << what;
  }
}

TEST_F(StandIns, RemoteValuesComeOnlyFromHttpsOrThisMachine) {
  EXPECT_TRUE(WebClient::IsSecureOrLoopback("https://config.example/values.json"));
  EXPECT_TRUE(WebClient::IsSecureOrLoopback("HTTP://127.0.0.1:8080/values"));
  EXPECT_TRUE(WebClient::IsSecureOrLoopback("http://localhost/values"));
  EXPECT_TRUE(WebClient::IsSecureOrLoopback("http://[::1]:9/"));
  EXPECT_FALSE(WebClient::IsSecureOrLoopback("http://127.0.0.1.example/values"));
  EXPECT_FALSE(WebClient::IsSecureOrLoopback("http://localhost@example.com/"));
  EXPECT_FALSE(WebClient::IsSecureOrLoopback("https://"));

  // The two files hold different values for one key, so the value read at the end tells which
  // source was used.
  std::ofstream(dir_ / "remote_config.json") << R"({"source": "local"})";
  const std::filesystem::path elsewhere = dir_ / "elsewhere.json";
  std::ofstream(elsewhere) << R"({"source": "elsewhere"})";
  WebClient web;
  for (const std::string& url :
       {WebClient::FileUrl(elsewhere), std::string("http://config.example/values.json")}) {
    SCOPED_TRACE(url);
    // The clock does not move between the passes, so state kept from the first would be younger
    // than 3 h and could answer the second fetch from the cache.
    std::filesystem::remove(dir_ / std::string(LocalRemoteConfig::kStateFileName));
    LocalCloudSettings settings;
    settings.remoteConfigUrl = url;
    LogCapture log;
    LocalCloudServices cloud(*folder_, settings, web);
    EXPECT_EQ(
        log.Count(
            "LocalCloudServices: the remote configuration address is not https (plain http only to this "
            "machine); reading the local remote_config.json instead"),
        1);
    RemoteConfigService& rc = cloud.RemoteConfig();
    std::optional<TaskOutcome> fetched;
    rc.Fetch(3h, [&](TaskOutcome o) { fetched = o; });
    ASSERT_TRUE(FramesUntil([&] { return fetched.has_value(); }));
    std::optional<bool> changed;
    // Fetched values stay hidden until they are activated, so the value check has to wait for this
    // second answer too.
    rc.Activate([&](TaskOutcome, bool c) { changed = c; });
    ASSERT_TRUE(FramesUntil([&] { return changed.has_value(); }));
    EXPECT_EQ(rc.GetValue("source").AsString(), "local");
  }
}

// Walks through fetch, activation, restart, cache and throttling with a limit of two source
// fetches per hour. The first fetch is 4 h old when the throttling part begins, so it no longer
// counts towards that limit.
TEST_F(StandIns, RemoteValuesShowOnlyAfterActivationAndPersist) {
  std::ofstream(dir_ / "remote_config.json")
      << R"({"min_value_revenue": 0.5, "flag": true, "rule": {"TurnOn": 1}})";
  LocalCloudSettings settings;
  settings.remoteConfigFetchesPerHour = 2;
  WebClient web;
  {
    LocalCloudServices cloud(*folder_, settings, web);
    RemoteConfigService& rc = cloud.RemoteConfig();
    std::optional<TaskOutcome> fetched;
    rc.Fetch(3h, [&](TaskOutcome o) { fetched = o; });
    ASSERT_TRUE(FramesUntil([&] { return fetched.has_value(); }));
    EXPECT_EQ(*fetched, TaskOutcome::Completed);
    EXPECT_FALSE(rc.GetValue("min_value_revenue").Present()) << "visible before activation";
    std::optional<bool> changed;
    rc.Activate([&](TaskOutcome, bool c) { changed = c; });
    ASSERT_TRUE(FramesUntil([&] { return changed.has_value(); }));
    EXPECT_TRUE(*changed);
    EXPECT_EQ(rc.GetValue("min_value_revenue").AsDouble(), 0.5);
    EXPECT_EQ(rc.GetValue("flag").AsBool(), true);
    // Objects are read back as compact JSON text: the space after the colon in the source file is
    // gone.
    EXPECT_EQ(rc.GetValue("rule").AsString(), R"({"TurnOn":1})");
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"flag", "min_value_revenue", "rule"}));
  }
  // Next run: the activated values are there at once; within 3 hours a fetch is served from the cache.
  std::ofstream(dir_ / "remote_config.json") << R"({"min_value_revenue": 9})";
  // The source now says 9, so reading 0.5 afterwards proves that the value came from the stored
  // state.
  clock_.Advance(1h);
  LocalCloudServices cloud(*folder_, settings, web);
  LocalRemoteConfig& rc = cloud.LocalRemoteConfigService();
  EXPECT_EQ(rc.GetValue("min_value_revenue").AsDouble(), 0.5);
  std::optional<TaskOutcome> cached;
  rc.Fetch(3h, [&](TaskOutcome o) { cached = o; });
  ASSERT_TRUE(FramesUntil([&] { return cached.has_value(); }));
  // The fetch was 1 h old against an allowed 3 h, so it completed without this object going to the
  // source.
  EXPECT_EQ(rc.SourceFetches(), 0);
  EXPECT_EQ(rc.Info().lastFetchStatus, FetchStatus::Success);

  // Past the cache, fetches reach the source until the hourly limit throttles them.
  clock_.Advance(3h);
  std::vector<TaskOutcome> outcomes;
  for (int i = 0; i < 3; ++i) {
    // An allowed age of zero rules out the cache. Waiting for each answer before the next request
    // keeps the outcomes in request order.
    rc.Fetch(0s, [&](TaskOutcome o) { outcomes.push_back(o); });
    ASSERT_TRUE(FramesUntil([&] { return outcomes.size() == static_cast<size_t>(i + 1); }));
  }
  EXPECT_EQ(outcomes,
            (std::vector<TaskOutcome>{TaskOutcome::Completed, TaskOutcome::Completed, TaskOutcome::Faulted}));
  EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  // The two counted fetches both happened at the current fake time, so the first slot frees up
  // exactly one hour from now.
  EXPECT_EQ(rc.Info().throttledEndTime, clock_.Now() + 1h);
}

TEST(RemoteConfigValueTest, TypedReadingsNeverThrow) {
  struct Case {
    const char* text;
    std::optional<bool> b;
    std::optional<int64_t> l;
    std::optional<double> d;
  };
  // Each reading must accept the whole text after trimming spaces or give nothing, so "12abc" has
  // no number. "1" is a boolean but "10" is not, 2.5 is not cut down to 2, and the 20-digit value
  // is too big for int64_t yet still readable as a double. "nan" is refused as a double.
  const Case cases[] = {
      {"10", std::nullopt, 10, 10.0},
      {" -3 ", std::nullopt, -3, -3.0},
      {"1", true, 1, 1.0},
      {"2.5", std::nullopt, std::nullopt, 2.5},
      {"TRUE", true, std::nullopt, std::nullopt},
      {"off", false, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt, std::nullopt},
      {"99999999999999999999", std::nullopt, std::nullopt, 1e20},
      {"nan", std::nullopt, std::nullopt, std::nullopt},
      {"{\"TurnOn\":0}", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const RemoteConfigValue v{std::string(c.text)};
    EXPECT_EQ(v.AsBool(), c.b) << c.text;
    EXPECT_EQ(v.AsLong(), c.l) << c.text;
    EXPECT_EQ(v.AsDouble(), c.d) << c.text;
  }
}

TEST_F(StandIns, DependencyCheckAnswersOnTheMainThreadAndCanBeMadeToFail) {
  WebClient web;
  for (bool fails : {false, true}) {
    LocalCloudSettings settings;
    settings.dependencyCheckFails = fails;
    settings.dependencyCheckSeconds = 0.05f;
    LocalCloudServices cloud(*folder_, settings, web);
    std::optional<DependencyStatus> status;
    std::thread::id on;
    // Records the thread that runs the callback. The world's frames run on the test's own thread,
    // so the two ids must be equal.
    cloud.CheckAndFixDependencies([&](DependencyStatus s) {
      status = s;
      on = std::this_thread::get_id();
    });
    ASSERT_TRUE(FramesUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, fails ? DependencyStatus::UnavailableOther : DependencyStatus::Available);
    EXPECT_EQ(on, std::this_thread::get_id());
  }
}

// Adds an initialized advert mediation with short, known delays and certain fill, and records its
// callbacks as strings in events_ so that tests can compare their order.
class AdStandIn : public StandIns {
 protected:
  void SetUp() override {
    StandIns::SetUp();
    LocalAdSettings s;
    s.fillRate = 1;
    s.initSeconds = 0.1f;
    s.loadSeconds = 0.5f;
    s.rewardedSeconds = 10;
    ads_.emplace(s, &presenter_);
    ads_->SetCallbacks(
        AdUnitKind::Rewarded,
        {
            .onLoaded = [this](const AdInfo&) { events_.push_back("loaded"); },
            .onLoadFailed = [this](const std::string&,
                                   const AdError& e) { events_.push_back("failed " + e.message); },
            .onDisplayFailed = [this](const AdInfo&, const AdError&) { events_.push_back("display failed"); },
            .onDisplayed = [this](const AdInfo& i) { events_.push_back("displayed " + i.placement); },
            .onHidden = [this](const AdInfo&) { events_.push_back("hidden"); },
            .onRevenuePaid =
                [this](const AdInfo& i) {
                  revenue_ = i.revenue;
                  events_.push_back("revenue");
                },
            .onRewardReceived = [this](const AdInfo&) { events_.push_back("reward"); },
        });
    ads_->Initialize("key", "user", [this] { events_.push_back("ready"); });
    // Passes the 0.1 s initialization delay, so test bodies can load at once. The "ready" entry is
    // already in events_, and tests clear the list before comparing it.
    world_.Advance(0.2f, 0.05f);
  }
  // Declared before ads_, which keeps a pointer to it, so the presenter is destroyed after its
  // user.
  HeadlessAdPresenter presenter_;
  std::optional<LocalAdMediation> ads_;
  std::vector<std::string> events_;
  double revenue_ = 0;
};

// Runs the same advert twice, once for the full 10 s and once closed after 3 s. Revenue is paid in
// both, while the reward is paid only for the full run and arrives before "hidden".
TEST_F(AdStandIn, RewardOnlyWhenWatchedToTheEnd) {
  for (bool closeEarly : {false, true}) {
    events_.clear();
    ads_->Load(AdUnitKind::Rewarded, "unit");
    // The load takes 0.5 s: 0.45 s is still too early, and the further 0.1 s brings it to 0.55 s.
    world_.Advance(0.45f, 0.05f);
    EXPECT_FALSE(ads_->IsReady(AdUnitKind::Rewarded, "unit")) << "ready before the load delay";
    world_.Advance(0.1f, 0.05f);
    ASSERT_TRUE(ads_->IsReady(AdUnitKind::Rewarded, "unit"));
    ads_->Show(AdUnitKind::Rewarded, "unit", "video_reward_gift_box");
    EXPECT_FALSE(ads_->IsReady(AdUnitKind::Rewarded, "unit")) << "a shown advert is used up";
    world_.Advance(closeEarly ? 3.0f : 10.1f, 0.05f);
    if (closeEarly) {
      EXPECT_TRUE(presenter_.IsPresenting());
      presenter_.Close();
      // Gives the world a frame after the close before the events are compared.
      world_.Frame(0.05f);
    }
    const std::vector<std::string> expected =
        closeEarly
            ? std::vector<std::string>{"loaded", "displayed video_reward_gift_box", "revenue", "hidden"}
            : std::vector<std::string>{"loaded", "displayed video_reward_gift_box", "revenue", "reward",
                                       "hidden"};
    EXPECT_EQ(events_, expected) << (closeEarly ? "closed early" : "watched");
    EXPECT_GT(revenue_, 0.0);
    EXPECT_LT(revenue_, 0.1);
  }
  // The last loaded advert was used up in the loop and nothing was loaded since, so showing must
  // report a display failure.
  if (ads_) ads_->Show(AdUnitKind::Rewarded, "unit", "again");
  world_.Frame(0.05f);
  EXPECT_EQ(events_.back(), "display failed");
}

TEST_F(AdStandIn, FailuresFromSettingsOfflineAndFillRate) {
  struct Case {
    const char* name;
    // Applied on top of a baseline that would fill, so each failing case differs from "filled" in
    // a single condition.
    std::function<void()> arrange;
    const char* expected;
  };
  const Case cases[] = {
      {"forced", [&] { ads_->Settings().forcedLoadFailures = 1; }, "failed No fill"},
      {"no fill", [&] { ads_->Settings().noFill = true; }, "failed No fill"},
      {"zero fill rate", [&] { ads_->Settings().fillRate = 0; }, "failed No fill"},
      {"offline", [&] { Reachability::SetSimulatedOffline(true); }, "failed No network"},
      {"filled", [] {}, "loaded"},
  };
  for (const Case& c : cases) {
    // Settings() gives access to the live settings, so one assignment wipes what the previous case
    // changed. It must come before arrange(), or it would undo the case being set up.
    ads_->Settings() = LocalAdSettings{};
    ads_->Settings().fillRate = 1;
    ads_->Settings().loadSeconds = 0.5f;
    c.arrange();
    events_.clear();
    // A separate unit per case keeps an advert loaded or refused earlier from influencing this
    // one.
    ads_->Load(AdUnitKind::Rewarded, std::string("unit-") + c.name);
    world_.Advance(0.6f, 0.05f);
    // The offline switch is static, not part of ads_, so the settings reset above does not clear
    // it; left on, it would carry over into later cases and tests.
    Reachability::SetSimulatedOffline(false);
    EXPECT_EQ(events_, std::vector<std::string>{c.expected}) << c.name;
  }
  EXPECT_EQ(ads_->Settings().forcedLoadFailures, 0);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A full-screen advert sends the app to the background while it shows and brings it back before the
// reward is paid; a refused presentation covers nothing.
TEST_F(AdStandIn, AFullScreenAdvertCoversTheAppUntilItCloses) {
  // Wraps the fixture's presenter and reports when an advert starts and stops covering the app. It
  // is declared before the mediation that points to it, so it outlives that object.
  CoveringAdPresenter cover(&presenter_);
  cover.onCovered.Add([this](bool covered) { events_.push_back(covered ? "covered" : "uncovered"); });
  // Copies the fixture's timings, so the 0.2 s, 0.6 s and 10.1 s advances below pass the 0.1 s
  // start, 0.5 s load and 10 s advert.
  LocalAdSettings s = ads_->Settings();
  LocalAdMediation covered(s, &cover);
  covered.SetCallbacks(AdUnitKind::Rewarded,
                       {.onDisplayed = [this](const AdInfo&) { events_.push_back("displayed"); },
                        .onRewardReceived = [this](const AdInfo&) { events_.push_back("reward"); }});
  covered.Initialize("key", "user", [] {});
  world_.Advance(0.2f, 0.05f);
  covered.Load(AdUnitKind::Rewarded, "unit");
  world_.Advance(0.6f, 0.05f);
  ASSERT_TRUE(covered.IsReady(AdUnitKind::Rewarded, "unit"));
  events_.clear();
  covered.Show(AdUnitKind::Rewarded, "unit", "video_reward_gift_box");
  // No frame has run since Show, so the app must count as covered as soon as the presentation is
  // accepted.
  EXPECT_TRUE(cover.Covered());
  world_.Advance(10.1f, 0.05f);
  EXPECT_FALSE(cover.Covered());
  // The reward follows "uncovered", so code that reacts to it already runs with the app back in
  // front.
  EXPECT_EQ(events_, (std::vector<std::string>{"covered", "displayed", "uncovered", "reward"}));

  // Another presenter already busy: the presentation is refused and the app stays in front.
  events_.clear();
  HeadlessAdPresenter busy;
  // Occupies this presenter, so the request passed on by cover below is turned down.
  busy.Present({}, [](const AdPresentationResult&) {});
  cover.SetInner(&busy);
  EXPECT_FALSE(cover.Present({}, [](const AdPresentationResult&) {}));
  EXPECT_FALSE(cover.Covered());
  // A refusal must not send even a brief covered and uncovered pair, because listeners would treat
  // it as a trip to the background.
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace eng
