// UI tweens reach their end values on the fake clock and stop with their component.
#include "eng/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "eng/core/log.h"
#include "eng/tween/tween_system.h"
#include "eng/ui/canvas_group.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "ui_rig.h"

namespace {

using eng::Vec2;

TEST(UITweens, SlideFadeAndFillReachTheirEndsAndStopWithTheTarget) {
  eng::testing::UIRig rig;
  eng::TweenSystem::Install(rig.world);
  eng::RectTransform* help = rig.Rect("btnTime", {1, 0.5f}, {145, 0}, {140, 140});
  help->SetPivot({1, 0.5f});
  eng::UIImage* bar = eng::UIFactory::CreateImage("bar", rig.canvasObject);
  bar->SetType(eng::ImageType::Filled);
  bar->SetFillAmount(0.0f);
  eng::Text* label = eng::UIFactory::CreateText("label", rig.canvasObject, "GO");
  auto* group = rig.canvasObject->AddComponent<eng::CanvasGroup>();

  eng::TweenAnchorPosX(help, 0.0f, 0.1f);
  eng::TweenFillAmount(bar, 0.75f, 0.5f);
  eng::TweenFade(label, 0.0f, 0.25f);
  eng::TweenFade(group, 0.5f, 0.25f);
  eng::TweenSizeDelta(help, {200, 100}, 0.5f);
  rig.Frame(3);
  EXPECT_GT(help->AnchoredPosition().x, 0.0f);
  EXPECT_LT(help->AnchoredPosition().x, 145.0f) << "half way through the slide";
  rig.Frame(40);
  EXPECT_EQ(help->AnchoredPosition().x, 0.0f);
  EXPECT_EQ(bar->FillAmount(), 0.75f);
  EXPECT_EQ(label->Alpha(), 0.0f);
  EXPECT_EQ(group->Alpha(), 0.5f);
  EXPECT_EQ(help->SizeDelta(), Vec2(200, 100));
  // The slid button is on screen: its right edge at the canvas edge.
  EXPECT_NEAR(help->WindowRect().x + help->WindowRect().width, 540.0f, 1e-3f);

  eng::TweenAnchorPosY(help, 300.0f, 1.0f);
  rig.Frame(10);
  eng::DestroyImmediate(help->GetObject());
  rig.Frame(60);  // the tween ends quietly with its target
  eng::LogCapture log;
  EXPECT_FALSE(eng::TweenAnchorPosX(nullptr, 1.0f, 1.0f).IsActive());
  EXPECT_TRUE(log.Contains("TweenAnchorPosX: no target"));
}

}  // namespace
