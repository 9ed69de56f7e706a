// The giant doll: body and head meshes in doll proportions, scaled up to the field's far end.
#include "content/art/doll.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "eng/render/mesh_builder.h"

namespace game::art {
namespace {

using eng::Mat4;
using eng::MeshBuilder;
using eng::Vec3;

// The scale is baked into the vertices through the builder's transform, not set on the objects.
// Positions given to child objects therefore have to be multiplied by kScale by hand, as BuildDoll
// does for the head and the lamps.
constexpr float kScale = 4.0f;   // the doll is modelled about 1.75 units tall
constexpr float kNeckY = 1.20f;  // neck height in model units
const Color kDollSkin = Color::FromHex(0xF7D9BF);
const Color kSock = Color::FromHex(0xFAFAF7);
const Color kShoe = Color::FromHex(0x2A2224);

// Matrices apply from right to left: the shape is turned about its own origin, moved to p in model
// units, then everything is scaled. A p of {0, 1, 0} ends up at y = 4.
Mat4 Place(Vec3 p, Vec3 euler = {0, 0, 0}) {
  return glm::scale(Mat4(1.0f), Vec3(kScale)) * glm::translate(Mat4(1.0f), p) *
         glm::mat4_cast(eng::Euler(euler));
}

// Everything below the neck in one mesh, with its origin on the ground between the shoes: a shoe
// is 0.08 high and centred at 0.04, so its sole lies at y = 0.
std::shared_ptr<eng::Mesh> BodyMesh() {
  MeshBuilder b;
  b.SetTransform(Place({0, 0, 0}));
  for (float s : {-1.0f, 1.0f}) {
    const float x = s * 0.09f;
    b.SetColor(kShoe);
    b.AddRoundedBox({x, 0.04f, 0.03f}, {0.12f, 0.08f, 0.22f}, 0.035f, 2);
    b.SetColor(kSock);
    b.AddCylinder({x, 0.17f, 0}, 0.055f, 0.2f, 10);
    b.SetColor(kDollSkin);
    b.AddCylinder({x, 0.42f, 0}, 0.052f, 0.32f, 10);
  }
  // Pinafore: a flared skirt, a bodice and shoulder straps.
  b.SetColor(palette::kDollOrange);
  // The skirt spans y 0.52 to 0.80 and the bodice starts at 0.78, so the two overlap and leave no
  // gap at the waist.
  b.AddFrustum({0, 0.66f, 0}, 0.34f, 0.19f, 0.28f, 16);
  b.AddRoundedBox({0, 0.90f, 0}, {0.34f, 0.24f, 0.22f}, 0.07f, 2);
  // The straps are 0.235 deep against the bodice's 0.22, so they stand out 0.0075 at front and
  // back instead of sharing its surface.
  for (float s : {-1.0f, 1.0f}) b.AddRoundedBox({s * 0.10f, 1.04f, 0}, {0.06f, 0.08f, 0.235f}, 0.02f, 1);
  // Shirt: collar, shoulders and puffed sleeves.
  b.SetColor(palette::kDollYellow);
  b.AddRoundedBox({0, 1.07f, 0}, {0.36f, 0.10f, 0.22f}, 0.05f, 2);
  b.AddCylinder({0, 1.15f, 0}, 0.07f, 0.08f, 10);
  for (float s : {-1.0f, 1.0f}) {
    b.AddEllipsoid({s * 0.22f, 1.02f, 0}, {0.16f, 0.16f, 0.16f}, 10, 6);
    b.SetColor(kDollSkin);
    // The arm is modelled about its own middle and tilted outwards, mirrored by s. The transform
    // and the colour are put back at the end of the pass, because the second sleeve is given in
    // body coordinates and must be yellow.
    b.SetTransform(Place({s * 0.25f, 0.80f, 0.02f}, {0, 0, s * 6}));
    b.AddCapsule({0, 0, 0}, 0.045f, 0.36f, 10, 3);
    b.AddSphere({0, -0.19f, 0}, 0.055f, 10, 6);
    b.SetTransform(Place({0, 0, 0}));
    b.SetColor(palette::kDollYellow);
  }
  return b.Build("doll body");
}

// The head, modelled around the neck pivot.
std::shared_ptr<eng::Mesh> HeadMesh() {
  MeshBuilder b;
  b.SetTransform(glm::scale(Mat4(1.0f), Vec3(kScale)));
  // The skull is 0.48 high and centred 0.24 above the pivot, so it spans 0 to 0.48. EyesMesh
  // repeats this centre and BuildDoll uses the 0.48 for the height; change them together.
  const Vec3 c(0, 0.24f, 0);
  b.SetColor(kDollSkin);
  b.SetSmooth(true);
  b.AddEllipsoid(c, {0.50f, 0.48f, 0.46f}, 18, 12);
  b.SetSmooth(false);
  // Black bob: crown, back and sides, a straight fringe, and two little bunches with orange ties.
  b.SetColor(palette::kHairBlack);
  b.AddEllipsoid(c + Vec3(0, 0.06f, -0.02f), {0.54f, 0.44f, 0.50f}, 16, 10);
  b.AddRoundedBox(c + Vec3(0, -0.07f, -0.10f), {0.56f, 0.34f, 0.32f}, 0.12f, 2);
  for (float s : {-1.0f, 1.0f}) {
    b.AddRoundedBox(c + Vec3(s * 0.245f, -0.06f, 0.04f), {0.09f, 0.34f, 0.30f}, 0.04f, 2);
    b.AddSphere(c + Vec3(s * 0.30f, 0.12f, -0.06f), 0.075f, 10, 6);
    b.SetColor(palette::kDollOrange);
    b.AddTorus(c + Vec3(s * 0.26f, 0.11f, -0.05f), 0.035f, 0.015f, 10, 4);
    // Colour is builder state: the second side's hair and the fringe after the loop need black
    // again.
    b.SetColor(palette::kHairBlack);
  }
  b.AddRoundedBox(c + Vec3(0, 0.135f, 0.205f), {0.40f, 0.10f, 0.06f}, 0.03f, 1);
  // Face: rosy cheeks and a small red mouth (the eyes are their own renderer).
  b.SetColor(palette::kBlush);
  for (float s : {-1.0f, 1.0f})
    b.AddEllipsoid(c + Vec3(s * 0.14f, -0.07f, 0.185f), {0.08f, 0.045f, 0.03f}, 8, 4);
  b.SetColor(palette::kLipRed);
  b.AddEllipsoid(c + Vec3(0, -0.11f, 0.218f), {0.07f, 0.028f, 0.025f}, 8, 4);
  return b.Build("doll head");
}

// Modelled about the same neck pivot as the head, so the eyes line up with the face without an
// offset on their object.
std::shared_ptr<eng::Mesh> EyesMesh() {
  MeshBuilder b;
  b.SetTransform(glm::scale(Mat4(1.0f), Vec3(kScale)));
  const Vec3 c(0, 0.24f, 0);
  for (float s : {-1.0f, 1.0f}) {
    b.SetColor(palette::kInk);
    b.AddEllipsoid(c + Vec3(s * 0.095f, 0.0f, 0.205f), {0.085f, 0.10f, 0.05f}, 10, 6);
    b.SetColor(Color::White());
    // The glint is shifted by +0.02 on both eyes rather than mirrored, as if one light were
    // reflected in both.
    b.AddSphere(c + Vec3(s * 0.095f + 0.02f, 0.025f, 0.228f), 0.016f, 6, 4);
  }
  return b.Build("doll eyes");
}

}  // namespace

// The meshes are built on the first call and shared by later dolls, while objects, renderers and
// lights are made anew for each root. The rig holds plain pointers to them.
DollRig BuildDoll(eng::Object& root) {
  static const auto body = BodyMesh();
  static const auto headMesh = HeadMesh();
  static const auto eyesMesh = EyesMesh();
  DollRig rig;
  eng::Object* bodyObject = eng::CreateObject("Body", &root);
  rig.renderers.push_back(bodyObject->AddComponent<eng::MeshRenderer>(body, PaintMaterial()));

  eng::Object* head = eng::CreateObject("Head", &root);
  head->GetTransform()->SetLocalPosition({0, kNeckY * kScale, 0});
  rig.head = head->GetTransform();
  rig.renderers.push_back(head->AddComponent<eng::MeshRenderer>(headMesh, PaintMaterial()));
  // A child of the head, so the eyes turn with it; the lamps below hang there for the same reason.
  eng::Object* eyes = eng::CreateObject("Eyes", head);
  rig.eyes = eyes->AddComponent<eng::MeshRenderer>(eyesMesh, PaintMaterial());
  rig.eyes->GetMaterial()->SetEmissionColor(Color::Black());
  rig.eyes->SetCastShadows(false);
  rig.renderers.push_back(rig.eyes);
  for (int i = 0; i < 2; ++i) {
    eng::Object* lamp = eng::CreateObject(i == 0 ? "EyeLightL" : "EyeLightR", head);
    // In front of the eye meshes: z is 0.30 * 4 = 1.2, while the eyes are centred at 0.205 * 4 =
    // 0.82.
    lamp->GetTransform()->SetLocalPosition(Vec3((i == 0 ? -0.095f : 0.095f), 0.24f, 0.30f) * kScale);
    eng::Light* light = lamp->AddComponent<eng::Light>(eng::LightType::Point);
    light->SetColor(Color::FromHex(0xFF3B30));
    light->SetRange(6.0f);
    light->SetIntensity(0.0f);
    rig.eyeLights[static_cast<size_t>(i)] = light;
  }
  // (1.20 + 0.48) * 4 = 6.72, measured from the root to the top of the skull.
  rig.height = (kNeckY + 0.48f) * kScale;
  return rig;
}

}  // namespace game::art
