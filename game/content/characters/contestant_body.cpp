// Contestant templates: the shared dressed figure, bots and lobby figures.
#include "content/characters/contestant_body.h"

#include <iterator>

#include "characters/bot.h"
#include "characters/character_lobby.h"
#include "characters/nav_mesh_mover.h"
#include "characters/ragdoll_controller.h"
#include "characters/skin_changer.h"
#include "content/art/palette.h"
#include "content/characters/contestant_animator.h"
#include "content/characters/skin_catalogue.h"
#include "data/game_layers.h"
#include "eng/anim/animator.h"
#include "eng/anim/ragdoll.h"
#include "eng/audio/audio_source.h"
#include "eng/core/random.h"
#include "eng/core/templates.h"
#include "eng/nav/nav_mesh_agent.h"
#include "eng/physics/layer_mask.h"

namespace game {

art::ContestantLook PlayerContestantLook() {
  art::ContestantLook look;
  look.hair = art::HairStyle::Short;
  look.hairColor = 0;
  look.skinTone = 1;
  look.face = SkinChanger::kPlayerFace;
  return look;
}

ContestantBody AddContestantBody(eng::Object& character, const ContestantBodyOptions& options) {
  ContestantBody body;
  character.SetLayer(layers::kContestant);
  art::ContestantLook look = options.look;
  if (options.randomLook) {
    eng::Random& random = eng::Random::Global();
    look.hair = static_cast<art::HairStyle>(random.Range(0, static_cast<int>(art::HairStyle::Count)));
    look.hairColor = random.Range(0, static_cast<int>(std::size(art::palette::kHairColors)));
    look.skinTone = random.Range(0, static_cast<int>(std::size(art::palette::kSkinTones)));
  }
  // The player's look replaces the draws rather than skipping them, so a seed dresses the crowd the same.
  if (options.player) look = PlayerContestantLook();
  look.hat = -1;  // hats are the skin changer's

  body.model = eng::CreateObject("Model", &character);
  body.model->SetLayer(layers::kContestant);
  body.rig = art::BuildContestant(*body.model, look);
  // After the rig: the controller binds to the bones it finds.
  body.animator = body.model->AddComponent<eng::Animator>();
  body.animator->SetController(ContestantAnimatorController());
  if (options.ragdoll) {
    eng::RagdollSettings settings;
    settings.layer = layers::kContestant;
    body.ragdoll = eng::Ragdoll::BuildHumanoid(*body.model, settings);
    body.ragdollController = body.model->AddComponent<RagdollController>();
  }

  body.skin = character.AddComponent<SkinChanger>();
  body.skin->dataTextureSkin = options.catalogue ? options.catalogue : &DefaultSkinCatalogue();
  for (eng::MeshRenderer* r : body.rig.bodyRenderers) body.skin->renderers.emplace_back(r);
  body.skin->faceRenderer = body.rig.face;
  // The figure keeps its own look, and takes the player's whenever it is the player (in tug of war
  // the player is picked among the built figures as the level starts).
  body.skin->dressHead = [rig = body.rig, own = look](bool isPlayer) mutable {
    art::SetContestantHead(rig, isPlayer ? PlayerContestantLook() : own);
  };

  body.audio = character.AddComponent<eng::AudioSource>();
  body.audio->SetSpatialBlend(1.0f);
  body.audio->SetMaxDistance(40.0f);
  return body;
}

void BuildBotTemplate(eng::Object& root) {
  AddContestantBody(root);
  auto* agent = root.AddComponent<eng::NavMeshAgent>();
  agent->SetRadius(0.4f);
  agent->SetHeight(1.8f);
  agent->SetStoppingDistance(0.3f);
  auto* mover = root.AddComponent<NavMeshMover>();
  mover->speed = 3.5f;
  mover->rotationSpeed = 360.0f;
  root.AddComponent<Bot>();
}

void BuildLobbyFigureTemplate(eng::Object& root, bool isPlayer) {
  ContestantBodyOptions options;
  options.ragdoll = false;
  options.player = isPlayer;
  AddContestantBody(root, options);
  root.AddComponent<CharacterLobby>()->isPlayer = isPlayer;
}

void RegisterCharacterTemplates() {
  eng::Templates::Register("Characters/Bot", BuildBotTemplate);
  // A registered builder receives just the root object, so each lambda fixes the isPlayer flag for
  // its name.
  eng::Templates::Register("Characters/LobbyFigure",
                           [](eng::Object& root) { BuildLobbyFigureTemplate(root, false); });
  eng::Templates::Register("Characters/LobbyPlayer",
                           [](eng::Object& root) { BuildLobbyFigureTemplate(root, true); });
}

}  // namespace game
