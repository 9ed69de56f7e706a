// TextMesh: glyph quads laid out by the font, anchored, and drawn as distance-field text in the world.
#include "eng/render/text_mesh.h"

#include <algorithm>

#include "draw_list.h"
#include "eng/core/transform.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/texture.h"

namespace eng {

// Turns a string into a mesh with one quad per glyph and queues it as distance-field text. Setters
// that affect the layout only mark it dirty, and GetMesh rebuilds when next asked, so several
// changes in a row cost one rebuild. Colour and outline leave the mesh alone, since Collect reads
// them at draw time.
TextMesh::TextMesh() : font_(Font::Default(Font::Weight::Bold)), mesh_(Mesh::Create("text", {}, {})) {
  auto m = Material::Create("Text");
  m->SetLit(false);
  m->SetBlend(BlendMode::Alpha);
  SetSharedMaterial(std::move(m));
  SetCastShadows(false);
  SetReceiveShadows(false);
}

void TextMesh::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void TextMesh::SetFont(std::shared_ptr<Font> font) {
  if (!font || font == font_) return;
  font_ = std::move(font);
  dirty_ = true;
}

void TextMesh::SetCharacterSize(float size) {
  characterSize_ = std::max(1e-4f, size);
  dirty_ = true;
}

void TextMesh::SetAnchor(TextAnchor anchor) {
  anchor_ = anchor;
  dirty_ = true;
}

void TextMesh::SetAlignment(TextAlign align) {
  align_ = align;
  dirty_ = true;
}

void TextMesh::SetOutline(float width, const Color& color) {
  outlineWidth_ = std::max(0.0f, width);
  outlineColor_ = color;
}

const std::shared_ptr<Mesh>& TextMesh::GetMesh() const {
  if (dirty_) Rebuild();
  return mesh_;
}

// Const because const readers such as WorldBounds reach it through GetMesh. Without a font or text
// it stores an empty mesh, which Collect takes as nothing to draw.
void TextMesh::Rebuild() const {
  dirty_ = false;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  if (font_ && !text_.empty()) {
    // Lay out in em units (size 1), y down, then stand the block up in the XY plane.
    const float em = font_->PixelSize();
    const Vec2 size = font_->MeasureText(text_, em) / em;
    // The anchor's number is read as row * 3 + column, so the enum order matters. Value 5 gives
    // column 2, row 1: the block moves left by its full width and up by half its height.
    const int column = static_cast<int>(anchor_) % 3, row = static_cast<int>(anchor_) / 3;
    const float left = -size.x * 0.5f * static_cast<float>(column);
    const float top = -size.y * 0.5f * static_cast<float>(row);
    const float lineX = align_ == TextAlign::Left     ? left
                        : align_ == TextAlign::Center ? left + size.x * 0.5f
                                                      : left + size.x;
    const auto quads = font_->LayoutText(text_, {lineX * em, top * em}, em, align_);
    // Converts layout pixels to local units, so one em becomes characterSize_. With em 32 and size
    // 0.5, k is 1/64.
    const float k = characterSize_ / em;
    for (const GlyphQuad& q : quads) {
      const uint32_t base = static_cast<uint32_t>(vertices.size());
      const float x0 = q.rect.x * k, x1 = (q.rect.x + q.rect.width) * k;
      // The layout has y pointing down and the mesh has it pointing up, hence the minus signs.
      const float y0 = -q.rect.y * k, y1 = -(q.rect.y + q.rect.height) * k;
      const Vec3 n(0, 0, -1);
      vertices.push_back({{x0, y0, 0}, n, q.uv.Min(), 0xFFFFFFFFu});
      vertices.push_back({{x1, y0, 0}, n, {q.uv.x + q.uv.width, q.uv.y}, 0xFFFFFFFFu});
      vertices.push_back({{x1, y1, 0}, n, q.uv.Max(), 0xFFFFFFFFu});
      vertices.push_back({{x0, y1, 0}, n, {q.uv.x, q.uv.y + q.uv.height}, 0xFFFFFFFFu});
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
  }
  mesh_->SetData(std::move(vertices), std::move(indices));
}

Bounds TextMesh::WorldBounds() const {
  return TransformBounds(GetMesh()->LocalBounds(), GetTransform()->LocalToWorld());
}

void TextMesh::Collect(detail::DrawCollector& out) {
  // This GetMesh call also brings mesh_ up to date for the direct use of it below.
  if (!font_ || GetMesh()->Indices().empty()) return;
  detail::Surface s;
  if (!out.Resolve(*this, 0, s)) return;
  s.texture = font_->Atlas().get();
  s.color = s.color * color_;
  // Emission carries the outline colour here; without an outline it is the text colour at alpha 0.
  s.emission = outlineWidth_ > 0 ? outlineColor_ : color_.WithAlpha(0.0f);
  // The outline width is in ems, so it is scaled to font pixels first.
  const float edge = font_->OutlineEdge(outlineWidth_ * font_->PixelSize());
  out.Add(*mesh_, 0, GetTransform()->LocalToWorld(), s, {0, edge, 1, 0}, true);
}

}  // namespace eng
