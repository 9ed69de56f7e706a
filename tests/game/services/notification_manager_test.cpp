// The open-app reminder across runs of the game: one pending reminder, updated, cancelled once delivered.
#include "services/notification_manager.h"

#include <gtest/gtest.h>

#include "service_fixture.h"

namespace game {
namespace {

using namespace std::chrono_literals;

// Plays several runs of the game against one data folder and follows the reminder's id through
// them. Run starts a manager and gives it one frame; Restart from the base fixture ends that world
// and reopens the store and services, so only what was saved carries over. The tests then compare
// the manager's id with what the service still holds.
class Reminder : public test::ServiceFixture {
 protected:
  // One run of the game: the manager starts with its texts.
  NotificationManager* Run() {
    auto* manager = eng::CreateObject("NotificationManager", nullptr)->AddComponent<NotificationManager>();
    // The texts must be in place before the frame below, in which the manager starts and plans the
    // reminder.
    manager->data.DictDataNoti[TypeNoti::Open_App] = {{"Come back!"}, {"Your game is waiting"}};
    world_->Frame(0.02f);
    return manager;
  }
  eng::LocalNotifications& Service() { return services_->Notifications(); }
  std::vector<int> Pending() { return Service().ScheduledOnChannel(NotificationManager::kChannelOpenApp); }
};

TEST_F(Reminder, EachStartMovesTheOneReminderInsteadOfAddingAnother) {
  const int first = Run()->identifierOpenApp;
  ASSERT_GT(first, 0);
  ASSERT_NE(Service().Channel("channel_open_app"), nullptr);
  EXPECT_EQ(Service().Channel("channel_open_app")->name, "Open App Channel");
  EXPECT_EQ(Service().Channel("channel_lucky")->description, "Spin notifications");
  const eng::Notification* n = Service().Find(first);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->title, "Come back!");
  EXPECT_EQ(n->smallIcon, "icon_small");
  EXPECT_EQ(n->largeIcon, "icon_large");
  EXPECT_EQ(n->fireTime, clock_.Now() + 24h);

  // The same id now fires 24 h after this start, which is 26 h after the first one.
  clock_.Advance(2h);
  Restart();
  EXPECT_EQ(Run()->identifierOpenApp, first);
  EXPECT_EQ(Pending(), std::vector<int>{first}) << "a second launch must not add a second reminder";
  ASSERT_NE(Service().Find(first), nullptr);
  EXPECT_EQ(Service().Find(first)->fireTime, clock_.Now() + 24h);

  // 27 h have passed since the first start, one hour beyond the moved fire time.
  clock_.Advance(25h);
  Restart();
  EXPECT_EQ(Service().Status(first), eng::NotificationStatus::Delivered);
  EXPECT_EQ(Run()->identifierOpenApp, 0);
  EXPECT_EQ(Service().Status(first), eng::NotificationStatus::Unknown) << "a delivered reminder is cancelled";
  EXPECT_TRUE(Pending().empty()) << "nothing new is planned on that start";

  Restart();
  const int next = Run()->identifierOpenApp;
  // A new reminder gets a higher id, so the cancelled one is not reused.
  EXPECT_GT(next, first);
  EXPECT_EQ(Pending(), std::vector<int>{next});
}

TEST_F(Reminder, StrayRemindersOnTheChannelAreCancelled) {
  Run();
  Restart();
  // A reminder whose id was lost (the settings store was wiped).
  ASSERT_TRUE(store_->DeleteAll().Ok());
  const int kept = Run()->identifierOpenApp;
  // Comparing the whole list shows that the first run's reminder is gone, not just joined by a
  // second.
  EXPECT_EQ(Pending(), std::vector<int>{kept});
}

TEST_F(Reminder, UnavailableServiceSkipsTheReminder) {
  auto settings = FastSettings();
  settings.notificationsAvailable = false;
  StartServices(settings);
  EXPECT_EQ(Run()->identifierOpenApp, 0);
  // The default of -5 comes back only if the key was never written, so a skipped reminder stores
  // no id, not even 0.
  EXPECT_EQ(store_->GetInt(NotificationManager::kOpenAppIdKey, -5), -5);
}

}  // namespace
}  // namespace game
