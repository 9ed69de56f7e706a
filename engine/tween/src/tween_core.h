// The tween store behind the handles: pooled records, the timeline walk and the controls.
//
// [SECTION] Record
// [SECTION] Value packing
// [SECTION] Store
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/time.h"
#include "eng/tween/transform_tweens.h"
#include "eng/tween/tween.h"

namespace eng {
class World;
}

namespace eng::detail {

// [SECTION] Record

enum class TweenKind : uint8_t { Value, Transform, Path, Punch, Shake, Call, Sequence };

/// The value type a tween interpolates (stored as up to four doubles).
enum class ValueKind : uint8_t { None, Float, Int, Vec2, Vec3, Color, Quat };

/// The transform property a transform, path, punch or shake tween drives.
enum class TransformProp : uint8_t {
  Position,
  LocalPosition,
  PositionAxis,
  LocalPositionAxis,
  Rotation,
  LocalRotation,
  EulerRotation,
  LocalEulerRotation,
  LocalScale,
};

template <typename T>
struct Accessor {
  std::function<T()> get;
  std::function<void(T)> set;
};
using AnyAccessor = std::variant<std::monostate, Accessor<float>, Accessor<int>, Accessor<Vec2>,
                                 Accessor<Vec3>, Accessor<Color>, Accessor<Quat>>;

using Callback = std::function<void()>;
enum CallbackSlot : int { kOnStart, kOnUpdate, kOnStepComplete, kOnComplete, kOnKill, kCallbackCount };

/// A control call that arrived while the tween was busy running its own callbacks.
enum class PendingOp : uint8_t { None, Complete, Rewind, Restart };

/// One item of a sequence's timeline: a nested tween (child != 0) or a callback.
struct SequenceItem {
  double at = 0;
  uint32_t child = 0;
  Callback callback;
  bool fired = false;
};

struct TweenRecord {
  // Identity. A record is free when !alive; `serial` is unique for the process.
  uint32_t index = 0;
  uint32_t serial = 0;
  bool alive = false;
  TweenKind kind = TweenKind::Value;
  uint32_t owner = 0;  ///< index of the owning sequence, 0 when top level

  // Settings.
  Ease ease = kDefaultEase;
  double delay = 0;
  double duration = 0;  ///< one pass; for sequences the timeline length
  int loops = 1;        ///< -1 for ever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;

  // Playback state. `elapsed` is local time with the delay, in [0, total].
  bool paused = false;
  bool captured = false;    ///< start values read (or set by From / ChangeValues)
  bool startFired = false;  ///< OnStart called for this play-through
  bool complete = false;
  bool muted = false;  ///< nested tween whose target died: keeps time, touches nothing
  int busy = 0;
  PendingOp pending = PendingOp::None;
  bool killAfterPending = false;
  int64_t createdFrame = 0;
  double elapsed = 0;
  int loopsDone = 0;

  // Sequence timeline.
  std::vector<SequenceItem> items;
  double lastStart = 0;
  int curLoop = 0;
  double timelinePos = 0;

  // Target.
  const void* key = nullptr;
  Handle watched;

  // Values: given is what the caller asked for; start/end are resolved when the tween starts.
  ValueKind valueKind = ValueKind::None;
  TransformProp prop = TransformProp::Position;
  int axis = 0;
  bool givenEuler = false;  ///< a shortest-way rotation given as Euler degrees
  bool lookAt = false;
  double start[4] = {0, 0, 0, 0};
  double end[4] = {0, 0, 0, 0};
  double given[4] = {0, 0, 0, 0};
  double aux[4] = {0, 0, 0, 0};
  AnyAccessor access;

  // Punch, shake and path.
  int vibrato = 0;
  float elasticity = 1;
  bool fadeOut = true;
  PathType pathType = PathType::Linear;
  int resolution = 10;
  std::vector<Vec3> points;    ///< waypoints as given, then the sampled path once started
  std::vector<float> lengths;  ///< running length at each sampled point

  // Callbacks.
  Callback callbacks[kCallbackCount];
  uint32_t callbackEpoch[kCallbackCount] = {};
  Callback action;  ///< a delayed call's function
};

// [SECTION] Value packing

inline void Pack(float v, double* out) {
  out[0] = v;
}
inline void Pack(int v, double* out) {
  out[0] = v;
}
inline void Pack(const Vec2& v, double* out) {
  out[0] = v.x;
  out[1] = v.y;
}
inline void Pack(const Vec3& v, double* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline void Pack(const Color& v, double* out) {
  out[0] = v.r;
  out[1] = v.g;
  out[2] = v.b;
  out[3] = v.a;
}
inline void Pack(const Quat& v, double* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
  out[3] = v.w;
}
inline Vec3 UnpackVec3(const double* v) {
  return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}
inline Quat UnpackQuat(const double* v) {
  return Quat(static_cast<float>(v[3]), static_cast<float>(v[0]), static_cast<float>(v[1]),
              static_cast<float>(v[2]));
}

// [SECTION] Store

class TweenCore {
 public:
  explicit TweenCore(World& world);
  ~TweenCore();
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Records.
  /// A fresh record, playing, starting on the next frame. `duration` is already validated.
  TweenId Create(TweenKind kind, double duration, TweenTarget target);
  /// The live record for `id`, or nullptr.
  TweenRecord* Find(TweenId id);
  void Reserve(int records);
  int Capacity() const { return static_cast<int>(slotCount_) - 1; }
  int LiveCount() const { return live_; }

  /// One frame: advances every playing top-level tween, then recycles the dead ones.
  void Update(const TimeState& time);

  // Controls on top-level records (nested ones ignore them).
  void Play(TweenRecord& r);
  void Pause(TweenRecord& r);
  void TogglePause(TweenRecord& r);
  void Rewind(TweenRecord& r);
  void Restart(TweenRecord& r);
  void Complete(TweenRecord& r);
  void Kill(TweenRecord& r, bool complete);
  /// The target is gone (or refused): a top-level record dies silently, a nested one goes mute.
  void LoseTarget(TweenRecord& r);
  bool IsPlaying(const TweenRecord& r);
  void SetCallback(TweenRecord& r, CallbackSlot slot, Callback fn);

  // Values (tween_values.cpp).
  void From(TweenRecord& r, bool relative);
  void ChangeValues(TweenRecord& r, ValueKind kind, const double* start, const double* end, float duration);

  // Sequence layout.
  enum class Placement { Append, Join, Insert, Prepend };
  void AddTween(TweenRecord& seq, TweenId child, Placement where, double at, const char* caller);
  void AddInterval(TweenRecord& seq, double seconds, bool prepend, const char* caller);
  void AddCallback(TweenRecord& seq, Callback fn, double at, const char* caller);

  // Targets.
  int KillTweensOf(const void* key, bool complete);
  int PlayingTweensOf(const void* key);
  void KillAll(bool complete);

 private:
  TweenRecord& At(uint32_t index) { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
  void Grow();
  void Recycle(TweenRecord& r);
  void Sweep();
  void Enter(TweenRecord& r) { ++r.busy; }
  void Leave(TweenRecord& r);
  void KillNow(TweenRecord& r, bool notify);
  void Fire(TweenRecord& r, CallbackSlot slot);
  bool Locked(const TweenRecord& seq) const;
  void Advance(TweenRecord& r, double dt);
  /// Back to the start with start values applied, then paused or playing.
  void Reset(TweenRecord& r, bool play);

  // Timeline (tween_timeline.cpp).
  static double Total(const TweenRecord& r);
  static void Locate(const TweenRecord& r, double t, int& loop, double& frac, bool& finished);
  /// Moves a record's clock to `t` (clamped to its length); muted records only keep time.
  void Goto(TweenRecord& r, double t, bool silent);
  /// Fires OnStart the first time the record moves forwards past its delay; false if that killed it.
  bool BeginPlay(TweenRecord& r, bool forward, bool silent);
  void GotoTween(TweenRecord& r, double t, bool forward, bool silent);
  void GotoSequence(TweenRecord& r, double t, bool forward, bool silent);
  void PlayLoops(TweenRecord& r, int loop, double frac, bool finished, bool silent);
  void MoveTimeline(TweenRecord& r, double position, bool silent);
  void ResetItems(TweenRecord& r, bool applyStart);
  void ResetRecord(TweenRecord& r, bool applyStart);

  // Values (tween_values.cpp).
  bool TargetAlive(const TweenRecord& r) const;
  bool ReadCurrent(TweenRecord& r, double* out);
  void Write(TweenRecord& r, const double* value);
  /// Reads the start values when the tween first runs; false when the target is gone.
  bool Capture(TweenRecord& r);
  /// Applies the value of pass `loop` at `frac` of it; false when the target is gone.
  bool Apply(TweenRecord& r, int loop, double frac);
  void BuildPath(TweenRecord& r, const Vec3& from);

  static constexpr uint32_t kChunkBits = 8;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;

  World* world_;
  std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
  uint32_t slotCount_ = 0;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;
  std::vector<uint32_t> pendingFree_;
  int live_ = 0;
  int capacityHint_ = 0;
  bool warnedGrowth_ = false;
};

/// The running world's tween store; with `install`, the system is added when missing.
TweenCore* ActiveCore(bool install);
/// The live record behind a handle (with its store), or nullptr.
TweenRecord* Lookup(TweenId id, TweenCore** core = nullptr);
/// Logs and returns 0 for a negative or non-finite duration.
double CheckedDuration(const char* caller, float seconds);

}  // namespace eng::detail
