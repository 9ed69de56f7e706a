// Candy: the flags, the lick routine and the repair.
#include "modes/candy/candy.h"

#include <algorithm>
#include <cmath>

#include "characters/list_ulti.h"
#include "eng/core/object.h"
#include "eng/physics/mesh_collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/routine/wait.h"
#include "modes/candy/candy_lid.h"

namespace game {

// Follows the state of a candy by listening to its pieces. Awake subscribes to each piece, and
// each reported crack reaches OnCandyCracked, which lowers the break chance and has
// CheckCrackedStatus look over all pieces again. The lick only calls Crack on pieces and leaves
// the flags to that path. Pieces are held as references that may be empty, so the loops skip
// those.
void Candy::Awake() {
  chanceToBreak_ = 1.0f;
  for (const auto& ref : candyPieces) {
    CandyPiece* piece = ref.Get();
    if (!piece) continue;
    piece->OnCracked.Add(this, [this](CandyPiece* p) { OnCandyCracked(p); });
    piece->SetCandy(this);
  }
}

int Candy::IntactOutside() const {
  int n = 0;
  for (const auto& ref : candyPieces) {
    const CandyPiece* p = ref.Get();
    n += p && !p->IsInside() && !p->IsCracked();
  }
  return n;
}

// The flag is set before the search, so a candy with no lid above it also counts as opened and
// does not search again.
void Candy::Open() {
  if (isOpenned) return;
  isOpenned = true;
  for (eng::Transform* t = GetTransform(); t; t = t->Parent()) {
    if (auto* lid = t->GetObject()->GetComponent<CandyLid>()) {
      lid->Open();
      return;
    }
  }
}

void Candy::BreakRandom() {
  eng::StartRoutine(this, LickBreak());
}

int Candy::LickCount(int intactOutside) {
  // With 20 intact pieces, 20 × 0.25 × 3 gives 15. With 8 it gives 6, raised to the minimum of 10
  // and then capped at 8.
  const int wanted = std::max(
      static_cast<int>(std::ceil(static_cast<float>(intactOutside) * kLickShare * 3.0f)), kLickMinimum);
  return std::min(wanted, std::max(0, intactOutside));
}

eng::Routine Candy::LickBreak() {
  std::vector<eng::Ref<CandyPiece>> intact;
  for (const auto& ref : candyPieces) {
    if (CandyPiece* p = ref.Get(); p && !p->IsInside() && !p->IsCracked()) intact.push_back(ref);
  }
  ListUlti::Shuffle(intact);
  const int count = LickCount(static_cast<int>(intact.size()));
  // The count is fixed before the first wait. A piece that has gone or cracked meanwhile is not
  // replaced but still costs its interval, so fewer may crack.
  for (int i = 0; i < count; ++i) {
    // The needle may have taken this one while the lick waited.
    if (CandyPiece* p = intact[static_cast<size_t>(i)].Get(); p && !p->IsCracked()) p->Crack();
    co_await eng::WaitSeconds(kLickInterval);
  }
}

void Candy::OnCandyCracked(CandyPiece*) {
  // Successive cracks give 0.8, 0.6, 0.4 and then the floor of 0.25.
  chanceToBreak_ = std::max(0.25f, chanceToBreak_ - 0.2f);
  CheckCrackedStatus();
}

// Only turns flags on. With no outside pieces at all, the outside flag is set too.
void Candy::CheckCrackedStatus() {
  bool outsideLeft = false;
  for (const auto& ref : candyPieces) {
    const CandyPiece* p = ref.Get();
    if (!p) continue;
    if (p->IsInside() && p->IsCracked()) isCrackedInside_ = true;
    if (!p->IsInside() && !p->IsCracked()) outsideLeft = true;
  }
  if (!outsideLeft) isCrackedAllOutside_ = true;
}

void Candy::Fix(const CandyModel& model) {
  isCrackedInside_ = false;
  const size_t n = std::min(candyPieces.size(), model.pieces.size());
  for (size_t i = 0; i < n; ++i) {
    CandyPiece* p = candyPieces[i].Get();
    if (!p || !p->IsCracked() || !p->IsInside()) continue;
    p->Harden(model.pieces[i]);
    p->GetObject()->SetActive(true);
  }
  // Reaches only pieces that still report as cracked, which is why the loop above activates the
  // hardened ones itself.
  HideAllCracked(false);
}

void Candy::MakeKeepsake() {
  for (const auto& ref : candyPieces) {
    CandyPiece* p = ref.Get();
    if (!p || p->IsCracked()) continue;
    if (eng::MeshCollider* c = p->meshCollider.Get()) eng::DestroyImmediate(c);
    if (eng::Rigidbody* body = p->rigidbody.Get()) eng::DestroyImmediate(body);
  }
}

void Candy::HideAllCracked(bool isHide) {
  for (const auto& ref : candyPieces) {
    if (CandyPiece* p = ref.Get(); p && p->IsCracked()) p->GetObject()->SetActive(!isHide);
  }
}

}  // namespace game
