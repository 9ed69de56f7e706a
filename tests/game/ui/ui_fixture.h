// A world with routines, tweens, input and the UI around the services' fixture, a player data store,
// and helpers to build the game's UI root or single screens, for the tests of the menu screens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../services/service_fixture.h"
#include "content/catalogues.h"
#include "content/ui/icon_catalogue.h"
#include "content/ui/ui_root_builder.h"
#include "data/player_data_manager.h"
#include "data/profile.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "ui/game_flow_hooks.h"
#include "ui/ui_controller.h"
#include "ui_world.h"

namespace game::test {

class UiFixture : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    StartServices(Settings(1.0f));
    InstallUiSystems(*world_);
    GameFlowHooks::Reset();
    data_ = eng::CreateObject("PlayerData")->AddComponent<PlayerDataManager>();
    // The authored shop and icons, as the game's boot hands them to the store.
    data_->dataShopSkin = &DefaultShopSkin();
    data_->dataTexture = &IconCatalogue();
    GameFlowHooks& hooks = GameFlowHooks::Current();
    hooks.addGold = [this](int amount, std::string_view tag) {
      gold_.push_back({amount, std::string(tag)});
      Profile(data_.Get()).AddGold(amount, tag);
    };
    hooks.loadLobby = [this] { calls_.push_back("loadLobby"); };
    hooks.loadLevel = [this] { calls_.push_back("loadLevel"); };
    hooks.revive = [this] { calls_.push_back("revive"); };
    hooks.increaseLevel = [this] { calls_.push_back("increaseLevel"); };
    hooks.showInterAdsEndGame = [this](const std::string& placement) {
      calls_.push_back("inter:" + placement);
    };
    hooks.playSoundButton = [] {};
    hooks.playSoundReward = [] {};
    hooks.playRewardClick = [] {};
  }

  void TearDown() override {
    ServiceFixture::TearDown();
    GameFlowHooks::Reset();
  }

  /// Stand-ins that fill adverts at `fillRate`, without app-open adverts (the splash would show one
  /// over everything at start).
  static eng::LocalServiceSettings Settings(float fillRate) {
    eng::LocalServiceSettings s = FastSettings();
    s.ads.fillRate = fillRate;
    s.appOpen.fillRate = 0;
    return s;
  }

  UiController* BuildUi() {
    eng::Object* main = eng::CreateObject("Main");
    UiController* ui = BuildUiRoot(*main);
    world_->Frame(1.0f / 60.0f);
    return ui;
  }

  void Frames(float seconds) { world_->Advance(seconds, 1.0f / 60.0f); }

  static std::string TextOf(const eng::Ref<eng::Text>& text) { return text ? text->GetText() : "<none>"; }
  static bool Active(const eng::Ref<eng::Button>& button) {
    return button && button->gameObject()->ActiveSelf();
  }

  struct Paid {
    int amount;
    std::string tag;
    friend bool operator==(const Paid&, const Paid&) = default;
  };
  eng::Ref<PlayerDataManager> data_;
  std::vector<Paid> gold_;
  std::vector<std::string> calls_;
};

}  // namespace game::test
