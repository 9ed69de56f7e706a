// The finale scene: stage, podium and figures, and the ceremony's two cards.
#include "content/finale/finale_scene.h"

#include <memory>
#include <string>

#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/characters/contestant_body.h"
#include "content/sound/synth_bank.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_style.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/render/light.h"
#include "eng/render/mesh_builder.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "modes/finale/character_end_season.h"
#include "modes/finale/end_season_level_manager.h"

namespace game::finale {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Over the menu screens, under the top bar (as the games' displays).
constexpr int kSortOrder = 15;
// The stage colours are baked into the mesh by StageMesh, which is built once, so changing them at
// run time would not recolour a stage that already exists.
const Color kStageTop = Color::FromHex(0x5B2A86);
const Color kStageRim = Color::FromHex(0xFFC83D);
// The same colour as the tag inside the survivor count's text in BuildCards; the two are written
// separately, so a change to one needs the other.
const Color kSurvivorTint = Color::FromHex(0xE0FF00);

// Where the figures stand: the player on the podium's top step; the others on the lower steps, then
// in two rows behind it, in the order they are shown.
constexpr Vec3 kPlayerSpot{0.0f, 0.9f, 0.0f};
// BuildFinaleScene puts one figure on each entry. Raising kStageFigures without adding spots here
// still compiles, and the extra figures would then share a default Vec3 position.
constexpr Vec3 kSpots[kStageFigures] = {{-1.0f, 0.6f, 0.0f}, {1.0f, 0.4f, 0.0f},  {-2.0f, 0.0f, 1.3f},
                                        {2.0f, 0.0f, 1.3f},  {-0.7f, 0.0f, 1.6f}, {0.7f, 0.0f, 1.6f},
                                        {-1.4f, 0.0f, 2.6f}, {1.4f, 0.0f, 2.6f},  {0.0f, 0.0f, 2.8f}};

// Built on the first call and shared afterwards. The platform box is 0.1 high around y -0.05, so
// its top lies at y 0, the height the rear figures stand at, and it runs from z -1.5 to 4.5.
const std::shared_ptr<eng::Mesh>& StageMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetColor(kStageTop);
    b.AddBox({0, -0.05f, 1.5f}, {8.0f, 0.1f, 6.0f});
    b.SetColor(kStageRim);
    // The rim reaches z -1.52 and y 0.03, a little past the platform's front face at -1.5 and its
    // top at 0, so the two colours do not fight over one plane there.
    b.AddBox({0, -0.02f, -1.48f}, {8.0f, 0.1f, 0.08f});
    return b.Build("finale stage");
  }();
  return mesh;
}

void BuildStage(eng::Scene& scene) {
  eng::Object* stage = scene.CreateObject("Stage");
  // The floor lies at y -0.1, level with the underside of the platform, so the platform rests on
  // it.
  art::AddProp(*stage, "Floor", art::MakeGroundMesh({24, 24}), {0, -0.1f, 4}, art::FloorMaterial());
  art::AddProp(*stage, "Backdrop", art::MakeWallMesh({16, 9, 0.4f}), {0, 0, 6.5f}, art::SkyMuralMaterial());
  art::AddProp(*stage, "Platform", StageMesh());
  art::AddProp(*stage, "Podium", art::PodiumMesh());
  // Two warm spots on the podium.
  for (float side : {-1.0f, 1.0f}) {
    eng::Object* lamp = eng::CreateObject("Spot", stage);
    auto* light = lamp->AddComponent<eng::Light>();
    light->SetType(eng::LightType::Point);
    light->SetColor(Color::FromHex(0xFFD9A8));
    light->SetIntensity(2.0f);
    light->SetRange(9.0f);
    // The lamps sit on the camera's side: the figures are turned to look towards negative z, where
    // these lights are.
    lamp->GetTransform()->SetPosition({side * 2.5f, 3.5f, -1.5f});
  }
}

// Dresses the object before adding the season-end component. The player flag goes both into the
// body options and onto the component, so the look and the role agree.
Character* AddFigure(eng::Scene& scene, const char* name, bool isPlayer, const Vec3& at) {
  eng::Object* o = scene.CreateObject(name);
  ContestantBodyOptions options;
  options.ragdoll = false;
  options.player = isPlayer;
  AddContestantBody(*o, options);
  auto* figure = o->AddComponent<CharacterEndSeason>();
  figure->isPlayer = isPlayer;
  o->GetTransform()->SetPosition(at);
  o->GetTransform()->SetEulerAngles({0, 180, 0});  // facing the camera
  return figure;
}

// The prize card at the bottom and the next-season card over everything, hidden.
void BuildCards(eng::Scene& scene, EndSeasonLevelManager& finale) {
  eng::Object* canvas = eng::UIFactory::CreateCanvas("FinaleUI", &scene);
  canvas->GetComponent<eng::Canvas>()->SetSortOrder(kSortOrder);
  // The texts in this method are starting values. The manager gets pointers to the labels that
  // hold a number; "PRIZE EACH" and "GET READY FOR" are captions with no pointer kept.
  finale.txtSeasonCount = ui_style::Label(canvas, "TxtSeasonCount", "Season 1", 150, ui_style::kCoin,
                                          {0.5f, 1.0f}, {0, -380}, {900, 180});

  eng::UIImage* card = ui_style::Panel(canvas, "PrizeCard", {860, 560}, {0, -540}).body;
  eng::Object* body = card->GetObject();
  finale.txtSurvivorCount = ui_style::Label(body, "TxtSurvivorCount", "Survivor: <color=#E0FF00>1", 70,
                                            Color::White(), {0.5f, 1.0f}, {0, -80}, {760, 100});
  ui_style::Label(body, "TxtPrize", "PRIZE EACH", 44, Color(1, 1, 1, 0.7f), {0.5f, 0.5f}, {0, 70}, {600, 60});
  ui_style::Image(body, "Coin", ui_icons::Coin(), Color::White(), {0.5f, 0.5f}, {-200, -20}, Vec2(120));
  finale.txtGold =
      ui_style::Label(body, "TxtGold", "4560", 120, ui_style::kCoin, {0.5f, 0.5f}, {60, -20}, {420, 140});
  finale.btnReceive = ui_style::ChunkyButton(body, "BtnReceive", "RECEIVE", ui_style::kGo, {0.5f, 0.0f},
                                             {0, 100}, {520, 140});

  // Created after the season title and the prize card under the same canvas; keep it last, as it
  // has to cover them.
  eng::RectTransform* next = ui_style::Fill(canvas, "NextSeason");
  ui_style::Veil(next->GetObject());
  eng::UIImage* nextCard =
      ui_style::Panel(next->GetObject(), "Card", {860, 720}, {0, 60}, ui_style::kAccent).body;
  ui_style::Label(nextCard->GetObject(), "TxtNext", "GET READY FOR", 56, kSurvivorTint, {0.5f, 1.0f},
                  {0, -110}, {760, 80});
  finale.txtNextSeason = ui_style::Label(nextCard->GetObject(), "TxtNextSeason", "SEASON 2", 160,
                                         Color::White(), {0.5f, 0.5f}, {0, 40}, {780, 200});
  finale.btnNextSeason = ui_style::ChunkyButton(nextCard->GetObject(), "BtnNextSeason", "PLAY", ui_style::kGo,
                                                {0.5f, 0.0f}, {0, 110}, {520, 140});
  // The manager gets the whole layer, veil included, and that one object is switched off. Its
  // children stay active themselves, so switching it on shows the veil, card and button together.
  finale.nextSeasonUI = next->GetObject();
  next->GetObject()->SetActive(false);
}

}  // namespace

// The manager component exists before the figures and cards, because both are stored in its
// fields. Everything is created and wired between BeginBuild and EndBuild, so additions belong
// inside that pair.
EndSeasonLevelManager* BuildFinaleScene(eng::Scene& scene) {
  eng::World& world = scene.GetWorld();
  world.BeginBuild();
  BuildStage(scene);
  eng::Object* managerObject = scene.CreateObject("EndSeasonLevelManager");
  auto* source = managerObject->AddComponent<eng::AudioSource>();
  auto* finale = managerObject->AddComponent<EndSeasonLevelManager>();
  finale->audioSource = source;
  finale->cardHitFx = game::SynthBank::Get(game::SynthSound::Reward);
  AddFigure(scene, "FinalePlayer", true, kPlayerSpot);
  // The list follows the order of kSpots, with the lower podium steps first. The player is left
  // out of it.
  for (const Vec3& spot : kSpots) finale->bots.emplace_back(AddFigure(scene, "FinaleFigure", false, spot));
  BuildCards(scene, *finale);
  world.EndBuild();
  return finale;
}

std::vector<eng::SceneDef> FinaleScenes() {
  return {{"Finale", [](eng::Scene& scene) { BuildFinaleScene(scene); }}};
}

}  // namespace game::finale
