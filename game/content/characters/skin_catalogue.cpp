// The wearable catalogue built from the art: textures, icons, and templates for faces, hats, masks and pets.
#include "content/characters/skin_catalogue.h"

#include <deque>
#include <string>

#include "characters/pet.h"
#include "content/art/accessories.h"
#include "content/art/art_materials.h"
#include "content/art/art_textures.h"
#include "content/art/contestant.h"
#include "content/characters/contestant_animator.h"
#include "content/characters/item_icons.h"
#include "eng/anim/animator.h"
#include "eng/core/object.h"
#include "eng/physics/character_controller.h"
#include "eng/render/mesh_renderer.h"

namespace game {
namespace {

// Turns the art library's numbered wearables into one catalogue of textures, icons and spawnable
// templates. The templates are made first and held in a static, then the catalogue is filled with
// pointers to them. Textures, icons and templates of one kind are added by the same index, so that
// index must mean the same item in every list. Both objects are built on first use.
void BuildFace(eng::Object& root) {
  auto* r = root.AddComponent<eng::MeshRenderer>(art::FacePatchMesh(), art::FaceMaterial());
  r->SetCastShadows(false);
}

void BuildPetTemplate(eng::Object& root, int id) {
  root.SetTag("Pet");
  auto* controller = root.AddComponent<eng::CharacterController>();
  controller->SetRadius(0.18f);
  controller->SetHeight(0.5f);
  // The centre is half the height of 0.5, so the bottom of the capsule rests at the root's origin.
  controller->SetCenter({0, 0.25f, 0});
  controller->SetStepOffset(0.12f);
  controller->SetSkinWidth(0.02f);
  root.AddComponent<Pet>();
  eng::Object* model = eng::CreateObject("Model", &root);
  // The name "Body" must match the one keyed in the pet clips. Animating this child leaves the
  // root, which carries the character controller, free to be moved separately.
  art::BuildPet(*eng::CreateObject("Body", model), id);
  // After the body: the controller binds to the transforms it finds.
  model->AddComponent<eng::Animator>()->SetController(PetAnimatorController());
}

/// Templates of the catalogue, kept in place for the process (the pool tells templates apart by address).
struct Templates {
  eng::Template face{"Characters/Face", BuildFace};
  // A deque keeps its elements in place when more are pushed at the end; a vector could move them
  // while growing and change the addresses that identify them.
  std::deque<eng::Template> hats, masks, pets;
};

Templates& CatalogueTemplates() {
  static Templates t = [] {
    Templates out;
    for (int i = 0; i < art::kHatCount; ++i) {
      // The index is captured by value because the builder runs when an item is created, after
      // this loop has ended.
      out.hats.push_back({"Characters/Hats/" + std::string(art::HatName(i)),
                          [i](eng::Object& root) { art::BuildHat(root, i); }});
    }
    for (int i = 0; i < art::kMaskCount; ++i) {
      out.masks.push_back({"Characters/Masks/" + std::string(art::MaskName(i)),
                           [i](eng::Object& root) { art::BuildMask(root, i); }});
    }
    for (int i = 0; i < art::kPetCount; ++i) {
      out.pets.push_back({"Characters/Pets/" + std::string(art::PetName(i)),
                          [i](eng::Object& root) { BuildPetTemplate(root, i); }});
    }
    return out;
  }();
  return t;
}

DataTextureSkin BuildCatalogue() {
  DataTextureSkin c;
  for (int i = 0; i < art::SkinCount(); ++i) {
    c.skinTextures.push_back(art::SkinTexture(i));
    c.skinIcons.push_back(SkinIcon(art::Colorways()[static_cast<size_t>(i)]));
  }
  // Numbers are given as a count and a maker function rather than a filled list, so building the
  // catalogue creates none of the 456 number textures.
  c.numberTextureCount = kContestantNumberCount;
  c.numberTextureMaker = [](int index) { return art::NumberTexture(PrintedContestantNumber(index)); };
  for (int i = 0; i < art::FaceCount(); ++i) c.faceTextures.push_back(art::FaceTexture(i));
  c.winTexture = art::WinFaceTexture();
  c.loseTexture = art::LoseFaceTexture();

  // This static is completed before the catalogue that points into it, so at exit it is destroyed
  // after the catalogue.
  Templates& t = CatalogueTemplates();
  c.faceRenderer = &t.face;
  for (int i = 0; i < art::kHatCount; ++i) {
    c.Hats.push_back(&t.hats[static_cast<size_t>(i)]);
    c.hatIcons.push_back(MeshIcon(*art::HatMesh(i), "icon hat " + std::string(art::HatName(i))));
  }
  for (int i = 0; i < art::kMaskCount; ++i) {
    c.masks.push_back(&t.masks[static_cast<size_t>(i)]);
    c.maskIcons.push_back(MeshIcon(*art::MaskMesh(i), "icon mask " + std::string(art::MaskName(i))));
  }
  for (int i = 0; i < art::kPetCount; ++i) {
    c.pets.push_back(&t.pets[static_cast<size_t>(i)]);
    c.petIcons.push_back(MeshIcon(*art::PetMesh(i), "icon pet " + std::string(art::PetName(i))));
  }
  return c;
}

}  // namespace

// Indices 0 to 455 map one to one onto the numbers 1 to 456, so no two of them print alike.
int PrintedContestantNumber(int index) {
  return index == 0 ? kContestantNumberCount : index;
}

const DataTextureSkin& DefaultSkinCatalogue() {
  static const DataTextureSkin catalogue = BuildCatalogue();
  return catalogue;
}

}  // namespace game
