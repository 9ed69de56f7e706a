// The red-light display and win screen, laid out in the style of the menu screens.
#include "content/redlight/rlgl_hud.h"

#include <cmath>

#include <fmt/format.h>

#include "content/redlight/rlgl_props.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_root_builder.h"
#include "content/ui/ui_style.h"
#include "eng/core/scene.h"
#include "eng/core/world.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "modes/redlight/red_light_green_light.h"
#include "modes/redlight/rlgl_ui_win.h"
#include "ui/ui_controller.h"

namespace game::redlight {
namespace {

using eng::Color;
using eng::Vec2;

const Color kClockColor = Color::FromHex(0xFFE8A3);
const Color kHudPanel = ui_style::kPanel.WithAlpha(0.82f);

eng::UIImage* HudPanel(eng::Object* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  eng::UIImage* panel =
      ui_style::Image(parent, name, ui_style::PillSprite(), kHudPanel, anchor, position, size);
  panel->SetType(eng::ImageType::Sliced);
  return panel;
}

// A little person, for the alive counter.
void PersonIcon(eng::Object* parent, Vec2 position) {
  ui_style::Image(parent, "Head", eng::UISprites::Circle(), Color::White(), {0.5f, 0.5f},
                  position + Vec2(0, 22), Vec2(34));
  eng::UIImage* body = ui_style::Image(parent, "Body", ui_style::PillSprite(), Color::White(), {0.5f, 0.5f},
                                       position + Vec2(0, -20), {46, 44});
  body->SetType(eng::ImageType::Sliced);
}

eng::UIImage* Banner(eng::Object* parent, const std::string& name, const std::string& text, Color color,
                     const eng::Sprite& lamp) {
  // Under the doll on the horizon, over the middle of the field.
  eng::UIImage* banner =
      ui_style::Image(parent, name, ui_style::ButtonSprite(), color, {0.5f, 0.5f}, {0, 140}, {900, 230});
  banner->SetType(eng::ImageType::Sliced);
  ui_style::Image(banner->GetObject(), "Lamp", lamp, Color::White(), {0.0f, 0.5f}, {125, 8}, Vec2(170));
  ui_style::Label(banner->GetObject(), "Text", text, 104, Color::White(), {0.5f, 0.5f}, {95, 8}, {620, 150});
  return banner;
}

// A square side offer anchored at the right edge: child 0 the video badge, then the caption.
eng::Button* SideOffer(eng::Object* parent, const std::string& name, const std::string& caption, Color color,
                       float y) {
  // No wider than the 145 units it slides out by, so it is fully hidden there.
  eng::UIImage* body =
      ui_style::Image(parent, name, ui_style::ButtonSprite(), color, {1.0f, 0.5f}, {0, y}, {140, 140});
  body->SetType(eng::ImageType::Sliced);
  body->SetRaycastTarget(true);
  body->GetRectTransform()->SetPivot({1.0f, 0.5f});
  body->GetRectTransform()->SetAnchoredPositionX(145.0f);
  auto* button = body->GetObject()->AddComponent<eng::Button>();
  ui_style::Image(body->GetObject(), "Video", ui_icons::Video(), Color::White(), {0.0f, 1.0f}, {34, -34},
                  Vec2(56));
  ui_style::Label(body->GetObject(), "Text", caption, 44, Color::White(), {0.5f, 0.5f}, {0, -10}, {124, 90});
  return button;
}

}  // namespace

Hud BuildHud(eng::Scene& scene, float gameTime) {
  Hud hud;
  eng::Object* canvas = eng::UIFactory::CreateCanvas("RedLightHUD", &scene);
  canvas->GetComponent<eng::Canvas>()->SetSortOrder(kHudSortOrder);
  hud.canvas = canvas;

  // Clock, top centre.
  // A row under the top bar (coins and settings).
  eng::UIImage* clockPanel = HudPanel(canvas, "Clock", {0.5f, 1.0f}, {0, -300}, {380, 140});
  hud.clock = ui_style::Label(
      clockPanel->GetObject(), "TxtTime",
      fmt::format("{:02}:{:02}", static_cast<int>(gameTime) / 60, static_cast<int>(gameTime) % 60), 100,
      kClockColor, {0.5f, 0.5f}, {0, 4}, {340, 120});

  // Alive counter, top left.
  eng::UIImage* countPanel = HudPanel(canvas, "Alive", {0.0f, 1.0f}, {170, -300}, {260, 120});
  PersonIcon(countPanel->GetObject(), {-70, 0});
  hud.aliveCount = ui_style::Label(countPanel->GetObject(), "TxtCount", "0", 80, Color::White(), {0.5f, 0.5f},
                                   {30, 2}, {150, 100});

  // Light indicator, top right: two lamps and the word, so the light never rests on colour alone.
  eng::UIImage* lights = HudPanel(canvas, "LightIndicator", {1.0f, 1.0f}, {-190, -310}, {300, 160});
  auto* indicator = lights->GetObject()->AddComponent<RedLightGreenLight>();
  for (float x : {-75.0f, 75.0f}) {
    eng::UIImage* lamp = ui_style::Image(lights->GetObject(), "Lamp", GoLampSprite(), Color::White(),
                                         {0.5f, 0.5f}, {x, 16}, Vec2(110));
    indicator->images.emplace_back(lamp);
  }
  indicator->label = ui_style::Label(lights->GetObject(), "TxtLight", "GO", 44, Color::White(), {0.5f, 0.5f},
                                     {0, -58}, {240, 56});
  indicator->greenLightSprite = GoLampSprite();
  indicator->redLightSprite = StopLampSprite();
  hud.indicator = indicator;

  // The banners pop up in the middle of the field.
  hud.greenBanner = Banner(canvas, "ImgGreenLight", "GREEN LIGHT", ui_style::kGo, GoLampSprite());
  hud.redBanner = Banner(canvas, "ImgRedLight", "RED LIGHT", ui_style::kDanger, StopLampSprite());
  for (eng::UIImage* b : {hud.greenBanner, hud.redBanner}) b->GetTransform()->SetLocalScale(eng::Vec3(0.0f));

  // Help offers on the right edge; they slide in once the power-ups are settled.
  eng::RectTransform* offers = ui_style::Fill(canvas, "Offers");
  eng::Button* boom = SideOffer(offers->GetObject(), "DollExplosion", "BOOM", ui_style::kDanger, 260);
  eng::UIImage* halo = ui_style::Image(boom->GetObject(), "Highlight", eng::UISprites::Ring(0.12f),
                                       ui_style::kCoin, {0.5f, 0.5f}, {0, 0}, Vec2(210));
  halo->GetObject()->SetActive(false);
  hud.dollExplosion = boom->GetObject()->GetComponent<eng::RectTransform>();
  hud.btnTime = SideOffer(offers->GetObject(), "BtnTime",
                          fmt::format("+{}s", static_cast<int>(std::lround(gameTime))), ui_style::kSky, 80);

  // The power-up offers before play; "NO THANKS" skips them.
  eng::RectTransform* panel = ui_style::Place(canvas, "PowerUps", {0.5f, 0.5f}, {0, -120}, {900, 420});
  hud.powerUpPanel = panel->GetObject();
  hud.btnNoThanks = ui_style::ChunkyButton(panel->GetObject(), "BtnNoThanks", "NO THANKS",
                                           ui_style::kPanelEdge, {0.5f, 0.0f}, {0, 70}, {420, 110}, 52);
  return hud;
}

RLGLUiWin* RedLightWinScreen() {
  UiController* ui = UiController::Instance();
  if (!ui || !ui->uiWin) return nullptr;
  if (eng::Object* screens = ui->uiWin->gameObject()->Parent()) {
    for (const auto& child : screens->Children()) {
      if (auto* win = child->GetComponent<RLGLUiWin>()) return win;
    }
  }
  auto* win = static_cast<RLGLUiWin*>(
      BuildLevelWinScreen(*ui, [](eng::Object& o) -> UiWin* { return o.AddComponent<RLGLUiWin>(); }));
  if (!win) return nullptr;
  win->gameObject()->SetName("RLGLUiWin");
  // The place across the line, between the multiplier bar and the reward button.
  if (eng::Object* content = win->gameObject()->FindChild("Content")) {
    eng::UIImage* pill = ui_style::Image(content, "Rank", ui_style::PillSprite(), ui_style::kAccent,
                                         {0.5f, 0.5f}, {0, -127}, {360, 72});
    pill->SetType(eng::ImageType::Sliced);
    win->txtRank = ui_style::Label(pill->GetObject(), "TxtRank", "TOP #1", 58, Color::White(), {0.5f, 0.5f},
                                   {0, 2}, {320, 64});
  }
  return win;
}

}  // namespace game::redlight
