// Event<Args...>: a list of listeners with Add/Remove, safe against changes made while it is raised.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "eng/core/handle.h"

namespace eng {

/// Identifies one listener of an Event; 0 is never issued.
using ListenerId = uint64_t;

/// Listeners run in the order they were added. A listener added while the event is being raised runs
/// from the next Invoke; a listener removed while it is raised is not called afterwards. A listener
/// added with an owner (an object or component) is dropped once its owner is destroyed, so it may use
/// the owner without checking that it still lives.
template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; keep the id to remove it.
  ListenerId Add(Listener listener) {
    const ListenerId id = ++lastId_;
    entries_.push_back({id, std::move(listener), Handle{}});
    return id;
  }
  /// Adds a listener that lives as long as `owner` (not null): it is never called after the owner is
  /// destroyed.
  ListenerId Add(const Entity* owner, Listener listener) {
    const ListenerId id = ++lastId_;
    entries_.push_back({id, std::move(listener), owner ? owner->GetHandle() : Handle{}});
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
      if (entries_[i].fn && OwnerGone(entries_[i])) {
        entries_[i].fn = nullptr;
        ++removed_;
      }
      if (entries_[i].fn) {
        // Copy: the listener may remove itself (and so clear the stored function) while running.
        Listener fn = entries_[i].fn;
        fn(args...);
      }
    }
    if (--depth_ == 0 && removed_ > 0) Compact();
  }
  /// Listeners that can still be called (those of destroyed owners not counted).
  size_t ListenerCount() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.fn && !OwnerGone(e) ? 1 : 0;
    return n;
  }
  bool Empty() const { return ListenerCount() == 0; }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    Handle owner;  ///< null: the listener has no owner
  };
  static bool OwnerGone(const Entry& e) {
    return e.owner != Handle{} && HandleTable::Resolve(e.owner) == nullptr;
  }
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.fn || OwnerGone(e); });
    removed_ = 0;
  }
  std::vector<Entry> entries_;
  ListenerId lastId_ = 0;
  size_t removed_ = 0;
  int depth_ = 0;
};

}  // namespace eng
