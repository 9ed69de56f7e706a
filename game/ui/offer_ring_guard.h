// OfferRingGuard: keeps a side offer's highlight ring from peeking in once the offer has slid away.
#pragma once

#include <string>

#include "eng/core/component.h"

namespace game {

/// On a ring over a side offer (its parent, anchored at the right edge with its pivot there): the ring
/// is drawn only while part of the offer is on screen. The ring is wider than the offer, so without
/// this an arc of it would stay at the edge after the offer slides out by its own width.
class OfferRingGuard : public eng::Behaviour {
 public:
  OfferRingGuard() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "OfferRingGuard"; }

 protected:
  void OnEnable() override { Update(); }
  void Update() override;
};

}  // namespace game
