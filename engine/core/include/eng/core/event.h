// Event<Args...>: a list of listeners with Add/Remove, safe against changes made while it is raised.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

/// Identifies one listener of an Event; 0 is never issued.
using ListenerId = uint64_t;

/// Listeners run in the order they were added. A listener added while the event is being raised runs
/// from the next Invoke; a listener removed while it is raised is not called afterwards.
template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; keep the id to remove it.
  ListenerId Add(Listener listener) {
    const ListenerId id = ++lastId_;
    entries_.push_back({id, std::move(listener)});
    return id;
  }
  /// Removes the listener; returns false when it was not present.
  bool Remove(ListenerId id) {
    for (auto& e : entries_) {
      if (e.id == id && e.fn) {
        e.fn = nullptr;
        ++removed_;
        if (depth_ == 0) Compact();
        return true;
      }
    }
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e.fn = nullptr;
    removed_ = entries_.size();
    if (depth_ == 0) Compact();
  }
  /// Calls every listener with the arguments.
  void Invoke(Args... args) {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].fn) {
        // Copy: the listener may remove itself (and so clear the stored function) while running.
        Listener fn = entries_[i].fn;
        fn(args...);
      }
    }
    if (--depth_ == 0 && removed_ > 0) Compact();
  }
  size_t ListenerCount() const { return entries_.size() - removed_; }
  bool Empty() const { return ListenerCount() == 0; }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    removed_ = 0;
  }
  std::vector<Entry> entries_;
  ListenerId lastId_ = 0;
  size_t removed_ = 0;
  int depth_ = 0;
};

}  // namespace eng
