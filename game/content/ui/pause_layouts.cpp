// The pause panel (resume, sound, music, leave) and the quit question, in the game's chunky style.
#include "content/ui/pause_layouts.h"

#include "content/ui/ui_style.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "ui/game_pause.h"
#include "ui/popup_quit_game.h"
#include "ui/ui_pause.h"

namespace game::ui_layout {
namespace {

using eng::Color;

// Builds a canvas with the pause panel and the quit question, both hidden, and the GamePause that
// holds them. BuildPauseScreens makes the canvas under the root, has each builder add its screen
// to it, and wires the results last. Each builder adds its component to the screen's own object,
// then the veil, the box and the buttons, and finally switches that object off. LabelOf fetches
// the text inside a finished button, or null for a null button, so it can run only once the
// buttons are assigned.
eng::Text* LabelOf(eng::Button* button) {
  return button ? button->GetObject()->GetComponentInChildren<eng::Text>() : nullptr;
}

UiPause* BuildPausePanel(eng::Object* canvas) {
  eng::RectTransform* root = ui_style::Fill(canvas, "UiPause");
  eng::Object* o = root->GetObject();
  auto* pause = o->AddComponent<UiPause>();
  ui_style::Veil(o);
  const ui_style::PanelParts box = ui_style::Panel(o, "Box", {860, 1120}, {0, 0});
  eng::Object* b = box.root->GetObject();
  ui_style::Label(b, "TxtTitle", "PAUSED", 110, ui_style::kCoin, {0.5f, 0.5f}, {0, 420}, {760, 150});
  pause->btnResume =
      ui_style::ChunkyButton(b, "BtnResume", "RESUME", ui_style::kGo, {0.5f, 0.5f}, {0, 200}, {620, 180}, 84);
  // The starting caption comes from UiPause's own constant, as for music below, so the wording is
  // kept in one place. It is the "on" text whatever the player's setting is, as no setting is read
  // here.
  pause->btnSound = ui_style::ChunkyButton(b, "BtnSound", UiPause::kSoundOn, ui_style::kSky, {0.5f, 0.5f},
                                           {0, 10}, {620, 150}, 64);
  pause->btnMusic = ui_style::ChunkyButton(b, "BtnMusic", UiPause::kMusicOn, ui_style::kSky, {0.5f, 0.5f},
                                           {0, -170}, {620, 150}, 64);
  // This button sits 210 below the music one, against 180 between sound and music. With buttons
  // 150 high, that widens the gap from 30 to 60 and sets leaving apart.
  pause->btnLeave = ui_style::ChunkyButton(b, "BtnLeave", "LEAVE TO LOBBY", ui_style::kDanger, {0.5f, 0.5f},
                                           {0, -380}, {620, 150}, 60);
  pause->txtSound = LabelOf(pause->btnSound.Get());
  pause->txtMusic = LabelOf(pause->btnMusic.Get());
  o->SetActive(false);
  return pause;
}

PopupQuitGame* BuildQuitPopup(eng::Object* canvas) {
  eng::RectTransform* root = ui_style::Fill(canvas, "PopupQuitGame");
  eng::Object* o = root->GetObject();
  auto* quit = o->AddComponent<PopupQuitGame>();
  ui_style::Veil(o);
  const ui_style::PanelParts box = ui_style::Panel(o, "Box", {860, 620}, {0, 0});
  eng::Object* b = box.root->GetObject();
  ui_style::Label(b, "TxtTitle", "LEAVE THE GAME?", 84, Color::White(), {0.5f, 0.5f}, {0, 170}, {780, 130});
  // The two buttons stand 380 apart and are 340 wide, which leaves 40 between them.
  quit->btnStay =
      ui_style::ChunkyButton(b, "BtnStay", "STAY", ui_style::kGo, {0.5f, 0.5f}, {-190, -110}, {340, 170}, 76);
  quit->btnQuit = ui_style::ChunkyButton(b, "BtnQuit", "QUIT", ui_style::kDanger, {0.5f, 0.5f}, {190, -110},
                                         {340, 170}, 76);
  o->SetActive(false);
  return quit;
}

}  // namespace

GamePause* BuildPauseScreens(eng::Object* root, int sortOrder) {
  eng::RectTransform* rect = ui_style::Fill(root, "Pause");
  // Both screens share this canvas, so the one sort order places them together against other
  // canvases.
  rect->GetObject()->AddComponent<eng::Canvas>()->SetSortOrder(sortOrder);
  eng::Object* canvas = rect->GetObject();
  UiPause* panel = BuildPausePanel(canvas);
  PopupQuitGame* quit = BuildQuitPopup(canvas);
  // GamePause goes on the root and not on either screen, because those objects are inactive until
  // shown and it has to work while they are hidden.
  auto* pause = root->AddComponent<GamePause>();
  pause->uiPause = panel;
  pause->popupQuitGame = quit;
  return pause;
}

}  // namespace game::ui_layout
