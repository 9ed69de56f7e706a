// Generation-checked handles: Ref<T> reads as null once the object or component it names is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace eng {

/// A slot in the process-wide handle table: index plus the generation the slot had when taken.
/// Index 0 is never used, so a default Handle is null.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(const Handle&, const Handle&) = default;
};

/// Base of everything a Ref can name (objects and components). Registers itself in the handle table on
/// construction and releases the slot on destruction, so every outstanding Ref turns null at once.
class Entity {
 public:
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  Handle GetHandle() const { return handle_; }

 protected:
  Entity();
  virtual ~Entity();

 private:
  Handle handle_;
};

/// Process-wide table behind handles. Main thread only.
class HandleTable {
 public:
  static Handle Acquire(Entity* entity);
  static void Release(Handle handle);
  /// The live entity for the handle, or nullptr when it was destroyed (or the handle is null).
  static Entity* Resolve(Handle handle);
  /// Number of live entities (for leak checks in tests).
  static int LiveCount();
};

/// A non-owning, generation-checked reference. Safe to keep across frames: once the target is destroyed
/// it reads as null, and a later entity reusing the slot is never mistaken for the old one.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) : handle_(target ? static_cast<const Entity*>(target)->GetHandle() : Handle{}) {}  // NOLINT
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT(google-explicit-constructor)

  /// The target, or nullptr once it was destroyed.
  T* Get() const { return static_cast<T*>(HandleTable::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// True when the Ref never named anything or its target is gone.
  bool IsNull() const { return Get() == nullptr; }
  Handle GetHandle() const { return handle_; }
  void Reset() { handle_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  Handle handle_;
};

}  // namespace eng

template <typename T>
struct std::hash<eng::Ref<T>> {
  size_t operator()(const eng::Ref<T>& r) const noexcept {
    const eng::Handle h = r.GetHandle();
    return std::hash<uint64_t>{}((uint64_t{h.index} << 32) | h.generation);
  }
};
