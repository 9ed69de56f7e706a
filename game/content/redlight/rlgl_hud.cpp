// The red-light display and win screen, laid out in the style of the menu screens.
#include "content/redlight/rlgl_hud.h"

#include "content/redlight/rlgl_props.h"
#include "content/ui/hud_pieces.h"
#include "content/ui/level_hud.h"
#include "content/ui/level_win_screen.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_style.h"
#include "eng/core/scene.h"
#include "eng/core/world.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "modes/redlight/red_light_green_light.h"
#include "modes/redlight/rlgl_ui_win.h"

namespace game::redlight {
namespace {

using eng::Color;
using eng::Vec2;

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

}  // namespace

Hud BuildHud(eng::Scene& scene, float gameTime) {
  Hud hud;
  // Clock, top centre.
  hud::StartLevelHud(hud, scene, "RedLightHUD", gameTime, true);
  eng::Object* canvas = hud.canvas;

  // Alive counter, top left.
  eng::UIImage* countPanel = hud_pieces::Panel(canvas, "Alive", {0.0f, 1.0f}, {170, -300}, {260, 120});
  PersonIcon(countPanel->GetObject(), {-70, 0});
  hud.aliveCount = ui_style::Label(countPanel->GetObject(), "TxtCount", "0", 80, Color::White(), {0.5f, 0.5f},
                                   {30, 2}, {150, 100});

  // Light indicator, top right: two lamps and the word, so the light never rests on colour alone.
  eng::UIImage* lights = hud_pieces::Panel(canvas, "LightIndicator", {1.0f, 1.0f}, {-190, -310}, {300, 160});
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
  eng::Button* boom =
      hud_pieces::SideOffer(offers->GetObject(), "DollExplosion", "BOOM", ui_style::kDanger, 260);
  hud::OfferRing(boom, "Highlight", 210)->GetObject()->SetActive(false);
  hud.dollExplosion = boom->GetObject()->GetComponent<eng::RectTransform>();
  hud.btnTime = hud::ExtraTimeOffer(offers->GetObject(), "BtnTime", gameTime, 80);

  // The power-up offers before play; "NO THANKS" skips them.
  eng::RectTransform* panel = ui_style::Place(canvas, "PowerUps", {0.5f, 0.5f}, {0, -120}, {900, 420});
  hud.powerUpPanel = panel->GetObject();
  hud.btnNoThanks = ui_style::ChunkyButton(panel->GetObject(), "BtnNoThanks", "NO THANKS",
                                           ui_style::kPanelEdge, {0.5f, 0.0f}, {0, 70}, {420, 110}, 52);
  return hud;
}

RLGLUiWin* RedLightWinScreen() {
  return LevelWinScreen<RLGLUiWin>("RLGLUiWin", [](RLGLUiWin& win) {
    // The place across the line, between the multiplier bar and the reward button.
    if (eng::Object* content = win.gameObject()->FindChild("Content")) {
      eng::UIImage* pill = ui_style::Image(content, "Rank", ui_style::PillSprite(), ui_style::kAccent,
                                           {0.5f, 0.5f}, {0, -127}, {360, 72});
      pill->SetType(eng::ImageType::Sliced);
      win.txtRank = ui_style::Label(pill->GetObject(), "TxtRank", "TOP #1", 58, Color::White(), {0.5f, 0.5f},
                                    {0, 2}, {320, 64});
    }
  });
}

}  // namespace game::redlight
