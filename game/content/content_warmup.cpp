// The content warm-up: what is made ahead, in which order, and the workers that make it.
#include "content/content_warmup.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "content/art/art_textures.h"
#include "content/characters/skin_catalogue.h"
#include "content/sound/sound_table.h"
#include "content/ui/icon_catalogue.h"
#include "content/ui/ui_icons.h"
#include "content/ui/ui_style.h"
#include "data/data_texture.h"
#include "eng/audio/audio_clip.h"
#include "eng/core/log.h"
#include "eng/render/texture.h"

namespace game {
namespace {

// Gets textures and sound clips ready ahead of use on background threads. Start queues the jobs in
// order of urgency and then calls Begin, whose workers each run Run, taking the next index from a
// shared atomic counter until the list ends or a stop is requested. The job list needs no lock
// because it is filled before the first worker starts and Add refuses jobs after that. Stop raises
// the flag and joins the threads, which must happen before the object goes away.
constexpr int kMaxThreads = 8;

// The job shares ownership of the texture, so it stays alive until the job is gone. A null
// texture, or one with nothing left to prepare, takes no place in the queue.
void AddTexture(ContentWarmup& warmup, std::shared_ptr<const eng::Texture> texture) {
  if (!texture || !texture->HasDeferredWork()) return;
  warmup.Add([texture = std::move(texture)] { texture->Prepare(); });
}

void AddSprite(ContentWarmup& warmup, const eng::Sprite& sprite) {
  AddTexture(warmup, sprite.texture);
}

void AddClip(ContentWarmup& warmup, eng::ClipRef clip) {
  if (!clip || clip->IsRendered()) return;
  warmup.Add([clip = std::move(clip)] { clip->Render(); });
}

// The order of the calls is the order of the work, as workers take jobs from the front: interface
// sprites first, sand and belt last.
void AddTextures(ContentWarmup& warmup) {
  for (const eng::Sprite* s :
       {&ui_style::ButtonSprite(), &ui_style::PanelSprite(), &ui_style::PillSprite()}) {
    AddSprite(warmup, *s);
  }
  const DataTexture& icons = IconCatalogue();
  AddSprite(warmup, icons.IconCoin);
  AddSprite(warmup, icons.IconCoinLuckyWheel);
  for (const auto* list : {&icons.ListIconSprKey, &icons.ListSprBgItemShops, &icons.ListIconHats,
                           &icons.ListIconSkins, &icons.ListIconPets, &icons.ListIconSkills}) {
    for (const eng::Sprite& s : *list) AddSprite(warmup, s);
  }
  for (const eng::Sprite* s :
       {&ui_icons::Gear(), &ui_icons::Video(), &ui_icons::Gift(), &ui_icons::Wheel(), &ui_icons::Shirt(),
        &ui_icons::Hand(), &ui_icons::Star(true), &ui_icons::Star(false), &ui_icons::Close(),
        &ui_icons::Eliminated(), &ui_icons::Rays()}) {
    AddSprite(warmup, *s);
  }
  // The lobby's room and figures, then the rest of the wardrobe. Printed numbers need the shared font
  // and are left to the main thread.
  AddTexture(warmup, art::SkyMuralTexture());
  AddTexture(warmup, art::FloorTilesTexture());
  // The catalogue is fetched here, on the calling thread; the workers only receive its separate
  // textures.
  const DataTextureSkin& skins = DefaultSkinCatalogue();
  for (const auto& t : skins.skinTextures) AddTexture(warmup, t);
  for (const auto& t : skins.faceTextures) AddTexture(warmup, t);
  AddTexture(warmup, skins.winTexture);
  AddTexture(warmup, skins.loseTexture);
  for (const auto* list : {&skins.skinIcons, &skins.hatIcons, &skins.maskIcons, &skins.petIcons}) {
    for (const eng::Sprite& s : *list) AddSprite(warmup, s);
  }
  AddTexture(warmup, art::SandTexture());
  AddTexture(warmup, art::BeltTexture());
}

}  // namespace

ContentWarmup::ContentWarmup() {
  SetCallbacks(0);
}

ContentWarmup::~ContentWarmup() {
  // The workers use this object's members, and destroying a std::thread that is still joinable
  // ends the program.
  Stop();
}

// All jobs must be queued before Begin, since Add drops any that come later. The jobs hold their
// own references to the clips, so the local sound table may go when this returns.
ContentWarmup* ContentWarmup::Start(eng::Object& host, int threads) {
  auto* warmup = host.AddComponent<ContentWarmup>();
  // The lobby plays one of its loops as soon as it opens; the pick is the game's, so both are made.
  const SoundData sounds = MakeSoundData();
  for (const LazyClip& music : sounds.AudiosLobby) AddClip(*warmup, music.Get());
  AddTextures(*warmup);
  sounds.ForEachClip([warmup](const eng::ClipRef& clip) { AddClip(*warmup, clip); });
  warmup->Begin(threads);
  return warmup;
}

int ContentWarmup::DefaultThreads() {
  // Half the hardware threads, from 1 to 4: 6 gives 3 and 16 gives 4. The library may report 0
  // when it can't tell, which gives 1.
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 4);
}

void ContentWarmup::Add(std::function<void()> job) {
  // Growing the vector could move the jobs while a worker is reading them.
  if (!workers_.empty()) {
    eng::Log::Error("ContentWarmup::Add: the workers have started; the job is dropped");
    return;
  }
  // An empty function would throw when called, and an exception leaving a worker thread ends the
  // program.
  if (job) jobs_.push_back(std::move(job));
}

void ContentWarmup::Begin(int threads) {
  // Finished and joined threads stay in the list, so once any worker has started, later calls do
  // nothing, even after Stop.
  if (!workers_.empty()) return;
  const int count = std::clamp(threads, 1, kMaxThreads);
  for (int i = 0; i < count; ++i) {
    try {
      workers_.emplace_back([this] { Run(); });
    } catch (const std::system_error&) {
      // No threads here (a single-threaded browser): the main thread makes everything when needed.
      eng::Log::Info("ContentWarmup::Begin: {} of {} workers started", workers_.size(), count);
      // Workers that did start carry on and share the whole queue between them.
      return;
    }
  }
}

void ContentWarmup::Run() {
  while (!stop_.load(std::memory_order_acquire)) {
    // Each index goes to exactly one worker. The counter may pass the end of the list, as every
    // worker takes one index too many before it leaves.
    const size_t i = next_.fetch_add(1, std::memory_order_acq_rel);
    if (i >= jobs_.size()) return;
    jobs_[i]();
    // Counted only after the job returns, so the number never includes work still under way.
    finished_.fetch_add(1, std::memory_order_acq_rel);
  }
}

void ContentWarmup::Wait() {
  for (std::thread& w : workers_) {
    // The check lets Wait and Stop be called repeatedly: a thread joined earlier is skipped.
    if (w.joinable()) w.join();
  }
}

void ContentWarmup::Stop() {
  // The flag goes up before the join, or the caller would wait for the entire queue. It is read
  // between jobs, so a job already running is still waited for.
  stop_.store(true, std::memory_order_release);
  Wait();
}

void ContentWarmup::OnDestroy() {
  // The destructor calls Stop again, which then finds nothing left to join.
  Stop();
}

}  // namespace game
