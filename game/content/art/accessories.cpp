// Accessories: eighteen hats, eight masks and six pets, built from vertex-coloured shapes.
//
// [SECTION] Hats
// [SECTION] Masks
// [SECTION] Pets
#include "content/art/accessories.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <functional>

#include "content/art/art_materials.h"
#include "content/art/art_shapes.h"
#include "content/art/contestant.h"
#include "content/art/palette.h"
#include "eng/core/log.h"
#include "eng/render/mesh_builder.h"

namespace game::art {
namespace {

using eng::Mat4;
using eng::MeshBuilder;
using eng::Vec3;

// One mesh slot per item, with the array index serving as the catalogue id. The order of the
// builder lists further down is therefore a contract: inserting an item in the middle renumbers
// all that follow it.
template <size_t N>
using MeshTable = std::array<std::shared_ptr<eng::Mesh>, N>;

// Runs the makers in order and names the results by kind and index, such as "hat 0". N has to be
// spelled out at the call, because it can't be deduced from a braced list. Too many makers won't
// compile, but too few leave empty std::function slots, which throw std::bad_function_call when
// run.
template <size_t N>
MeshTable<N> BuildAll(const std::array<std::function<void(MeshBuilder&)>, N>& makers, std::string_view kind) {
  MeshTable<N> out;
  for (size_t i = 0; i < N; ++i) {
    // A fresh builder per item keeps one maker's last colour or transform from leaking into the
    // next.
    MeshBuilder b;
    makers[i](b);
    out[i] = b.Build(std::string(kind) + " " + std::to_string(i));
  }
  return out;
}

// The null mesh that stands for an unknown id. It is a named object rather than a temporary so
// that Pick can return a reference to it.
const std::shared_ptr<eng::Mesh> kNone;

// A dome over the head top: an ellipsoid whose lower half hides inside the head.
void Dome(MeshBuilder& b, const Color& c, Vec3 size = {0.52f, 0.30f, 0.50f}, float y = -0.03f) {
  // The colour stays set after the call, so shapes added next share the dome's colour until
  // SetColor is called again. The cap's peak relies on this.
  b.SetColor(c);
  b.AddEllipsoid({0, y, 0}, size, 14, 8);
}

// A dark ball with a white glint towards +x, up and forward. The glint's centre lies about 0.88 r
// from the eye's centre, and its own radius is 0.35 r, so it stands out of the surface by about
// 0.23 r. The offset isn't mirrored, so both eyes of a pair catch the light on the same side. The
// builder is left on white; a caller that wants another colour next must set it.
void Eye(MeshBuilder& b, Vec3 at, float r) {
  b.SetColor(palette::kInk);
  b.AddSphere(at, r, 8, 5);
  b.SetColor(Color::White());
  b.AddSphere(at + Vec3(r * 0.35f, r * 0.4f, r * 0.7f), r * 0.35f, 6, 3);
}

// Labels by id, in the same order as the makers in Hats() and the values of TypeHat. Keep the
// three in step: nothing checks them against each other, and a missing name at the end would
// compile as an empty one.
constexpr std::array<std::string_view, kHatCount> kHatNames = {
    "Cap",    "Beanie",    "Top hat", "Cowboy",     "Crown",    "Party", "Sweatband", "Helmet",       "Chef",
    "Bucket", "Propeller", "Basic",   "Bunny ears", "Cat ears", "Halo",  "Viking",    "Flower crown", "Bow"};
// Same order as the makers in Masks(); BuildMask also uses these as object names.
constexpr std::array<std::string_view, kMaskCount> kMaskNames = {
    "Guard circle", "Guard triangle", "Guard square", "Fox", "Panda", "Hero", "Skull", "Frog"};
// Same order as the makers in Pets(). These are returned by PetName but not used by BuildPet,
// which creates no object to name.
constexpr std::array<std::string_view, kPetCount> kPetNames = {"Puppy", "Kitty",  "Bunny",
                                                               "Chick", "Piglet", "Panda cub"};

// [SECTION] Hats

const MeshTable<kHatCount>& Hats() {
  // Built on the first call and kept until the program ends, so the references handed out by
  // HatMesh stay valid. The first request for a single hat pays for all eighteen. Coordinates are
  // relative to the hat anchor, with +y up and +z towards the face.
  static const MeshTable<kHatCount> table = BuildAll<kHatCount>(
      {
          [](MeshBuilder& b) {  // cap
            Dome(b, palette::kDanger);
            // Centred at z 0.29 so that the peak juts out in front of the dome.
            b.AddRoundedBox({0, -0.05f, 0.29f}, {0.36f, 0.03f, 0.20f}, 0.012f, 1);
            b.SetColor(Color::White());
            b.AddSphere({0, 0.12f, 0}, 0.03f, 6, 4);
          },
          [](MeshBuilder& b) {  // beanie
            Dome(b, palette::kCoin, {0.52f, 0.36f, 0.50f}, 0.0f);
            b.SetColor(Color::FromHex(0xE0A81C));
            b.AddFrustum({0, -0.07f, 0}, 0.262f, 0.255f, 0.09f, 14, false);
            b.SetColor(Color::White());
            b.AddSphere({0, 0.20f, 0}, 0.07f, 8, 5);
          },
          [](MeshBuilder& b) {  // top hat
            b.SetColor(palette::kInk);
            b.AddCylinder({0, 0.17f, 0}, 0.17f, 0.32f, 14);
            b.AddCylinder({0, 0.01f, 0}, 0.29f, 0.03f, 16);
            b.SetColor(palette::kDanger);
            // The band's radius is 0.005 larger than the crown's 0.17, which keeps the two
            // surfaces from coinciding and flickering.
            b.AddCylinder({0, 0.06f, 0}, 0.175f, 0.06f, 14, false);
          },
          [](MeshBuilder& b) {  // cowboy
            b.SetColor(Color::FromHex(0xA86B3C));
            b.AddFrustum({0, 0.09f, 0}, 0.17f, 0.13f, 0.18f, 12);
            // Squeezes the brim alone into an oval: its radius stays 0.38 along x but becomes 0.38
            // * 0.85 = 0.323 along z. The reset after it is needed to keep the hat band round.
            b.SetTransform(glm::scale(Mat4(1.0f), Vec3(1, 1, 0.85f)));
            b.AddCylinder({0, 0.0f, 0}, 0.38f, 0.03f, 18);
            b.ResetTransform();
            b.SetColor(Color::FromHex(0x5C3A20));
            b.AddCylinder({0, 0.03f, 0}, 0.172f, 0.05f, 12, false);
          },
          [](MeshBuilder& b) {  // crown
            b.SetColor(palette::kCoin);
            b.AddCylinder({0, 0.03f, 0}, 0.21f, 0.09f, 16);
            for (int i = 0; i < 5; ++i) {
              // Five points 72 degrees apart; the float factor comes first, so i / 5 is never an
              // integer division. Point 0 lies on +x, and point 1 at about (0.059, 0.13, 0.181).
              // The ring's radius of 0.19 keeps the centres just inside the band's 0.21.
              const float a = 2.0f * eng::kPi * i / 5;
              b.AddCone({std::cos(a) * 0.19f, 0.13f, std::sin(a) * 0.19f}, 0.05f, 0.12f, 5);
            }
            b.SetColor(palette::kDanger);
            b.AddSphere({0, 0.04f, 0.21f}, 0.03f, 6, 4);
            b.SetColor(palette::kAccentBlue);
            // The side jewels sit at sqrt(0.15² + 0.15²) = 0.212 from the axis, level with the
            // front one at 0.21, so all three rest on the band's surface.
            b.AddSphere({0.15f, 0.04f, 0.15f}, 0.025f, 6, 4);
            b.AddSphere({-0.15f, 0.04f, 0.15f}, 0.025f, 6, 4);
          },
          [](MeshBuilder& b) {  // party cone
            const Color stripes[] = {palette::kPastelPink, palette::kPastelBlue, palette::kPastelYellow};
            for (int i = 0; i < 4; ++i) {
              b.SetColor(stripes[i % 3]);
              // Each stripe ends at the radius where the next begins: 0.15, 0.1125, 0.075, 0.0375,
              // then 0 at the tip. The centres are 0.09 apart, equal to the stripe height, so the
              // cone has no gaps. With three colours for four stripes, the top one repeats the
              // bottom one's.
              const float r0 = 0.15f * (1 - i / 4.0f), r1 = 0.15f * (1 - (i + 1) / 4.0f);
              b.AddFrustum({0, 0.05f + i * 0.09f, 0}, r0, r1, 0.09f, 12, i == 0);
            }
            b.SetColor(Color::White());
            b.AddSphere({0, 0.42f, 0}, 0.05f, 8, 5);
          },
          [](MeshBuilder& b) {  // sweatband
            b.SetColor(palette::kDanger);
            // Equal radii make a straight ring, set well below the anchor so that it circles the
            // head instead of sitting on top.
            b.AddFrustum({0, -0.13f, 0.0f}, 0.258f, 0.258f, 0.07f, 16, false);
          },
          [](MeshBuilder& b) {  // helmet
            Dome(b, palette::kAccentBlue, {0.55f, 0.38f, 0.53f}, -0.02f);
            b.SetColor(Color::White());
            b.AddRoundedBox({0, 0.16f, 0}, {0.07f, 0.04f, 0.44f}, 0.015f, 1);
          },
          [](MeshBuilder& b) {  // chef
            b.SetColor(Color::White());
            b.AddCylinder({0, 0.06f, 0}, 0.21f, 0.16f, 14);
            b.AddEllipsoid({0, 0.22f, 0}, {0.52f, 0.24f, 0.48f}, 12, 7);
          },
          [](MeshBuilder& b) {  // bucket
            b.SetColor(Color::FromHex(0xC8B27A));
            b.AddFrustum({0, 0.05f, 0}, 0.28f, 0.21f, 0.16f, 14);
            // The brim narrows from 0.37 to 0.28, the radius of the crown's lower end, so the two
            // meet without a step.
            b.AddFrustum({0, -0.04f, 0}, 0.37f, 0.28f, 0.04f, 16, false);
          },
          [](MeshBuilder& b) {  // propeller beanie
            const Color quarters[] = {palette::kDanger, palette::kCoin, palette::kGo, palette::kAccentBlue};
            Dome(b, quarters[0], {0.52f, 0.32f, 0.50f}, -0.02f);
            b.SetColor(quarters[1]);
            b.AddRoundedBox({0, 0.11f, 0}, {0.5f, 0.02f, 0.08f}, 0.01f, 1);
            b.SetColor(palette::kMetalDark);
            b.AddCylinder({0, 0.17f, 0}, 0.015f, 0.1f, 6);
            b.SetColor(quarters[3]);
            // The blade's inner end is at 0.12 - 0.22 / 2 = 0.01, inside the shaft's radius of
            // 0.015. The other blade mirrors it, so both look joined to the shaft.
            b.AddRoundedBox({0.12f, 0.22f, 0}, {0.22f, 0.015f, 0.06f}, 0.007f, 1);
            b.SetColor(quarters[2]);
            b.AddRoundedBox({-0.12f, 0.22f, 0}, {0.22f, 0.015f, 0.06f}, 0.007f, 1);
          },
          [](MeshBuilder& b) {  // basic: a teal beanie matching the classic suit
            // This is id 11, the hat that SkinChanger gives a player who has none equipped, so its
            // place in the list matters beyond the catalogue.
            Dome(b, palette::kTeal, {0.52f, 0.33f, 0.50f}, -0.01f);
            b.SetColor(palette::kTrimWhite);
            b.AddFrustum({0, -0.08f, 0}, 0.262f, 0.256f, 0.06f, 14, false);
          },
          [](MeshBuilder& b) {  // bunny ears
            for (float s : {-1.0f, 1.0f}) {
              // The sign of s mirrors the ear, and the negated tilt leans both tips outwards.
              b.SetTransform(At({s * 0.11f, 0.18f, 0}, {0, 0, -s * 12}));
              b.SetColor(Color::White());
              b.AddEllipsoid({0, 0, 0}, {0.10f, 0.36f, 0.06f}, 10, 6);
              b.SetColor(palette::kPastelPink);
              // Moved forward by 0.02 so that the pink reaches z 0.04, past the white ear's 0.03,
              // while its back stays buried in the ear. The lining is therefore seen from the
              // front only.
              b.AddEllipsoid({0, 0, 0.02f}, {0.05f, 0.26f, 0.04f}, 8, 5);
            }
            b.ResetTransform();
          },
          [](MeshBuilder& b) {  // cat ears
            for (float s : {-1.0f, 1.0f}) {
              // The 45 degree turn swaps where the four-sided cone's edges and flat faces point;
              // the last angle leans the ears outwards.
              b.SetTransform(At({s * 0.14f, 0.03f, 0.02f}, {0, 45, -s * 18}));
              b.SetColor(palette::kInk);
              b.AddCone({0, 0.06f, 0}, 0.09f, 0.16f, 4);
              b.ResetTransform();
            }
          },
          [](MeshBuilder& b) {  // halo
            // BuildHat gives the glowing material to id 14, which is this entry's position. If the
            // list is reordered, that number must change with it.
            b.SetColor(palette::kCoin);
            b.AddTorus({0, 0.14f, 0}, 0.19f, 0.025f, 20, 6);
          },
          [](MeshBuilder& b) {  // viking
            Dome(b, palette::kMetal, {0.54f, 0.34f, 0.52f}, -0.02f);
            b.SetColor(Color::FromHex(0xF1E6C8));
            for (float s : {-1.0f, 1.0f}) {
              // The pivot is on the helmet's side, at half its 0.54 width. The horn is raised by
              // 0.09 in the tilted frame, so it swings out from its base rather than turning about
              // its middle.
              b.SetTransform(At({s * 0.27f, 0.05f, 0}, {0, 0, -s * 60}));
              b.AddCone({0, 0.09f, 0}, 0.055f, 0.2f, 6);
              b.ResetTransform();
            }
          },
          [](MeshBuilder& b) {  // flower crown
            b.SetColor(palette::kGo);
            b.AddTorus({0, -0.03f, 0}, 0.24f, 0.02f, 18, 5);
            const Color petals[] = {palette::kPastelPink, palette::kPastelYellow, Color::White()};
            for (int i = 0; i < 7; ++i) {
              const float a = 2.0f * eng::kPi * i / 7;
              // Seven blossoms share three colours, so the last (6 % 3 = 0) has the same colour as
              // the first, which is its neighbour on the ring.
              b.SetColor(petals[i % 3]);
              b.AddSphere({std::cos(a) * 0.24f, 0.0f, std::sin(a) * 0.24f}, 0.045f, 7, 4);
            }
          },
          [](MeshBuilder& b) {  // bow
            b.SetColor(Color::FromHex(0xF06292));
            // One transform places both loops and the knot, so the bow can be moved or tilted as a
            // whole. The loops stop 0.01 short of the centre on either side, and the knot's 0.04
            // radius covers the gap.
            b.SetTransform(At({0.14f, 0.02f, 0.05f}, {0, 0, 20}));
            b.AddEllipsoid({-0.09f, 0, 0}, {0.16f, 0.12f, 0.07f}, 10, 6);
            b.AddEllipsoid({0.09f, 0, 0}, {0.16f, 0.12f, 0.07f}, 10, 6);
            b.AddSphere({0, 0, 0}, 0.04f, 8, 5);
            b.ResetTransform();
          },
      },
      "hat");
  return table;
}

// [SECTION] Masks

// A plate over the face, hugging the head's rounded front.
void Plate(MeshBuilder& b, const Color& c, eng::Vec2 size = {0.44f, 0.42f}, eng::Vec2 offset = {0, 0}) {
  // The size and rounding come from the contestant's head, so plates follow when that shape
  // changes. The details that masks add on top use fixed coordinates and do not.
  const HeadShape h = ContestantHead();
  // The head's centre as seen from the mask anchor: half the head's depth behind it and 0.02
  // above. Local z 0 is thus at the front of the face, and details need a small positive z to show
  // in front of the plate.
  const Vec3 headFromAnchor = Vec3(0, 0.02f, -h.size.z * 0.5f);
  b.SetColor(c);
  AddFrontPatch(b, headFromAnchor, h.size, h.radius, size, 0.012f, offset, 6);
}

void GuardMask(MeshBuilder& b, int sides) {
  Plate(b, palette::kInk);
  b.SetColor(Color::White());
  // Zero sides stands for the circle; other values are the polygon's corner count. The triangle is
  // a little larger and set lower than the square, and the square is turned by 45 degrees.
  if (sides == 0)
    AddRing(b, {0, 0.01f, 0.02f}, 0.11f, 0.035f, 0.01f);
  else
    AddPolygonOutline(b, {0, sides == 3 ? -0.005f : 0.01f, 0.02f}, sides == 3 ? 0.13f : 0.12f, sides, 0.035f,
                      0.01f, sides == 4 ? 45.0f : 0.0f);
}

const MeshTable<kMaskCount>& Masks() {
  // Built once on first use, like the hats, but measured from the mask anchor. The first three
  // entries differ only in the symbol on the plate.
  static const MeshTable<kMaskCount> table =
      BuildAll<kMaskCount>({
                               [](MeshBuilder& b) { GuardMask(b, 0); },
                               [](MeshBuilder& b) { GuardMask(b, 3); },
                               [](MeshBuilder& b) { GuardMask(b, 4); },
                               [](MeshBuilder& b) {  // fox
                                 Plate(b, palette::kDollOrange);
                                 b.SetColor(Color::White());
                                 b.AddEllipsoid({0, -0.09f, 0.02f}, {0.30f, 0.16f, 0.04f}, 10, 5);
                                 b.SetColor(palette::kInk);
                                 b.AddSphere({0, -0.05f, 0.05f}, 0.03f, 6, 4);
                                 for (float s : {-1.0f, 1.0f}) {
                                   b.AddEllipsoid({s * 0.09f, 0.04f, 0.025f}, {0.07f, 0.03f, 0.02f}, 8, 4);
                                   b.SetColor(palette::kDollOrange);
                                   b.AddCone({s * 0.15f, 0.25f, -0.04f}, 0.07f, 0.14f, 4);
                                   // Back to ink for the next pass: the eye slit at the top of the
                                   // loop sets no colour of its own, and the ear has just switched
                                   // to orange.
                                   b.SetColor(palette::kInk);
                                 }
                               },
                               [](MeshBuilder& b) {  // panda
                                 Plate(b, Color::White());
                                 b.SetColor(palette::kInk);
                                 for (float s : {-1.0f, 1.0f}) {
                                   // Positive tilt on the +x side and negative on the other brings
                                   // the tops of the patches together and spreads the bottoms,
                                   // giving the drooping look.
                                   b.SetTransform(At({s * 0.09f, 0.03f, 0.02f}, {0, 0, s * 25}));
                                   b.AddEllipsoid({0, 0, 0}, {0.10f, 0.13f, 0.03f}, 10, 5);
                                   // The ear below is given in mask coordinates, so the patch's
                                   // transform has to be cleared first.
                                   b.ResetTransform();
                                   b.AddSphere({s * 0.17f, 0.22f, -0.06f}, 0.07f, 8, 5);
                                 }
                                 b.AddEllipsoid({0, -0.07f, 0.03f}, {0.06f, 0.04f, 0.03f}, 8, 4);
                               },
                               [](MeshBuilder& b) {  // hero eye band
                                 // A strip instead of a full plate, raised by 0.035; the eyes use
                                 // the same height to stay centred on it.
                                 Plate(b, palette::kDanger, {0.46f, 0.13f}, {0, 0.035f});
                                 b.SetColor(Color::White());
                                 for (float s : {-1.0f, 1.0f})
                                   b.AddEllipsoid({s * 0.085f, 0.035f, 0.022f}, {0.08f, 0.05f, 0.015f}, 8, 4);
                               },
                               [](MeshBuilder& b) {  // skull
                                 Plate(b, Color::FromHex(0xF4F1E8));
                                 b.SetColor(palette::kInk);
                                 for (float s : {-1.0f, 1.0f})
                                   b.AddEllipsoid({s * 0.09f, 0.03f, 0.02f}, {0.11f, 0.11f, 0.03f}, 10, 5);
                                 b.AddCone({0, -0.05f, 0.02f}, 0.03f, 0.05f, 3);
                                 // Five teeth 0.035 apart, from x -0.07 to 0.07, centred on the
                                 // face.
                                 for (int i = -2; i <= 2; ++i)
                                   b.AddBox({i * 0.035f, -0.13f, 0.02f}, {0.01f, 0.05f, 0.01f});
                               },
                               [](MeshBuilder& b) {  // frog
                                 Plate(b, palette::kGo);
                                 for (float s : {-1.0f, 1.0f}) {
                                   b.SetColor(palette::kGo);
                                   // Three nested balls, each smaller but further forward: their
                                   // fronts reach z 0.06, 0.08 and 0.095. That order of depth is
                                   // what makes the white and the pupil visible.
                                   b.AddSphere({s * 0.11f, 0.19f, -0.02f}, 0.08f, 10, 6);
                                   b.SetColor(Color::White());
                                   b.AddSphere({s * 0.11f, 0.2f, 0.03f}, 0.05f, 8, 5);
                                   b.SetColor(palette::kInk);
                                   b.AddSphere({s * 0.11f, 0.2f, 0.07f}, 0.025f, 6, 4);
                                 }
                                 b.SetColor(Color::FromHex(0x1E7A4C));
                                 b.AddRoundedBox({0, -0.08f, 0.02f}, {0.2f, 0.02f, 0.01f}, 0.005f, 1);
                               },
                           },
                           "mask");
  return table;
}

// [SECTION] Pets

// A four-legged body: torso, head, legs and eyes; `build` adds what makes the animal.
void Quadruped(MeshBuilder& b, const Color& body, const Color& legs, float scale) {
  // The origin is on the ground between the feet, with the animal facing +z. Scale multiplies
  // positions and sizes alike, so the body grows from the ground up; the legs run from about -0.01
  // to 0.13 at scale 1. Ends with Eye, so the builder is left on white.
  b.SetColor(body);
  b.AddEllipsoid({0, 0.22f * scale, 0}, Vec3(0.26f, 0.22f, 0.36f) * scale, 10, 7);
  b.AddSphere({0, 0.40f * scale, 0.17f * scale}, 0.15f * scale, 12, 8);
  b.SetColor(legs);
  for (float x : {-0.07f, 0.07f}) {
    for (float z : {-0.1f, 0.1f}) b.AddCylinder(Vec3(x, 0.06f, z) * scale, 0.04f * scale, 0.14f * scale, 8);
  }
  for (float s : {-1.0f, 1.0f}) Eye(b, Vec3(s * 0.06f, 0.43f, 0.30f) * scale, 0.028f * scale);
}

const MeshTable<kPetCount>& Pets() {
  // Built once on first use. Unlike hats and masks, pets are modelled standing on their own
  // origin, not on an anchor of the character.
  static const MeshTable<kPetCount> table =
      BuildAll<kPetCount>({
                              [](MeshBuilder& b) {  // puppy
                                Quadruped(b, Color::FromHex(0xD9A066), Color::FromHex(0xB98050), 1.0f);
                                b.SetColor(Color::FromHex(0x8A5A34));
                                for (float s : {-1.0f, 1.0f}) {
                                  b.SetTransform(At({s * 0.14f, 0.41f, 0.15f}, {0, 0, s * 20}));
                                  // Hung 0.05 below the pivot, so the ear flops down from where it
                                  // joins the head, and the tilt swings its lower end outwards.
                                  b.AddEllipsoid({0, -0.05f, 0}, {0.06f, 0.16f, 0.08f}, 8, 5);
                                  b.ResetTransform();
                                }
                                b.SetColor(Color::FromHex(0xF2D2A9));
                                b.AddEllipsoid({0, 0.37f, 0.30f}, {0.11f, 0.08f, 0.08f}, 8, 5);
                                b.SetColor(palette::kInk);
                                b.AddSphere({0, 0.39f, 0.34f}, 0.025f, 6, 4);
                                b.SetColor(Color::FromHex(0xD9A066));
                                // The negative x angle leans the tail backwards. The cylinder is
                                // raised by about half its length, so it pivots at its root; the
                                // kitty's tail works the same way.
                                b.SetTransform(At({0, 0.30f, -0.18f}, {-40, 0, 0}));
                                b.AddCylinder({0, 0.06f, 0}, 0.025f, 0.14f, 6);
                                b.ResetTransform();
                              },
                              [](MeshBuilder& b) {  // kitty
                                Quadruped(b, Color::FromHex(0x9AA0A8), Color::FromHex(0x858B93), 1.0f);
                                for (float s : {-1.0f, 1.0f}) {
                                  b.SetColor(Color::FromHex(0x9AA0A8));
                                  b.AddCone({s * 0.08f, 0.54f, 0.15f}, 0.05f, 0.09f, 4);
                                }
                                b.SetColor(palette::kPastelPink);
                                b.AddSphere({0, 0.40f, 0.32f}, 0.02f, 6, 4);
                                b.SetColor(Color::FromHex(0x858B93));
                                b.SetTransform(At({0, 0.30f, -0.17f}, {-20, 0, 0}));
                                b.AddCylinder({0, 0.12f, 0}, 0.022f, 0.26f, 6);
                                b.ResetTransform();
                              },
                              [](MeshBuilder& b) {  // bunny
                                b.SetColor(Color::White());
                                b.AddEllipsoid({0, 0.17f, 0}, {0.28f, 0.30f, 0.30f}, 10, 7);
                                b.AddSphere({0, 0.36f, 0.08f}, 0.13f, 12, 8);
                                for (float s : {-1.0f, 1.0f}) {
                                  b.SetTransform(At({s * 0.05f, 0.52f, 0.05f}, {-10, 0, -s * 8}));
                                  b.SetColor(Color::White());
                                  b.AddEllipsoid({0, 0, 0}, {0.07f, 0.24f, 0.04f}, 8, 5);
                                  b.SetColor(palette::kPastelPink);
                                  b.AddEllipsoid({0, 0, 0.015f}, {0.035f, 0.17f, 0.02f}, 6, 4);
                                  // Eye places its balls in the builder's current frame, so the
                                  // ear's transform must be gone before the call. Eye also changes
                                  // the colour, hence the explicit white for the foot after it.
                                  b.ResetTransform();
                                  Eye(b, {s * 0.05f, 0.39f, 0.19f}, 0.024f);
                                  b.SetColor(Color::White());
                                  b.AddEllipsoid({s * 0.07f, 0.03f, 0.08f}, {0.08f, 0.05f, 0.12f}, 6, 4);
                                }
                                b.SetColor(palette::kPastelPink);
                                b.AddSphere({0, 0.35f, 0.21f}, 0.018f, 6, 4);
                                b.SetColor(Color::White());
                                b.AddSphere({0, 0.12f, -0.16f}, 0.06f, 8, 5);
                              },
                              [](MeshBuilder& b) {  // chick
                                b.SetColor(palette::kDollYellow);
                                b.AddSphere({0, 0.20f, 0}, 0.18f, 12, 8);
                                b.AddSphere({0, 0.40f, 0.04f}, 0.12f, 12, 8);
                                for (float s : {-1.0f, 1.0f}) {
                                  b.SetTransform(At({s * 0.17f, 0.22f, 0}, {0, 0, s * 30}));
                                  b.AddEllipsoid({0, 0, 0}, {0.06f, 0.14f, 0.12f}, 8, 5);
                                  b.ResetTransform();
                                  Eye(b, {s * 0.045f, 0.43f, 0.14f}, 0.022f);
                                  b.SetColor(palette::kDollOrange);
                                  b.AddBox({s * 0.06f, 0.02f, 0.03f}, {0.05f, 0.03f, 0.08f});
                                  // Restores the body colour, since the wing at the top of the
                                  // next pass sets none.
                                  b.SetColor(palette::kDollYellow);
                                }
                                b.SetColor(palette::kDollOrange);
                                // Cones point along +y; turning by 90 degrees about x aims the
                                // beak forwards along +z.
                                b.SetTransform(At({0, 0.39f, 0.17f}, {90, 0, 0}));
                                b.AddCone({0, 0, 0}, 0.035f, 0.07f, 5);
                                b.ResetTransform();
                              },
                              [](MeshBuilder& b) {  // piglet
                                Quadruped(b, Color::FromHex(0xF5A9B8), Color::FromHex(0xE48FA0), 1.0f);
                                b.SetColor(Color::FromHex(0xE48FA0));
                                b.SetTransform(At({0, 0.38f, 0.31f}, {90, 0, 0}));
                                // Turned like the chick's beak, so the disc's flat end faces
                                // forwards at z 0.335. The nostrils are centred just beyond it, at
                                // 0.34, and show as small bumps.
                                b.AddCylinder({0, 0, 0}, 0.06f, 0.05f, 10);
                                b.ResetTransform();
                                b.SetColor(Color::FromHex(0xB8606F));
                                for (float s : {-1.0f, 1.0f}) {
                                  b.AddSphere({s * 0.02f, 0.38f, 0.34f}, 0.012f, 4, 3);
                                  b.SetColor(Color::FromHex(0xE48FA0));
                                  b.AddCone({s * 0.09f, 0.53f, 0.14f}, 0.05f, 0.07f, 4);
                                  // Back to the nostril colour for the second pass, because the
                                  // ear has just changed it.
                                  b.SetColor(Color::FromHex(0xB8606F));
                                }
                                b.SetColor(Color::FromHex(0xE48FA0));
                                b.AddTorus({0, 0.28f, -0.20f}, 0.04f, 0.012f, 8, 4);
                              },
                              [](MeshBuilder& b) {  // panda cub
                                // The 1.05 scale affects only what Quadruped draws. The ears,
                                // patches and other details below are in final coordinates, so a
                                // new scale means moving them by hand.
                                Quadruped(b, Color::White(), palette::kInk, 1.05f);
                                b.SetColor(palette::kInk);
                                for (float s : {-1.0f, 1.0f}) {
                                  b.AddSphere({s * 0.11f, 0.56f, 0.16f}, 0.05f, 8, 5);
                                  b.SetTransform(At({s * 0.065f, 0.45f, 0.30f}, {0, 0, s * 30}));
                                  b.AddEllipsoid({0, 0, 0}, {0.07f, 0.09f, 0.03f}, 8, 4);
                                  b.ResetTransform();
                                }
                                for (float s : {-1.0f, 1.0f}) Eye(b, {s * 0.065f, 0.452f, 0.32f}, 0.022f);
                                b.AddSphere({0, 0.40f, 0.335f}, 0.022f, 6, 4);
                              },
                          },
                          "pet");
  return table;
}

template <size_t N>
const std::shared_ptr<eng::Mesh>& Pick(const MeshTable<N>& table, int id) {
  // With 18 hats, ids 0 to 17 are valid; -1 and 18 give kNone. Both branches are const lvalues of
  // the same type, so the result refers to a lasting object and no pointer is copied. Giving kNone
  // another type could make this return a dangling reference.
  return id >= 0 && id < static_cast<int>(N) ? table[static_cast<size_t>(id)] : kNone;
}

template <size_t N>
std::string_view PickName(const std::array<std::string_view, N>& names, int id) {
  // Unknown ids yield "?" rather than an empty view, so the result can be logged or shown as it
  // is.
  return id >= 0 && id < static_cast<int>(N) ? names[static_cast<size_t>(id)] : std::string_view("?");
}

eng::MeshRenderer* Attach(eng::Object& parent, std::string_view caller, std::string_view name,
                          const std::shared_ptr<eng::Mesh>& mesh, int id,
                          const std::shared_ptr<eng::Material>& material) {
  // Checked before the object is created, so a bad id leaves no empty child under the anchor. The
  // caller's name goes into the log because hats and masks share this path.
  if (!mesh) {
    eng::Log::Error("{}: no such id {}", caller, id);
    return nullptr;
  }
  eng::Object* o = eng::CreateObject(std::string(name), &parent);
  return o->AddComponent<eng::MeshRenderer>(mesh, material);
}

}  // namespace

// Accepts any id, without logging, and does not cause the meshes to be built.
std::string_view HatName(int id) {
  return PickName(kHatNames, id);
}
std::string_view MaskName(int id) {
  return PickName(kMaskNames, id);
}
std::string_view PetName(int id) {
  return PickName(kPetNames, id);
}
// For an unknown id the reference is to a null pointer, so test it before use. The first call
// builds the whole hat table.
const std::shared_ptr<eng::Mesh>& HatMesh(int id) {
  return Pick(Hats(), id);
}
const std::shared_ptr<eng::Mesh>& MaskMesh(int id) {
  return Pick(Masks(), id);
}
// Null for an unknown id, as with hats and masks; BuildPet depends on that to detect one.
const std::shared_ptr<eng::Mesh>& PetMesh(int id) {
  return Pick(Pets(), id);
}

// Adds a new child to the anchor on each successful call and does not look for an earlier hat, so
// replacing or hiding the old one is up to the caller. Returns null, after logging, for an unknown
// id.
eng::MeshRenderer* BuildHat(eng::Object& anchor, int id) {
  // The halo glows; everything else takes the light. Hats are too small to need shadows of their own.
  eng::MeshRenderer* r =
      Attach(anchor, "BuildHat", HatName(id), HatMesh(id), id, id == 14 ? GlowMaterial() : PaintMaterial());
  // Attach returns null for an unknown id, so the renderer has to be tested first.
  if (r) r->SetCastShadows(false);
  return r;
}

// Works like BuildHat, but all masks use the same paint material.
eng::MeshRenderer* BuildMask(eng::Object& anchor, int id) {
  eng::MeshRenderer* r = Attach(anchor, "BuildMask", MaskName(id), MaskMesh(id), id, PaintMaterial());
  if (r) r->SetCastShadows(false);
  return r;
}

// Puts the renderer on the given object itself instead of a child, so the mesh moves with the pet.
// That is why it repeats the id check rather than going through Attach. The shadow setting is left
// untouched, unlike for hats and masks.
eng::MeshRenderer* BuildPet(eng::Object& pet, int id) {
  const std::shared_ptr<eng::Mesh>& mesh = PetMesh(id);
  if (!mesh) {
    eng::Log::Error("BuildPet: no such id {}", id);
    return nullptr;
  }
  return pet.AddComponent<eng::MeshRenderer>(mesh, PaintMaterial());
}

}  // namespace game::art
