// SolidBlock: a block of cover on the red-light field with hiding spots behind it, handed out to bots
// one by one, and the exits they leave by.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Transform;
}

namespace game {

class Character;

/// On an object of layer 9 ("Obstacle") with a collider, so the doll cannot see through it and bots
/// find it with their probe. Each spot is used once per level: a bot that leaves does not give its
/// spot back.
class SolidBlock : public eng::Behaviour {
 public:
  SolidBlock() { SetCallbacks(0); }
  std::string TypeName() const override { return "SolidBlock"; }

  /// Hiding spots behind the block.
  std::vector<eng::Ref<eng::Transform>> positions;
  /// One exit per hiding spot, in the same order.
  std::vector<eng::Ref<eng::Transform>> exits;
  /// Where bots without a spot go round the block.
  std::vector<eng::Ref<eng::Transform>> exitsForUnregistered;

  /// No free spot left.
  bool IsFull() const { return availablePositions.empty(); }
  /// Gives `character` a uniformly random free spot and returns it; null when full.
  eng::Transform* Register(Character* character);
  /// Forgets `character` and returns the exit of its spot; null when it had none.
  eng::Transform* Unregister(Character* character);
  /// A uniformly random exit for bots without a spot (null when there is none).
  eng::Transform* GetExit() const;
  bool IsRegistered(Character* character) const;
  int FreeSpotCount() const { return static_cast<int>(availablePositions.size()); }

 protected:
  void Awake() override;

 private:
  std::vector<int> availablePositions;
  // Keyed by the contestant's handle, so a freed contestant is never mistaken for a new one.
  std::unordered_map<uint64_t, int> characters;
};

}  // namespace game
