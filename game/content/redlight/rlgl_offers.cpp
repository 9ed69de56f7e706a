// Red-light offers: power-up cards and their pictures, the blow-up offer, the doll's rag doll and the
// shield bubble.
#include "content/redlight/rlgl_offers.h"

#include <string>

#include "characters/ragdoll_controller.h"
#include "characters/shield.h"
#include "content/art/art_materials.h"
#include "content/redlight/rlgl_hazards.h"
#include "content/sound/synth_bank.h"
#include "content/ui/painted_icons.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_style.h"
#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "modes/redlight/powerups/rlgl_doll_explosion.h"
#include "modes/redlight/powerups/rlgl_power_up.h"
#include "modes/redlight/rlgl_player.h"

namespace game::redlight {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Puts together the power-up cards, the blow-up offer, the doll's rag doll and the player's shield
// bubble, and ties each component to the objects it works on. The icon painters feed BuildCard,
// which BuildPowerUpOffers calls once per entry of its card table; ModelBounds sizes the collider
// in AddDollRagdoll. Pictures and the bubble mesh are made on first use and kept in function
// statics. Child order is part of the result, so adding or moving a child can break whoever reads
// it by position.
constexpr int kIcon = 256;
const Color kInk = Color::FromHex(0x24163A);

// [SECTION] Pictures
eng::Sprite ShieldIcon() {
  eng::ImagePainter p(kIcon, kIcon);
  // Points are in texels with y growing downwards, so {128, 226} is the lower tip of the shield.
  const Shape shield = Shape::Polygon({{128, 30}, {214, 62}, {206, 142}, {128, 226}, {50, 142}, {42, 62}});
  // The ink goes down first and 10 texels larger, so the gradient painted over it leaves only a
  // rim. Filling in another order would cover the picture.
  p.Fill(shield.Grow(10), kInk);
  p.FillGradient(shield, Color::FromHex(0x7FD4FF), Color::FromHex(0x2F7FE0));
  const Shape inner = Shape::Polygon({{128, 58}, {186, 80}, {180, 136}, {128, 194}, {76, 136}, {70, 80}});
  p.Fill(inner, Color(1, 1, 1, 0.28f));
  p.Fill(Shape::Star({128, 122}, 44, 19), Color::White());
  return IconSprite(p, "powerup_shield");
}

eng::Sprite KnifeIcon() {
  eng::ImagePainter p(kIcon, kIcon);
  const Shape blade = Shape::Polygon({{70, 186}, {178, 50}, {206, 40}, {196, 70}, {92, 206}});
  const Shape guard = Shape::Capsule({58, 166}, {112, 218}, 12);
  const Shape grip = Shape::Capsule({74, 202}, {44, 232}, 15);
  // The three parts are joined before the outline is grown, so the ink runs round the whole knife
  // and not between blade, guard and grip.
  const Shape all = blade.Union(guard).Union(grip);
  p.Fill(all.Grow(10), kInk);
  p.FillGradient(blade, Color::FromHex(0xF4F8FB), Color::FromHex(0xA9B7C4));
  p.Fill(guard, Color::FromHex(0xFFC83D));
  p.Fill(grip, Color::FromHex(0x8E5A32));
  return IconSprite(p, "powerup_knife");
}

eng::Sprite SpeedIcon() {
  eng::ImagePainter p(kIcon, kIcon);
  const Shape bolt = Shape::Polygon({{150, 24}, {62, 142}, {120, 142}, {100, 232}, {196, 106}, {136, 106}});
  p.Fill(bolt.Grow(10), kInk);
  p.FillGradient(bolt, Color::FromHex(0xFFF07A), Color::FromHex(0xFF9F1C));
  // Three streaks trailing the bolt, each 36 texels lower and 8 shorter than the last: y 92, 128
  // and 164, ending at x 56, 48 and 40.
  for (int i = 0; i < 3; ++i) {
    const float y = 92.0f + static_cast<float>(i) * 36.0f;
    p.Fill(Shape::Capsule({20, y}, {56.0f - static_cast<float>(i) * 8.0f, y}, 7), Color::White());
  }
  return IconSprite(p, "powerup_speed");
}

struct Card {
  RLGLPowerUp::PowerUpType type;
  const char* name;
  const char* title;
  Color color;
};

// The RLGLPowerUp sits on the outer root and gets the button, its child, through btnSelect. The
// strip, picture and title all hang from the button's face; `x` is the offset from the middle of
// the row.
RLGLPowerUp* BuildCard(eng::Object* row, const Card& card, float x) {
  const Vec2 size{260, 280};
  eng::RectTransform* root = ui_style::Place(row, card.name, {0.5f, 0.5f}, {x, 0}, size);
  eng::Button* button =
      ui_style::ChunkyButton(root->GetObject(), "Button", "", card.color, {0.5f, 0.5f}, {0, 0}, size);
  eng::Object* face = button->GetObject();
  // The price strip comes first: the card reads it as [video icon, label].
  eng::RectTransform* price = ui_style::Place(face, "Price", {0.5f, 0.0f}, {0, 58}, {220, 64});
  ui_style::Image(price->GetObject(), "Video", ui_icons::Video(), Color::White(), {0.5f, 0.5f}, {-62, 0},
                  Vec2(62));
  ui_style::Label(price->GetObject(), "Label", "TAKE", 44, Color::White(), {0.5f, 0.5f}, {34, 0}, {130, 60});
  // Painted when the first card is built and shared by later ones; `picture` may be a reference
  // because these last for the whole process. A type other than Shield or Weapon falls through to
  // the speed picture, so a new type needs its own case.
  static const eng::Sprite shield = ShieldIcon(), knife = KnifeIcon(), speed = SpeedIcon();
  const eng::Sprite& picture = card.type == RLGLPowerUp::PowerUpType::Shield   ? shield
                               : card.type == RLGLPowerUp::PowerUpType::Weapon ? knife
                                                                               : speed;
  ui_style::Image(face, "Icon", picture, Color::White(), {0.5f, 0.5f}, {0, 40}, Vec2(130));
  ui_style::Label(face, "Name", card.title, 40, Color::White(), {0.5f, 1.0f}, {0, -30}, {240, 50});
  auto* powerUp = root->GetObject()->AddComponent<RLGLPowerUp>();
  powerUp->powerUpType = card.type;
  powerUp->btnSelect = button;
  return powerUp;
}

// [SECTION] Doll
const std::shared_ptr<eng::Mesh>& BubbleMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetSmooth(true);
    // Radius 1, so the scale of the object that shows the mesh is directly the bubble's half-size
    // on each axis.
    b.AddSphere({0, 0, 0}, 1.0f, 20, 12);
    return b.Build("shield bubble");
  }();
  return mesh;
}

// Joins the mesh boxes of body and head into one box in the doll's space. A missing head, renderer
// or mesh is skipped; if nothing is left, the result is a default Bounds.
eng::Bounds ModelBounds(eng::Object& doll, eng::Object& body, eng::Object* head) {
  eng::Transform* dollT = doll.GetTransform();
  eng::Bounds total;
  bool any = false;
  for (eng::Object* part : {&body, head}) {
    if (!part) continue;
    auto* r = part->GetComponent<eng::MeshRenderer>();
    if (!r || !r->GetMesh()) continue;
    const eng::Bounds b = r->GetMesh()->LocalBounds();
    // The parts carry no scale or turn of their own relative to the doll: offsets are enough.
    const Vec3 offset = dollT->InverseTransformPoint(part->GetTransform()->Position());
    // A mesh centred at height 1 on a part sitting 4 above the doll's origin gives a box centred
    // at height 5.
    const eng::Bounds moved{b.center + offset, b.extents};
    // The first box replaces `total` instead of growing it, so the default box never stretches the
    // result.
    if (any) {
      total.Encapsulate(moved);
    } else {
      total = moved;
      any = true;
    }
  }
  return total;
}

}  // namespace

std::vector<RLGLPowerUp*> BuildPowerUpOffers(eng::Object& powerUpPanel) {
  eng::RectTransform* row = ui_style::Place(&powerUpPanel, "Row", {0.5f, 1.0f}, {0, -150}, {900, 290});
  // The row is the panel's first child, drawn under "NO THANKS" and laid out above it.
  row->GetTransform()->SetAsFirstSibling();
  // The returned vector keeps this order: shield, knife, speed.
  const Card cards[] = {
      {RLGLPowerUp::PowerUpType::Shield, "PowerUpShield", "SHIELD", ui_style::kSky},
      {RLGLPowerUp::PowerUpType::Weapon, "PowerUpKnife", "KNIFE", ui_style::kDanger},
      {RLGLPowerUp::PowerUpType::Speed, "PowerUpSpeed", "SPEED", ui_style::kGo},
  };
  std::vector<RLGLPowerUp*> made;
  // Gives x -290, 0 and 290. Cards 260 wide then have gaps of 30 and span 840 of the row's 900.
  for (int i = 0; i < 3; ++i)
    made.push_back(BuildCard(row->GetObject(), cards[i], (static_cast<float>(i) - 1.0f) * 290.0f));
  return made;
}

RLGLDollExplosion* AddDollExplosionOffer(eng::Object& button, eng::Object& doll) {
  if (eng::Object* halo = button.FindChild("Highlight")) halo->GetTransform()->SetSiblingIndex(1);
  auto* jingle = button.AddComponent<eng::AudioSource>();
  jingle->SetClip(game::SynthBank::Get(game::SynthSound::Reward));
  auto* offer = button.AddComponent<RLGLDollExplosion>();
  // Only the address is stored, which works because the template keeps a stable one.
  offer->mineRing = &MineRingTemplate();
  // The thud gets an object of its own under the doll, so the sound comes from wherever the doll
  // is.
  eng::Object* thud = eng::CreateObject("Thud", &doll);
  auto* source = thud->AddComponent<eng::AudioSource>();
  source->SetClip(game::SynthBank::Get(game::SynthSound::BreakRock));
  source->SetSpatialBlend(1.0f);
  source->SetMaxDistance(250.0f);
  offer->hitTheGroundAudio = source;
  return offer;
}

RagdollController* AddDollRagdoll(eng::Object& doll) {
  eng::Object* body = doll.FindChild("Body");
  if (!body) {
    eng::Log::Error("AddDollRagdoll: {} has no Body to throw", doll.Name());
    return nullptr;
  }
  eng::Object* head = doll.FindChild("Head");
  const eng::Bounds bounds = ModelBounds(doll, *body, head);
  // Keeps the world pose, so the head stays where it was while its parent changes.
  if (head) head->GetTransform()->SetParent(body->GetTransform(), true);
  eng::Object* rig = eng::CreateObject("Rig", &doll);
  rig->GetTransform()->SetAsFirstSibling();
  // Hips and rig are left at the doll's origin, so the bounds, measured in the doll's space, serve
  // unchanged as the collider's centre and size. Moving either object would shift the box off the
  // model.
  eng::Object* hips = eng::CreateObject("Hips", rig);
  auto* hip = hips->AddComponent<eng::Rigidbody>();
  // Kinematic, so gravity and hits leave the standing doll alone until the body is made dynamic.
  hip->SetIsKinematic(true);
  hip->SetAngularDrag(0.5f);
  auto* box = hips->AddComponent<eng::BoxCollider>();
  box->SetCenter(bounds.center);
  box->SetSize(bounds.Size());
  auto* controller = rig->AddComponent<RagdollController>();
  // The rag doll is a single rigidbody, which is therefore both the whole list and the hip.
  controller->ragdollRigidbodies = {hip};
  controller->hip = hip;
  return controller;
}

eng::Object* AddPlayerShield(RLGLPlayer& player) {
  eng::Object* shield = eng::CreateObject("Shield", player.GetObject());
  shield->SetTag("Shield");
  shield->AddComponent<Shield>();
  shield->GetTransform()->SetLocalPosition({0, 0.95f, 0});
  // With the unit sphere this is 0.95 to each side and 1.15 up and down; centred at height 0.95,
  // the bubble runs from -0.2 to 2.1 in the player's space.
  shield->GetTransform()->SetLocalScale({0.95f, 1.15f, 0.95f});
  auto* bubble = shield->AddComponent<eng::MeshRenderer>(BubbleMesh(), art::GlassMaterial());
  bubble->SetCastShadows(false);
  // The tint goes into a property block because the glass material is shared; colouring the
  // material itself would change other glass too.
  eng::MaterialPropertyBlock block;
  block.SetColor("_BaseColor", Color(0.45f, 0.8f, 1.0f, 0.3f));
  bubble->SetPropertyBlock(block);
  shield->SetActive(false);
  player.shield = shield;
  return shield;
}

}  // namespace game::redlight
