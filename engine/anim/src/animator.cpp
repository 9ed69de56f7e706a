// Animator: binding clips to transforms, the per-layer state machine, pose blending and event delivery.
//
// [SECTION] Runtime state
// [SECTION] Binding
// [SECTION] State machine
// [SECTION] Pose
// [SECTION] Component and public API
#include "eng/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "eng/anim/animator_system.h"
#include "eng/core/handle.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"

namespace eng {
namespace {

// Linear blend of two rotations, normalized back to unit length. A quaternion and its negation are
// the same rotation, so `b` is flipped when the two lie on opposite sides; without that the blend
// would turn the long way round and could pass close to zero length.
Quat Nlerp(const Quat& a, Quat b, float t) {
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(a * (1.0f - t) + b * t);
}

const char* ParameterTypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float:
      return "Float";
    case AnimatorParameterType::Int:
      return "Int";
    case AnimatorParameterType::Bool:
      return "Bool";
    case AnimatorParameterType::Trigger:
      return "Trigger";
  }
  return "?";
}

// How many of the times `at + k * length` (k >= 0) lie in (from, to]; [from, to] when `inclusive`.
int Crossings(float at, float from, float to, bool inclusive, float length, bool loop) {
  // Stepping back a little lets an event at exactly the start time count on a state's first
  // advance: an event at 0 with `from` 0 is tested against -0.00001. It also makes that event fire
  // when the first frame has a delta of zero.
  if (inclusive) from -= 1e-5f;
  if (!(to > from)) return 0;
  // Time keeps growing after a one-shot clip has ended, so both ends are capped at its length. An
  // event fires at most once per run, and one placed past the end does not fire.
  if (!loop) {
    from = std::min(from, length);
    to = std::min(to, length);
    return at > from && at <= to ? 1 : 0;
  }
  // kMin is the first repeat strictly after `from`, and kMax the last one at or before `to`. With
  // `at` 0.25, length 1 and the range 0.9 to 2.3, kMin is floor(0.65) + 1 = 1 and kMax is
  // floor(2.05) = 2, so the event fires twice, at 1.25 and 2.25.
  const auto kMin = std::max(0.0f, std::floor((from - at) / length) + 1.0f);
  const auto kMax = std::floor((to - at) / length);
  return static_cast<int>(std::max(0.0f, kMax - kMin + 1.0f));
}

}  // namespace

// [SECTION] Runtime state

struct Animator::Value {
  // The typed accessors use the one field that matches the parameter's type; Bool and Trigger
  // share `b`.
  float f = 0;
  int i = 0;
  bool b = false;
};

// The private state of one Animator, with two lifetimes. Bind builds the slots, track maps,
// behaviours and buffers from the controller, while ResetState restarts parameter values and layer
// runs without touching that binding. Each frame Step moves the layers on, Pose blends them into
// the transforms and Deliver sends the events gathered on the way.
struct Animator::Runtime {
  // One animated transform path. Every clip that names the same path shares the slot, so its index
  // also addresses the pose buffers and each layer's channel flags.
  struct Slot {
    std::string path;
    Ref<Transform> transform;
    Quat restRotation{1, 0, 0, 0};
    Vec3 restPosition{0.0f};
    bool rotation = false;  // some clip animates its rotation
    bool position = false;
  };
  // Progress through one state. A negative `state` means the run is empty, and functions that take
  // a run by index rely on the caller having checked that, except Info and Exit, which accept an
  // empty one.
  struct StateRun {
    int state = -1;
    float time = 0;             // clip seconds since entering (grows past the length)
    float prevTime = 0;         // before this frame's advance
    bool fresh = false;         // not advanced since it was entered
    bool firstAdvance = false;  // this frame's advance was its first
    bool enteredNow = false;    // entered during this frame
  };
  // A Play or CrossFade call waiting for the layer's next Step. There is one per layer, so a later
  // call before that Step replaces an earlier one.
  struct Request {
    int state = -1;
    float normalizedTime = 0;
    float fade = 0;
  };
  // A fade is in progress exactly while `next` holds a state; `current` is then the outgoing side.
  // The behaviour pointers are borrowed from `owned`, so both must be cleared together.
  struct LayerRun {
    StateRun current;
    StateRun next;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    float weight = 1;
    bool started = false;
    Request pending;
    std::vector<std::vector<StateMachineBehaviour*>> stateBehaviours;
    std::vector<StateMachineBehaviour*> machineBehaviours;
    std::vector<uint8_t> rotation;  // per slot: this layer animates it (inside its mask)
    std::vector<uint8_t> position;
  };

  explicit Runtime(Animator& a) : owner(a) {}

  Animator& owner;
  const AnimatorController* ctrl = nullptr;
  std::vector<Slot> slots;
  // Keyed by path and filled only the first time a path is bound. A later bind may find the
  // transform in the middle of an animation, and that pose must not be taken for the rest pose.
  std::unordered_map<std::string, std::pair<Quat, Vec3>> rest;  // kept across binds
  // Each clip's tracks to slots; a few clips per controller, so a list beats a hash per sample.
  std::vector<std::pair<const AnimationClip*, std::vector<int>>> clipSlots;
  std::vector<LayerRun> layers;
  std::vector<Value> values;
  std::vector<std::unique_ptr<StateMachineBehaviour>> owned;
  // Indexed by slot. The pose pair accumulates the layers blended so far, while the a and b pairs
  // hold the outgoing and incoming sides of the layer being worked on.
  std::vector<Quat> poseRot, aRot, bRot;
  std::vector<Vec3> posePos, aPos, bPos;
  // Filled by Advance while layers step and emptied by Deliver once the pose is written, so
  // handlers don't run in the middle of the state machine.
  std::vector<AnimationEvent> fired;
  std::unordered_map<std::string, AnimationEventHandler> handlers;
  // Mutable because const getters warn too. Keys carry a prefix such as "param:" or "type:" so
  // that different problems with the same name are each reported once.
  mutable std::unordered_set<std::string> warned;
  bool evaluating = false;
  bool rebindPending = false;

  bool WarnOnce(const std::string& key) const { return warned.insert(key).second; }
  // Binding, in order: forget the old one, give every clip track a slot, then each layer its
  // behaviours and animated channels, then size the pose buffers.
  void ForgetBinding();
  int SlotFor(Transform& root, const std::string& path, const std::string& objectName);
  void MapClipTracks(Transform& root, const std::string& objectName);
  void BindLayer(int layer);
  void MarkAnimatedChannels(const AnimatorLayer& def, const AnimatorState& state, LayerRun& run);
  void WarnIfDeadTransition(const AnimatorTransition& transition, const AnimatorState& from);
  void SizePoseBuffers();
  // The returned pointer goes into `clipSlots` and holds only until that list grows or is cleared.
  const std::vector<int>* SlotsOf(const AnimationClip* clip) const {
    for (const auto& [c, map] : clipSlots) {
      if (c == clip) return &map;
    }
    return nullptr;
  }
  const AnimatorState& State(int layer, int state) const {
    return ctrl->Layer(layer).states[static_cast<size_t>(state)];
  }
  float StateSpeed(int layer, int state) const;
  AnimatorStateInfo Info(int layer, const StateRun& run) const;

  void Enter(int layer, int state, float normalizedTime, StateRun& run);
  void Exit(int layer, StateRun& run);
  void MachineEnter(int layer);
  void MachineExit(int layer);
  void Advance(int layer, StateRun& run, float dt);
  bool Holds(const AnimatorCondition& c) const;
  bool Passes(const AnimatorTransition& t, const StateRun& run, float length) const;
  const AnimatorTransition* Choose(int layer) const;
  void Take(int layer, const AnimatorTransition& t);
  void Jump(int layer, const Request& q);
  void Step(int layer, float dt);
  void Sample(int layer, const StateRun& run, std::vector<Quat>& rot, std::vector<Vec3>& pos);
  void Pose();
  void Deliver();
};

// [SECTION] Binding

void Animator::Bind() {
  Runtime& runtime = *rt_;
  runtime.ForgetBinding();
  runtime.ctrl = controller_.get();
  if (!runtime.ctrl) return;
  // Tracks of all layers get their slots before any layer is bound, because BindLayer sizes its
  // channel flags by the slot count. A slot added afterwards would lie outside the flags of the
  // layers bound before it.
  runtime.MapClipTracks(*GetTransform(), GetObject()->Name());
  for (int layer = 0; layer < runtime.ctrl->LayerCount(); ++layer) runtime.BindLayer(layer);
  runtime.SizePoseBuffers();
  ResetState();
}

void Animator::Runtime::ForgetBinding() {
  slots.clear();
  clipSlots.clear();
  layers.clear();
  owned.clear();
}

// Finds or creates the slot for a path and returns its index, or -1 if the hierarchy has no such
// transform. Slots are only appended during a bind, so indices already handed out stay right.
int Animator::Runtime::SlotFor(Transform& root, const std::string& path, const std::string& objectName) {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].path == path) return static_cast<int>(i);
  }
  Transform* target = root.Find(path);
  if (!target) {
    if (WarnOnce("path:" + path)) Log::Warning("Animator: {} has no transform '{}'", objectName, path);
    return -1;
  }
  Slot slot;
  slot.path = path;
  slot.transform = target;
  // An existing entry wins here: if the path was bound before, the transform's present pose is
  // ignored and the first recorded one is used.
  auto [restPose, added] = rest.try_emplace(path, target->LocalRotation(), target->LocalPosition());
  slot.restRotation = restPose->second.first;
  slot.restPosition = restPose->second.second;
  slots.push_back(slot);
  return static_cast<int>(slots.size()) - 1;
}

void Animator::Runtime::MapClipTracks(Transform& root, const std::string& objectName) {
  // Done here so that BindLayer can index the layers.
  layers.resize(static_cast<size_t>(ctrl->LayerCount()));
  for (int layer = 0; layer < ctrl->LayerCount(); ++layer) {
    for (const AnimatorState& state : ctrl->Layer(layer).states) {
      // A clip used by several states or layers is mapped once.
      if (!state.clip || SlotsOf(state.clip.get())) continue;
      // This reference stays good through the inner loop because SlotFor adds to `slots`, not to
      // `clipSlots`.
      std::vector<int>& trackSlots = clipSlots.emplace_back(state.clip.get(), std::vector<int>{}).second;
      for (const AnimationClip::Track& track : state.clip->Tracks()) {
        // A missing transform still pushes its -1. The list must stay parallel to the clip's
        // tracks, since Sample and MarkAnimatedChannels look up track i at position i.
        trackSlots.push_back(SlotFor(root, track.path, objectName));
      }
    }
  }
}

void Animator::Runtime::BindLayer(int layer) {
  const AnimatorLayer& def = ctrl->Layer(layer);
  LayerRun& run = layers[static_cast<size_t>(layer)];
  run.rotation.assign(slots.size(), 0);
  run.position.assign(slots.size(), 0);
  run.stateBehaviours.resize(def.states.size());
  for (const AnimatorState& state : def.states) {
    for (const BehaviourFactory& make : state.behaviours) {
      // Each factory call makes a fresh instance, so Animators sharing a controller ask for their
      // own. `owned` keeps it alive and the layer only stores the raw pointer.
      owned.push_back(make());
      run.stateBehaviours[static_cast<size_t>(state.index)].push_back(owned.back().get());
    }
    MarkAnimatedChannels(def, state, run);
    for (const AnimatorTransition& transition : state.transitions) WarnIfDeadTransition(transition, state);
  }
  for (const BehaviourFactory& make : def.behaviours) {
    owned.push_back(make());
    run.machineBehaviours.push_back(owned.back().get());
  }
}

// Sets two kinds of flag. The layer's own flag says that it blends this channel, and the slot's
// flag says that some layer does, which decides whether the transform is written at all. Tracks
// outside the mask set neither.
void Animator::Runtime::MarkAnimatedChannels(const AnimatorLayer& def, const AnimatorState& state,
                                             LayerRun& run) {
  if (!state.clip) return;
  const auto& tracks = state.clip->Tracks();
  const std::vector<int>& trackSlots = *SlotsOf(state.clip.get());
  for (size_t i = 0; i < tracks.size(); ++i) {
    const int slotIndex = trackSlots[i];
    if (slotIndex < 0 || !def.Masks(tracks[i].path)) continue;
    const auto slot = static_cast<size_t>(slotIndex);
    if (tracks[i].channel == AnimationClip::Channel::Rotation) {
      run.rotation[slot] = 1;
      slots[slot].rotation = true;
    } else {
      run.position[slot] = 1;
      slots[slot].position = true;
    }
  }
}

void Animator::Runtime::WarnIfDeadTransition(const AnimatorTransition& transition,
                                             const AnimatorState& from) {
  // Mirrors the first test in Passes. WarnOnce stands last in the condition because calling it
  // records the key, which must happen only when there is something to report.
  if (!transition.hasExitTime && transition.conditions.empty() && WarnOnce("empty:" + from.name)) {
    Log::Warning(
        "AnimatorController: a transition from {} has neither conditions nor an exit time and never "
        "fires",
        from.name);
  }
  for (const AnimatorCondition& condition : transition.conditions) {
    // Holds is false for an unknown parameter, so a transition with such a condition can't pass
    // however the others turn out.
    if (ctrl->ParameterIndex(condition.parameterHash) < 0 && WarnOnce("cond:" + condition.parameter)) {
      Log::Warning("AnimatorController: a transition from {} tests the unknown parameter '{}'", from.name,
                   condition.parameter);
    }
  }
}

void Animator::Runtime::SizePoseBuffers() {
  const size_t count = slots.size();
  for (auto* rotations : {&poseRot, &aRot, &bRot}) rotations->resize(count);
  for (auto* positions : {&posePos, &aPos, &bPos}) positions->resize(count);
}

// Puts parameters, layer weights and layer runs back to their defaults and shows the rest pose.
// Behaviour instances survive and get no exit callbacks; as `started` is cleared, the next Step
// enters the default state again with the usual enter callbacks.
void Animator::ResetState() {
  Runtime& r = *rt_;
  needsReset_ = false;
  if (!r.ctrl) return;
  r.values.assign(r.ctrl->Parameters().size(), {});
  for (size_t i = 0; i < r.values.size(); ++i) {
    const AnimatorParameter& p = r.ctrl->Parameters()[i];
    // The type test keeps a Trigger unset at the start whatever its default says.
    r.values[i] = {p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Bool && p.defaultBool};
  }
  for (size_t l = 0; l < r.layers.size(); ++l) {
    Runtime::LayerRun& run = r.layers[l];
    run.current = {};
    run.next = {};
    run.fadeElapsed = run.fadeDuration = 0;
    run.pending = {};
    run.started = false;
    run.weight = r.ctrl->Layer(static_cast<int>(l)).defaultWeight;
  }
  WriteRestPose();
}

// Restores only channels that some layer animates, so a position that no clip drives keeps the
// value the game gave it. It needs the current slots and therefore has to run before
// ForgetBinding.
void Animator::WriteRestPose() {
  for (const Runtime::Slot& s : rt_->slots) {
    Transform* t = s.transform.Get();
    if (!t) continue;
    if (s.rotation) t->SetLocalRotation(s.restRotation);
    if (s.position) t->SetLocalPosition(s.restPosition);
  }
}

// [SECTION] State machine

float Animator::Runtime::StateSpeed(int layer, int state) const {
  const AnimatorState& st = State(layer, state);
  float speed = st.speed;
  if (st.speedParameterHash != 0) {
    // A speed parameter the controller doesn't know counts as a factor of 1. A state speed of 2
    // with the parameter at 0.5 plays at 1, and a parameter at 0 holds the state still.
    const int p = ctrl->ParameterIndex(st.speedParameterHash);
    if (p >= 0) speed *= values[static_cast<size_t>(p)].f;
  }
  return speed;
}

AnimatorStateInfo Animator::Runtime::Info(int layer, const StateRun& run) const {
  AnimatorStateInfo info;
  // An empty run gives an info whose Valid() is false.
  if (run.state < 0) return info;
  const AnimatorState& st = State(layer, run.state);
  info.shortNameHash = st.nameHash;
  info.fullPathHash = st.fullPathHash;
  info.tagHash = st.tagHash;
  info.speed = StateSpeed(layer, run.state);
  // Length is in playing time: a 2 second clip at speed 2 reports 1 second. Near zero speed the
  // unscaled length is reported, which avoids dividing by zero.
  info.length = std::fabs(info.speed) > 1e-6f ? st.Length() / std::fabs(info.speed) : st.Length();
  // Both values are in clip seconds, so speed doesn't enter: 4.5 seconds into a 2 second clip
  // gives 2.25.
  info.normalizedTime = run.time / st.Length();
  info.loop = st.clip && st.clip->IsLooping();
  return info;
}

// Starts a state in `run`, overwriting what was there, so an occupied run has to go through Exit
// first. The run is filled in before the callbacks, and a behaviour that asks the animator about
// its state already sees the new one. The layer's behaviours hear of it before the state's own;
// Exit uses the reverse order.
void Animator::Runtime::Enter(int layer, int state, float normalizedTime, StateRun& run) {
  run = {};
  run.state = state;
  run.time = normalizedTime * State(layer, state).Length();
  run.prevTime = run.time;
  run.fresh = true;
  run.enteredNow = true;
  const AnimatorStateInfo info = Info(layer, run);
  const LayerRun& l = layers[static_cast<size_t>(layer)];
  for (StateMachineBehaviour* b : l.machineBehaviours) {
    if (b->Enabled()) b->OnStateEnter(owner, info, layer);
  }
  for (StateMachineBehaviour* b : l.stateBehaviours[static_cast<size_t>(state)]) {
    if (b->Enabled()) b->OnStateEnter(owner, info, layer);
  }
}

void Animator::Runtime::Exit(int layer, StateRun& run) {
  // Makes exiting an empty run harmless, which Take and Jump rely on when they call this without
  // checking.
  if (run.state < 0) return;
  // The info is taken before the run is cleared, as the callbacks need the state's last time.
  // Within them the run already reads as empty.
  const AnimatorStateInfo info = Info(layer, run);
  const int state = run.state;
  run = {};
  const LayerRun& l = layers[static_cast<size_t>(layer)];
  for (StateMachineBehaviour* b : l.stateBehaviours[static_cast<size_t>(state)]) {
    if (b->Enabled()) b->OnStateExit(owner, info, layer);
  }
  for (StateMachineBehaviour* b : l.machineBehaviours) {
    if (b->Enabled()) b->OnStateExit(owner, info, layer);
  }
}

void Animator::Runtime::MachineEnter(int layer) {
  for (StateMachineBehaviour* b : layers[static_cast<size_t>(layer)].machineBehaviours) {
    if (b->Enabled()) b->OnStateMachineEnter(owner, layer);
  }
}

void Animator::Runtime::MachineExit(int layer) {
  const LayerRun& l = layers[static_cast<size_t>(layer)];
  // The state being left is told first, then the layer. This needs `current` to be still filled,
  // so MachineExit has to come before Exit.
  if (l.current.state >= 0) {
    for (StateMachineBehaviour* b : l.stateBehaviours[static_cast<size_t>(l.current.state)]) {
      if (b->Enabled()) b->OnStateMachineExit(owner, layer);
    }
  }
  for (StateMachineBehaviour* b : l.machineBehaviours) {
    if (b->Enabled()) b->OnStateMachineExit(owner, layer);
  }
}

// Moves a run on by the scaled delta and queues the clip events it passed. Step calls it for both
// sides of a fade, so the outgoing clip's events also fire until the fade ends.
void Animator::Runtime::Advance(int layer, StateRun& run, float dt) {
  run.prevTime = run.time;
  // `fresh` outlives the frame of entry: a state entered by a transition late in Step first
  // advances one frame later. The flag is handed on here so that Crossings and Passes include the
  // starting moment once.
  run.firstAdvance = run.fresh;
  run.fresh = false;
  run.time = std::max(0.0f, run.time + dt * StateSpeed(layer, run.state));
  const AnimatorState& st = State(layer, run.state);
  if (!st.clip) return;
  const AnimationClip& clip = *st.clip;
  for (const AnimationEvent& e : clip.Events()) {
    // A frame longer than many loops still delivers a bounded number of calls.
    const int n = std::min(
        Crossings(e.time, run.prevTime, run.time, run.firstAdvance, clip.Length(), clip.IsLooping()), 8);
    for (int k = 0; k < n; ++k) fired.push_back(e);
  }
}

// A mode that doesn't suit the parameter's type makes the condition false, such as Equals on a
// Float or IfNot on a Trigger.
bool Animator::Runtime::Holds(const AnimatorCondition& c) const {
  const int index = ctrl->ParameterIndex(c.parameterHash);
  if (index < 0) return false;
  const Value& v = values[static_cast<size_t>(index)];
  using M = AnimatorConditionMode;
  switch (ctrl->Parameters()[static_cast<size_t>(index)].type) {
    case AnimatorParameterType::Bool:
      return c.mode == M::If ? v.b : c.mode == M::IfNot && !v.b;
    case AnimatorParameterType::Trigger:
      return c.mode == M::If && v.b;
    case AnimatorParameterType::Float:
      return c.mode == M::Greater ? v.f > c.threshold : c.mode == M::Less && v.f < c.threshold;
    case AnimatorParameterType::Int: {
      // Equality works on whole numbers, so the threshold is rounded, while Greater and Less use
      // it as it is: with 2.5, a value of 3 is greater, and it also equals the rounded 3.
      const auto th = static_cast<int>(std::lround(c.threshold));
      switch (c.mode) {
        case M::Greater:
          return static_cast<float>(v.i) > c.threshold;
        case M::Less:
          return static_cast<float>(v.i) < c.threshold;
        case M::Equals:
          return v.i == th;
        case M::NotEqual:
          return v.i != th;
        default:
          return false;
      }
    }
  }
  return false;
}

// Checks the exit time first, then requires every condition. `length` is the state's unscaled
// length, in the same clip seconds as the run's times.
bool Animator::Runtime::Passes(const AnimatorTransition& t, const StateRun& run, float length) const {
  if (!t.hasExitTime && t.conditions.empty()) return false;
  if (t.hasExitTime) {
    const float b = run.time / length;
    float a = run.prevTime / length;
    // Lets an exit time equal to the starting point count: from 0 with exit time 0, the floor goes
    // from -1 to 0.
    if (run.firstAdvance) a -= 1e-5f;
    // An exit time of 1 or more is a threshold that stays reached, so conditions may come true
    // later. Below 1 it is a moment in each pass, and the conditions must hold in the frame that
    // crosses it. With 0.75, going from 1.7 to 1.8 passes passes it, as floor(1.05) = 1 exceeds
    // floor(0.95) = 0; the next frame from 1.8 to 1.9 doesn't.
    const bool reached =
        t.exitTime >= 1.0f ? b >= t.exitTime : std::floor(b - t.exitTime) > std::floor(a - t.exitTime);
    if (!reached) return false;
  }
  return std::all_of(t.conditions.begin(), t.conditions.end(),
                     [&](const AnimatorCondition& c) { return Holds(c); });
}

// Picks the first transition that passes, in list order, with any-state transitions ahead of the
// state's own. It changes nothing; triggers are used up in Take. `current` must hold a state.
const AnimatorTransition* Animator::Runtime::Choose(int layer) const {
  const AnimatorLayer& def = ctrl->Layer(layer);
  const StateRun& cur = layers[static_cast<size_t>(layer)].current;
  const float length = State(layer, cur.state).Length();
  for (const AnimatorTransition& t : def.anyStateTransitions) {
    if (t.destination == cur.state && !t.canTransitionToSelf) continue;
    if (Passes(t, cur, length)) return &t;
  }
  for (const AnimatorTransition& t : State(layer, cur.state).transitions) {
    if (Passes(t, cur, length)) return &t;
  }
  return nullptr;
}

void Animator::Runtime::Take(int layer, const AnimatorTransition& t) {
  // Uses up only the triggers of the transition taken, and does so before any callback runs. A
  // trigger that a behaviour sets while entering the new state is therefore kept for the next
  // choice.
  for (const AnimatorCondition& c : t.conditions) {
    const int index = ctrl->ParameterIndex(c.parameterHash);
    if (index >= 0 && ctrl->Parameters()[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger) {
      values[static_cast<size_t>(index)].b = false;
    }
  }
  LayerRun& run = layers[static_cast<size_t>(layer)];
  int destination = t.destination;
  // Leaving through the exit leads back to the layer's default state. For an instant change the
  // old state is exited between the two machine callbacks, and the Exit further down then finds an
  // empty run. With a fade, the old state gets its exit only when the fade ends.
  if (destination == kExitState) {
    destination = ctrl->Layer(layer).defaultState;
    MachineExit(layer);
    if (t.duration <= 0) Exit(layer, run.current);
    MachineEnter(layer);
  }
  if (t.duration <= 0) {
    Exit(layer, run.current);
    Enter(layer, destination, t.offset, run.current);
    return;
  }
  Enter(layer, destination, t.offset, run.next);
  run.fadeElapsed = 0;
  run.fadeDuration = t.duration;
}

// Carries out a Play or CrossFade. An incoming state of a running fade is dropped first, so a new
// fade starts from `current` alone. Triggers are not used up, and asking for the state already
// playing restarts it.
void Animator::Runtime::Jump(int layer, const Request& q) {
  LayerRun& run = layers[static_cast<size_t>(layer)];
  Exit(layer, run.next);
  // A fade needs something to fade from; without it the request becomes a hard cut.
  if (q.fade > 0 && run.current.state >= 0) {
    Enter(layer, q.state, q.normalizedTime, run.next);
    run.fadeElapsed = 0;
    run.fadeDuration = q.fade;
    return;
  }
  Exit(layer, run.current);
  Enter(layer, q.state, q.normalizedTime, run.current);
}

// One frame of one layer: start, pending request, advance, end of fade, choice of transition,
// updates. A requested state is entered before the advance and moves on by this frame's delta,
// while one entered by a transition stays at its offset until the next frame.
void Animator::Runtime::Step(int layer, float dt) {
  const AnimatorLayer& def = ctrl->Layer(layer);
  LayerRun& run = layers[static_cast<size_t>(layer)];
  if (def.states.empty()) return;
  // Deferred to the first Step so that behaviours aren't called from Bind or ResetState. A request
  // made before that is still handled after the default state has been entered, which then gets
  // both its enter and its exit.
  if (!run.started) {
    run.started = true;
    MachineEnter(layer);
    Enter(layer, def.defaultState, 0, run.current);
  }
  if (run.pending.state >= 0) {
    // Copied and cleared before the jump. If a callback inside it calls Play, that request stays
    // queued for the next frame instead of being wiped.
    const Request q = run.pending;
    run.pending = {};
    Jump(layer, q);
  }
  Advance(layer, run.current, dt);
  if (run.next.state >= 0) {
    Advance(layer, run.next, dt);
    run.fadeElapsed += dt;
    if (run.fadeElapsed >= run.fadeDuration) {
      Exit(layer, run.current);
      // The incoming run moves over whole, keeping its time and its `enteredNow` flag, so playback
      // continues without a jump.
      run.current = run.next;
      run.next = {};
    }
  }
  // No transition is chosen during a fade; a trigger set meanwhile stays set until one that tests
  // it is taken. If the fade ended just above, the new current state may leave again in this same
  // frame.
  if (run.next.state < 0 && run.current.state >= 0) {
    if (const AnimatorTransition* t = Choose(layer)) Take(layer, *t);
  }
  // Both sides of a fade get updates, except a state that was entered this frame.
  for (StateRun* s : {&run.current, &run.next}) {
    if (s->state < 0 || s->enteredNow) continue;
    const AnimatorStateInfo info = Info(layer, *s);
    for (StateMachineBehaviour* b : run.stateBehaviours[static_cast<size_t>(s->state)]) {
      if (b->Enabled()) b->OnStateUpdate(owner, info, layer);
    }
    for (StateMachineBehaviour* b : run.machineBehaviours) {
      if (b->Enabled()) b->OnStateUpdate(owner, info, layer);
    }
  }
  run.current.enteredNow = false;
  run.next.enteredNow = false;
}

// [SECTION] Pose

void Animator::Runtime::Sample(int layer, const StateRun& run, std::vector<Quat>& rot,
                               std::vector<Vec3>& pos) {
  // Overwrites only the channels that the clip has and the layer's mask admits. The rest keep what
  // the caller put there, so Pose fills the buffers with the rest pose first; a state without a
  // clip thus stands in the rest pose.
  const AnimatorState& st = State(layer, run.state);
  if (!st.clip) return;
  const AnimationClip& clip = *st.clip;
  const LayerRun& l = layers[static_cast<size_t>(layer)];
  const float t = clip.ClipTime(run.time);
  const std::vector<int>* slots = SlotsOf(&clip);
  if (!slots) return;
  const std::vector<int>& map = *slots;
  const auto& tracks = clip.Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    const int s = map[i];
    if (s < 0) continue;
    const auto si = static_cast<size_t>(s);
    if (tracks[i].channel == AnimationClip::Channel::Rotation) {
      if (l.rotation[si]) rot[si] = clip.SampleRotation(static_cast<int>(i), t);
    } else if (l.position[si]) {
      pos[si] = clip.SamplePosition(static_cast<int>(i), t);
    }
  }
}

// Starts from the rest pose and lays the layers over it in order, then writes the transforms once
// at the end. A later layer with full weight replaces the channels it animates, unless it is
// additive.
void Animator::Runtime::Pose() {
  const size_t n = slots.size();
  for (size_t s = 0; s < n; ++s) {
    poseRot[s] = slots[s].restRotation;
    posePos[s] = slots[s].restPosition;
  }
  for (size_t li = 0; li < layers.size(); ++li) {
    const int layer = static_cast<int>(li);
    LayerRun& l = layers[li];
    // The base layer counts fully whatever weight was stored for it.
    const float w = li == 0 ? 1.0f : l.weight;
    if (w <= 0 || l.current.state < 0) continue;
    for (size_t s = 0; s < n; ++s) {
      aRot[s] = bRot[s] = slots[s].restRotation;
      aPos[s] = bPos[s] = slots[s].restPosition;
    }
    Sample(layer, l.current, aRot, aPos);
    if (l.next.state >= 0) {
      Sample(layer, l.next, bRot, bPos);
      // In the frame where a transition starts a fade, the elapsed time is still 0, so that frame
      // shows the outgoing state alone.
      const float f = l.fadeDuration > 0 ? std::clamp(l.fadeElapsed / l.fadeDuration, 0.0f, 1.0f) : 1.0f;
      for (size_t s = 0; s < n; ++s) {
        aRot[s] = Nlerp(aRot[s], bRot[s], f);
        aPos[s] = glm::mix(aPos[s], bPos[s], f);
      }
    }
    const bool additive = ctrl->Layer(layer).blending == AnimatorLayerBlending::Additive;
    for (size_t s = 0; s < n; ++s) {
      if (l.rotation[s]) {
        if (additive) {
          // An additive layer contributes its difference from the rest pose. The difference is
          // measured in the rest rotation's own frame and so is multiplied on the right; it is
          // scaled by blending from the identity towards it.
          const Quat delta = glm::inverse(slots[s].restRotation) * aRot[s];
          poseRot[s] = glm::normalize(poseRot[s] * Nlerp(kIdentity, delta, w));
        } else {
          poseRot[s] = Nlerp(poseRot[s], aRot[s], w);
        }
      }
      if (l.position[s]) {
        // With rest 1, sample 1.5 and weight 0.5, an additive layer adds 0.25 to what lies below,
        // while an override layer moves halfway from there to 1.5.
        posePos[s] =
            additive ? posePos[s] + (aPos[s] - slots[s].restPosition) * w : glm::mix(posePos[s], aPos[s], w);
      }
    }
  }
  for (size_t s = 0; s < n; ++s) {
    Transform* t = slots[s].transform.Get();
    if (!t) continue;
    // Channels that no clip animates are left alone, so other code can drive them.
    if (slots[s].rotation) t->SetLocalRotation(poseRot[s]);
    if (slots[s].position) t->SetLocalPosition(posePos[s]);
  }
}

void Animator::Runtime::Deliver() {
  if (fired.empty()) return;
  // Handlers may change the animator (or fire more events); work on this frame's list only.
  std::vector<AnimationEvent> events;
  events.swap(fired);
  // A handler may destroy the animator's object. The handle is checked before `owner` or the
  // handler table is touched again, and the remaining events are dropped if it no longer resolves.
  const Handle self = owner.GetHandle();
  for (const AnimationEvent& e : events) {
    if (!HandleTable::Resolve(self)) return;
    bool handled = false;
    if (auto it = handlers.find(e.functionName); it != handlers.end()) {
      // Called through a copy, because the handler may replace or remove itself with
      // SetEventHandler while it runs.
      AnimationEventHandler fn = it->second;
      fn(e);
      handled = true;
    }
    if (!HandleTable::Resolve(self)) return;
    // Receivers are told even when a named handler took the event.
    for (const auto& c : owner.GetObject()->Components()) {
      if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get())) {
        receiver->OnAnimationEvent(e);
        handled = true;
      }
    }
    if (!handled && WarnOnce("event:" + e.functionName)) {
      Log::Warning("Animator: event {} has no handler on {}", e.functionName, owner.GetObject()->Name());
    }
  }
}

// [SECTION] Component and public API

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char ch : name) {
    h ^= static_cast<unsigned char>(ch);
    h *= 16777619u;
  }
  // 0 means "none" (no speed parameter, no state).
  return h == 0 ? 1 : static_cast<int>(h);
}

Animator::Animator() : rt_(std::make_unique<Runtime>(*this)) {
  SetCallbacks(0);
}
// Defined here, where Runtime is complete, as the unique_ptr needs that to delete it.
Animator::~Animator() = default;

void Animator::OnEnable() {
  if (auto* system = AnimatorSystem::Get()) {
    system->Register(this);
    registered_ = true;
  } else if (rt_->WarnOnce("system")) {
    Log::Error("Animator: no AnimatorSystem installed ({})", GetObject()->Name());
  }
  // The reset owed from OnDisable happens here, so parameters set while disabled are overwritten
  // by their defaults unless the state is being kept.
  if (needsReset_) ResetState();
}

void Animator::OnDisable() {
  if (registered_) {
    // The system may have been removed before this component is disabled.
    if (auto* system = AnimatorSystem::Get()) system->Unregister(this);
    registered_ = false;
  }
  if (!keepStateOnDisable_) needsReset_ = true;
}

void Animator::SetController(ControllerPtr controller) {
  controller_ = std::move(controller);
  if (rt_->evaluating) {
    rt_->rebindPending = true;
    return;
  }
  Bind();
}

void Animator::Rebind() {
  // Binding destroys the behaviours, and one of them may be the caller. During evaluation the
  // request is only noted, and Evaluate carries it out once all layers are done.
  if (rt_->evaluating) {
    rt_->rebindPending = true;
    return;
  }
  WriteRestPose();
  Bind();
}

// Runs one frame: every layer steps, then the pose is written, then events go out. A call from
// within a behaviour callback returns at once.
void Animator::Evaluate(float seconds) {
  Runtime& r = *rt_;
  if (!r.ctrl || r.evaluating) return;
  const float dt = std::max(0.0f, seconds) * speed_;
  r.evaluating = true;
  // Layers share the parameters and step in index order, so a trigger used up by layer 0 is
  // already unset when layer 1 looks at it.
  for (int l = 0; l < r.ctrl->LayerCount(); ++l) r.Step(l, dt);
  r.Pose();
  // Cleared before delivery, so an event handler may change the controller or rebind at once.
  r.evaluating = false;
  if (r.rebindPending) {
    r.rebindPending = false;
    // The queued events came from the old binding and are dropped. The rest pose goes out while
    // the old slots still exist, which resets channels the new controller may not animate.
    r.fired.clear();
    WriteRestPose();
    Bind();
    return;
  }
  r.Deliver();
}

void Animator::SetSpeed(float speed) {
  // Written as a negation so that NaN is caught as well and becomes 0.
  if (!(speed >= 0)) {
    Log::Warning("Animator.SetSpeed: speed must be >= 0 ({}) on {}", speed, GetObject()->Name());
    speed = 0;
  }
  speed_ = speed;
}

void Animator::SetEventHandler(const std::string& functionName, AnimationEventHandler handler) {
  if (handler) {
    rt_->handlers[functionName] = std::move(handler);
  } else {
    rt_->handlers.erase(functionName);
  }
}

// The pointers remain the animator's property and become invalid at the next bind.
std::vector<StateMachineBehaviour*> Animator::Behaviours() const {
  std::vector<StateMachineBehaviour*> out;
  for (const auto& b : rt_->owned) out.push_back(b.get());
  return out;
}

Animator::Value* Animator::Param(int id, std::string_view name, AnimatorParameterType type,
                                 const char* caller) const {
  const Runtime& r = *rt_;
  // Built only for a warning: setters run every frame for every figure.
  const auto label = [&] { return name.empty() ? fmt::format("#{}", id) : std::string(name); };
  // All accessors come through here. A missing controller, an unknown id or a wrong type warns
  // once and gives null, upon which setters do nothing and getters return a zero value.
  if (!r.ctrl) {
    if (r.WarnOnce("noctrl")) Log::Warning("{}: {} has no controller", caller, GetObject()->Name());
    return nullptr;
  }
  const int index = r.ctrl->ParameterIndex(id);
  if (index < 0) {
    if (r.WarnOnce("param:" + label())) {
      Log::Warning("{}: parameter '{}' does not exist on {}", caller, label(), GetObject()->Name());
    }
    return nullptr;
  }
  const AnimatorParameterType actual = r.ctrl->Parameters()[static_cast<size_t>(index)].type;
  if (actual != type) {
    if (r.WarnOnce("type:" + label())) {
      Log::Warning("{}: parameter '{}' is {}, not {} ({})", caller, label(), ParameterTypeName(actual),
                   ParameterTypeName(type), GetObject()->Name());
    }
    return nullptr;
  }
  // Const getters and the setters share this lookup, so constness is cast away here for the
  // setters' sake.
  return const_cast<Value*>(&r.values[static_cast<size_t>(index)]);
}

// Setters and getters by id and by name; the name only improves the warning text.
#define ENG_ANIMATOR_PARAM(Setter, Getter, T, member, kind)                                             \
  void Animator::Setter(int id, T value) {                                                              \
    if (Value* v = Param(id, {}, AnimatorParameterType::kind, "Animator." #Setter)) v->member = value;  \
  }                                                                                                     \
  void Animator::Setter(std::string_view name, T value) {                                               \
    if (Value* v = Param(StringToHash(name), name, AnimatorParameterType::kind, "Animator." #Setter))   \
      v->member = value;                                                                                \
  }                                                                                                     \
  T Animator::Getter(int id) const {                                                                    \
    const Value* v = Param(id, {}, AnimatorParameterType::kind, "Animator." #Getter);                   \
    return v ? v->member : T{};                                                                         \
  }                                                                                                     \
  T Animator::Getter(std::string_view name) const {                                                     \
    const Value* v = Param(StringToHash(name), name, AnimatorParameterType::kind, "Animator." #Getter); \
    return v ? v->member : T{};                                                                         \
  }
// Types must match exactly, with no conversion: SetFloat on an Int parameter leaves it unchanged,
// and SetBool doesn't work on a Trigger.
ENG_ANIMATOR_PARAM(SetFloat, GetFloat, float, f, Float)
ENG_ANIMATOR_PARAM(SetInteger, GetInteger, int, i, Int)
ENG_ANIMATOR_PARAM(SetBool, GetBool, bool, b, Bool)
#undef ENG_ANIMATOR_PARAM

void Animator::SetTrigger(int id) {
  // The trigger stays set until a transition that tests it is taken, ResetTrigger is called or the
  // state is reset.
  if (Value* v = Param(id, {}, AnimatorParameterType::Trigger, "Animator.SetTrigger")) v->b = true;
}
void Animator::SetTrigger(std::string_view name) {
  if (Value* v = Param(StringToHash(name), name, AnimatorParameterType::Trigger, "Animator.SetTrigger"))
    v->b = true;
}
void Animator::ResetTrigger(int id) {
  if (Value* v = Param(id, {}, AnimatorParameterType::Trigger, "Animator.ResetTrigger")) v->b = false;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = Param(StringToHash(name), name, AnimatorParameterType::Trigger, "Animator.ResetTrigger"))
    v->b = false;
}

bool Animator::HasParameter(int id) const {
  return rt_->ctrl && rt_->ctrl->ParameterIndex(id) >= 0;
}

int Animator::LayerCount() const {
  return rt_->ctrl ? rt_->ctrl->LayerCount() : 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
  const int hash = StringToHash(name);
  for (int l = 0; l < LayerCount(); ++l) {
    if (rt_->ctrl->Layer(l).nameHash == hash) return l;
  }
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  // Reports what Pose uses: the base layer counts as 1 even if SetLayerWeight stored something
  // else.
  return layer == 0 ? 1.0f : rt_->layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= LayerCount()) {
    Log::Warning("Animator.SetLayerWeight: no layer {} on {}", layer, GetObject()->Name());
    return;
  }
  rt_->layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// During a fade this is the outgoing state; GetNextStateInfo gives the incoming one.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) {
    Log::Warning("Animator.GetCurrentStateInfo: no layer {} on {}", layer, GetObject()->Name());
    return {};
  }
  const Runtime::LayerRun& run = rt_->layers[static_cast<size_t>(layer)];
  // Before the first Step no state has been entered, so the default state at time 0 is reported,
  // which is where the layer will start.
  if (!run.started) {
    const AnimatorLayer& def = rt_->ctrl->Layer(layer);
    if (def.states.empty()) return {};
    Runtime::StateRun start;
    start.state = def.defaultState;
    return rt_->Info(layer, start);
  }
  return rt_->Info(layer, run.current);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  return rt_->Info(layer, rt_->layers[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && rt_->layers[static_cast<size_t>(layer)].next.state >= 0;
}

// Only stores the request; the layer's next Step acts on it. A negative `layer` searches all
// layers and takes the first match, by short name or full path. Without a controller there are no
// layers, so the call ends in the warning.
void Animator::Request(std::string_view stateName, int layer, float normalizedTime, float fade,
                       const char* caller) {
  const int hash = StringToHash(stateName);
  for (int l = 0; l < LayerCount(); ++l) {
    if (layer >= 0 && l != layer) continue;
    for (const AnimatorState& st : rt_->ctrl->Layer(l).states) {
      if (st.nameHash != hash && st.fullPathHash != hash) continue;
      // A negative time starts at the beginning and a negative fade becomes a hard cut.
      rt_->layers[static_cast<size_t>(l)].pending = {st.index, std::max(0.0f, normalizedTime),
                                                     std::max(0.0f, fade)};
      return;
    }
  }
  Log::Warning("{}: no state '{}' on {}", caller, stateName, GetObject()->Name());
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Request(stateName, layer, normalizedTime, 0, "Animator.Play");
}

void Animator::CrossFade(std::string_view stateName, float seconds, int layer, float normalizedTime) {
  Request(stateName, layer, normalizedTime, seconds, "Animator.CrossFade");
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int h = Animator::StringToHash(name);
  return Valid() && (h == shortNameHash || h == fullPathHash);
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
  return Valid() && Animator::StringToHash(tag) == tagHash;
}

void StateMachineBehaviour::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // Set before the hook runs, so Enabled() called inside it gives the new value.
  enabled_ = enabled;
  if (enabled) {
    OnEnable();
  } else {
    OnDisable();
  }
}

}  // namespace eng
