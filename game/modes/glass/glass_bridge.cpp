// GlassBridge: building the rows, looking panels up, the hint, and the break-glass and time-out
// shattering.
#include "modes/glass/glass_bridge.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "eng/core/bounds.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/transform.h"
#include "eng/physics/box_collider.h"
#include "eng/render/mesh_renderer.h"
#include "eng/routine/wait.h"
#include "modes/glass/glass.h"
#include "modes/glass/weakened_glass.h"

namespace game {
namespace {

// Panels break from the start end onwards.
void SortNearestFirst(std::vector<eng::Ref<WeakenedGlass>>& panels) {
  // World z grows towards the finish, so ascending order starts at the near end. A lost reference
  // counts as z 0, which keeps the comparison consistent. Panels with equal z stay in the order
  // they were collected.
  std::stable_sort(panels.begin(), panels.end(),
                   [](const eng::Ref<WeakenedGlass>& a, const eng::Ref<WeakenedGlass>& b) {
                     const float za = a ? a->GetTransform()->Position().z : 0.0f;
                     const float zb = b ? b->GetTransform()->Position().z : 0.0f;
                     return za < zb;
                   });
}

}  // namespace

void GlassBridge::Awake() {
  eng::MeshRenderer* deck = bridge.Get();
  if (!deck) return;
  eng::Transform* t = deck->GetTransform();
  const eng::Vec3 lossy = t->LossyScale();
  const eng::Vec3 local = t->LocalScale();
  if (glm::length(lossy - local) > 1e-4f) {
    eng::Log::Warning(
        "Lossy scale is different from local scale. Calculation of bridge length is based on local scale, "
        "lossy "
        "scale is not supported!");
  }
  const float size = deck->WorldBounds().Size().z;
  // Local z scale needed for one world unit of deck: a local z of 2 measuring 4 units gives 0.5,
  // so a bridge of 10 units gets scale 5. A deck of almost no size falls back to 1 to avoid
  // dividing by zero.
  bridgeScalePerOneUnit_ = size > 1e-6f ? local.z / size : 1.0f;
}

// An index outside the rows also gives 0, the value for a tempered panel on the right, so a caller
// that needs to tell them apart checks the range first.
int GlassBridge::NormalGlassSide(int index) const {
  return index >= 0 && index < static_cast<int>(normalGlassSides_.size())
             ? normalGlassSides_[static_cast<size_t>(index)]
             : 0;
}

// [SECTION] Building
void GlassBridge::Generate(int glassCount) {
  glassCount_ = std::max(0, glassCount);
  // GenerateGlass appends to the row vectors, so the old rows must go first or row indexes would
  // still lead to them.
  CleanUp();
  GenerateBridge(glassCount_);
  GenerateGlass(glassCount_);
}

float GlassBridge::GetBridgeLength(int glassCount) const {
  // There is a gap before, between and after the rows, hence the extra one. With the default sizes
  // 3 rows take 3 x 2.4 + 4 x 4 = 23.2.
  return glassDepth * static_cast<float>(glassCount) + verticalGapLength * static_cast<float>(glassCount + 1);
}

eng::Vec3 GlassBridge::GetBridgeScale(float bridgeLength) const {
  return {1.0f, 1.0f, bridgeScalePerOneUnit_ * bridgeLength};
}

void GlassBridge::CleanUp() {
  for (const eng::Ref<Glass>& g : normalGlasses_) {
    if (!g) continue;
    // The parent is the row container made by GenerateGlass; destroying it takes the weakened
    // neighbour along, which is why weakenedGlasses_ needs no loop of its own.
    eng::Transform* row = g->GetTransform()->Parent();
    eng::Destroy(row ? row->GetObject() : g->GetObject());
  }
  normalGlasses_.clear();
  weakenedGlasses_.clear();
  normalGlassSides_.clear();
}

void GlassBridge::GenerateBridge(int glassCount) {
  const float length = GetBridgeLength(glassCount);
  if (eng::MeshRenderer* deck = bridge.Get()) {
    deck->GetTransform()->SetLocalScale(GetBridgeScale(length));
    deck->GetTransform()->SetLocalPosition(eng::Vec3(0.0f));
  }
  const eng::Vec3 finish = finishPlatform ? finishPlatform->Position() : eng::Vec3(0.0f);
  // The root is set one bridge length before the finish, so extra rows move the start back while
  // the finish stays put. Without a finish platform the world origin stands in.
  GetTransform()->SetPosition(finish - eng::vec3::kForward * length);
}

void GlassBridge::GenerateGlass(int glassCount) {
  if (!glassPrefab || !weakenedGlassPrefab) {
    eng::Log::Error("GlassBridge::GenerateGlass: the panel templates are missing");
    return;
  }
  eng::Random& random = eng::Random::Global();
  // One gap is left before the first row. With the default sizes rows land at z 4, 10.4 and 16.8;
  // a last depth and gap then reach 23.2, the length GetBridgeLength gives for 3 rows.
  float z = verticalGapLength;
  for (int i = 0; i < glassCount; ++i) {
    eng::Object* row = eng::CreateObject(fmt::format("Glass Container {0}", i), GetObject());
    row->GetTransform()->SetLocalPosition({0.0f, 0.0f, z});
    eng::Object* normal = eng::Instantiate(*glassPrefab, row);
    eng::Object* weak = eng::Instantiate(*weakenedGlassPrefab, row);
    // Draws 0 or 1. A 1 puts the tempered panel at -X, the left, and the weakened one takes the
    // mirrored place.
    const int side = random.Range(0, 2);
    const float normalX = side == 1 ? -horizontalGapLength : horizontalGapLength;
    normal->GetTransform()->SetLocalPosition({normalX, 0.0f, 0.0f});
    weak->GetTransform()->SetLocalPosition({-normalX, 0.0f, 0.0f});
    // The three vectors grow together, so one index means the same row in each of them.
    normalGlasses_.emplace_back(normal->GetComponent<Glass>());
    weakenedGlasses_.emplace_back(weak->GetComponent<WeakenedGlass>());
    normalGlassSides_.push_back(side);
    z += glassDepth + verticalGapLength;
  }
}

// [SECTION] Looking up
Glass* GlassBridge::GetGlass(int index, bool isLeft) const {
  // Checking one vector is enough because the three have equal length.
  if (index < 0 || index >= static_cast<int>(normalGlassSides_.size())) return nullptr;
  const int s = normalGlassSides_[static_cast<size_t>(index)];
  // For a row with side 0, asking for the right gives the tempered panel and asking for the left
  // falls through to the weakened one.
  if ((isLeft && s == 1) || (!isLeft && s == 0)) return normalGlasses_[static_cast<size_t>(index)].Get();
  return weakenedGlasses_[static_cast<size_t>(index)].Get();
}

Glass* GlassBridge::NormalGlass(int index) const {
  return index >= 0 && index < static_cast<int>(normalGlasses_.size())
             ? normalGlasses_[static_cast<size_t>(index)].Get()
             : nullptr;
}

WeakenedGlass* GlassBridge::Weakened(int index) const {
  return index >= 0 && index < static_cast<int>(weakenedGlasses_.size())
             ? weakenedGlasses_[static_cast<size_t>(index)].Get()
             : nullptr;
}

eng::Vec3 GlassBridge::GetRandomEndPosition() const {
  eng::Random& random = eng::Random::Global();
  eng::Vec3 p = finishPlatform ? finishPlatform->Position() : GetTransform()->Position();
  if (eng::BoxCollider* volume = endCollider.Get()) {
    const eng::Bounds b = volume->GetBounds();
    const eng::Vec3 lo = b.Min();
    const eng::Vec3 hi = b.Max();
    p = {random.Range(lo.x, hi.x), random.Range(lo.y, hi.y), random.Range(lo.z, hi.z)};
  }
  // The end volume may reach past the platform, so the point is pulled to the nearest spot within
  // the platform's bounds.
  if (eng::MeshRenderer* platform = endPlatform.Get()) p = platform->WorldBounds().ClosestPoint(p);
  return p;
}

// [SECTION] Hint
void GlassBridge::Glow(int startIndex) {
  // A hint still running is stopped first, otherwise two routines would fade the same panels
  // against each other.
  eng::StopRoutine(glowRoutine_);
  glowRoutine_ = eng::StartRoutine(this, GlowRoutine(startIndex));
}

float GlassBridge::GlowSeconds(int startIndex) const {
  const int rows = std::max(0, glassCount_ - std::max(0, startIndex));
  // Mirrors the waits in GlowRoutine and must change with them. By default a row takes 0.2 + 0.35
  // + 0.2 = 0.75 s, so 3 rows last 2.25 + 1.2 + 0.2 = 3.65 s.
  return static_cast<float>(rows) * (2.0f * glassGlowDuration + glassGlowStayDuration) +
         glassGlowStaySynchronousDuration + glassGlowDuration;
}

eng::Routine GlassBridge::GlowRoutine(int startIndex) {
  isGlowing_ = true;
  const int from = std::max(0, startIndex);
  for (int i = from; i < glassCount_; ++i) {
    if (Glass* g = NormalGlass(i)) g->SetGlow(true, glassGlowDuration);
    co_await eng::WaitSeconds(glassGlowDuration + glassGlowStayDuration);
    // Looked up again after the wait, since the panel may have been destroyed or replaced in the
    // meantime.
    if (Glass* g = NormalGlass(i)) g->SetGlow(false, glassGlowDuration);
    co_await eng::WaitSeconds(glassGlowDuration);
  }
  for (int i = from; i < glassCount_; ++i) {
    if (Glass* g = NormalGlass(i)) g->SetGlow(true, glassGlowDuration);
  }
  co_await eng::WaitSeconds(glassGlowStaySynchronousDuration);
  for (int i = from; i < glassCount_; ++i) {
    if (Glass* g = NormalGlass(i)) g->SetGlow(false, glassGlowDuration);
  }
  co_await eng::WaitSeconds(glassGlowDuration);
  isGlowing_ = false;
}

// [SECTION] Breaking
int GlassBridge::BlowUpAllGlasses(std::function<void()> onAllBlownUp) {
  std::vector<eng::Ref<WeakenedGlass>> panels;
  for (size_t i = 0; i < normalGlasses_.size(); ++i) {
    Glass* normal = normalGlasses_[i].Get();
    // Without the weakened template a tempered panel cannot be replaced and stays standing.
    if (!normal || !weakenedGlassPrefab) continue;
    if (auto* already = dynamic_cast<WeakenedGlass*>(normal)) {
      // Collapsed before: it stands in the tempered panel's place already.
      if (!already->IsBroken()) panels.emplace_back(already);
      continue;
    }
    // The replacement copies the position, rotation and row of the old panel, so it has to be made
    // before that panel is destroyed.
    eng::Transform* t = normal->GetTransform();
    eng::Object* row = t->Parent() ? t->Parent()->GetObject() : GetObject();
    eng::Object* made = eng::Instantiate(*weakenedGlassPrefab, t->Position(), t->Rotation(), row);
    auto* weak = made ? made->GetComponent<WeakenedGlass>() : nullptr;
    eng::Destroy(normal->GetObject());
    // The slot now leads to the replacement, so a second call recognises it by the cast above
    // instead of replacing it again.
    normalGlasses_[i] = weak;
    if (weak) panels.emplace_back(weak);
  }
  for (const eng::Ref<WeakenedGlass>& w : weakenedGlasses_) {
    if (w && !w->IsBroken()) panels.push_back(w);
  }
  // Counted before the list is moved into the routine, after which its size can no longer be
  // relied on.
  const int n = static_cast<int>(panels.size());
  eng::StartRoutine(this, BlowUpRoutine(std::move(panels), std::move(onAllBlownUp)));
  return n;
}

int GlassBridge::BlowUpRandomWeakenedGlassFromIndex(int startIndex) {
  std::vector<eng::Ref<WeakenedGlass>> candidates;
  // Starts one row earlier than asked: 3 begins at row 2, while 0 and 1 both begin at row 0.
  for (int i = std::max(0, startIndex - 1); i < static_cast<int>(weakenedGlasses_.size()); ++i) {
    WeakenedGlass* w = weakenedGlasses_[static_cast<size_t>(i)].Get();
    if (w && !w->IsBroken()) candidates.emplace_back(w);
  }
  // Half rounded up: 5 candidates give 3, 1 gives 1 and none gives 0. Cutting the list after the
  // shuffle makes the choice random.
  const int n = static_cast<int>(std::ceil(static_cast<float>(candidates.size()) * 0.5f));
  eng::Random::Global().Shuffle(candidates);
  candidates.resize(static_cast<size_t>(n));
  eng::StartRoutine(this, BlowUpRoutine(std::move(candidates), {}));
  return n;
}

// Both parameters are taken by value because the routine goes on across waits, long after its
// caller has returned.
eng::Routine GlassBridge::BlowUpRoutine(std::vector<eng::Ref<WeakenedGlass>> panels,
                                        std::function<void()> done) {
  SortNearestFirst(panels);
  for (const eng::Ref<WeakenedGlass>& ref : panels) {
    WeakenedGlass* w = ref.Get();
    // A panel can break or vanish while the routine waits for earlier ones; it is passed over
    // without using up an interval.
    if (!w || w->IsBroken()) continue;
    eng::Transform* center = w->Center();
    w->Damage(w->GetObject(), eng::vec3::kUp * 500.0f, center->Position(), center);
    co_await eng::WaitSeconds(kBlowUpInterval);
  }
  // Runs after the wait that follows the last panel, and at once when the list is empty.
  if (done) done();
}

}  // namespace game
