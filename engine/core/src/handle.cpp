// The process-wide handle table: a slot vector with generations and a free list.
#include "eng/core/handle.h"

#include <vector>

#include "eng/core/assert.h"

namespace eng {
namespace {

struct Slot {
  Entity* entity = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays unused: a null handle
  uint32_t freeHead = 0;
  int live = 0;
};

Table& GetTable() {
  static Table table;
  return table;
}

}  // namespace

Handle HandleTable::Acquire(Entity* entity) {
  Table& t = GetTable();
  uint32_t index;
  if (t.freeHead != 0) {
    index = t.freeHead;
    t.freeHead = t.slots[index].nextFree;
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& s = t.slots[index];
  s.entity = entity;
  ++t.live;
  return {index, s.generation};
}

void HandleTable::Release(Handle handle) {
  Table& t = GetTable();
  ENG_ASSERT(handle.index != 0 && handle.index < t.slots.size(), "releasing an invalid handle");
  Slot& s = t.slots[handle.index];
  ENG_ASSERT(s.generation == handle.generation, "releasing a stale handle");
  s.entity = nullptr;
  // Skip generation 0 on wrap so a default Handle can never match.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.nextFree = t.freeHead;
  t.freeHead = handle.index;
  --t.live;
}

Entity* HandleTable::Resolve(Handle handle) {
  const Table& t = GetTable();
  if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[handle.index];
  return s.generation == handle.generation ? s.entity : nullptr;
}

int HandleTable::LiveCount() {
  return GetTable().live;
}

Entity::Entity() : handle_(HandleTable::Acquire(this)) {}
Entity::~Entity() {
  HandleTable::Release(handle_);
}

}  // namespace eng
