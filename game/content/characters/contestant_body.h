// Contestant templates: the dressed figure every contestant shares, and the bot and lobby figures made on it.
#pragma once

#include "content/art/contestant.h"
#include "eng/core/object.h"

namespace eng {
class Animator;
class AudioSource;
class Ragdoll;
}  // namespace eng

namespace game {

class DataTextureSkin;
class RagdollController;
class SkinChanger;

struct ContestantBodyOptions {
  /// The wearable catalogue; nullptr takes DefaultSkinCatalogue().
  const DataTextureSkin* catalogue = nullptr;
  /// Give the figure ragdoll bodies and a RagdollController.
  bool ragdoll = true;
  /// Pick hair, hair colour and skin tone at random (else `look`'s).
  bool randomLook = true;
  /// The player's own figure: PlayerContestantLook() instead of `look` or a random one, so the player
  /// looks the same in the lobby and in every level.
  bool player = false;
  art::ContestantLook look;
};

/// The player's look: hair, hair colour, skin tone and face never change between scenes.
art::ContestantLook PlayerContestantLook();

/// What AddContestantBody made.
struct ContestantBody {
  eng::Object* model = nullptr;  ///< the first child: Animator, bones and parts
  art::ContestantRig rig;
  eng::Animator* animator = nullptr;
  SkinChanger* skin = nullptr;
  eng::AudioSource* audio = nullptr;
  eng::Ragdoll* ragdoll = nullptr;
  RagdollController* ragdollController = nullptr;
};

/// Dresses `character` (put it on the contestant layer) with the shared figure: a first child "Model"
/// with the contestant Animator and the rig, a SkinChanger wired to the body and face renderers, and a
/// 3D AudioSource. Add the mover and the Character afterwards (or build inside a template), so the
/// Character finds them when it wakes.
ContestantBody AddContestantBody(eng::Object& character, const ContestantBodyOptions& options = {});

/// Template builders: a wandering Bot on the walkable mesh, and a lobby figure (the player's or not).
void BuildBotTemplate(eng::Object& root);
void BuildLobbyFigureTemplate(eng::Object& root, bool isPlayer);

/// Registers "Characters/Bot", "Characters/LobbyFigure" and "Characters/LobbyPlayer" (again after the
/// registry was cleared).
void RegisterCharacterTemplates();

}  // namespace game
