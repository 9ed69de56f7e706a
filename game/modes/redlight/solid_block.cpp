// SolidBlock: the spot and exit registry of a block of cover.
#include "modes/redlight/solid_block.h"

#include "characters/character.h"
#include "eng/core/random.h"
#include "eng/core/transform.h"

namespace game {
namespace {
// Hands out indices into a block's list of hiding spots and remembers who holds which. Awake fills
// the free list, Register moves a random index from it into the map, and Unregister drops the map
// entry and turns the index into the matching exit. The map key holds the handle's index in the
// high 32 bits and its generation in the low 32.
uint64_t Key(const Character* c) {
  const eng::Handle h = c ? static_cast<const eng::Entity*>(c)->GetHandle() : eng::Handle{};
  return (uint64_t{h.index} << 32) | h.generation;
}
}  // namespace

void SolidBlock::Awake() {
  availablePositions.clear();
  for (int i = 0; i < static_cast<int>(positions.size()); ++i) availablePositions.push_back(i);
}

eng::Transform* SolidBlock::Register(Character* character) {
  if (IsFull()) return nullptr;
  const int slot = eng::Random::Global().Range(0, static_cast<int>(availablePositions.size()));
  // `slot` counts within the free list, `spot` within `positions`: with 0, 2, 3 free, slot 1 gives
  // spot 2 and leaves 0, 3.
  const int spot = availablePositions[static_cast<size_t>(slot)];
  availablePositions.erase(availablePositions.begin() + slot);
  characters[Key(character)] = spot;
  return positions[static_cast<size_t>(spot)].Get();
}

eng::Transform* SolidBlock::Unregister(Character* character) {
  auto it = characters.find(Key(character));
  if (it == characters.end()) return nullptr;
  const int spot = it->second;
  characters.erase(it);
  return spot < static_cast<int>(exits.size()) ? exits[static_cast<size_t>(spot)].Get() : nullptr;
}

eng::Transform* SolidBlock::GetExit() const {
  if (exitsForUnregistered.empty()) return nullptr;
  const int i = eng::Random::Global().Range(0, static_cast<int>(exitsForUnregistered.size()));
  return exitsForUnregistered[static_cast<size_t>(i)].Get();
}

bool SolidBlock::IsRegistered(Character* character) const {
  return characters.contains(Key(character));
}

}  // namespace game
