// Builders for UI elements in code: canvases, panels, images, labels, buttons, scroll views and
// the joystick, each an object with a RectTransform and the right components.
#pragma once

#include <string>

#include "eng/core/color.h"
#include "eng/core/math.h"

namespace eng {

class Object;
class Scene;
class RectTransform;
class UIImage;
class Text;
class Button;
class PagedScrollView;
class Joystick;

class UIFactory {
 public:
  /// A root object with a Canvas and a RectTransform (in `scene`, or the current target scene).
  static Object* CreateCanvas(std::string name, Scene* scene = nullptr);
  /// An empty element under `parent`, centred, 100x100.
  static RectTransform* CreateRect(std::string name, Object* parent);
  /// An element with an image of `color` (plain, or rounded when `rounded`).
  static UIImage* CreateImage(std::string name, Object* parent, Color color = Color::White(),
                              bool rounded = false);
  /// A centred 400x80 element holding `text` (DejaVu Sans Bold, white).
  static Text* CreateText(std::string name, Object* parent, std::string text, float fontSize = 40.0f);
  /// A rounded button of `color` with a centred, outlined label child named "Text".
  static Button* CreateButton(std::string name, Object* parent, std::string label,
                              Color color = Color(0.2f, 0.75f, 0.3f, 1.0f));
  /// A viewport with a content child ("Content") holding `pages` empty pages ("Page_1"...).
  static PagedScrollView* CreatePagedScrollView(std::string name, Object* parent, int pages);
  /// A joystick stretched over the lower half of `parent`, with a "Background" disc and a "Knob".
  static Joystick* CreateJoystick(Object* parent, std::string name = "Movement");
};

}  // namespace eng
