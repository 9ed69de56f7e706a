// Renders the game's screens in a hidden window and writes PNGs for review:
//   ui_preview <folder>  ->  lobby.png, win.png, lose.png, reward.png, rate.png, dialog.png, splash.png,
//   shop.png, wheel.png (mid-spin), chest.png, upgrade.png, settings.png, no_internet.png, more_games.png
// A stand-in for the 3D scene (sky and sand) is drawn behind the UI. Needs a display (xvfb-run).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "content/catalogues.h"
#include "content/characters/skin_catalogue.h"
#include "content/game_systems.h"
#include "content/ui/icon_catalogue.h"
#include "content/ui/ui_root_builder.h"
#include "content/ui/ui_style.h"
#include "data/player_data_manager.h"
#include "encode_clip.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/platform/preferences.h"
#include "eng/platform/web_client.h"
#include "eng/render/image.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"
#include "eng/ui/canvas.h"
#include "eng/ui/canvas_group.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "eng/video/video_player.h"
#include "services/cross_promotion.h"
#include "services/promotion_cache.h"
#include "tls_test_server.h"
#include "ui/app_info_item.h"
#include "ui/game_flow_hooks.h"
#include "ui/item_chest.h"
#include "ui/loading_start_manager.h"
#include "ui/lucky_wheel.h"
#include "ui/more_game_panel.h"
#include "ui/popup_chest_key.h"
#include "ui/popup_dialog_canvas.h"
#include "ui/popup_no_internet.h"
#include "ui/popup_rate_game.h"
#include "ui/popup_reward_end_game.h"
#include "ui/ui_controller.h"
#include "ui/ui_lose.h"
#include "ui/ui_main_lobby.h"
#include "ui/ui_setting.h"
#include "ui/ui_upgrade.h"
#include "ui/ui_win.h"

namespace {

using eng::Color;

// Draws the backdrop on a canvas of its own with sort order -10, which keeps it behind the screens
// under test. The sky is stretched over the whole canvas, and the sand is added after it as a
// strip along the bottom.
void SceneStandIn() {
  eng::Object* canvas = eng::UIFactory::CreateCanvas("SceneStandIn");
  canvas->GetComponent<eng::Canvas>()->SetSortOrder(-10);
  eng::UIImage* sky = game::ui_style::Image(
      canvas, "Sky", game::ui_style::Gradient(Color::FromHex(0x6EC8FF), Color::FromHex(0xBFE9FF), "sky"),
      Color::White(), {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  sky->GetRectTransform()->Stretch();
  eng::UIImage* sand = game::ui_style::Image(
      canvas, "Sand", game::ui_style::Gradient(Color::FromHex(0xF2D39B), Color::FromHex(0xD9A866), "sand"),
      Color::White(), {0.5f, 0.0f}, {0, 420}, {1080, 840});
  // The x anchors run from 0 to 1 and the width delta is 0, so the strip follows the canvas width
  // instead of the 1080 passed above. Both y anchors are 0, which leaves 840 as its height.
  sand->GetRectTransform()->SetAnchors({0, 0}, {1, 0});
  sand->GetRectTransform()->SetSizeDelta({0, 840});
}

}  // namespace

// One world and one UI root serve all the pictures, so state carries over from screen to screen.
// That is why each screen is hidden or closed before the next opens, and why gold, keys,
// catalogues and hooks are set before the UI is built. Only a missing window or renderer returns
// 1; a PNG that can't be written is reported and the run goes on.
int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "/tmp/recess-ui";
  std::filesystem::create_directories(out);
  auto window =
      eng::Window::Create({.title = "ui", .width = 540, .height = 960, .vsync = false, .hidden = true});
  if (!window) {
    std::fprintf(stderr, "no display: %s\n", window.ErrorText().c_str());
    return 1;
  }
  auto renderer = eng::Renderer::CreateGl(*window.Value(), {.msaaSamples = 4});
  if (!renderer) return 1;
  eng::World world;
  // The renderer moves into the world here, so from now on it is reached through the RenderSystem.
  game::InstallGameSystems(world, {.renderer = std::move(renderer).Value()});
  auto& render = *world.GetSystem<eng::RenderSystem>();
  render.SetPresent(false);

  auto* data = eng::CreateObject("PlayerData")->AddComponent<game::PlayerDataManager>();
  data->SetGold(1250);
  data->SetKey(2);
  // The catalogues the game's boot hands the store.
  data->dataTextureSkin = &game::DefaultSkinCatalogue();
  data->dataTexture = &game::IconCatalogue();
  data->dataShopSkin = &game::DefaultShopSkin();
  data->dataLuckyWheel = &game::DefaultLuckyWheel();
  auto& hooks = game::GameFlowHooks::Current();
  // Fixed answers take the place of a running game: the screens see level 7 and a player who can
  // revive. They stay in force until the Reset at the end.
  hooks.displayLevel = [] { return 7; };
  hooks.isRevivable = [] { return true; };

  SceneStandIn();
  eng::Object* main = eng::CreateObject("Main");
  game::UiController* ui = game::BuildUiRoot(*main);
  // Runs the world for `seconds` in steps of 1/60 before saving, so the argument picks the moment
  // of the animation: 0.5 is about 30 frames after the screen was opened.
  auto shot = [&](const std::string& name, float seconds) {
    world.Advance(seconds, 1.0f / 60.0f);
    const auto path = (out / (name + ".png")).string();
    if (!render.GetRenderer().SaveScreenshot(path))
      std::fprintf(stderr, "could not write %s\n", path.c_str());
    std::printf("%s\n", path.c_str());
  };

  shot("splash", 2.5f);
  world.Advance(3.0f, 1.0f / 60.0f);

  ui->uiMainLobby->Show(true, true);
  shot("lobby", 1.0f);

  ui->uiMainLobby->Show(false, true);
  (void)eng::Preferences::Store().SetInt("showRate", 1);  // the rating prompt gets its own picture
  ui->OpenUiWin(150);
  shot("win", 1.6f);
  ui->uiWin->Show(false, true);

  ui->OpenUiLose();
  shot("lose", 4.5f);
  ui->uiLose->Show(false, true);

  ui->OpenPopupReward({game::TypeEquipment::Hat, 3, 1, 500}, game::TypeDialogReward::END_GAME);
  shot("reward", 1.0f);
  ui->popupRewardEndGame->Show(false, true);

  game::PopupRateGame::Instance()->Show();
  world.Frame(1.0f / 60.0f);
  game::PopupRateGame::Instance()->OnClickStar(4);
  shot("rate", 0.5f);
  game::PopupRateGame::Instance()->OnClickStar(1);
  game::PopupRateGame::Instance()->Hide();

  game::PopupDialogCanvas::ShowMessage("No Video!");
  shot("dialog", 0.3f);
  game::PopupDialogCanvas::Instance()->panel->SetActive(false);

  ui->OpenShopCharacter();
  shot("shop", 0.6f);
  ui->shopCharater->Show(false, true);

  ui->OpenLuckyWheel();
  world.Frame(1.0f / 60.0f);
  // The cast is unchecked, so the UI root has to keep a LuckyWheel in this slot; the chest popup
  // below relies on the same.
  auto* wheel = static_cast<game::LuckyWheel*>(ui->luckeyWheel.Get());
  wheel->OnClickBtnFreeSpin();
  shot("wheel", 1.3f);
  // The picture was taken 1.3 seconds into the spin. These 3 seconds let it run on, and a reward
  // popup that has opened by then is hidden before the wheel.
  world.Advance(3.0f, 1.0f / 60.0f);
  if (ui->popupRewardEndGame->IsShow()) ui->popupRewardEndGame->Show(false, true);
  ui->luckeyWheel->Show(false, true);

  // Three keys, one for each chest the loop opens. The rewarded video callback then comes before
  // the fourth chest, at index 4.
  data->SetKey(3);
  ui->OpenPopupChestKey({game::TypeEquipment::Pet, 1, 1, 300});
  world.Frame(1.0f / 60.0f);
  auto* chest = static_cast<game::PopupChestKey*>(ui->popupChestKey.Get());
  for (int i = 0; i < 3; ++i) chest->listChest[static_cast<size_t>(i)]->OnClickBtnChest();
  chest->OnRewardedVideo(1);
  chest->listChest[4]->OnClickBtnChest();
  shot("chest", 0.5f);
  chest->OnClickBtnDone();

  ui->OpenUpgrade();
  shot("upgrade", 0.5f);
  ui->uiUpgrade->Show(false, true);

  ui->OpenSetting();
  shot("settings", 0.4f);
  ui->uiSetting->Close();

  // Replacing the check makes the result independent of the machine's real connection. Afterwards
  // it is set to report online, and 1.5 seconds pass for the popup to react before the next
  // screen.
  ui->popupNoInternet->isOnline = [] { return false; };
  ui->popupNoInternet->timeToCheckInternet = 0.0f;
  shot("no_internet", 0.5f);
  ui->popupNoInternet->isOnline = [] { return true; };
  world.Advance(1.5f, 1.0f / 60.0f);

  // More games: one tile with a cached picture, one with a cached video, one streaming its video.
  const std::filesystem::path cache = out / "promotion-cache";
  // Has to come before the ImagePath, VideoPath and SetStoredVersion calls, so that the cache they
  // fill lies in the output folder.
  game::PromotionCache::SetRoot(cache);
  eng::Image picture;
  picture.width = 380;
  picture.height = 300;
  picture.rgba.resize(380 * 300 * 4);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 380; ++x) {
      // Diagonal bands 38 pixels wide along x + y: a sum of 37 gives band 0 (blue), 38 gives band
      // 1 (green) and 76 is blue again.
      const bool stripe = ((x + y) / 38) % 2 == 0;
      const float dx = static_cast<float>(x - 190), dy = static_cast<float>(y - 150);
      // Comparing squares avoids a root. The disc has radius 90 around (190, 150) and covers the
      // stripes; the pixel (280, 150) is exactly 90 away and falls outside.
      const bool disc = dx * dx + dy * dy < 90.0f * 90.0f;
      // Rows are packed without padding, four bytes a pixel: x = 10, y = 2 starts at (760 + 10) *
      // 4 = 3080.
      uint8_t* px = &picture.rgba[static_cast<size_t>((y * 380 + x) * 4)];
      const eng::Color c = disc     ? eng::Color::FromHex(0xFFC83D)
                           : stripe ? eng::Color::FromHex(0x2F9BFF)
                                    : eng::Color::FromHex(0x34C759);
      px[0] = static_cast<uint8_t>(c.r * 255), px[1] = static_cast<uint8_t>(c.g * 255),
      px[2] = static_cast<uint8_t>(c.b * 255), px[3] = 255;
    }
  }
  // The folders must exist before the picture and the clip are written; the PNG writer's result is
  // dropped, so a failure there would go unnoticed.
  std::filesystem::create_directories(cache / "AppPromotion" / "Image");
  std::filesystem::create_directories(cache / "AppPromotion" / "Video");
  (void)eng::WritePng(game::PromotionCache::ImagePath("com.example.picture", 1)->string(), picture);
  eng::test::EncodeTwoColourClip(game::PromotionCache::VideoPath("com.example.video")->string(), 320, 240,
                                 20);
  // Version 3 matches the first two entries of the ad data below. The streamed app gets no stored
  // version, which leaves its video to be fetched.
  game::PromotionCache::SetStoredVersion("com.example.picture", 3);
  game::PromotionCache::SetStoredVersion("com.example.video", 3);
  // A third app's video is not cached: its tile streams it from a local https server (whose
  // certificate the tiles and the download trust) and keeps the file for the next time.
  const std::filesystem::path streamed = out / "streamed.mp4";
  eng::test::EncodeTwoColourClip(streamed.string(), 320, 240, 40);
  std::ifstream clip(streamed, std::ios::binary);
  const std::string cert = (out / "server.pem").string();
  eng::test::TlsTestServer server(cert);
  // The whole clip is read into the response body; binary mode keeps its bytes unchanged.
  server.Route("/stream.mp4", {.body = std::string(std::istreambuf_iterator<char>(clip), {})});
  eng::WebClient trusting(eng::WebClient::Options{.caFile = cert});
  // Only a pointer is handed over, so `trusting` has to outlive its use and is taken out again
  // before main returns.
  game::CrossPromotion::SetWebClient(&trusting);
  for (const eng::Ref<game::AppInfoItem>& tile : ui->moreGamePanel->listGames)
    if (tile && tile->videoPlayer) tile->videoPlayer->caFile = cert;
  // The raw string is split in two so that the server's address, known only at run time, can be
  // put into the third entry.
  game::CrossPromotion::OnLoadAdData(R"({"App": [
    {"Version": 3, "Id": 1, "PackageName": "com.example.picture", "Name": "Block Party", "Description": "Stack and smash",
     "Url": "https://store.example/picture", "Creative": "https://cdn.example/picture.png", "Type": 0},
    {"Version": 3, "Id": 2, "PackageName": "com.example.video", "Name": "Neon Racer", "Description": "Drift the night",
     "Url": "https://store.example/video", "Creative": "https://cdn.example/video.mp4", "Type": 2},
    {"Version": 1, "Id": 3, "PackageName": "com.example.stream", "Name": "Sky Hop", "Description": "Streamed over https",
     "Url": "https://store.example/stream", "Creative": ")" +
                                     server.Url("/stream.mp4") + R"(", "Type": 2}]})");
  ui->OpenMoreGames();
  // Streaming and downloading take real time, which stepping the world alone would not give them.
  // The 200 frames advance the world by about 3.3 seconds, while the sleeps give the transfer at
  // least one second of real time.
  for (int i = 0; i < 200; ++i) {
    world.Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  shot("more_games", 0.7f);
  eng::Log::Info(
      "ui_preview: the streamed video is {}cached",
      game::CrossPromotion::CachedVideo({.Version = 1, .PackageName = "com.example.stream"}) ? "" : "not ");
  game::CrossPromotion::SetWebClient(nullptr);
  game::GameFlowHooks::Reset();
  return 0;
}
