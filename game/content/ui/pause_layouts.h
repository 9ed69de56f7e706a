// Layouts of the pause panel and the lobby's quit question.
#pragma once

namespace eng {
class Object;
}

namespace game {

class GamePause;

namespace ui_layout {

/// A canvas under `root` holding the pause panel and the quit question (both hidden), and the
/// `GamePause` that answers the back key and the app's pauses, wired to them.
GamePause* BuildPauseScreens(eng::Object* root, int sortOrder);

}  // namespace ui_layout
}  // namespace game
