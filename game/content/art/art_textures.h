// Procedural textures of the game's art: tracksuit skins, printed numbers, faces and surface patterns.
// Every texture is made once on first use and shared; its pixels are painted when it is first drawn.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "content/art/palette.h"
#include "eng/render/rect.h"
#include "eng/render/texture.h"

namespace game::art {

/// The colours of one tracksuit skin.
struct Colorway {
  std::string_view name;
  Color base;   ///< jacket and trousers
  Color trim;   ///< piping, collar and side stripes
  Color shade;  ///< cuffs and waistband
};

/// Every tracksuit colourway; index 0 is the classic teal suit with white trim.
const std::vector<Colorway>& Colorways();
int SkinCount();
/// The tracksuit texture of skin `id`; an id out of range gives skin 0.
std::shared_ptr<eng::Texture> SkinTexture(int id);
/// A tracksuit texture for any colours (256 x 256, laid out in SkinCell cells).
std::shared_ptr<eng::Texture> MakeSkinTexture(const Colorway& colors);

/// Cells of the tracksuit texture; body parts map their faces to them.
enum class SkinCell {
  JacketFront,
  JacketBack,
  JacketSide,
  JacketTop,
  Sleeve,
  SleeveStripe,
  Trousers,
  TrousersStripe,
  Waist,
  Shoe,
  Cuff,
  ShoeTop,
  Sole
};
/// Where a cell lies in texture coordinates (slightly inset, so filtering never reaches a neighbour).
eng::Rect SkinCellRect(SkinCell cell);

/// The printed contestant number (three digits, white with a dark edge, clear background), 128 x 64.
/// Negative numbers print as "000".
std::shared_ptr<eng::Texture> NumberTexture(int number);

/// Everyday faces (eyes, brows, mouth on a clear background), 128 x 128.
int FaceCount();
std::shared_ptr<eng::Texture> FaceTexture(int id);
std::shared_ptr<eng::Texture> WinFaceTexture();
std::shared_ptr<eng::Texture> LoseFaceTexture();

/// Surfaces.
std::shared_ptr<eng::Texture> SandTexture();        ///< tiling sand with pebbles
std::shared_ptr<eng::Texture> SkyMuralTexture();    ///< painted sky with clouds, for arena walls
std::shared_ptr<eng::Texture> BeltTexture();        ///< tiling conveyor belt ribs
std::shared_ptr<eng::Texture> FloorTilesTexture();  ///< dormitory floor

}  // namespace game::art
