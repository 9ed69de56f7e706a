// AppOpenAdManager: the app-open advert on its own SDK — three units tried in turn, shown at start and
// on returns to the foreground.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "eng/platform/app_open_ads.h"
#include "eng/platform/main_thread.h"

namespace game {

/// A plain object created on first use through `Instance()`. Main thread only.
class AppOpenAdManager {
 public:
  /// How many app-open units are tried.
  static constexpr int kUnitCount = 3;

  static AppOpenAdManager* Instance();
  /// Drops the instance (tests; a new one is made on the next `Instance()`).
  static void ResetInstance();

  /// Starts the app-open SDK with the advertising application id; `onReady` runs on the main thread
  /// once it is ready (the start-up scene then calls `LoadAd`).
  void InitializeSdk(std::function<void()> onReady);
  /// Loads an advert for unit `numberRequest` (0..2); from 3 on does nothing. A failed load moves on
  /// to the next unit; a loaded advert is shown at once if none was shown yet in this run.
  void LoadAd();
  /// Shows the loaded advert unless there is none or one is showing.
  void ShowAdIfAvailable();
  bool IsAdAvailable() const { return ad != nullptr; }
  /// The unit id tried at `index`; missing settings give a fixed local name.
  static std::string UnitId(int index);

  std::shared_ptr<eng::AppOpenAd> ad;
  bool isShowingAd = false;
  int numberRequest = 0;
  bool isFirtShow = false;

 private:
  eng::MainThreadToken token_;
};

}  // namespace game
