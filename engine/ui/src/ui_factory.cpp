// Builders for UI elements in code.
#include "eng/ui/ui_factory.h"

#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas.h"
#include "eng/ui/joystick.h"
#include "eng/ui/paged_scroll_view.h"
#include "eng/ui/rect_mask.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"

namespace eng {

Object* UIFactory::CreateCanvas(std::string name, Scene* scene) {
  // A null scene is allowed and leaves the choice of place to CreateObject.
  Object* o = scene ? scene->CreateObject(std::move(name)) : CreateObject(std::move(name));
  o->AddComponent<RectTransform>();
  o->AddComponent<Canvas>();
  return o;
}

RectTransform* UIFactory::CreateRect(std::string name, Object* parent) {
  // The image and text builders start here, so their objects have a RectTransform before any
  // graphic is added.
  return CreateObject(std::move(name), parent)->AddComponent<RectTransform>();
}

UIImage* UIFactory::CreateImage(std::string name, Object* parent, Color color, bool rounded) {
  RectTransform* rt = CreateRect(std::move(name), parent);
  auto* image = rt->GetObject()->AddComponent<UIImage>();
  image->SetColor(color);
  if (rounded) {
    // Slicing keeps the sprite's corners in proportion while the middle stretches, whatever size
    // the element takes.
    image->SetSprite(UISprites::RoundedRect());
    image->SetType(ImageType::Sliced);
  }
  return image;
}

Text* UIFactory::CreateText(std::string name, Object* parent, std::string text, float fontSize) {
  RectTransform* rt = CreateRect(std::move(name), parent);
  rt->SetSizeDelta({400.0f, 80.0f});
  auto* label = rt->GetObject()->AddComponent<Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  // UISystem::Visit records hits only for raycast targets, so a touch on a button's caption goes
  // to the image behind it.
  label->SetRaycastTarget(false);
  return label;
}

Button* UIFactory::CreateButton(std::string name, Object* parent, std::string label, Color color) {
  UIImage* image = CreateImage(std::move(name), parent, color, true);
  Object* o = image->GetObject();
  o->GetComponent<RectTransform>()->SetSizeDelta({360.0f, 120.0f});
  auto* button = o->AddComponent<Button>();
  Text* text = CreateText("Text", o, std::move(label), 48.0f);
  // Replaces the fixed 400 by 80 from CreateText so that the label follows the button's size.
  text->GetRectTransform()->Stretch();
  text->SetOutline(3.0f);
  return button;
}

PagedScrollView* UIFactory::CreatePagedScrollView(std::string name, Object* parent, int pages) {
  // With alpha 0 UIImage::Draw returns early, yet Visit can still record the image as a hit, since
  // that test does not look at colour. The empty area can thus take drags.
  UIImage* viewport = CreateImage(std::move(name), parent, Color(1, 1, 1, 0));
  Object* o = viewport->GetObject();
  auto* scroll = o->AddComponent<PagedScrollView>();
  o->AddComponent<RectMask>();
  RectTransform* content = CreateRect("Content", o);
  scroll->SetContent(content);
  // Names count from Page_1; a count of zero or less leaves the content empty.
  for (int i = 1; i <= pages; ++i) CreateRect("Page_" + std::to_string(i), content->GetObject());
  return scroll;
}

Joystick* UIFactory::CreateJoystick(Object* parent, std::string name) {
  UIImage* area = CreateImage(std::move(name), parent, Color(1, 1, 1, 0));
  RectTransform* rt = area->GetRectTransform();
  // The touch area spans the parent's full width and its lower half; the zero size delta adds no
  // margin to the anchors.
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
  rt->SetSizeDelta({0.0f, 0.0f});
  UIImage* base = CreateImage("Background", area->GetObject(), Color(1, 1, 1, 0.35f));
  base->SetSprite(UISprites::Circle());
  // Background and knob take no hits, so touches on them go to the area, which carries the
  // Joystick.
  base->SetRaycastTarget(false);
  base->GetRectTransform()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f});
  // As a child of the background, the knob is centred on it and moves along with it.
  UIImage* knob = CreateImage("Knob", base->GetObject(), Color(1, 1, 1, 0.8f));
  knob->SetSprite(UISprites::Circle());
  knob->SetRaycastTarget(false);
  knob->GetRectTransform()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
  auto* joystick = area->GetObject()->AddComponent<Joystick>();
  joystick->SetVisuals(base->GetRectTransform(), knob->GetRectTransform());
  return joystick;
}

}  // namespace eng
