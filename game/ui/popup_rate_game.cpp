// The rating prompt and its review routine.
#include "ui/popup_rate_game.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/platform/in_app_review.h"
#include "eng/routine/routine_system.h"
#include "eng/routine/wait.h"
#include "eng/ui/button.h"
#include "eng/ui/ui_image.h"
#include "flow/tamber_config.h"
#include "ui/game_flow_hooks.h"
#include "ui/waiting_canvas.h"

namespace game {

// Collects a star rating and acts on it when the player confirms. A star button stores its number
// in star, and the confirm button calls Hide, which ignores an empty rating, closes the panel for
// one to four stars and starts the Review routine for five. Review keeps a waiting overlay up
// until the platform's review flow ends or fails, then closes the panel.
void PopupRateGame::OnAwake() {
  if (isDestroy || !btnConfirm) return;
  btnConfirm->onClick.Add(this, [this] { Hide(); });
}

void PopupRateGame::Start() {
  for (size_t i = 0; i < listBtnStar.size(); ++i) {
    if (!listBtnStar[i]) continue;
    // Stars count from 1, because 0 means that none is chosen; each listener keeps its own copy of
    // the number.
    const int index = static_cast<int>(i) + 1;
    listBtnStar[i]->onClick.Add(this, [this, index] { OnClickStar(index); });
  }
  ShowStars(0);
  star = 0;
}

void PopupRateGame::ShowStars(int filled) {
  // Sprite 0 is the empty star and sprite 1 the filled one, so both are needed. A rating of 3
  // fills images 0, 1 and 2.
  if (listSprStar.size() < 2) return;
  for (size_t i = 0; i < listImgStar.size(); ++i) {
    if (listImgStar[i]) listImgStar[i]->SetSprite(listSprStar[static_cast<int>(i) < filled ? 1 : 0]);
  }
}

void PopupRateGame::Show() {
  isShow = true;
  if (panel) panel->SetActive(true);
}

void PopupRateGame::OnClickStar(int index) {
  star = index;
  ShowStars(index);
  GameFlowHooks::Current().PlaySoundButton();
}

void PopupRateGame::ClosePanel() {
  isShow = false;
  if (panel) panel->SetActive(false);
}

void PopupRateGame::Hide() {
  // Confirming without a star leaves the popup open.
  if (star <= 0) return;
  if (star == 5) {
    eng::StartRoutine(this, Review());
  } else {
    ClosePanel();
  }
  GameFlowHooks::Current().PlaySoundButton();
}

eng::Routine PopupRateGame::Review() {
  if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Show("", nullptr, kReviewWaitTimeout);
  // The stand-in opens the store page of the package this build names.
  eng::InAppReview::SetStoreLink(TamberConfig::AppPackageIdentifier().empty() ? std::string()
                                                                              : TamberConfig::StoreLink());
  eng::ReviewService& service = eng::InAppReview::Service();
  // The waits capture plain pointers: the operations stay owned by these locals, and copies of a
  // shared pointer inside an awaited temporary are not safe with every compiler's coroutines.
  std::shared_ptr<eng::ReviewOperation> request = service.RequestReviewFlow();
  const eng::ReviewOperation* requested = request.get();
  co_await eng::WaitUntil([requested] { return requested->isDone; });
  if (request->error != eng::ReviewErrorCode::NoError) {
    eng::Log::Warning("PopupRateGame: review request failed ({})", eng::ReviewErrorCodeName(request->error));
    // This early exit has to take down the overlay and the panel itself, as the lines at the end
    // are not reached.
    WaitingCanvas::HideInstance();
    ClosePanel();
    co_return;
  }
  // The launch needs the info that the finished request carries, so the two steps cannot run side
  // by side.
  std::shared_ptr<eng::ReviewOperation> launch = service.LaunchReviewFlow(request->info);
  const eng::ReviewOperation* launched = launch.get();
  co_await eng::WaitUntil([launched] { return launched->isDone; });
  // Done before the error check, so a failed launch closes the popup just as a successful one does
  // and is only logged.
  WaitingCanvas::HideInstance();
  ClosePanel();
  if (launch->error != eng::ReviewErrorCode::NoError) {
    eng::Log::Warning("PopupRateGame: review launch failed ({})", eng::ReviewErrorCodeName(launch->error));
  }
}

}  // namespace game
