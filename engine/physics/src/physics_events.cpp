// PhysicsScene events: which collider pairs touch after a step, and enter/stay/exit delivery.
#include <algorithm>

#include "bt_math.h"
#include "eng/core/object.h"
#include "eng/physics/physics_listener.h"
#include "eng/physics/rigidbody.h"
#include "physics_scene.h"

namespace eng::detail {
namespace {

// Gives the object of the body the collider belongs to, or null when it has none. Deliver passes
// it to ForEachListener beside the collider's own object.
Object* BodyObject(const Collider* c) {
  const Rigidbody* rb = c->State()->body ? c->State()->body->owner : nullptr;
  return rb ? rb->GetObject() : nullptr;
}

Collider* Resolve(Handle h) {
  return static_cast<Collider*>(HandleTable::Resolve(h));
}

}  // namespace

// Turns Bullet's manifolds into one record per collider pair in `current_`, with the contact
// points laid out in two parallel arrays. DeliverStepEvents then compares the records with the
// pairs of the previous step.
void PhysicsScene::GatherContacts() {
  current_.clear();
  rawContacts_.clear();
  pairIndex_.clear();
  const int manifolds = dispatcher_.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    // Bullet keeps a manifold while two bounding boxes overlap, even if the shapes do not touch,
    // so an empty one is no contact.
    if (count == 0) continue;
    const auto* oa = static_cast<const PhysObject*>(m->getBody0()->getUserPointer());
    const auto* ob = static_cast<const PhysObject*>(m->getBody1()->getUserPointer());
    if (!oa || !ob) continue;
    const bool trigger = oa->trigger || ob->trigger;
    // Solid pairs count only if at least one side is dynamic. Trigger pairs are reported whatever
    // the motion types.
    if (!trigger && oa->motion != Motion::Dynamic && ob->motion != Motion::Dynamic) continue;
    for (int k = 0; k < count; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // A body may carry several colliders, so the contact position decides which one was touched.
      // One manifold can therefore feed several records.
      Collider* ca = ColliderAt(*oa, pt.getPositionWorldOnA());
      Collider* cb = ColliderAt(*ob, pt.getPositionWorldOnB());
      if (!ca || !cb) continue;
      // Records keep the collider with the lower handle index as `a`.
      const bool swapped = ca->GetHandle().index > cb->GetHandle().index;
      const uint64_t key = PairKey(ca, cb);
      // The index offered is the slot the record would take in `current_`. If the key is already
      // known, the existing slot is kept and the point joins that record.
      const auto [it, inserted] = pairIndex_.try_emplace(key, static_cast<uint32_t>(current_.size()));
      if (inserted) {
        PairRecord r;
        r.key = key;
        r.trigger = trigger;
        r.a = swapped ? cb : ca;
        r.b = swapped ? ca : cb;
        // The handles let Deliver find out whether a collider still exists before it follows the
        // raw pointers.
        r.ha = r.a->GetHandle();
        r.hb = r.b->GetHandle();
        current_.push_back(r);
      }
      // Trigger records carry no contact points, impulse or relative velocity, only the fact that
      // the pair touches.
      if (trigger) continue;
      PairRecord& r = current_[it->second];
      // Bullet's normal points from body 1 towards body 0; ours from the other side towards `a`.
      const Vec3 n = swapped ? -ToVec3(pt.m_normalWorldOnB) : ToVec3(pt.m_normalWorldOnB);
      const Vec3 p = ToVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      rawContacts_.push_back({it->second, ContactPoint{p, n, pt.getDistance(), r.a, r.b}});
      r.impulse += n * pt.getAppliedImpulse();
    }
  }
  // Group contacts by record, keeping Bullet's order within each.
  std::stable_sort(rawContacts_.begin(), rawContacts_.end(),
                   [](const RawContact& x, const RawContact& y) { return x.record < y.record; });
  contactsA_.clear();
  for (const RawContact& rc : rawContacts_) {
    PairRecord& r = current_[rc.record];
    // The sort has made each record's points contiguous, so a start and a count describe them.
    // Points of records 0, 0, 1 give record 0 the range (0, 2) and record 1 the range (2, 1).
    if (r.contactCount == 0) r.contactBegin = static_cast<uint32_t>(contactsA_.size());
    ++r.contactCount;
    contactsA_.push_back(rc.point);
  }
  // The same contacts seen from `b`, at the same positions as in `contactsA_`, so one begin and
  // count serve both arrays.
  contactsB_.clear();
  for (const ContactPoint& c : contactsA_) {
    contactsB_.push_back(ContactPoint{c.point, -c.normal, c.separation, c.otherCollider, c.thisCollider});
  }
  for (PairRecord& r : current_) {
    if (!r.trigger) r.relativeVelocity = VelocityOf(r.a) - VelocityOf(r.b);
  }
  // This must stay last: the raw contacts refer to records by their position before the sort. The
  // merge in DeliverStepEvents relies on the key order.
  std::sort(current_.begin(), current_.end(),
            [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
}

// Merges the sorted pairs of the last step with those of this one. With old keys {2, 5} and new
// keys {5, 9} it queues Exit 2, Stay 5 and Enter 9.
void PhysicsScene::DeliverStepEvents() {
  events_.clear();
  size_t i = 0;
  size_t j = 0;
  while (i < touching_.size() || j < current_.size()) {
    if (j == current_.size() || (i < touching_.size() && touching_[i].key < current_[j].key)) {
      events_.push_back({EventKind::Exit, touching_[i++]});
    } else if (i == touching_.size() || current_[j].key < touching_[i].key) {
      events_.push_back({EventKind::Enter, current_[j++]});
    } else {
      // A pair that changed between trigger and solid ends as the old kind and begins as the new
      // one, so listeners see a matching enter and exit for each kind.
      if (touching_[i].trigger != current_[j].trigger) {
        events_.push_back({EventKind::Exit, touching_[i]});
        events_.push_back({EventKind::Enter, current_[j]});
      } else {
        events_.push_back({EventKind::Stay, current_[j]});
      }
      ++i;
      ++j;
    }
  }
  // From here on touching_ is the live table: a collider disabled during delivery leaves it at once.
  touching_.swap(current_);
  for (size_t k = 0; k < events_.size(); ++k) {
    const PendingEvent& e = events_[k];
    const auto span = [&](const std::vector<ContactPoint>& v) {
      // An exit carries the older record, whose range refers to contact arrays that have since
      // been overwritten, so it gets no points.
      if (e.kind == EventKind::Exit || e.pair.contactCount == 0) return std::span<const ContactPoint>();
      return std::span<const ContactPoint>(v.data() + e.pair.contactBegin, e.pair.contactCount);
    };
    Deliver(e, span(contactsA_), span(contactsB_));
  }
  events_.clear();
}

void PhysicsScene::Deliver(const PendingEvent& e, std::span<const ContactPoint> contactsA,
                           std::span<const ContactPoint> contactsB) {
  // Checks through handles and is run again between the two sends, because the first side's
  // listeners may destroy or disable either collider.
  const auto live = [&]() {
    Collider* a = Resolve(e.pair.ha);
    Collider* b = Resolve(e.pair.hb);
    if (!a || !b) return false;
    // Enter and stay need both still taking part; an exit only needs both to exist.
    return e.kind == EventKind::Exit || (a->State()->scene == this && b->State()->scene == this);
  };
  if (!live()) return;
  Collider* a = e.pair.a;
  Collider* b = e.pair.b;
  if (e.pair.trigger) {
    const auto send = [&](Collider* self, Collider* other) {
      ForEachListener(self->GetObject(), BodyObject(self), [&](PhysicsListener& l) {
        switch (e.kind) {
          case EventKind::Enter:
            l.OnTriggerEnter(other);
            break;
          case EventKind::Stay:
            l.OnTriggerStay(other);
            break;
          case EventKind::Exit:
            l.OnTriggerExit(other);
            break;
        }
      });
    };
    send(a, b);
    if (live()) send(b, a);
    return;
  }
  const auto send = [&](Collider* self, const Collision& collision) {
    ForEachListener(self->GetObject(), BodyObject(self), [&](PhysicsListener& l) {
      switch (e.kind) {
        case EventKind::Enter:
          l.OnCollisionEnter(collision);
          break;
        case EventKind::Stay:
          l.OnCollisionStay(collision);
          break;
        case EventKind::Exit:
          l.OnCollisionExit(collision);
          break;
      }
    });
  };
  const auto bodyOf = [](const Collider* c) { return c->State()->body ? c->State()->body->owner : nullptr; };
  // Each side receives the other collider first and its own second. Velocity and impulse are
  // negated for `b`, and its contacts come from the mirrored array.
  send(a, Collision{b, a, bodyOf(b), e.pair.relativeVelocity, e.pair.impulse, contactsA});
  if (live()) send(b, Collision{a, b, bodyOf(a), -e.pair.relativeVelocity, -e.pair.impulse, contactsB});
}

// Removes the collider's pairs from the live table before calling any listener. The records are
// copied to a local list, so a listener that ends further pairs cannot disturb this loop.
void PhysicsScene::EndPairsOf(const Collider* c) {
  std::vector<PairRecord> ended;
  std::erase_if(touching_, [&](const PairRecord& r) {
    if (r.a != c && r.b != c) return false;
    ended.push_back(r);
    return true;
  });
  for (const PairRecord& r : ended) Deliver({EventKind::Exit, r}, {}, {});
}

}  // namespace eng::detail
