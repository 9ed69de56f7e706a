// The promotion list and its creatives.
#include "services/cross_promotion.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "eng/core/log.h"
#include "eng/platform/capped_file.h"
#include "eng/platform/local_services.h"
#include "eng/platform/preferences.h"
#include "eng/platform/reachability.h"
#include "eng/platform/web_client.h"
#include "eng/render/texture.h"
#include "flow/tamber_config.h"
#include "services/promotion_cache.h"
#include "services/promotion_links.h"

namespace game {
namespace {

// Keeps the promotion list for this run and fetches the pictures and videos of the promoted apps.
// Load fills the shared answer from the endpoint, the preference store or the default text, in
// that order, and each source passes through OnLoadAdData, which accepts only a usable answer.
// LoadImage, CachedVideo and CacheVideo then work on one app of that list, using files on disk and
// a version stored per package. The answer, client override, timeout and default text are
// function-local statics, so they are shared by all callers.
std::optional<AppPromotion>& TheData() {
  static std::optional<AppPromotion> data;
  return data;
}

eng::WebClient*& ClientOverride() {
  static eng::WebClient* client = nullptr;
  return client;
}

float& Timeout() {
  static float seconds = CrossPromotion::kTimeoutSeconds;
  return seconds;
}

std::string& PromoteDefault() {
  static std::string text;
  return text;
}

// A client set through SetWebClient wins over the installed services. Callers must handle null,
// which they treat as having no way to download.
eng::WebClient* Client() {
  if (ClientOverride()) return ClientOverride();
  eng::LocalServices* services = eng::LocalServices::Installed();
  return services ? &services->Web() : nullptr;
}

/// The stored answer, else the default one.
void LoadFallback() {
  // When nothing is stored the text is empty and refused, so the default is tried. If that is
  // refused too, Data() stays empty and the caller carries on.
  if (!CrossPromotion::OnLoadAdData(eng::Preferences::Store().GetString(CrossPromotion::kCacheKey, "")))
    CrossPromotion::OnLoadAdData(PromoteDefault());
}

// Connecting may take half of the total time: 10 seconds in all leaves 5 for it. The size cap is
// the one for creatives, and Load replaces it with its own.
eng::WebRequest HttpsRequest(const std::string& url) {
  eng::WebRequest request;
  request.url = url;
  request.httpsOnly = true;
  request.timeoutSeconds = Timeout();
  request.connectTimeoutSeconds = Timeout() / 2;
  request.maxBytes = PromotionCache::kMaxCreativeBytes;
  return request;
}

std::shared_ptr<eng::Texture> Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
  eng::TextureDef def;
  def.name = name;
  auto decoded = eng::Texture::Decode(bytes, def);
  if (!decoded) return nullptr;
  return std::move(decoded).Value();
}

// A view, not a copy: the string must outlive every use of the span.
std::span<const std::uint8_t> BytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

const std::optional<AppPromotion>& CrossPromotion::Data() {
  return TheData();
}

void CrossPromotion::Reset() {
  TheData().reset();
}

void CrossPromotion::SetWebClient(eng::WebClient* client) {
  ClientOverride() = client;
}

void CrossPromotion::SetTimeoutSeconds(float seconds) {
  // Zero or a negative number restores the default. Requests already built keep the limit they
  // were given.
  Timeout() = seconds > 0 ? seconds : kTimeoutSeconds;
}

void CrossPromotion::SetPromoteDefault(std::string json) {
  PromoteDefault() = std::move(json);
}

// Parsing goes into a local value first, so a refused text leaves an answer already in use
// untouched.
bool CrossPromotion::OnLoadAdData(const std::string& json) {
  if (json.empty()) return false;
  std::optional<AppPromotion> parsed = ParseAppPromotion(json);
  if (!parsed) return false;
  TheData() = std::move(parsed);
  return true;
}

// Every path ends in a call to onReady, which is not checked for being empty, so it must hold a
// function. It can run before Load returns, as it does when the answer is already there or no
// request can be made.
void CrossPromotion::Load(std::function<void()> onReady) {
  if (TheData()) {
    onReady();
    return;
  }
  eng::WebClient* client = Client();
  const std::optional<std::string> url =
      PromotionRequestUrl(TamberConfig::PromotionEndpoint(), TamberConfig::AppPackageIdentifier(), 0);
  if (!client || !url || !eng::Reachability::IsInternetReachable()) {
    LoadFallback();
    onReady();
    return;
  }
  eng::WebRequest request = HttpsRequest(*url);
  request.maxBytes = kMaxAnswerBytes;
  client->Get(std::move(request), [onReady = std::move(onReady)](const eng::WebResponse& response) {
    // Only an answer that reads and holds an app is kept; anything else leaves the stored one.
    if (response.Ok() && OnLoadAdData(response.body)) {
      (void)eng::Preferences::Store().SetString(kCacheKey, response.body);
    } else {
      // Two failures meet here: a request that failed, logged by its error name, and one that
      // succeeded with a text OnLoadAdData refused, logged as unreadable.
      eng::Log::Info("CrossPromotion::Load: no usable answer ({}); the stored one is used",
                     response.Ok() ? "unreadable" : eng::WebErrorName(response.error));
      LoadFallback();
    }
    onReady();
  });
}

void CrossPromotion::LoadImage(const PromotionConfig& config,
                               std::function<void(std::shared_ptr<eng::Texture>)> onDone) {
  const std::optional<std::filesystem::path> path = PromotionCache::ImagePath(config.PackageName, config.Id);
  // The disk copy is used only if the path, version, read and decoding all succeed; any failure
  // falls through to a download. A stored version of 2 against a config version of 3 skips the
  // file.
  if (path && PromotionCache::StoredVersion(config.PackageName) == config.Version) {
    if (auto bytes = eng::ReadCappedFile(*path, "promotion image", PromotionCache::kMaxCreativeBytes)) {
      if (auto texture = Decode(BytesOf(*bytes), config.PackageName)) {
        onDone(std::move(texture));
        return;
      }
    }
  }
  eng::WebClient* client = Client();
  if (config.Creative.empty() || !client) {
    eng::Log::Info("CrossPromotion::LoadImage: no creative for a promoted app");
    onDone(nullptr);
    return;
  }
  // Copied because config is a reference and may be gone when the answer arrives.
  const std::string package = config.PackageName;
  const int version = config.Version;
  client->Get(HttpsRequest(config.Creative),
              [path, package, version, onDone = std::move(onDone)](const eng::WebResponse& response) {
                if (!response.Ok()) {
                  onDone(nullptr);
                  return;
                }
                // Decoded first: a picture that does not decode is never written.
                std::shared_ptr<eng::Texture> texture = Decode(BytesOf(response.body), package);
                if (!texture) {
                  eng::Log::Warning("CrossPromotion::LoadImage: a creative did not decode");
                  onDone(nullptr);
                  return;
                }
                // The version is stored only after the file is written, so it never vouches for a
                // picture that failed to save. The caller gets the texture even when there is no
                // path or the write fails.
                if (path && PromotionCache::WriteWhole(*path, BytesOf(response.body)))
                  PromotionCache::SetStoredVersion(package, version);
                onDone(std::move(texture));
              });
}

std::optional<std::string> CrossPromotion::CachedVideo(const PromotionConfig& config) {
  const std::optional<std::filesystem::path> path = PromotionCache::VideoPath(config.PackageName);
  // Passing an error code makes exists return false on a file system error instead of throwing.
  std::error_code ec;
  if (path && PromotionCache::StoredVersion(config.PackageName) == config.Version &&
      std::filesystem::exists(*path, ec))
    return path->string();
  return std::nullopt;
}

// Downloads without looking at the cache, so a caller that wants to avoid a repeated fetch asks
// CachedVideo first.
void CrossPromotion::CacheVideo(const PromotionConfig& config,
                                std::function<void(std::optional<std::string>)> onDone) {
  const std::optional<std::filesystem::path> path = PromotionCache::VideoPath(config.PackageName);
  eng::WebClient* client = Client();
  if (!path || config.Creative.empty() || !client) {
    onDone(std::nullopt);
    return;
  }
  const std::string package = config.PackageName;
  const int version = config.Version;
  client->Get(HttpsRequest(config.Creative),
              [path, package, version, onDone = std::move(onDone)](const eng::WebResponse& response) {
                // The path was checked before the request, so it can be dereferenced here. Unlike
                // with an image, a failed write fails the whole call, because the file itself is
                // the result.
                if (!response.Ok() || !PromotionCache::WriteWhole(*path, BytesOf(response.body))) {
                  onDone(std::nullopt);
                  return;
                }
                PromotionCache::SetStoredVersion(package, version);
                onDone(path->string());
              });
}

}  // namespace game
