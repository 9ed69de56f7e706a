// Raw image: one textured quad.
#include "eng/ui/raw_image.h"

#include "eng/render/canvas2d.h"

namespace eng {

void RawImage::Draw(UIDrawContext& ctx) {
  ctx.canvas.DrawQuad({0.0f, 0.0f, ctx.size.x, ctx.size.y}, uvRect_, texture_, DrawColor(ctx.alpha),
                      ctx.clip);
}

}  // namespace eng
