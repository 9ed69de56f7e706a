// Spinner: the per-frame turn.
#include "modes/redlight/obstacles/spinner.h"

#include <cmath>

#include "eng/core/time.h"
#include "eng/core/transform.h"

namespace game {

void Spinner::OnEnable() {
  lastEulerAngles = GetTransform()->LocalEulerAngles();
}

void Spinner::Update() {
  lastEulerAngles += rotationSpeed * eng::Time::DeltaTime();
  // Whole turns are dropped so the angles keep their precision however long the level runs.
  for (int axis = 0; axis < 3; ++axis) lastEulerAngles[axis] = std::fmod(lastEulerAngles[axis], 360.0f);
  GetTransform()->SetLocalEulerAngles(lastEulerAngles);
}

}  // namespace game
