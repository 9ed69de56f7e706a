// A level's own win screen, made once beside the UI root's other screens and found again by every scene
// of that level after.
#pragma once

#include <string>

#include "content/ui/ui_root_builder.h"
#include "eng/core/object.h"
#include "ui/ui_controller.h"
#include "ui/ui_win.h"

namespace game {

/// The win screen whose component is `Screen` (a UiWin subclass) beside the UI root's screens: found
/// when one is there, else built as BuildLevelWinScreen does, named `name` and handed to `dress` for
/// what it adds to the default layout. Null without a UI root.
template <typename Screen, typename Dress>
Screen* LevelWinScreen(const std::string& name, Dress dress) {
  UiController* ui = UiController::Instance();
  if (!ui || !ui->uiWin) return nullptr;
  if (eng::Object* screens = ui->uiWin->gameObject()->Parent()) {
    for (const auto& child : screens->Children()) {
      if (auto* win = child->GetComponent<Screen>()) return win;
    }
  }
  auto* win = static_cast<Screen*>(
      BuildLevelWinScreen(*ui, [](eng::Object& o) -> UiWin* { return o.AddComponent<Screen>(); }));
  if (!win) return nullptr;
  win->gameObject()->SetName(name);
  dress(*win);
  return win;
}

}  // namespace game
