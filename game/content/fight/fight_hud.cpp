// The fight display.
#include "content/fight/fight_hud.h"

#include <string>

#include "content/sound/synth_bank.h"
#include "content/ui/hud_pieces.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_style.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "modes/fight/ntf_power_up.h"
#include "modes/fight/ntf_snap.h"

namespace game::fight {

using eng::Color;
using eng::Vec2;

// Builds the whole fight canvas in one pass and returns pointers to the parts that change during
// play. The shared level display is set up first because it supplies the canvas; the count, the
// prompt, the power-up panel and the helps are then hung under it. Buttons get no click handlers
// here: BuildFightScene copies the pointers into NTFManager, and NTFPowerUp and NTFSnap sit on the
// objects they belong to.
FightHud BuildFightHud(eng::Scene& scene, float seconds) {
  FightHud hud;
  hud::StartLevelHud(hud, scene, "FightHUD", seconds, false);
  eng::Object* canvas = hud.canvas;
  eng::UIImage* count = hud_pieces::Panel(canvas, "Alive", {0.0f, 1.0f}, {170, -300}, {260, 120});
  ui_style::Label(count->GetObject(), "Icon", "ALIVE", 34, ui_style::kDanger, {0.5f, 0.5f}, {0, 36},
                  {220, 40});
  hud.killCount = ui_style::Label(count->GetObject(), "TxtCount", "0", 72, Color::White(), {0.5f, 0.5f},
                                  {0, -14}, {200, 80});
  // The count starts hidden, but its text pointer is already stored, so the panel can be shown
  // later without building anything.
  count->GetObject()->SetActive(false);
  hud.killThemAll = ui_style::Label(canvas, "TxtKillThemAll", "BE THE LAST ONE STANDING", 64,
                                    ui_style::kDanger, {0.5f, 1.0f}, {0, -440}, {980, 100});

  // The power-ups before the fight: one can be taken, or none.
  eng::RectTransform* panel = ui_style::Place(canvas, "PowerUps", {0.5f, 0.5f}, {0, -180}, {960, 520});
  hud.powerUpPanel = panel->GetObject();
  // The order of the rows is the order on screen, left to right, and each label also goes into its
  // slot's object name.
  const struct {
    PowerUpType type;
    const char* label;
    Color color;
  } offers[] = {{PowerUpType::Shield, "SHIELD", ui_style::kSky},
                {PowerUpType::Weapon, "SWORD", ui_style::kDanger},
                {PowerUpType::Speed, "SPEED", ui_style::kGo}};
  for (int i = 0; i < 3; ++i) {
    // Slots are centred at x = -310, 0 and 310; at 280 wide they leave gaps of 30 and span 900 of
    // the panel's 960.
    eng::RectTransform* slot =
        ui_style::Place(panel->GetObject(), std::string("PowerUp") + offers[i].label, {0.5f, 0.5f},
                        {(static_cast<float>(i) - 1.0f) * 310.0f, 80}, {280, 240});
    // The button's own caption stays empty because the icon and the name are drawn on the Face
    // child below.
    eng::Button* b = ui_style::ChunkyButton(slot->GetObject(), "BtnSelect", "", offers[i].color, {0.5f, 0.5f},
                                            {0, 0}, {280, 240});
    eng::Object* face = eng::CreateObject("Face", b->GetObject());
    face->AddComponent<eng::RectTransform>()->SetSizeDelta({280, 240});
    ui_style::Image(face, "Video", ui_icons::Video(), Color::White(), {0.0f, 1.0f}, {40, -40}, Vec2(60));
    ui_style::Label(face, "Label", offers[i].label, 60, Color::White(), {0.5f, 0.5f}, {0, -10}, {260, 90});
    slot->GetObject()->AddComponent<NTFPowerUp>()->powerUpType = offers[i].type;
  }
  hud.btnClosePowerUp = ui_style::ChunkyButton(panel->GetObject(), "BtnClosePowerUp", "NO THANKS",
                                               ui_style::kPanelEdge, {0.5f, 0.0f}, {0, 60}, {420, 110}, 52);

  eng::RectTransform* helps = ui_style::Fill(canvas, "Offers");
  hud.btnTime = hud::ExtraTimeOffer(helps->GetObject(), "BtnTime", seconds, 260);
  eng::Button* snap = hud_pieces::SideOffer(helps->GetObject(), "BtnSnap", "SNAP", ui_style::kAccent, 80);
  // The focus circle is the snap's second child: the caption moves behind it.
  hud::OfferRing(snap, "Focus", 210);
  // The sound source shares an object with the button and NTFSnap; it is given its clip here but
  // not played.
  auto* clickSound = snap->GetObject()->AddComponent<eng::AudioSource>();
  clickSound->SetClip(game::SynthBank::Get(game::SynthSound::Whoosh));
  hud.snap = snap->GetObject()->AddComponent<NTFSnap>();
  return hud;
}

}  // namespace game::fight
