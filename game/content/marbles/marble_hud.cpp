// The marble display, in the style of the other levels.
#include "content/marbles/marble_hud.h"

#include "content/marbles/marble_props.h"
#include "content/ui/hud_pieces.h"
#include "content/ui/hud_widgets.h"
#include "content/ui/level_win_screen.h"
#include "content/ui/ui_style.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "modes/marbles/level_marble_manager.h"
#include "modes/marbles/ui_marble.h"
#include "modes/marbles/ui_win_marble.h"

namespace game::marbles {
namespace {

using eng::Color;
using eng::Vec2;

// Lays out the marble level's display and returns handles to the parts that the game updates
// later. The shared level HUD comes first, since it creates the canvas that everything else hangs
// on; the counter, the marble strip, the hint and the offers follow. Texts and icons get starting
// values here, and the finished counter starts hidden.
constexpr float kIconStep = 118.0f;
// Smaller than the step, which leaves a gap of 18 between icons.
constexpr float kIconSize = 100.0f;

}  // namespace

MarbleHud BuildMarbleHud(eng::Scene& scene, float gameTime) {
  MarbleHud hud;
  hud::StartLevelHud(hud, scene, "MarbleHUD", gameTime, true);
  eng::Object* canvas = hud.canvas;

  // The counter under the clock: a chalk ring, then marbles in it over the target.
  eng::UIImage* counter = hud_pieces::Panel(canvas, "Counter", {0.5f, 1.0f}, {0, -455}, {330, 130});
  ui_style::Image(counter->GetObject(), "Ring", eng::UISprites::Ring(0.2f), Color::White(), {0.5f, 0.5f},
                  {-95, 0}, Vec2(84));
  hud.txtTarget = ui_style::Label(counter->GetObject(), "TxtTarget", "0/1", 88, Color::White(), {0.5f, 0.5f},
                                  {45, 4}, {200, 110});
  // Same place and size as the plain counter but in another colour, so one can stand in for the
  // other. Keep the two layouts equal, or the number will jump at the switch.
  hud.txtTargetFinished = ui_style::Label(counter->GetObject(), "TxtTargetFinished", "0/1", 88, ui_style::kGo,
                                          {0.5f, 0.5f}, {45, 4}, {200, 110});
  hud.txtTargetFinished->GetObject()->SetActive(false);

  // This attempt's marbles along the bottom, in throwing order.
  const int slots = LevelMarbleManager::kMostMarbles;
  // One step per marble plus 40 for the edges: five slots give 630.
  eng::UIImage* strip = hud_pieces::Panel(canvas, "MarbleStrip", {0.5f, 0.0f}, {0, 150},
                                          {kIconStep * static_cast<float>(slots) + 40.0f, 140});
  hud.objUiMarble = strip->GetObject();
  hud.uiMarble = hud.objUiMarble->AddComponent<UiMarble>();
  hud.uiMarble->spriteMarbleGray = GrayMarbleIcon();
  for (int i = 0; i < slots; ++i) {
    // Centres the row on the strip: with five slots the icons sit at -236, -118, 0, 118 and 236.
    const float x = (static_cast<float>(i) - (slots - 1) * 0.5f) * kIconStep;
    // Appended left to right, so an index in listImgMarbles is also the position in the strip. All
    // begin with the first colour's icon.
    hud.uiMarble->listImgMarbles.emplace_back(
        ui_style::Image(hud.objUiMarble, "Marble" + std::to_string(i + 1), MarbleIcons().front(),
                        Color::White(), {0.5f, 0.5f}, {x, 0}, Vec2(kIconSize)));
  }

  // Hint returns an inner element; its parent is kept so that hiding objTut hides the whole hint.
  hud.objTut =
      hud::Hint(canvas, "Tutorial", "SWIPE UP TO THROW", -420)->GetTransform()->Parent()->GetObject();

  eng::RectTransform* offers = ui_style::Fill(canvas, "Offers");
  hud.btnGetMoreMarbles =
      hud_pieces::SideOffer(offers->GetObject(), "BtnGetMoreMarbles", "+2", ui_style::kAccent, 260);
  // Takes the third icon, so the colour list must hold at least three entries.
  ui_style::Image(hud.btnGetMoreMarbles->GetObject(), "Marble", MarbleIcons()[2], Color::White(),
                  {0.5f, 0.5f}, {36, 30}, Vec2(52));
  hud.btnTime = hud::ExtraTimeOffer(offers->GetObject(), "BtnTime", gameTime, 80);
  return hud;
}

// The callback is empty because this screen adds nothing to the shared win screen.
UiWinMarble* MarbleWinScreen() {
  return LevelWinScreen<UiWinMarble>("UiWinMarble", [](UiWinMarble&) {});
}

}  // namespace game::marbles
