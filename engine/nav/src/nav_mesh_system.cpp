// NavMeshSystem: per-scene walkable meshes, the build cache, and the per-frame agent step.
//
// [SECTION] Install and meshes
// [SECTION] Build cache
// [SECTION] Agents
#include "eng/nav/nav_mesh_system.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/nav/nav_mesh_obstacle.h"
#include "eng/nav/nav_mesh_walkable.h"
#include "nav_crowd.h"
#include "nav_hash.h"

namespace eng {
namespace {
// RebindCrowd never asks for fewer slots than this, so small scenes do not rebuild the crowd for
// each new agent; growth goes 64, 128, 256.
constexpr int kMinCrowdCapacity = 64;
// A transform further than this from the position last written counts as moved by somebody else,
// and Step warps the agent there. The margin keeps rounding from looking like a move.
constexpr float kMovedTolerance = 1e-3f;
// Squared speed: 0.01 means 0.1 units/s. Below it the velocity gives no dependable heading, so the
// agent keeps its rotation.
constexpr float kTurnMinSpeedSq = 0.01f;
// Hashed into the cache file name, so changing it makes files written under the old value go
// unfound.
constexpr uint32_t kCacheFormat = 1;
}  // namespace

// [SECTION] Install and meshes

NavMeshSystem::NavMeshSystem() = default;
// Agents hold a raw pointer back to the system, so it is cleared here for those that outlive it.
NavMeshSystem::~NavMeshSystem() {
  for (NavMeshAgent* a : agents_) {
    a->slot_ = -1;
    a->system_ = nullptr;
  }
}

NavMeshSystem& NavMeshSystem::Install(World& world) {
  // A second call returns the existing system without subscribing again, which keeps Step from
  // running twice per update.
  if (NavMeshSystem* existing = world.GetSystem<NavMeshSystem>()) return *existing;
  auto& system = world.AddSystem<NavMeshSystem>();
  world.Subscribe(&system, Phase::Update, 0);
  return system;
}

NavMeshSystem* NavMeshSystem::Get() {
  World* world = World::Current();
  return world ? world->GetSystem<NavMeshSystem>() : nullptr;
}

NavGeometry NavMeshSystem::CollectGeometry(const Scene& scene) {
  NavGeometry geometry;
  scene.ForEachObject([&](Object& o) {
    if (!o.ActiveInHierarchy()) return;
    for (NavMeshWalkable* w : o.GetComponents<NavMeshWalkable>()) {
      if (w->Enabled()) w->AppendTo(geometry);
    }
    for (NavMeshObstacle* b : o.GetComponents<NavMeshObstacle>()) {
      if (b->Enabled()) b->AppendTo(geometry);
    }
  });
  return geometry;
}

bool NavMeshSystem::BuildScene(Scene& scene) {
  const NavGeometry geometry = CollectGeometry(scene);
  // Failing here leaves the current mesh in use; so does a failed build below.
  if (geometry.Empty()) {
    Log::Warning("NavMeshSystem.BuildScene: scene {} has no walkable geometry", scene.Name());
    return false;
  }
  auto data = BuildCached(geometry, scene.Name());
  if (!data) return false;
  MakeCurrent(scene.GetHandle(), std::move(data));
  return true;
}

bool NavMeshSystem::BuildFrom(const NavGeometry& geometry) {
  auto data = BuildCached(geometry, "geometry");
  if (!data) return false;
  // The empty handle is the key for meshes that belong to no scene, so BuildFrom and SetNavMesh
  // replace each other's mesh but leave scene meshes in the list.
  MakeCurrent(Handle{}, std::move(data));
  return true;
}

void NavMeshSystem::SetNavMesh(std::shared_ptr<NavMeshData> data) {
  if (!data) {
    // Null drops the scene meshes too. With nothing current, RebindCrowd only clears the slots and
    // the crowd.
    meshes_.clear();
    RebindCrowd(0);
    return;
  }
  MakeCurrent(Handle{}, std::move(data));
}

NavMeshData* NavMeshSystem::Current() const {
  // The mesh made current last wins; when it is unloaded, the one before it takes over.
  return meshes_.empty() ? nullptr : meshes_.back().data.get();
}

void NavMeshSystem::MakeCurrent(Handle scene, std::shared_ptr<NavMeshData> data) {
  // The old entry is erased rather than overwritten, so a rebuilt mesh moves to the back and
  // becomes current.
  std::erase_if(meshes_, [&](const Entry& e) { return e.scene == scene; });
  meshes_.push_back({scene, std::move(data)});
  // Passing the old capacity on keeps growth already paid for.
  RebindCrowd(crowd_ ? crowd_->Capacity() : 0);
}

void NavMeshSystem::OnSceneLoaded(Scene& scene) {
  const NavGeometry geometry = CollectGeometry(scene);
  if (geometry.Empty()) return;
  if (auto data = BuildCached(geometry, scene.Name())) MakeCurrent(scene.GetHandle(), std::move(data));
}

void NavMeshSystem::OnSceneUnloading(Scene& scene) {
  const size_t before = meshes_.size();
  std::erase_if(meshes_, [&](const Entry& e) { return e.scene == scene.GetHandle(); });
  if (meshes_.size() != before) RebindCrowd(crowd_ ? crowd_->Capacity() : 0);
}

// [SECTION] Build cache

std::shared_ptr<NavMeshData> NavMeshSystem::BuildCached(const NavGeometry& geometry,
                                                        const std::string& label) {
  namespace fs = std::filesystem;
  using Clock = std::chrono::steady_clock;
  // Taken before the cache lookup, so the reported time includes hashing and any failed load.
  const auto start = Clock::now();
  auto elapsedMs = [&] { return std::chrono::duration<float, std::milli>(Clock::now() - start).count(); };
  lastBuild_ = {};

  std::string path;
  if (!settings_.cacheDirectory.empty()) {
    // Format, geometry and build settings together name the file, so a change in one of them leads
    // to a different file instead of a stale mesh.
    NavHasher h;
    h.Add(kCacheFormat);
    h.Add(geometry.Hash());
    h.Add(settings_.build);
    path = (fs::path(settings_.cacheDirectory) / fmt::format("navmesh-{:016x}.bin", h.Value())).string();
    std::error_code ec;
    // A cached mesh is read whole; one far larger than any field makes is not ours to load.
    constexpr std::uintmax_t kMaxCacheBytes = std::uintmax_t{16} << 20;
    const std::uintmax_t cachedBytes = fs::exists(path, ec) ? fs::file_size(path, ec) : 0;
    // A failed file_size returns the largest uintmax_t, so the error code is checked before the
    // size is compared. A file of exactly 16777216 bytes still passes.
    if (!ec && cachedBytes > kMaxCacheBytes) {
      Log::Warning("NavMeshSystem: cached walkable mesh {} is {} bytes, over the {}-byte limit; rebuilding",
                   path, cachedBytes, kMaxCacheBytes);
    } else if (fs::exists(path, ec)) {
      std::ifstream in(path, std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto loaded = NavMeshData::Deserialize(bytes);
      if (loaded.Ok()) {
        lastBuild_ = {true, true, false, elapsedMs(), loaded.Value()->PolygonCount(), {}};
        return loaded.Value();
      }
      Log::Warning("NavMeshSystem: cached walkable mesh {} is unusable ({}); rebuilding", path,
                   loaded.ErrorText());
    }
  }

  auto built = NavMeshData::Build(geometry, settings_.build);
  lastBuild_.milliseconds = elapsedMs();
  if (!built.Ok()) {
    lastBuild_.error = built.ErrorText();
    Log::Error("NavMeshSystem: walkable mesh build for {} failed ({})", label, built.ErrorText());
    return nullptr;
  }
  lastBuild_.ok = true;
  lastBuild_.polygons = built.Value()->PolygonCount();
  // The path is empty when no cache directory is set. Builds quicker than the threshold are not
  // stored, as repeating them costs little.
  if (!path.empty() && lastBuild_.milliseconds >= settings_.cacheMinBuildMilliseconds) {
    // Write beside the final name and rename, so a crash never leaves half a file under it.
    std::error_code ec;
    fs::create_directories(settings_.cacheDirectory, ec);
    const std::string temp = path + ".tmp";
    const std::vector<uint8_t> bytes = built.Value()->Serialize();
    {
      // The inner block closes the stream before the rename, which Windows may refuse for an open
      // file.
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(temp, path, ec);
    // A failed write costs only the cache entry: the mesh just built is still returned.
    if (ec) {
      fs::remove(temp, ec);
      Log::Warning("NavMeshSystem: could not write the walkable mesh cache {}", path);
    } else {
      lastBuild_.cached = true;
    }
  }
  Log::Debug("NavMeshSystem: built the walkable mesh for {} in {:.1f} ms ({} polygons)", label,
             lastBuild_.milliseconds, lastBuild_.polygons);
  return built.Value();
}

// [SECTION] Agents

int NavMeshSystem::SimulatedAgentCount() const {
  return static_cast<int>(
      std::count_if(agents_.begin(), agents_.end(), [](const NavMeshAgent* a) { return a->slot_ >= 0; }));
}

void NavMeshSystem::Register(NavMeshAgent* agent) {
  // Registering does not place the agent; the next Step or crowd rebuild does.
  agent->slot_ = -1;
  agent->wroteOnce_ = false;
  agent->warnedOffMesh_ = false;
  agents_.push_back(agent);
}

void NavMeshSystem::Unregister(NavMeshAgent* agent) {
  if (agent->slot_ >= 0 && crowd_) crowd_->Remove(agent->slot_);
  agent->slot_ = -1;
  std::erase(agents_, agent);
}

void NavMeshSystem::RebindCrowd(int capacity) {
  NavMeshData* current = Current();
  // Slots index the old crowd. They must be reset before placing, because Place returns at once
  // for an agent that has one.
  for (NavMeshAgent* a : agents_) a->slot_ = -1;
  crowd_.reset();
  if (!current) return;
  const auto data = meshes_.back().data;
  // Room for every registered agent, for example max(0, 64, 100) = 100, keeps the Place calls
  // below from finding the crowd full and rebuilding it again.
  capacity = std::max({capacity, kMinCrowdCapacity, static_cast<int>(agents_.size())});
  crowd_ = std::make_unique<Crowd>(data, capacity);
  if (!crowd_->Ok()) {
    Log::Error("NavMeshSystem: the crowd for {} agents could not be set up", capacity);
    crowd_.reset();
    return;
  }
  for (NavMeshAgent* a : agents_) Place(a);
}

bool NavMeshSystem::Place(NavMeshAgent* agent) {
  if (agent->slot_ >= 0) return true;
  if (!crowd_) return false;
  if (SimulatedAgentCount() >= crowd_->Capacity()) {
    // Full: a crowd twice the size takes everybody over (this agent included).
    RebindCrowd(crowd_->Capacity() * 2);
    return agent->slot_ >= 0;
  }
  // The crowd works with the point on the mesh: an object at y 3 with offset 1 is placed at y 2.
  // WriteTransform adds the offset back.
  const Vec3 feet = agent->GetTransform()->Position() - Vec3{0, agent->baseOffset_, 0};
  const int slot = crowd_->Add(*agent, feet);
  if (slot < 0) {
    // Step retries unplaced agents on every update, so the warning is given once until a placement
    // succeeds.
    if (!agent->warnedOffMesh_) {
      Log::Warning("NavMeshAgent: {} is not near a walkable mesh ({}, {}, {})", agent->GetObject()->Name(),
                   feet.x, feet.y, feet.z);
      agent->warnedOffMesh_ = true;
    }
    return false;
  }
  agent->slot_ = slot;
  agent->paramsDirty_ = false;
  // Forgets the last written position, so Step does not compare the transform with one from before
  // this placement.
  agent->wroteOnce_ = false;
  agent->warnedOffMesh_ = false;
  // Sends the destination again, so agents keep their goal when the crowd is rebuilt.
  if (agent->wantsPath_) crowd_->Request(slot, agent->requested_);
  return true;
}

bool NavMeshSystem::Warp(NavMeshAgent* agent, const Vec3& position) {
  // Tested before the old slot is given up, so a target with no mesh within 5 m leaves the agent
  // where it was in the crowd.
  if (!crowd_ || !crowd_->mesh->Internal().Nearest(position, kNavSnapDistance)) return false;
  if (agent->slot_ >= 0) crowd_->Remove(agent->slot_);
  agent->slot_ = -1;
  const int slot = crowd_->Add(*agent, position);
  if (slot < 0) return false;
  agent->slot_ = slot;
  agent->paramsDirty_ = false;
  if (agent->wantsPath_) crowd_->Request(slot, agent->requested_);
  // A zero dt writes the position without turning the agent.
  WriteTransform(agent, 0.0f);
  return true;
}

void NavMeshSystem::WriteTransform(NavMeshAgent* agent, float dt) {
  const dtCrowdAgent& ag = crowd_->View(agent->slot_);
  Transform* t = agent->GetTransform();
  if (agent->updatePosition_) {
    const Vec3 pos = FromDt(ag.npos) + Vec3{0, agent->baseOffset_, 0};
    t->SetPosition(pos);
    agent->lastWritten_ = pos;
    agent->wroteOnce_ = true;
  } else {
    // Without this, switching position updates back on would compare against an old position and
    // trigger a warp.
    agent->wroteOnce_ = false;
  }
  const Vec3 flat{ag.vel[0], 0.0f, ag.vel[2]};
  if (agent->updateRotation_ && dt > 0 && LengthSq(flat) > kTurnMinSpeedSq) {
    // The turn is capped per call: an angular speed of 120 with dt 0.02 allows 2.4.
    t->SetRotation(RotateTowards(t->Rotation(), LookRotation(flat), agent->angularSpeed_ * dt));
  }
}

void NavMeshSystem::OnPhase(Phase phase) {
  if (phase == Phase::Update) Step(Time::DeltaTime());
}

void NavMeshSystem::Step(float dt) {
  if (!crowd_) return;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent* a = agents_[i];
    if (a->slot_ < 0 && !Place(a)) continue;
    if (a->updatePosition_ && a->wroteOnce_ &&
        Distance(a->GetTransform()->Position(), a->lastWritten_) > kMovedTolerance) {
      // Somebody moved the object: the agent follows it there.
      if (!Warp(a, a->GetTransform()->Position() - Vec3{0, a->baseOffset_, 0})) continue;
    }
    if (a->paramsDirty_) {
      crowd_->WriteParams(a->slot_, *a);
      a->paramsDirty_ = false;
    }
    crowd_->Brake(a->slot_);
  }
  // At zero dt, placements, warps and parameter changes have already been applied; only the
  // simulation waits.
  if (dt <= 0) return;
  crowd_->Update(dt);
  // Written back in a second pass because the update moves the whole crowd at once.
  for (NavMeshAgent* a : agents_) {
    if (a->slot_ < 0) continue;
    crowd_->At(a->slot_).remainingFrame = -1;
    WriteTransform(a, dt);
  }
}

}  // namespace eng
