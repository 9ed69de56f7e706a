// Key slot layout.
#include "ui/key_slots.h"

#include <algorithm>

#include "data/data_texture.h"
#include "eng/ui/ui_image.h"

namespace game {

// Turns a key count into full and empty icons: the count is clamped to 0..3 and slot positions
// below it get the full icon, so 5 keys fill slots 0 to 2.
int FilledKeySlots(int keys) {
  if (keys <= 0) return 0;
  return keys < 4 ? keys : 3;
}

void LayoutKeySlots(const std::vector<eng::Ref<eng::UIImage>>& slots, int keys, const DataTexture* icons) {
  const DataTexture& catalogue = icons ? *icons : DataTexture::None();
  const int filled = FilledKeySlots(keys);
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) continue;
    slots[i]->SetSprite(catalogue.GetIconKey(static_cast<int>(i) < filled));
  }
}

}  // namespace game
