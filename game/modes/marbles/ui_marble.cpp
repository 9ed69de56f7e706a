// UiMarble: filling and graying the icon strip.
#include "modes/marbles/ui_marble.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/ui/ui_image.h"
#include "modes/marbles/data_color.h"
#include "modes/marbles/level_marble_manager.h"

namespace game {

// Keeps the icon strip in step with the attempt: Init assigns one icon per marble, and UpdateUI
// later grays them by position.
void UiMarble::Init(const std::vector<int>& ids) {
  for (const auto& ref : listImgMarbles) {
    if (eng::UIImage* img = ref.Get()) img->GetObject()->SetActive(false);
  }
  const LevelMarbleManager* level = lvl.Get();
  const DataColor* data = level ? level->DataMarble.Get() : nullptr;
  for (size_t j = 0; j < ids.size(); ++j) {
    eng::UIImage* img = j < listImgMarbles.size() ? listImgMarbles[j].Get() : nullptr;
    const int id = ids[j];
    if (!img || !data || id < 0 || id >= static_cast<int>(data->ListIconMarbles.size())) {
      eng::Log::Warning("UiMarble::Init: no icon for marble {} (colour {})", j, id);
      // The slot stays hidden and later marbles keep their own positions, so UpdateUI still grays
      // the right image.
      continue;
    }
    img->SetSprite(data->ListIconMarbles[static_cast<size_t>(id)]);
    img->GetObject()->SetActive(true);
  }
}

void UiMarble::UpdateUI(int indexMarble) {
  // The argument counts from one: 1 grays image 0, while 0 gives -1 and is ignored.
  const int i = indexMarble - 1;
  if (i < 0 || i >= static_cast<int>(listImgMarbles.size())) return;
  if (eng::UIImage* img = listImgMarbles[static_cast<size_t>(i)].Get()) img->SetSprite(spriteMarbleGray);
}

}  // namespace game
