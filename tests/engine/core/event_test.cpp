// Events: listener order, and adding, removing and clearing listeners while the event is being raised.
#include "eng/core/event.h"

#include <gtest/gtest.h>

#include <string>

#include "eng/core/object.h"
#include "eng/core/world.h"

namespace {

// Each listener here appends a letter, and often the raised value, to a shared string, so one
// comparison checks who ran, in what order and with which argument. Note writes such an entry, for
// example "a1". The tests change the listener list between raises and from inside them, then
// compare the string and the listener count.
void Note(std::string& calls, char who, int value) {
  calls += who;
  calls += std::to_string(value);
}

TEST(Event, ListenersRunInOrderAndRemovalByIdStops) {
  eng::Event<int> event;
  std::string calls;
  const eng::ListenerId a = event.Add([&](int v) { Note(calls, 'a', v); });
  event.Add([&](int v) { Note(calls, 'b', v); });
  event.Invoke(1);
  EXPECT_TRUE(event.Remove(a));
  EXPECT_FALSE(event.Remove(a));
  EXPECT_FALSE(event.Remove(999));
  event.Invoke(2);
  EXPECT_EQ(calls, "a1b1b2");
  EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Event, ChangesMadeWhileRaisedApplyAsPromised) {
  eng::Event<> event;
  std::string calls;
  // Both ids are captured by reference because they are known only after Add returns, while the
  // listener reads them later, during Invoke.
  eng::ListenerId self = 0;
  eng::ListenerId later = 0;
  // "a" adds "n" (runs from the next raise), removes "c" (not called any more) and itself.
  self = event.Add([&] {
    calls += "a";
    event.Add([&] { calls += "n"; });
    event.Remove(later);
    event.Remove(self);
  });
  event.Add([&] { calls += "b"; });
  later = event.Add([&] { calls += "c"; });
  event.Invoke();
  EXPECT_EQ(calls, "ab");
  // Three listeners, less "c" and "a", plus "n", leaves "b" and "n".
  EXPECT_EQ(event.ListenerCount(), 2u);
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, "bn");
}

TEST(Event, ClearWhileRaisedStopsTheRestAndKeepsListenersAddedAfterIt) {
  eng::Event<> event;
  std::string calls;
  event.Add([&] {
    calls += "a";
    event.Clear();
    event.Add([&] { calls += "n"; });
  });
  event.Add([&] { calls += "b"; });
  event.Invoke();
  EXPECT_EQ(calls, "a");
  EXPECT_EQ(event.ListenerCount(), 1u);
  event.Invoke();
  // Clear also dropped "a" itself, so the second raise adds just "n".
  EXPECT_EQ(calls, "an");
}

TEST(Event, RaisingFromInsideAListenerRunsEachListenerOncePerRaise) {
  eng::Event<int> event;
  std::string calls;
  event.Add([&](int depth) {
    Note(calls, 'a', depth);
    // The depth check stops the recursion after one nested raise. That raise finishes before the
    // outer one goes on, so b1 comes ahead of b0.
    if (depth == 0) event.Invoke(1);
  });
  event.Add([&](int depth) { Note(calls, 'b', depth); });
  event.Invoke(0);
  EXPECT_EQ(calls, "a0a1b1b0");
}

TEST(Event, AListenerWithAnOwnerIsDroppedOnceTheOwnerIsDestroyed) {
  eng::World world;
  eng::Object* owner = eng::CreateObject("owner");
  eng::Object* other = eng::CreateObject("other");
  eng::Event<int> event;
  std::string calls;
  // The first listener destroys the second one's owner in the middle of the event.
  event.Add([&](int v) {
    Note(calls, 'a', v);
    if (v == 2) world.DestroyImmediate(other);
  });
  event.Add(other, [&](int v) { Note(calls, 'o', v); });
  event.Add(owner, [&](int v) { Note(calls, 'b', v); });
  event.Invoke(1);
  EXPECT_EQ(event.ListenerCount(), 3u);
  event.Invoke(2);
  world.DestroyImmediate(owner);
  // "other" went during raise 2, before its listener's turn, so there is no "o2"; "owner" went
  // after it, which leaves the listener without an owner.
  EXPECT_EQ(event.ListenerCount(), 1u);
  event.Invoke(3);
  EXPECT_EQ(calls, "a1o1b1a2b2a3") << "never called once the owner is gone";
}

}  // namespace
