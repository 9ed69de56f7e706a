// Material and MaterialPropertyBlock: built-in property names and typed or named access.
#include "eng/render/material.h"

#include "eng/render/material_property_block.h"
#include "eng/render/texture.h"

namespace eng {
namespace {

// Stores and looks up shading values by name for materials and for property blocks. A name first
// goes through BuiltInProperty; a recognised one reaches a dedicated member, any other an entry in
// a map keyed by the exact string. A material's built-in slots hold a value from the start, while
// a block's are optional, so a block can tell a set value from an unset one. Colors under other
// names are kept as vectors, so the color and vector calls for one such name share a single entry.
// Reading an absent name gives a default and adds nothing.
Vec4 ToVec(const Color& c) {
  return c.ToVec4();
}
Color ToColor(const Vec4& v) {
  return Color::FromVec4(v);
}

// Returns a pointer into the map, or null when the name is absent, so a lookup never inserts. The
// caller must not keep the pointer past a change to the map.
template <typename Map>
auto Find(const Map& map, std::string_view name) -> const typename Map::mapped_type* {
  auto it = map.find(std::string(name));
  return it == map.end() ? nullptr : &it->second;
}

// Scale and offset of a texture live under its name plus this suffix: "_DetailMap" gives
// "_DetailMap_ST". BuiltInProperty recognises the same form for the base map.
std::string StName(std::string_view textureName) {
  return std::string(textureName) + "_ST";
}

// Writers shared by Material and MaterialPropertyBlock: a built-in name goes to its own slot (a plain
// value in a material, an optional one in a block), any other name to the named values.
using NamedVectors = std::unordered_map<std::string, Vec4>;
using NamedTextures = std::unordered_map<std::string, std::shared_ptr<Texture>>;

template <typename ColorSlot>
void StoreColor(std::string_view name, const Color& c, ColorSlot& baseColor, ColorSlot& emission,
                NamedVectors& vectors) {
  switch (BuiltInProperty(name)) {
    case MaterialProperty::BaseColor:
      baseColor = c;
      break;
    case MaterialProperty::EmissionColor:
      emission = c;
      break;
    default:
      vectors[std::string(name)] = ToVec(c);
      break;
  }
}

// Built-in colors are converted on the way in, so SetVector("_Color", v) and
// SetColor("_BaseColor", c) write the same slot and the later call wins.
template <typename VectorSlot, typename ColorSlot>
void StoreVector(std::string_view name, const Vec4& v, VectorSlot& st, ColorSlot& baseColor,
                 ColorSlot& emission, NamedVectors& vectors) {
  switch (BuiltInProperty(name)) {
    case MaterialProperty::BaseMapST:
      st = v;
      break;
    case MaterialProperty::BaseColor:
      baseColor = ToColor(v);
      break;
    case MaterialProperty::EmissionColor:
      emission = ToColor(v);
      break;
    default:
      vectors[std::string(name)] = v;
      break;
  }
}

template <typename TextureSlot>
void StoreTexture(std::string_view name, std::shared_ptr<Texture> texture, TextureSlot& baseMap,
                  NamedTextures& textures) {
  if (BuiltInProperty(name) == MaterialProperty::BaseMap) {
    // A null texture still fills a block's optional slot: HasProperty then answers true while
    // GetTexture returns null.
    baseMap = std::move(texture);
  } else {
    textures[std::string(name)] = std::move(texture);
  }
}

}  // namespace

// Matches whole names, case included. Two spellings may share a slot, so a texture set as
// "_MainTex" is read back as "_BaseMap".
MaterialProperty BuiltInProperty(std::string_view name) {
  if (name == "_BaseColor" || name == "_Color") return MaterialProperty::BaseColor;
  if (name == "_BaseMap" || name == "_MainTex") return MaterialProperty::BaseMap;
  if (name == "_BaseMap_ST" || name == "_MainTex_ST") return MaterialProperty::BaseMapST;
  if (name == "_EmissionColor") return MaterialProperty::EmissionColor;
  return MaterialProperty::None;
}

// [SECTION] Material

std::shared_ptr<Material> Material::Create(std::string name) {
  return std::shared_ptr<Material>(new Material(std::move(name)));
}

const std::shared_ptr<Material>& Material::Default() {
  // Built on the first call and shared by every caller, so a change made through the returned
  // pointer shows wherever the default is used. Clone it before editing.
  static const std::shared_ptr<Material> material = Create("Default");
  return material;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::shared_ptr<Material>(new Material(*this));
  // The suffix is added on each call: cloning "Wood" twice in a row gives "Wood (Instance)
  // (Instance)".
  copy->name_ = name_ + " (Instance)";
  return copy;
}

void Material::SetColor(std::string_view name, const Color& c) {
  StoreColor(name, c, baseColor_, emission_, vectors_);
}

Color Material::GetColor(std::string_view name) const {
  switch (BuiltInProperty(name)) {
    case MaterialProperty::BaseColor:
      return baseColor_;
    case MaterialProperty::EmissionColor:
      return emission_;
    default: {
      const Vec4* v = Find(vectors_, name);
      // An unset name reads as black; use HasProperty to tell that from a stored black.
      return v ? ToColor(*v) : Color::Black();
    }
  }
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  StoreTexture(name, std::move(texture), baseMap_, textures_);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  if (BuiltInProperty(name) == MaterialProperty::BaseMap) return baseMap_;
  const auto* t = Find(textures_, name);
  return t ? *t : nullptr;
}

void Material::SetVector(std::string_view name, const Vec4& v) {
  StoreVector(name, v, st_, baseColor_, emission_, vectors_);
}

Vec4 Material::GetVector(std::string_view name) const {
  switch (BuiltInProperty(name)) {
    case MaterialProperty::BaseMapST:
      return st_;
    case MaterialProperty::BaseColor:
      return ToVec(baseColor_);
    case MaterialProperty::EmissionColor:
      return ToVec(emission_);
    default: {
      const Vec4* v = Find(vectors_, name);
      return v ? *v : Vec4(0.0f);
    }
  }
}

// The result holds the scale in x and y and the offset in z and w. A texture with no stored value
// gets scale 1 and offset 0, which leaves its coordinates unchanged.
Vec4 Material::TextureST(std::string_view name) const {
  if (BuiltInProperty(name) == MaterialProperty::BaseMap) return st_;
  const Vec4* v = Find(vectors_, StName(name));
  return v ? *v : Vec4(1, 1, 0, 0);
}

// Must pick the same place that TextureST reads, because the offset and scale setters read through
// one and write through the other.
void Material::SetTextureST(std::string_view name, const Vec4& st) {
  if (BuiltInProperty(name) == MaterialProperty::BaseMap)
    st_ = st;
  else
    vectors_[StName(name)] = st;
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
  // Reads the current value first so the scale survives: with (2, 2, 0, 0) stored, an offset of
  // (0.5, 0) writes (2, 2, 0.5, 0).
  const Vec4 st = TextureST(name);
  SetTextureST(name, {st.x, st.y, offset.x, offset.y});
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
  const Vec4 st = TextureST(name);
  return {st.z, st.w};
}

void Material::SetTextureScale(std::string_view name, Vec2 scale) {
  const Vec4 st = TextureST(name);
  SetTextureST(name, {scale.x, scale.y, st.z, st.w});
}

Vec2 Material::GetTextureScale(std::string_view name) const {
  const Vec4 st = TextureST(name);
  return {st.x, st.y};
}

void Material::SetFloat(std::string_view name, float value) {
  floats_[std::string(name)] = value;
}

float Material::GetFloat(std::string_view name) const {
  const float* f = Find(floats_, name);
  return f ? *f : 0.0f;
}

bool Material::HasProperty(std::string_view name) const {
  // Built-in names count as present even if nobody set them, since a material has a value for
  // each. The block's version differs here.
  if (BuiltInProperty(name) != MaterialProperty::None) return true;
  return Find(vectors_, name) || Find(floats_, name) || Find(textures_, name);
}

// [SECTION] MaterialPropertyBlock

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& c) {
  StoreColor(name, c, baseColor_, emission_, vectors_);
}

void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  StoreTexture(name, std::move(texture), baseMap_, textures_);
}

void MaterialPropertyBlock::SetVector(std::string_view name, const Vec4& v) {
  StoreVector(name, v, st_, baseColor_, emission_, vectors_);
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
  floats_[std::string(name)] = value;
}

void MaterialPropertyBlock::SetTextureOffset(std::string_view name, Vec2 offset) {
  const bool base = BuiltInProperty(name) == MaterialProperty::BaseMap;
  // The scale half comes from the block's own value, or is 1 when it has none. The scale of a
  // material is not consulted, so a block that sets only an offset of (0.5, 0) holds (1, 1, 0.5,
  // 0).
  Vec4 st = base ? st_.value_or(Vec4(1, 1, 0, 0))
                 : (HasProperty(StName(name)) ? GetVector(StName(name)) : Vec4(1, 1, 0, 0));
  st.z = offset.x;
  st.w = offset.y;
  // Both branches give a std::string that lives until SetVector returns, so the view passed to it
  // stays valid.
  SetVector(base ? "_BaseMap_ST" : StName(name), st);
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  switch (BuiltInProperty(name)) {
    case MaterialProperty::BaseColor:
      return baseColor_.value_or(Color::Black());
    case MaterialProperty::EmissionColor:
      return emission_.value_or(Color::Black());
    default: {
      const Vec4* v = Find(vectors_, name);
      return v ? ToColor(*v) : Color::Black();
    }
  }
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
  if (BuiltInProperty(name) == MaterialProperty::BaseMap) return baseMap_.value_or(nullptr);
  const auto* t = Find(textures_, name);
  return t ? *t : nullptr;
}

// Defaults depend on the slot: an unset base map scale and offset reads as (1, 1, 0, 0), while
// unset colors and unknown names read as four zeros, alpha included.
Vec4 MaterialPropertyBlock::GetVector(std::string_view name) const {
  switch (BuiltInProperty(name)) {
    case MaterialProperty::BaseMapST:
      return st_.value_or(Vec4(1, 1, 0, 0));
    case MaterialProperty::BaseColor:
      return baseColor_ ? ToVec(*baseColor_) : Vec4(0.0f);
    case MaterialProperty::EmissionColor:
      return emission_ ? ToVec(*emission_) : Vec4(0.0f);
    default: {
      const Vec4* v = Find(vectors_, name);
      return v ? *v : Vec4(0.0f);
    }
  }
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  const float* f = Find(floats_, name);
  return f ? *f : 0.0f;
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
  // Unlike in a material, a built-in name counts only once it has been set. With no default case,
  // a compiler can warn when a new enumerator is not handled here.
  switch (BuiltInProperty(name)) {
    case MaterialProperty::BaseColor:
      return baseColor_.has_value();
    case MaterialProperty::BaseMap:
      return baseMap_.has_value();
    case MaterialProperty::BaseMapST:
      return st_.has_value();
    case MaterialProperty::EmissionColor:
      return emission_.has_value();
    case MaterialProperty::None:
      break;
  }
  return Find(vectors_, name) || Find(floats_, name) || Find(textures_, name);
}

// Looks at what was set, not at its value: a block holding a null texture or a scale and offset of
// (1, 1, 0, 0) is not empty.
bool MaterialPropertyBlock::IsEmpty() const {
  return !baseColor_ && !baseMap_ && !emission_ && !st_ && vectors_.empty() && floats_.empty() &&
         textures_.empty();
}

void MaterialPropertyBlock::Clear() {
  *this = MaterialPropertyBlock();
}

}  // namespace eng
