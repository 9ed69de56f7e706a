// Writes PNGs of the character shop over the real lobby, opened and browsed with taps as a player
// would: the preview figure in the stored items, then trying on a mask, a hat, a skin and a pet while it
// turns, and the lobby after closing. Usage: shop_preview <folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "autoplay/autoplay_input.h"
#include "characters/character_lobby.h"
#include "characters/skin_changer.h"
#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/ui/button.h"
#include "flow/game_manager.h"
#include "game_preview.h"
#include "ui/item_skin_shop.h"
#include "ui/shop_character.h"
#include "ui/shop_tab.h"
#include "ui/tab_top_shop_character.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_lobby.h"

namespace {

using game::test::GamePreview;

/// Taps `button` and lets the tap land; false (reported) when it cannot be tapped.
bool Tap(GamePreview& p, game::autoplay::AutoplayInput& input, eng::Button* button, const char* what) {
  if (!input.TapButton(button)) {
    std::fprintf(stderr, "cannot tap %s\n", what);
    return false;
  }
  p.RunWhile([&] { return input.Busy(); }, 1.0f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-shop";
  std::filesystem::create_directories(out);
  auto window = GamePreview::OpenWindow("shop");
  if (!window) return 1;
  eng::Log::SetLevel(eng::LogLevel::Error);
  GamePreview p(out, *window, {});
  if (!p.Ready()) return 1;
  if (!p.RunUntil(game::GameState::LOBBY, 5.0f)) return 1;
  game::UiController* ui = game::UiController::Instance();
  // Dressed in something before the shop opens, so closing visibly puts it back.
  game::PlayerDataManager* data = game::GameManager::Instance()->playerDataManager.Get();
  data->SetUnlockSkin(game::TypeEquipment::Hat, 2);
  data->SetUnlockSkin(game::TypeEquipment::Skin, 1);
  for (game::CharacterLobby* figure : p.World().FindObjectsOfType<game::CharacterLobby>())
    if (figure->isPlayer) figure->SkinCharacter()->Init();
  p.World().Advance(1.0f, GamePreview::kFrame);
  p.Shot("shop_0_lobby");

  game::autoplay::AutoplayInput input;
  if (!Tap(p, input, ui->uiMainLobby->btnSkin.Get(), "the shop button")) return 1;
  auto* shop = static_cast<game::ShopCharacter*>(ui->shopCharater.Get());
  p.World().Advance(0.6f, GamePreview::kFrame);
  p.Shot("shop_1_open");

  struct Look {
    const char* name;
    game::TypeEquipment kind;
    int item;
  };
  for (const Look& look :
       {Look{"shop_2_mask", game::TypeEquipment::Mask, 1}, Look{"shop_3_hat", game::TypeEquipment::Hat, 4},
        Look{"shop_4_skin", game::TypeEquipment::Skin, 3}, Look{"shop_5_pet", game::TypeEquipment::Pet, 2}}) {
    const int tab = static_cast<int>(look.kind);
    if (shop->CurrentTab() != tab &&
        !Tap(p, input, shop->listTabsTop[static_cast<size_t>(tab)]->btnTab.Get(), "a tab"))
      return 1;
    game::ItemSkinShop* cell = shop->Tab(look.kind)->itemSkins[static_cast<size_t>(look.item)].Get();
    if (!Tap(p, input, cell->btnView.Get(), look.name)) return 1;
    p.World().Advance(1.2f, GamePreview::kFrame);
    p.Shot(look.name);
  }

  if (!Tap(p, input, shop->btnClose.Get(), "the close button")) return 1;
  p.World().Advance(0.6f, GamePreview::kFrame);
  p.Shot("shop_6_closed");
  return 0;
}
