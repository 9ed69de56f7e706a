// Layout of the settings popup and of the no-internet panel.
#include "content/ui/meta_icons.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_layouts.h"
#include "content/ui/ui_root_builder.h"
#include "content/ui/ui_style.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "ui/popup_no_internet.h"
#include "ui/ui_setting.h"

namespace game::ui_layout {
namespace {

using eng::Color;
using eng::Vec2;

/// A row with an icon, a name and an "ON"/"OFF" switch button; returns the button, its label in `text`.
eng::Button* SwitchRow(eng::Object* parent, const std::string& name, const eng::Sprite& icon, float y,
                       eng::Text** text) {
  // One name serves three times: as the row's object name, as the visible text and, after "Btn",
  // as the button's name, so "MUSIC" gives "BtnMUSIC". Changing the shown word also renames the
  // objects.
  eng::UIImage* row = ui_style::Image(parent, name, ui_style::PanelSprite(), ui_style::kPanelEdge,
                                      {0.5f, 0.5f}, {0, y}, {800, 200});
  ui_style::Image(row->GetObject(), "Icon", icon, Color::White(), {0.0f, 0.5f}, {110, 0}, Vec2(130));
  ui_style::Label(row->GetObject(), "TxtName", name, 72, Color::White(), {0.0f, 0.5f}, {340, 4}, {300, 100});
  // Each row starts as a green ON. No saved setting is read here, so the true state has to be put
  // in later through the returned button and label.
  eng::Button* b = ui_style::ChunkyButton(row->GetObject(), "Btn" + name, "ON", ui_style::kGo, {1.0f, 0.5f},
                                          {-150, 4}, {240, 140}, 72);
  // This relies on ChunkyButton naming its label child "Text". The result is used directly, so a
  // rename there has to be followed here. Callers that don't need the label may pass null.
  if (text) *text = b->GetObject()->FindChild("Text")->GetComponent<eng::Text>();
  return b;
}

}  // namespace

UISetting* BuildSetting(eng::Object* screens) {
  eng::RectTransform* root = ui_style::Fill(screens, "UISetting");
  eng::Object* o = root->GetObject();
  auto* setting = o->AddComponent<UISetting>();
  // Opened from a level too, over its display: a canvas of its own keeps it on top.
  o->AddComponent<eng::Canvas>()->SetSortOrder(ui_sort::kSetting);
  ui_style::Veil(o);
  const ui_style::PanelParts panel = ui_style::Panel(o, "Panel", {920, 1120}, {0, 0});
  eng::Object* p = panel.root->GetObject();
  eng::UIImage* ribbon =
      ui_style::Image(p, "Title", ui_style::ButtonSprite(), ui_style::kSky, {0.5f, 1.0f}, {0, 0}, {600, 160});
  ui_style::Label(ribbon->GetObject(), "Text", "SETTINGS", 96, Color::White(), {0.5f, 0.5f}, {0, 8},
                  {540, 130});
  // Anchored to the box's top right corner and moved in by 40 both ways, so it stays in that
  // corner if the box is resized.
  setting->btnClose = CloseButton(p, {1.0f, 1.0f}, {-40, -40});
  // SwitchRow hands the label back through a plain eng::Text pointer, so it passes through a local
  // before it goes into the component's field.
  eng::Text* music = nullptr;
  setting->btnMusic = SwitchRow(p, "MUSIC", meta_icons::Music(), 260, &music);
  setting->txtMusic = music;
  eng::Text* sound = nullptr;
  // The rows are 230 apart and 200 high, which leaves 30 between them.
  setting->btnSound = SwitchRow(p, "SOUND", meta_icons::Speaker(), 30, &sound);
  setting->txtSound = sound;
  // The caption is left empty because the star and a separate label, moved 50 to the right to make
  // room for it, are added as children below.
  eng::Button* rate =
      ui_style::ChunkyButton(p, "BtnRateUs", "", ui_style::kCoin, {0.5f, 0.5f}, {0, -230}, {640, 170});
  ui_style::Image(rate->GetObject(), "Star", ui_icons::Star(true), Color::White(), {0.5f, 0.5f}, {-220, 8},
                  Vec2(110));
  ui_style::Label(rate->GetObject(), "Text", "RATE US", 80, Color::White(), {0.5f, 0.5f}, {50, 8},
                  {400, 110});
  setting->btnRateUs = rate;
  // The object is named BtnRestore, yet it shows a version text and is made non-interactable, so
  // it works as a plain label. The text is a literal and doesn't follow the build's version by
  // itself.
  setting->btnOther = ui_style::ChunkyButton(p, "BtnRestore", "v2.0.1", ui_style::kPanel, {0.5f, 0.0f},
                                             {0, 90}, {360, 100}, 44);
  setting->btnOther->SetInteractable(false);
  // The component sits on the object being hidden, so whoever opens the settings must activate
  // this object from outside.
  o->SetActive(false);
  return setting;
}

PopupNoInternet* BuildNoInternet(eng::Object* canvas) {
  eng::RectTransform* root = ui_style::Fill(canvas, "PopupNoInternet");
  // The component goes on the outer object, which stays active, while the visible part is the
  // child below. Switching off the outer object instead would stop the watching along with the
  // display.
  auto* watchdog = root->GetObject()->AddComponent<PopupNoInternet>();
  eng::RectTransform* blocker = ui_style::Fill(root->GetObject(), "Panel");
  ui_style::Veil(blocker->GetObject(), Color(0.04f, 0.02f, 0.1f, 0.85f));
  // The box has no button at all, so the player can't dismiss it. It goes away only when its panel
  // is deactivated from code.
  const ui_style::PanelParts panel = ui_style::Panel(blocker->GetObject(), "Box", {860, 760}, {0, 0});
  eng::Object* p = panel.root->GetObject();
  ui_style::Image(p, "Icon", meta_icons::NoSignal(), Color::White(), {0.5f, 0.5f}, {0, 140}, Vec2(280));
  ui_style::Label(p, "TxtTitle", "NO INTERNET", 96, ui_style::kDanger, {0.5f, 0.5f}, {0, -90}, {780, 120});
  ui_style::Label(p, "TxtInfo", "Check your connection.", 48, Color::White(), {0.5f, 0.5f}, {0, -210},
                  {760, 64});
  ui_style::Label(p, "TxtInfo2", "The game goes on once you are back.", 40, Color::White(), {0.5f, 0.5f},
                  {0, -280}, {760, 56});
  blocker->GetObject()->SetActive(false);
  // The component gets the inner blocker, not its own object, as the thing to show and hide.
  watchdog->panel = blocker->GetObject();
  return watchdog;
}

}  // namespace game::ui_layout
