// AutoplayDirector: the run's phases (lobby, loading, playing, end screen, back to the lobby), the
// overlays in the way, and the JSON summary.
#include "autoplay/autoplay_director.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "autoplay/candy_strategy.h"
#include "autoplay/fight_strategy.h"
#include "autoplay/finale_strategy.h"
#include "autoplay/glass_strategy.h"
#include "autoplay/marble_strategy.h"
#include "autoplay/paper_strategy.h"
#include "autoplay/red_light_strategy.h"
#include "autoplay/tug_strategy.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/time.h"
#include "eng/core/world.h"
#include "eng/platform/local_services.h"
#include "eng/ui/button.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"
#include "flow/lobby_manager.h"
#include "services/ad_overlay_presenter.h"
#include "ui/popup_chest_key.h"
#include "ui/popup_dialog_canvas.h"
#include "ui/popup_rate_game.h"
#include "ui/popup_reward_end_game.h"
#include "ui/ui_canvas.h"
#include "ui/ui_controller.h"
#include "ui/ui_lose.h"
#include "ui/ui_main_lobby.h"
#include "ui/ui_win.h"

namespace game::autoplay {
namespace {

// Plays levels through scripted touches and records each one, as a state machine stepped once per
// Update. A level goes from Lobby through Loading, Playing and EndScreen to Leaving, then back to
// Lobby until enough records exist; a timed-out level skips EndScreen. Enter restarts the phase
// clock that the steps measure their limits against, and Stop leads to Done. The current record is
// started at the PLAY tap, filled in by later steps and stored by FinishLevel. DismissOverlays
// comes before ordinary taps and play, so that popups do not swallow them. Times are kept on both
// the game clock and a steady wall clock.
double Wall() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

GameManager* Manager() {
  return GameManager::Instance();
}

/// A full-screen advert covers the app (the game waits behind it).
bool AdvertCovers() {
  const eng::LocalServices* services = eng::LocalServices::Installed();
  return services && services->AppCovered();
}

// False as well when there is no game manager or its state machine has no current state, so
// callers need no null checks during start-up.
bool InState(GameState state) {
  GameManager* gm = Manager();
  const FSMState* current = gm ? gm->GameStateController().CurrentState() : nullptr;
  return current && current->GetId() == static_cast<int>(state);
}

int Gold() {
  GameManager* gm = Manager();
  return gm ? gm->Profile().GetGold() : 0;
}

// A level scene's manager (not the lobby's), once the game controller has it.
LevelManager* CurrentLevel() {
  // HasLevelManager is asked before Instance. LobbyManager is itself a LevelManager, so the cast
  // is what tells the lobby from a level: in the lobby this returns null.
  GameManager* gm = Manager();
  if (!gm || !gm->HasLevelManager()) return nullptr;
  LevelManager* level = LevelManager::Instance();
  return dynamic_cast<LobbyManager*>(level) ? nullptr : level;
}

}  // namespace

AutoplayDirector::AutoplayDirector() {
  SetCallbacks(kUpdate);
  strategies_.push_back(std::make_unique<RedLightStrategy>());
  AddStrategy(std::make_unique<FinaleStrategy>());
  AddStrategy(std::make_unique<GlassStrategy>());
  AddStrategy(std::make_unique<FightStrategy>());
  AddStrategy(std::make_unique<TugStrategy>());
  AddStrategy(std::make_unique<PaperStrategy>());
  AddStrategy(std::make_unique<CandyStrategy>());
  AddStrategy(std::make_unique<MarbleStrategy>());
}

AutoplayDirector::~AutoplayDirector() = default;

AutoplayDirector* AutoplayDirector::Create(const AutoplayOptions& options) {
  eng::World* world = eng::World::Current();
  if (!world) {
    eng::Log::Error("AutoplayDirector::Create: no world is running");
    return nullptr;
  }
  eng::Object* o = world->KeptScene().CreateObject("AutoplayDirector");
  auto* director = o->AddComponent<AutoplayDirector>();
  director->Begin(options);
  return director;
}

void AutoplayDirector::AddStrategy(std::unique_ptr<IAutoplayStrategy> strategy) {
  // Goes in at the front because StrategyFor takes the first match: adding A and then B gives the
  // order B, A, red-light. A null strategy is ignored.
  if (strategy) strategies_.insert(strategies_.begin(), std::move(strategy));
}

void AutoplayDirector::Begin(const AutoplayOptions& options) {
  options_ = options;
  if (options_.levels < 1) {
    eng::Log::Warning("AutoplayDirector::Begin: levels must be at least 1 ({}), playing 1", options_.levels);
    // FinishLevel compares the count only after storing a record, so a request for 0 would still
    // play one level. Raising it to 1 keeps the summary's "levels" in step with that.
    options_.levels = 1;
  }
  records_.clear();
  problem_.clear();
  // Clears gestures left from an earlier run, which would otherwise keep Busy() true and hold up
  // the lobby step. This also switches the input system to its scripted source if it is not there
  // yet.
  input_.Reset();
  runStart_ = eng::Time::CurrentTime();
  runWallStart_ = Wall();
  coinsAtStart_ = Gold();
  Enter(Phase::Lobby);
}

void AutoplayDirector::Enter(Phase phase) {
  phase_ = phase;
  phaseStart_ = eng::Time::UnscaledTime();
  overlaySince_ = -1;
}

double AutoplayDirector::SincePhase() const {
  return eng::Time::UnscaledTime() - phaseStart_;
}

void AutoplayDirector::Miss(const std::string& what, const char* phaseName) {
  static constexpr const char* kNames[] = {"lobby", "loading", "level", "end screen", "leaving", "done"};
  const char* name = phaseName ? phaseName : kNames[static_cast<int>(phase_)];
  // Where the game stands now: its day, and the level scene on screen (or the lobby).
  GameManager* gm = Manager();
  const int day = gm ? gm->DataLevel().DisplayLevel() : current_.day;
  std::string scene = "Lobby";
  if (LevelManager* level = CurrentLevel(); level && level->GetObject()->GetScene()) {
    scene = level->GetObject()->GetScene()->Name();
  }
  Stop(fmt::format("{}: {} (day {}, scene {})", name, what, day, scene));
}

void AutoplayDirector::Abandon(const std::string& why) {
  if (!Finished()) Miss(why);
}

// An empty problem means a normal end, which is how FinishLevel calls it. The end times are fixed
// here so that a later summary does not keep counting.
void AutoplayDirector::Stop(const std::string& problem) {
  if (!problem.empty()) eng::Log::Error("AutoplayDirector: {}", problem);
  problem_ = problem;
  input_.ReleaseStick();
  runEnd_ = eng::Time::CurrentTime();
  runWallEnd_ = Wall();
  Enter(Phase::Done);
}

bool AutoplayDirector::Succeeded() const {
  // With levels = 3, the results Win, Lose, Win succeed, while Win, Timeout, Lose do not. Too few
  // records also fail.
  if (!Finished() || !problem_.empty() || static_cast<int>(records_.size()) < options_.levels) return false;
  return std::none_of(records_.begin(), records_.end(),
                      [](const LevelRecord& r) { return r.result == "Timeout"; });
}

double AutoplayDirector::LevelWallSeconds(int index) const {
  return index >= 0 && index < static_cast<int>(records_.size())
             ? records_[static_cast<size_t>(index)].wallSeconds
             : 0.0;
}

IAutoplayStrategy* AutoplayDirector::StrategyFor(LevelManager* level) {
  // The first strategy that accepts the level wins. The fallback is not in the list and is used
  // last, so the result is not null.
  for (auto& s : strategies_) {
    if (s->Handles(level)) return s.get();
  }
  return &fallback_;
}

// [SECTION] Per frame
void AutoplayDirector::Update() {
  switch (phase_) {
    case Phase::Lobby:
      StepLobby();
      break;
    case Phase::Loading:
      StepLoading();
      break;
    case Phase::Playing:
      StepPlaying();
      break;
    case Phase::EndScreen:
      StepEndScreen();
      break;
    case Phase::Leaving:
      StepLeaving();
      break;
    case Phase::Done:
      break;
  }
}

// The lobby and the loading share one deadline: from arriving in the lobby to a level on screen.
double AutoplayDirector::LobbyLimit() const {
  // A lobby visit has its own bound on top of the screen's.
  return options_.screenLimit + (lobbyVisited_ ? LobbyVisitor::kVisitLimit : 0.0);
}

void AutoplayDirector::StepLobby() {
  const double limit = LobbyLimit();
  if (SincePhase() > limit) {
    Miss(fmt::format("the PLAY button could not be pressed within {} s", limit));
    return;
  }
  // A game started on the season's last day opens on the finale, not the lobby.
  GameManager* gm = Manager();
  LevelManager* level = CurrentLevel();
  if (gm && level && gm->DataLevel().LevelType() == LevelType::EndSeason &&
      (InState(GameState::PREPARATION) || InState(GameState::IN_GAME))) {
    NewRecord();
    BeginLevel(level);
    return;
  }
  UiController* ui = UiController::Instance();
  if (!InState(GameState::LOBBY) || !ui || !ui->uiMainLobby || input_.Busy()) return;
  if (options_.useLobby && !visiting_ && ui->uiMainLobby->IsShow()) {
    visiting_ = lobbyVisited_ = true;
    lobby_.Begin();
  }
  if (HandleOverlays(visiting_)) return;
  if (visiting_ && !lobby_.Step(input_)) return;
  if (!input_.TapButton(ui->uiMainLobby->BtnPlay())) return;
  visiting_ = false;
  NewRecord();
  tapAt_ = eng::Time::UnscaledTime();
  phase_ = Phase::Loading;
}

void AutoplayDirector::StepLoading() {
  LevelManager* level = CurrentLevel();
  if (!level) {
    if (SincePhase() > LobbyLimit()) {
      Miss(fmt::format("no level loaded within {} s of arriving in the lobby", LobbyLimit()));
    } else if (eng::Time::UnscaledTime() - tapAt_ > 2.0 && InState(GameState::LOBBY)) {
      phase_ = Phase::Lobby;  // the tap did not take: tap again, on the same clock
    }
    return;
  }
  BeginLevel(level);
}

void AutoplayDirector::NewRecord() {
  current_ = LevelRecord{};
  GameManager* gm = Manager();
  current_.day = gm ? gm->DataLevel().DisplayLevel() : 0;
  current_.coinsBefore = Gold();
  levelStart_ = eng::Time::CurrentTime();
  levelWallStart_ = Wall();
}

void AutoplayDirector::BeginLevel(LevelManager* level) {
  lobbyVisited_ = false;
  strategy_ = StrategyFor(level);
  strategy_->Begin(level);
  current_.strategy = strategy_->Name();
  if (eng::Scene* scene = level->GetObject()->GetScene()) current_.scene = scene->Name();
  playStart_ = eng::Time::CurrentTime();
  Enter(Phase::Playing);
}

void AutoplayDirector::StepPlaying() {
  LevelManager* level = CurrentLevel();
  if (!level) {
    if (!strategy_->EndsInLobby()) {
      Miss("the level went away during play");
      return;
    }
    // A level without an end screen (the finale) is over once it leaves for the lobby.
    current_.result = "Win";
    current_.gameSeconds = eng::Time::CurrentTime() - levelStart_;
    current_.wallSeconds = Wall() - levelWallStart_;
    input_.ReleaseStick();
    Enter(Phase::Leaving);
    return;
  }
  if (InState(GameState::END_GAME)) {
    input_.ReleaseStick();
    current_.result = level->Result() == LevelResult::Win ? "Win" : "Lose";
    current_.gameSeconds = eng::Time::CurrentTime() - levelStart_;
    current_.wallSeconds = Wall() - levelWallStart_;
    Enter(Phase::EndScreen);
    return;
  }
  // The strategy's limit is in game time; frame time bounds it too, in case the game clock stops.
  const float limit = strategy_->TimeLimit(level);
  if (eng::Time::CurrentTime() - playStart_ > limit || SincePhase() > limit + options_.playSlack) {
    current_.gameSeconds = eng::Time::CurrentTime() - levelStart_;
    current_.wallSeconds = Wall() - levelWallStart_;
    input_.Reset();
    RecordLevel("Timeout");
    Miss(fmt::format("the level did not end within {:.0f} s", limit));
    // Abandon the level, so the game is left in the lobby.
    if (GameManager* gm = Manager()) gm->LoadLobby();
    return;
  }
  if (HandleOverlays()) return;
  strategy_->Play(level, input_);
}

// The end screen and the way back share one deadline, from the result to the lobby; a tap that did
// not take is tried again on the same clock.
void AutoplayDirector::StepEndScreen() {
  if (SincePhase() > options_.screenLimit) {
    Miss(fmt::format("the end screen took no tap within {} s", options_.screenLimit));
    return;
  }
  if (input_.Busy() || HandleOverlays()) return;
  UiController* ui = UiController::Instance();
  if (!ui) return;
  bool tapped = false;
  if (current_.result == "Win") {
    LevelManager* level = CurrentLevel();
    UiWin* win = level && level->UIWin() ? level->UIWin() : ui->uiWin.Get();
    if (win && win->IsShow()) {
      tapped = input_.TapButton(win->btnCollectGold.Get()) || input_.TapButton(win->btnX3Coin.Get());
    }
  } else if (UiLose* lose = ui->uiLose.Get(); lose && lose->IsShow()) {
    tapped = input_.TapButton(lose->btnRetry.Get());
  }
  if (tapped) {
    tapAt_ = eng::Time::UnscaledTime();
    phase_ = Phase::Leaving;
  }
}

void AutoplayDirector::StepLeaving() {
  const bool inLobby = InState(GameState::LOBBY) && !CurrentLevel();
  // The season's finale comes straight after its last game, without the lobby.
  LevelManager* next =
      InState(GameState::PREPARATION) || InState(GameState::IN_GAME) ? CurrentLevel() : nullptr;
  if ((inLobby || next) && !input_.Busy()) {
    RecordLevel(current_.result);
    if (static_cast<int>(records_.size()) >= options_.levels) {
      Stop("");
    } else if (next) {
      NewRecord();
      BeginLevel(next);
    } else {
      Enter(Phase::Lobby);
    }
    return;
  }
  if (SincePhase() > options_.screenLimit) {
    RecordLevel(current_.result);  // the level itself ended
    Miss(fmt::format("the lobby did not come back within {} s of the result", options_.screenLimit));
  } else if (AdvertCovers()) {
    tapAt_ = eng::Time::UnscaledTime();  // the game waits behind the advert the tap opened; so does the retry
  } else if (eng::Time::UnscaledTime() - tapAt_ > 5.0 && InState(GameState::END_GAME) && CurrentLevel()) {
    phase_ = Phase::EndScreen;  // the tap missed (a screen still animating): tap again
  }
}

void AutoplayDirector::RecordLevel(const std::string& result) {
  current_.result = result;
  current_.coinsAfter = Gold();
  records_.push_back(current_);
}

bool AutoplayDirector::HandleOverlays(bool lobbyVisit) {
  if (!DismissOverlays(lobbyVisit)) {
    overlaySince_ = -1;
    return false;
  }
  const double now = eng::Time::UnscaledTime();
  if (overlaySince_ < 0) {
    overlaySince_ = now;
  } else if (now - overlaySince_ > options_.dialogLimit) {
    Miss(fmt::format("the {} stayed in the way for {} s", overlay_, options_.dialogLimit), "dialog");
  }
  return true;
}

bool AutoplayDirector::DismissOverlays(bool lobbyVisit) {
  // Adverts first: they cover everything. The visible overlay is the services' presenter when there is
  // one (headless runs present adverts without it).
  eng::LocalServices* services = eng::LocalServices::Installed();
  auto* ad = services ? dynamic_cast<AdOverlayPresenter*>(services->ActivePresenter()) : nullptr;
  if (ad && ad->IsPresenting()) {
    overlay_ = "advert";
    // A lobby errand's video pays only when watched to the end; then it waits for its X like any advert
    // (the app-open advert that greets the lobby too).
    if (lobbyVisit && ad->RemainingSeconds() > 0) return true;
    return input_.TapButton(ad->CloseButton()) || true;
  }
  if (PopupRateGame::Instantiated()) {
    if (PopupRateGame* rate = PopupRateGame::Instance(); rate && rate->isShow) {
      overlay_ = "rating prompt";
      if (rate->Star() == 0 && !rate->listBtnStar.empty())
        return input_.TapButton(rate->listBtnStar.front().Get()) || true;
      return input_.TapButton(rate->btnConfirm.Get()) || true;
    }
  }
  if (PopupDialogCanvas::Instantiated()) {
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
        dialog && dialog->panel && dialog->panel->ActiveInHierarchy()) {
      overlay_ = "message dialog";
      return input_.TapButton(dialog->btnClose.Get()) || true;
    }
  }
  UiController* ui = UiController::Instance();
  if (!ui) return false;
  if (PopupRewardEndGame* reward = ui->popupRewardEndGame.Get(); reward && reward->IsShow()) {
    overlay_ = "end-game reward popup";
    return input_.TapButton(reward->btnClose.Get()) || input_.TapButton(reward->btnClaim.Get()) || true;
  }
  if (auto* chest = static_cast<PopupChestKey*>(ui->popupChestKey.Get());
      chest && chest->IsShow() && !lobbyVisit) {
    overlay_ = "chest-key popup";
    return lobby_.SpendChestKeys(*chest, input_);
  }
  return false;
}

// [SECTION] Summary
std::string AutoplayDirector::SummaryJson() const {
  nlohmann::ordered_json j;
  int wins = 0, losses = 0, timeouts = 0;
  nlohmann::ordered_json results = nlohmann::ordered_json::array();
  for (const LevelRecord& r : records_) {
    if (r.result == "Win") ++wins;
    if (r.result == "Lose") ++losses;
    if (r.result == "Timeout") ++timeouts;
    results.push_back({{"day", r.day},
                       {"scene", r.scene},
                       {"strategy", r.strategy},
                       {"result", r.result},
                       {"time", r.gameSeconds},
                       {"wallTime", r.wallSeconds},
                       {"coins", r.coinsAfter - r.coinsBefore}});
  }
  const double end = Finished() ? runEnd_ : eng::Time::CurrentTime();
  const double wallEnd = Finished() ? runWallEnd_ : Wall();
  j["levels"] = options_.levels;
  j["played"] = static_cast<int>(records_.size());
  j["ok"] = Succeeded();
  j["problem"] = problem_;
  j["wins"] = wins;
  j["losses"] = losses;
  j["timeouts"] = timeouts;
  j["coins"] = Gold();
  j["coinsEarned"] = Gold() - coinsAtStart_;
  j["time"] = end - runStart_;
  j["wallTime"] = wallEnd - runWallStart_;
  const LobbyCounts& lobby = lobby_.Counts();
  j["lobby"] = {{"gifts", lobby.gifts},
                {"spins", lobby.spins},
                {"chests", lobby.chests},
                {"purchases", lobby.purchases},
                {"upgrades", lobby.upgrades}};
  j["results"] = std::move(results);
  return j.dump();
}

// [SECTION] Fallback
void FallbackStrategy::Play(LevelManager*, AutoplayInput& input) {
  // Called again on each frame of play, but HoldStick queues nothing new while the direction stays
  // the same.
  input.HoldStick({0.0f, 1.0f});
}

}  // namespace game::autoplay
