// Where game code finds the platform services: one installed set, each member replaceable by a real SDK.
#pragma once

namespace eng {

class AdMediation;
class AdPresenter;
class AppOpenAds;
class AttributionService;
class CloudServices;
class NotificationService;
class WebClient;

/// The services in use; none owned. Members may be null (that service is absent).
struct ServiceSet {
  WebClient* web = nullptr;
  CloudServices* cloud = nullptr;
  AttributionService* attribution = nullptr;
  NotificationService* notifications = nullptr;
  AdMediation* ads = nullptr;
  AppOpenAds* appOpenAds = nullptr;
  AdPresenter* adPresenter = nullptr;
};

/// The process's installed service set. Main thread only.
class Services {
 public:
  /// Makes `set` current; every member must outlive its use. `Install({})` removes them all.
  static void Install(const ServiceSet& set);
  static const ServiceSet& Current();
  static WebClient* Web() { return Current().web; }
  static CloudServices* Cloud() { return Current().cloud; }
  static AttributionService* Attribution() { return Current().attribution; }
  static NotificationService* Notifications() { return Current().notifications; }
  static AdMediation* Ads() { return Current().ads; }
  static AppOpenAds* AppOpen() { return Current().appOpenAds; }
  static AdPresenter* Presenter() { return Current().adPresenter; }
};

}  // namespace eng
