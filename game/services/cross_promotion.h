// CrossPromotion: the promotion list of the maker's other apps — fetched once a run from the
// promotion endpoint, kept in the store when it is good, and the apps' creatives fetched and cached.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/app_promotion.h"

namespace eng {
class Texture;
class WebClient;
}  // namespace eng

namespace game {

class CrossPromotion {
 public:
  /// Stored key of the last good answer.
  static constexpr const char* kCacheKey = "TamberPromoJsonCache";
  /// Largest accepted answer and creative, bytes; seconds a request may take.
  static constexpr std::size_t kMaxAnswerBytes = 1u << 20;
  static constexpr float kTimeoutSeconds = 10.0f;
  /// Seconds a request may take (default kTimeoutSeconds; tests shorten it).
  static void SetTimeoutSeconds(float seconds);

  /// The answer in use this run (none until one was loaded).
  static const std::optional<AppPromotion>& Data();
  /// Forgets this run's answer (tests; a new run).
  static void Reset();
  /// The client requests go through (default: the installed services' one). Not owned.
  static void SetWebClient(eng::WebClient* client);
  /// The fallback answer when there is neither a fresh nor a stored one (default empty: no tiles).
  static void SetPromoteDefault(std::string json);

  /// Makes `Data()` available, then calls `onReady` on the main thread (also when no answer could be
  /// had). Loaded already: at once. Online: asks the endpoint; an answer that reads and holds at
  /// least one app is used and stored (a bad one never replaces the stored one, which is used
  /// instead). Offline, or on a failed request: the stored answer, else the default.
  static void Load(std::function<void()> onReady);
  /// Reads `json` into `Data()` when it is a usable answer; true when it was.
  static bool OnLoadAdData(const std::string& json);

  /// Fetches an image creative over https (size-capped), decodes it and caches it by version; a
  /// cached one of the current version is read from disk. `onDone` gets the texture, or null on any
  /// failure (nothing is left on disk then).
  static void LoadImage(const PromotionConfig& config,
                        std::function<void(std::shared_ptr<eng::Texture>)> onDone);
  /// The cached video of `config`'s current version, when there is one.
  static std::optional<std::string> CachedVideo(const PromotionConfig& config);
  /// Fetches a video creative over https into the cache for the next time (size-capped, whole or not
  /// at all) and stores its version; `onDone` gets the local file, or nothing (also when the package
  /// name cannot name a cache file).
  static void CacheVideo(const PromotionConfig& config,
                         std::function<void(std::optional<std::string>)> onDone);
};

}  // namespace game
