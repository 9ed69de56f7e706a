// The guards as figures: rifle, animator controllers and the two builders.
#include "content/soldier_figures.h"

#include <string>

#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/sound/synth_bank.h"
#include "eng/anim/animator.h"
#include "eng/anim/clip_builder.h"
#include "eng/anim/humanoid_clips.h"
#include "eng/audio/audio_source.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/particle_system.h"
#include "modes/finale/soldier.h"
#include "modes/finale/soldier_coffin.h"
#include "modes/finale/soldier_skin.h"

namespace game {
namespace {

using eng::AnimatorConditionMode;
using eng::Bone;
using eng::ClipBuilder;
using eng::ClipPtr;
using eng::Vec3;

// Builds guards as animated figures: soldiers with a rifle, shot sound and muzzle flash, and
// unarmed dancers. BuildSoldier and BuildDancingGuard both start with AddGuardFigure, which makes
// the model, animator and skin, and differ in the controller they pass and in what they add
// afterwards. The clips are keyed in code and go into two controllers, each made once and shared
// by the figures that use it, so an edit to a state or transition reaches them all.
constexpr float kRifleLength = 0.9f;

// [SECTION] Clips
ClipPtr AimClip() {
  // Keys sets one rotation at each listed time, so equal first and last keys make this a still
  // pose that the loop holds for as long as needed.
  return ClipBuilder("Aim", 1.0f)
      .Loop()
      .Keys(Bone::UpperArmR, {0.0f, 1.0f}, {-80, 0, 6})
      .Keys(Bone::LowerArmR, {0.0f, 1.0f}, {-12, 0, 0})
      .Keys(Bone::UpperArmL, {0.0f, 1.0f}, {-78, 0, 30})
      .Keys(Bone::LowerArmL, {0.0f, 1.0f}, {-35, 0, 0})
      .Keys(Bone::Chest, {0.0f, 1.0f}, {4, -10, 0})
      .Keys(Bone::Head, {0.0f, 1.0f}, {6, 8, 0})
      .Build();
}

ClipPtr RecoilClip() {
  // Arms and chest begin and end on the values AimClip holds, so blending from and to Aim shows no
  // jump; change both clips together. The kick peaks at 0.06 s, with the right arm going from -80
  // to -98 and the chest from 4 to -6, then settles over 0.24 s.
  return ClipBuilder("Recoil", 0.3f)
      .Key(Bone::UpperArmR, 0.0f, {-80, 0, 6})
      .Key(Bone::UpperArmR, 0.06f, {-98, 0, 6})
      .Key(Bone::UpperArmR, 0.3f, {-80, 0, 6})
      .Keys(Bone::LowerArmR, {0.0f, 0.3f}, {-12, 0, 0})
      .Keys(Bone::UpperArmL, {0.0f, 0.3f}, {-78, 0, 30})
      .Keys(Bone::LowerArmL, {0.0f, 0.3f}, {-35, 0, 0})
      .Key(Bone::Chest, 0.0f, {4, -10, 0})
      .Key(Bone::Chest, 0.06f, {-6, -10, 0})
      .Key(Bone::Chest, 0.3f, {4, -10, 0})
      .Build();
}

// A rifle held across the body at rest.
ClipPtr GuardIdleClip() {
  // First and last keys match, so the loop has no seam. The middle key tips the chest by 2 degrees
  // and lowers the hips by 0.01, which reads as breathing.
  return ClipBuilder("GuardIdle", 2.0f)
      .Loop()
      .Keys(Bone::UpperArmR, {0.0f, 2.0f}, {-20, 0, 12})
      .Keys(Bone::LowerArmR, {0.0f, 2.0f}, {-70, 0, 0})
      .Keys(Bone::UpperArmL, {0.0f, 2.0f}, {-30, 0, -8})
      .Keys(Bone::LowerArmL, {0.0f, 2.0f}, {-60, 0, 0})
      .Keys(Bone::Chest, {0.0f, 2.0f}, {0, 0, 0})
      .Key(Bone::Chest, 1.0f, {2, 0, 0})
      .Hips(0.0f, {0, 0, 0})
      .Hips(1.0f, {0, -0.01f, 0})
      .Hips(2.0f, {0, 0, 0})
      .Build();
}

// Arms up, swaying from side to side.
ClipPtr SwayClip() {
  // Both arms turn 20 degrees the same way, left from -150 to -130 and right from 130 to 150, so
  // they swing together. Hips and chest turn against each other, 8 against -10, and swap sides at
  // 0.6 s.
  return ClipBuilder("Sway", 1.2f)
      .Loop()
      .Keys(Bone::UpperArmL, {0.0f, 1.2f}, {0, 0, -150})
      .Key(Bone::UpperArmL, 0.6f, {0, 0, -130})
      .Keys(Bone::UpperArmR, {0.0f, 1.2f}, {0, 0, 130})
      .Key(Bone::UpperArmR, 0.6f, {0, 0, 150})
      .Keys(Bone::Hips, {0.0f, 1.2f}, {0, 0, 8})
      .Key(Bone::Hips, 0.6f, {0, 0, -8})
      .Keys(Bone::Chest, {0.0f, 1.2f}, {0, 0, -10})
      .Key(Bone::Chest, 0.6f, {0, 0, 10})
      .Build();
}

// Fists pumped in the air on every beat.
ClipPtr PumpClip() {
  // At 0.25 s the right arm rises and its elbow opens from -60 to -10, just as the hips dip and
  // the head nods. One loop is one beat, so two a second.
  return ClipBuilder("Pump", 0.5f)
      .Loop()
      .Keys(Bone::UpperArmR, {0.0f, 0.5f}, {-150, 0, 10})
      .Key(Bone::UpperArmR, 0.25f, {-175, 0, 10})
      .Keys(Bone::LowerArmR, {0.0f, 0.5f}, {-60, 0, 0})
      .Key(Bone::LowerArmR, 0.25f, {-10, 0, 0})
      .Keys(Bone::UpperArmL, {0.0f, 0.5f}, {-40, 0, -10})
      .Keys(Bone::LowerArmL, {0.0f, 0.5f}, {-90, 0, 0})
      .Hips(0.0f, {0, 0, 0})
      .Hips(0.25f, {0, -0.06f, 0})
      .Hips(0.5f, {0, 0, 0})
      .Keys(Bone::Head, {0.0f, 0.5f}, {-10, 0, 0})
      .Key(Bone::Head, 0.25f, {12, 0, 0})
      .Build();
}

// Side steps with the arms swinging.
ClipPtr StepClip() {
  // The hips move towards the leg that is out: left leg at -20 with the hips at -0.08, then half a
  // loop later right leg at 20 with the hips at 0.08. The arms swing in opposite phase.
  return ClipBuilder("Step", 1.0f)
      .Loop()
      .Keys(Bone::UpperLegL, {0.0f, 1.0f}, {0, 0, -20})
      .Key(Bone::UpperLegL, 0.5f, {0, 0, 0})
      .Keys(Bone::UpperLegR, {0.0f, 1.0f}, {0, 0, 0})
      .Key(Bone::UpperLegR, 0.5f, {0, 0, 20})
      .Hips(0.0f, {-0.08f, 0, 0})
      .Hips(0.5f, {0.08f, 0, 0})
      .Hips(1.0f, {-0.08f, 0, 0})
      .Keys(Bone::UpperArmL, {0.0f, 1.0f}, {-40, 0, -30})
      .Key(Bone::UpperArmL, 0.5f, {30, 0, -30})
      .Keys(Bone::UpperArmR, {0.0f, 1.0f}, {30, 0, 30})
      .Key(Bone::UpperArmR, 0.5f, {-40, 0, 30})
      .Build();
}

// [SECTION] Figure
struct Figure {
  eng::Object* model = nullptr;
  art::GuardRig rig;
  eng::Animator* animator = nullptr;
  SoldierSkin* skin = nullptr;
};

// The animator goes on the "Model" child that holds the rig, while the skin goes on the root
// beside the components the builders add.
Figure AddGuardFigure(eng::Object& root, art::GuardRank rank, const eng::ControllerPtr& controller) {
  Figure f;
  f.model = eng::CreateObject("Model", &root);
  f.rig = art::BuildGuard(*f.model, rank);
  f.animator = f.model->AddComponent<eng::Animator>();
  f.animator->SetController(controller);
  f.skin = root.AddComponent<SoldierSkin>();
  // The coveralls: every part but the hands, boots and head, and the hood over it.
  for (int i = 0; i < static_cast<int>(f.rig.renderers.size()); ++i) {
    // The renderers start with one per bone, in Bone order. The cast means nothing from kBoneCount
    // on, which is why the test below checks `i` first.
    const Bone bone = static_cast<Bone>(i);
    const bool bare =
        i < eng::kBoneCount && (bone == Bone::HandL || bone == Bone::HandR || bone == Bone::FootL ||
                                bone == Bone::FootR || bone == Bone::Head);
    // Index kBoneCount, the one right after the bones, is the hood. Renderers after it are left
    // out, so the skin does not touch them.
    if (i <= eng::kBoneCount && !bare)
      f.skin->renderers.emplace_back(f.rig.renderers[static_cast<size_t>(i)]);
  }
  return f;
}

eng::ParticleSystem* MuzzleFlash(eng::Object& muzzle) {
  // A short yellow spit along the barrel, left behind where it was fired.
  const eng::ParticleSettings flash{.duration = 0.1f,
                                    .loop = false,
                                    .playOnAwake = false,
                                    .startLifetime = {0.06f, 0.12f},
                                    .startSpeed = {1.5f, 4.0f},
                                    .startSize = {0.12f, 0.3f},
                                    .startColor = eng::Color::FromHex(0xFFE066),
                                    .startColorAlt = eng::Color::FromHex(0xFF7B00),
                                    .space = eng::ParticleSpace::World,
                                    .rateOverTime = 0.0f,
                                    .bursts = {{0.0f, 12, 1, 0.1f}},
                                    .shapeAngle = 20.0f,
                                    .colorOverLifetime = true};
  // The single burst of 12 is the whole flash. It does not play on awake, so it shows only when
  // started through shootFX.
  return eng::CreateObject("ShootFX", &muzzle)->AddComponent<eng::ParticleSystem>(flash);
}

}  // namespace

const std::shared_ptr<eng::Mesh>& RifleMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetColor(art::palette::kInk);
    b.AddBox({0, 0.02f, 0.18f}, {0.07f, 0.1f, 0.46f});
    // The cylinder is made along Y; this turn lays it along Z and takes its centre {0, 0.55,
    // -0.02} to {0, 0.02, 0.55}, level with the body of the rifle.
    b.SetTransform(glm::mat4_cast(eng::Euler(90, 0, 0)));
    b.AddCylinder({0, 0.55f, -0.02f}, 0.022f, 0.5f, 8);
    // Without the reset the boxes below would be turned as well.
    b.ResetTransform();
    b.SetColor(art::palette::kMetalDark);
    b.AddBox({0, -0.06f, 0.1f}, {0.05f, 0.14f, 0.06f});
    b.AddBox({0, -0.07f, 0.26f}, {0.05f, 0.16f, 0.05f});
    b.SetColor(art::palette::kWoodDark);
    b.AddBox({0, -0.01f, -0.14f}, {0.06f, 0.12f, 0.22f});
    return b.Build("rifle");
  }();
  return mesh;
}

eng::ControllerPtr SoldierAnimatorController() {
  static const eng::ControllerPtr controller = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddParameter("Shoot", eng::AnimatorParameterType::Trigger);
    c->AddParameter("PrepareToAttack", eng::AnimatorParameterType::Bool);
    eng::AnimatorState& idle = c->AddState("Idle", GuardIdleClip());
    eng::AnimatorState& aim = c->AddState("Aim", AimClip());
    eng::AnimatorState& recoil = c->AddState("Shoot", RecoilClip());
    // The PrepareToAttack bool moves a soldier between Idle and Aim and back for as long as it is
    // set or cleared.
    idle.AddTransition(aim).When("PrepareToAttack", AnimatorConditionMode::If).Duration(0.2f);
    aim.AddTransition(idle).When("PrepareToAttack", AnimatorConditionMode::IfNot).Duration(0.3f);
    // Starts from any state, so a shot does not need the aim first. The blend of 0.03 s is over
    // before the recoil peaks at 0.06 s.
    c->Layer(0).AddAnyStateTransition(recoil).When("Shoot", AnimatorConditionMode::If).Duration(0.03f);
    // Both ways out wait for the end of the 0.3 s clip and test the same bool for opposite values,
    // so just one of them applies: back to Aim while attacking, otherwise down to Idle.
    recoil.AddTransition(aim)
        .ExitTime(1.0f)
        .When("PrepareToAttack", AnimatorConditionMode::If)
        .Duration(0.1f);
    recoil.AddTransition(idle)
        .ExitTime(1.0f)
        .When("PrepareToAttack", AnimatorConditionMode::IfNot)
        .Duration(0.4f);
    return c;
  }();
  return controller;
}

eng::ControllerPtr CoffinGuardAnimatorController() {
  static const eng::ControllerPtr controller = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddParameter("DanceValue", eng::AnimatorParameterType::Int);
    eng::AnimatorState& wait = c->AddState("Idle", eng::HumanoidClips::Idle());
    // The position in this table is the DanceValue that selects the clip. If kCoffinDanceCount
    // grows, add a clip here too, or the extra entries stay empty.
    const ClipPtr dances[kCoffinDanceCount] = {eng::HumanoidClips::Dance(), SwayClip(), PumpClip(),
                                               StepClip()};
    for (int i = 0; i < kCoffinDanceCount; ++i) {
      eng::AnimatorState& dance = c->AddState("Dance" + std::to_string(i), dances[i]);
      // Transitions lead only from Idle into a dance and none leads out, so changing DanceValue
      // later does not switch a guard that is already dancing.
      wait.AddTransition(dance)
          .When("DanceValue", AnimatorConditionMode::Equals, static_cast<float>(i))
          .Duration(0.1f);
    }
    return c;
  }();
  return controller;
}

Soldier* BuildSoldier(eng::Object& root, art::GuardRank rank, const eng::Template* bullet,
                      const std::function<Soldier*(eng::Object&)>& make) {
  Figure f = AddGuardFigure(root, rank, SoldierAnimatorController());
  // Hung from the rig's grip, so the rifle follows the animated hand.
  eng::MeshRenderer* rifle = art::AddProp(*f.rig.grip->GetObject(), "Rifle", RifleMesh());
  // Along the forearm, so the barrel points where the raised arms point.
  rifle->GetTransform()->SetLocalEulerAngles({90, 0, 0});
  eng::Object* muzzle = eng::CreateObject("Muzzle", rifle->GetObject());
  // 0.9 * 0.85 puts the muzzle 0.765 along the rifle, at the barrel's height of 0.02.
  muzzle->GetTransform()->SetLocalPosition({0, 0.02f, kRifleLength * 0.85f});
  auto* audio = root.AddComponent<eng::AudioSource>();
  audio->SetClip(game::SynthBank::Get(game::SynthSound::GunShot));
  audio->SetSpatialBlend(1.0f);
  audio->SetMaxDistance(80.0f);
  // `make` lets the caller add its own kind of Soldier. It runs when figure, rifle and sound are
  // in place but before shootFX, muzzle and bullet are set, so it can't use those three. It must
  // not return null, as the result is written to at once.
  Soldier* soldier = make ? make(root) : root.AddComponent<Soldier>();
  soldier->shootFX = MuzzleFlash(*muzzle);
  soldier->muzzle = muzzle->GetTransform();
  soldier->bullet = bullet;
  return soldier;
}

SoldierCoffin* BuildDancingGuard(eng::Object& root, art::GuardRank rank, int danceValue) {
  AddGuardFigure(root, rank, CoffinGuardAnimatorController());
  auto* guard = root.AddComponent<SoldierCoffin>();
  // Keep the value from 0 to below kCoffinDanceCount; the controller has a dance for those numbers
  // only.
  guard->danceValue = danceValue;
  return guard;
}

}  // namespace game
