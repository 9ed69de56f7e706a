// Key slots: the three key images shared by the lobby and the top bar.
#pragma once

#include <vector>

#include "eng/core/handle.h"

namespace eng {
class UIImage;
}

namespace game {

class DataTexture;

/// Slots drawn full for `keys`: the count below 4, else 3; none for 0 or less.
int FilledKeySlots(int keys);
/// Sets every slot to the empty-key icon, then the first `FilledKeySlots(keys)` to the full one.
/// Null slots are skipped; a null catalogue leaves every slot without an icon.
void LayoutKeySlots(const std::vector<eng::Ref<eng::UIImage>>& slots, int keys, const DataTexture* icons);

}  // namespace game
