// NavMeshSystem: builds each loaded scene's walkable mesh (with an optional on-disk cache) and runs the
// agents.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/core/world.h"
#include "eng/nav/nav_mesh_data.h"

namespace eng {

class NavMeshAgent;

/// Service settings. Changing them affects later builds only.
struct NavSystemSettings {
  NavBuildSettings build;
  /// Folder for built meshes keyed by a digest of their input (e.g. "<data folder>/cache/nav"); empty
  /// turns the cache off. Created when first written.
  std::string cacheDirectory;
  /// Only builds at least this slow are written to the cache, milliseconds.
  float cacheMinBuildMilliseconds = 20.0f;
};

/// What the last build did (for logs, tests and the debug overlay).
struct NavBuildReport {
  bool ok = false;
  bool fromCache = false;
  bool cached = false;     ///< the result was written to the cache
  float milliseconds = 0;  ///< build or load time
  int polygons = 0;
  std::string error;  ///< why it failed (empty when ok)
};

class NavMeshSystem final : public System {
 public:
  NavMeshSystem();
  ~NavMeshSystem() override;

  /// Adds the system to the world and runs the agents in Phase::Update (order 0).
  static NavMeshSystem& Install(World& world);
  /// The current world's system, or nullptr.
  static NavMeshSystem* Get();

  const NavSystemSettings& Settings() const { return settings_; }
  void SetSettings(const NavSystemSettings& settings) { settings_ = settings; }

  /// Builds the scene's walkable mesh from its active NavMeshWalkable and NavMeshObstacle
  /// components (or takes it from the cache) and makes it the current one. A scene without
  /// walkable components gets none. Called for every loaded scene; call again after moving
  /// walkable geometry at run time. Returns false (and logs) when the build fails.
  bool BuildScene(Scene& scene);
  /// Collects the world-space build input of a scene.
  static NavGeometry CollectGeometry(const Scene& scene);
  /// Builds from plain geometry (no scene) and makes it current. Returns false and logs on failure.
  bool BuildFrom(const NavGeometry& geometry);
  /// Makes `data` the current mesh (nullptr drops every mesh); agents move over to it.
  void SetNavMesh(std::shared_ptr<NavMeshData> data);
  /// The mesh agents and queries use: the newest of the loaded scenes' meshes. May be null.
  NavMeshData* Current() const;
  const NavBuildReport& LastBuild() const { return lastBuild_; }
  /// Agents registered (enabled), and those of them simulated on the current mesh.
  int AgentCount() const { return static_cast<int>(agents_.size()); }
  int SimulatedAgentCount() const;

  void OnPhase(Phase phase) override;
  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;

  struct Crowd;

 private:
  friend class NavMeshAgent;
  struct Entry {
    Handle scene;  // null handle for meshes not tied to a scene
    std::shared_ptr<NavMeshData> data;
  };

  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  /// Puts the agent into the crowd if it is not yet simulated; false when it is off the mesh.
  bool Place(NavMeshAgent* agent);
  bool Warp(NavMeshAgent* agent, const Vec3& position);
  void WriteTransform(NavMeshAgent* agent, float dt);
  void Step(float dt);
  void MakeCurrent(Handle scene, std::shared_ptr<NavMeshData> data);
  /// Moves the agents to a crowd on the current mesh (a new one when the mesh or `capacity` changed).
  void RebindCrowd(int capacity);
  std::shared_ptr<NavMeshData> BuildCached(const NavGeometry& geometry, const std::string& label);

  NavSystemSettings settings_;
  NavBuildReport lastBuild_;
  std::vector<Entry> meshes_;
  std::vector<NavMeshAgent*> agents_;
  std::unique_ptr<Crowd> crowd_;
};

}  // namespace eng
