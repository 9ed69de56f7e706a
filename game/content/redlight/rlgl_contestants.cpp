// Red-light contestants: the shared figure dressed for the field, bots and the player.
#include "content/redlight/rlgl_contestants.h"

#include "characters/joystick_mover.h"
#include "eng/ui/rect_transform.h"
// The joystick header needs the full rect transform.
#include "content/art/accessories.h"
#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/characters/contestant_body.h"
#include "content/redlight/rlgl_animator.h"
#include "content/redlight/rlgl_props.h"
#include "eng/anim/animator.h"
#include "eng/anim/humanoid_rig.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "eng/ui/joystick.h"
#include "modes/redlight/rlgl_bot.h"
#include "modes/redlight/rlgl_player.h"

namespace game::redlight {
namespace {

using eng::Color;
using eng::Vec3;

constexpr int kCrownHat = 4;

// Carries pointers from AddFigure to Wire during one build. The crown and the knife hang under the
// contestant's root, so this struct owns neither.
struct Figure {
  ContestantBody body;
  eng::Object* crown = nullptr;
  eng::Rigidbody* knife = nullptr;
};

// Builds what bots and the player share. The caller adds its game component afterwards and passes
// the result to Wire, so the crown, the knife and the bones must exist by the time this returns.
Figure AddFigure(eng::Object& root, bool player = false) {
  Figure f;
  ContestantBodyOptions options;
  options.player = player;
  f.body = AddContestantBody(root, options);
  f.body.animator->SetController(RLGLAnimatorController());
  auto* controller = root.AddComponent<eng::CharacterController>();
  controller->SetRadius(0.38f);
  controller->SetHeight(1.8f);
  // Half of the 1.8 height either side of 0.92 puts the capsule from y 0.02 to 1.82, so it starts
  // just above the root's origin. Change the height and the centre together.
  controller->SetCenter({0, 0.92f, 0});
  controller->SetSkinWidth(0.05f);
  controller->SetStepOffset(0.3f);

  f.crown = eng::CreateObject("Crown", &root);
  f.crown->GetTransform()->SetLocalPosition({0, 2.2f, 0});
  f.crown->GetTransform()->SetLocalScale(Vec3(1.3f));
  art::BuildHat(*f.crown, kCrownHat);
  f.crown->SetActive(false);

  eng::Transform* hand = f.body.rig.bones[static_cast<size_t>(eng::Bone::HandR)];
  // Parented to the right-hand bone, so the offset and angles below are in the hand's space and
  // the knife follows the arm as it is animated.
  eng::Object* knife = eng::Instantiate(KnifeTemplate(), hand->GetObject());
  knife->GetTransform()->SetLocalPosition({0, -0.08f, 0.04f});
  knife->GetTransform()->SetLocalEulerAngles({90, 0, 0});
  knife->SetActive(false);
  f.knife = knife->GetComponent<eng::Rigidbody>();
  return f;
}

// A template because it matches RLGLBot and RLGLPlayer by field name alone: a component needs
// crown, model, bodyBone, knife and knifeTemplate, and renaming one of them in either class stops
// this from compiling.
template <typename T>
void Wire(T* c, const Figure& f) {
  c->crown = f.crown;
  c->model = f.body.model;
  c->bodyBone = f.body.rig.bones[static_cast<size_t>(eng::Bone::Chest)];
  c->knife = f.knife;
  c->knifeTemplate = &KnifeTemplate();
}

std::shared_ptr<eng::Mesh> MarkerRingMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetColor(art::palette::kCoin);
    b.AddTorus({0, 0.04f, 0}, 0.62f, 0.06f, 24, 6);
    return b.Build("player ring");
  }();
  return mesh;
}

// A red octagonal stop sign on a short post, facing the camera behind the player (-Z).
std::shared_ptr<eng::Mesh> StopSignMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    // Turned so the discs' axis points at the camera (-Z); +Y of the discs becomes -Z.
    b.SetTransform(glm::mat4_cast(eng::Euler(-90, 0, 22.5f)));
    b.SetColor(Color::White());
    b.AddCylinder({0, 0.0f, 0}, 0.5f, 0.03f, 8);
    b.SetColor(art::palette::kDanger);
    // The red disc is 0.06 smaller in radius and sits further along the axis, which leaves the
    // white one showing as a rim.
    b.AddCylinder({0, 0.025f, 0}, 0.44f, 0.03f, 8);
    // Drops the turn used for the discs, so the bar's size and its 0.06 offset towards the camera
    // are read in the sign's own axes.
    b.SetTransform(glm::mat4(1.0f));
    b.SetColor(Color::White());
    b.AddBox({0, 0, -0.06f}, {0.56f, 0.14f, 0.02f});
    return b.Build("stop sign");
  }();
  return mesh;
}

}  // namespace

// The fields are filled in after AddComponent, which is why this has to run inside a build: the
// bot must not wake before Wire and the tuning are done.
RLGLBot* BuildBot(eng::Object& root, const BotTuning& tuning) {
  Figure f = AddFigure(root);
  auto* bot = root.AddComponent<RLGLBot>();
  Wire(bot, f);
  bot->speed = tuning.speed;
  bot->chances = tuning.chances;
  bot->distanceCheckAhead = tuning.distanceCheckAhead;
  bot->sphereCheckRadius = tuning.sphereCheckRadius;
  return bot;
}

RLGLPlayer* BuildPlayer(eng::Object& root, float speed) {
  Figure f = AddFigure(root, true);
  auto* mover = root.AddComponent<JoystickMover>();
  mover->rotationSpeed = 180.0f;
  auto* player = root.AddComponent<RLGLPlayer>();
  Wire(player, f);
  player->speed = speed;
  player->joystickMover = mover;

  eng::Object* ring = eng::CreateObject("Indicator", &root);
  art::AddProp(*ring, "Ring", MarkerRingMesh(), {0, 0, 0}, art::GlowMaterial());
  player->indicator = ring;
  eng::Object* sign = eng::CreateObject("DoNotMove", &root);
  // The sign's radius is 0.5, so its lower edge is near 2.25, just over the crown's position at
  // 2.2.
  sign->GetTransform()->SetLocalPosition({0, 2.75f, 0});
  art::AddProp(*sign, "Sign", StopSignMesh());
  sign->SetActive(false);
  player->doNotMoveIndicator = sign;
  return player;
}

// The lambda passes no speed, so a player made from this template starts at kPlayerSpeed whatever
// speed the scene's own player was built with.
const eng::Template& PlayerTemplate() {
  static const eng::Template t{"RedLight/Player", [](eng::Object& root) { BuildPlayer(root); }};
  return t;
}

}  // namespace game::redlight
