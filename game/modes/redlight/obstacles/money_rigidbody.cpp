// MoneyRigidbody: the steady pull.
#include "modes/redlight/obstacles/money_rigidbody.h"

#include "eng/core/object.h"
#include "eng/physics/rigidbody.h"

namespace game {

void MoneyRigidbody::Awake() {
  rigidbody_ = GetObject()->GetComponent<eng::Rigidbody>();
}

void MoneyRigidbody::FixedUpdate() {
  // A force rather than an acceleration, so heavier bundles gain speed more slowly: 2 N on 0.5 kg
  // gives 4 m/s².
  if (eng::Rigidbody* body = rigidbody_.Get()) body->AddForce(eng::vec3::kDown * gravity);
}

}  // namespace game
