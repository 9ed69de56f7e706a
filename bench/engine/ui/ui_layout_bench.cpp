// Cost of one UI frame: layout and drawing of a full screen of 200 elements (panels, rounded
// buttons with labels, icons, fills, numbers) into the 2D batch.
#include <benchmark/benchmark.h>

#include <string>

#include "eng/input/input_system.h"
#include "eng/render/canvas2d.h"
#include "eng/ui/button.h"
#include "eng/ui/layout_group.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "eng/ui/ui_system.h"

namespace {

/// Ten rows, each a panel holding a horizontal group of: an icon, a fill bar over its track, a
/// number, a rounded button with its label, and a few badges: 200 elements in all.
int BuildScreen(eng::Object* canvas) {
  int elements = 0;
  auto* column = eng::UIFactory::CreateRect("Rows", canvas);
  column->Stretch({20, 20, 20, 20});
  auto* vertical = column->GetObject()->AddComponent<eng::VerticalLayoutGroup>();
  vertical->spacing = 10;
  vertical->childControlWidth = vertical->childForceExpandWidth = true;
  ++elements;
  for (int row = 0; row < 10; ++row) {
    eng::UIImage* panel = eng::UIFactory::CreateImage("Row" + std::to_string(row), column->GetObject(),
                                                      eng::Color(0.1f, 0.1f, 0.2f, 0.8f), true);
    panel->GetRectTransform()->SetSizeDelta({0, 170});
    auto* h = panel->GetObject()->AddComponent<eng::HorizontalLayoutGroup>();
    h->spacing = 8;
    h->padding = {12, 12, 12, 12};
    h->childAlignment = eng::Alignment::MiddleLeft;
    ++elements;
    eng::Object* p = panel->GetObject();
    eng::UIImage* icon = eng::UIFactory::CreateImage("Icon", p, eng::Color::Yellow());
    icon->SetSprite(eng::UISprites::Circle());
    icon->GetRectTransform()->SetSizeDelta({100, 100});
    eng::UIImage* track = eng::UIFactory::CreateImage("Track", p, eng::Color::Gray(), true);
    track->GetRectTransform()->SetSizeDelta({220, 40});
    eng::UIImage* fill = eng::UIFactory::CreateImage("Fill", track->GetObject(), eng::Color::Green());
    fill->GetRectTransform()->Stretch();
    fill->SetType(eng::ImageType::Filled);
    fill->SetFillMethod(row % 2 == 0 ? eng::FillMethod::Horizontal : eng::FillMethod::Radial360);
    fill->SetFillAmount(0.1f * static_cast<float>(row));
    eng::Text* number = eng::UIFactory::CreateText("Number", p, std::to_string(1000 * row + 456), 44);
    number->GetRectTransform()->SetSizeDelta({160, 80});
    number->SetOutline(3.0f);
    eng::Button* button = eng::UIFactory::CreateButton("Buy", p, "BUY");
    button->GetRectTransform()->SetSizeDelta({180, 100});
    elements += 6;  // icon, track, fill, number, button, its label
    for (int b = 0; b < 13; ++b) {
      eng::UIImage* badge = eng::UIFactory::CreateImage("Badge", p, eng::Color::Red(), b % 2 == 0);
      badge->GetRectTransform()->SetSizeDelta({12, 24});
      ++elements;
    }
  }
  return elements - 1;  // the layout column draws nothing
}

void BM_LayoutAndDraw200(benchmark::State& state) {
  eng::World world;
  eng::InputSystem::Install(world).SetWindowSize({1080, 1920});
  auto& ui = eng::UISystem::Install(world);
  const int elements = BuildScreen(eng::UIFactory::CreateCanvas("Canvas"));
  eng::Canvas2D canvas;
  ui.LayoutAndDraw(canvas, 0.016f);  // warm the text layouts and textures once
  for (auto _ : state) {
    canvas.Clear();
    ui.LayoutAndDraw(canvas, 0.016f);
    benchmark::DoNotOptimize(canvas.Vertices().data());
  }
  state.counters["elements"] = elements;
  state.counters["drawn"] = ui.DrawnGraphics();
  state.counters["quads"] = canvas.QuadCount();
  state.counters["batches"] = static_cast<double>(canvas.Batches().size());
}
BENCHMARK(BM_LayoutAndDraw200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
