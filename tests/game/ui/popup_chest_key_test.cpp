// The chest popup end to end: three coin chests, a video, the prize, a second video, done; closing
// early; an owned prize; and the reward track moving only with its prize.
#include <gtest/gtest.h>

#include "data/reward_end_game.h"
#include "eng/ui/button.h"
#include "eng/ui/ui_image.h"
#include "ui/item_chest.h"
#include "ui/popup_chest_key.h"
#include "ui/popup_dialog_canvas.h"
#include "ui/popup_reward_end_game.h"
#include "ui/ui_main_lobby.h"
#include "ui_fixture.h"

namespace game::test {
namespace {

// Plays whole openings of the chest popup against a two-entry reward track. Keys and the track
// position live in the player data, coins are collected in gold_, and added keys pass through a
// hook that the fixture replaces to note their tags. Videos are reported by calling the popup
// directly. A full opening runs in three rounds of three keys with a video between rounds, and the
// prize comes in the second round.
class Chests : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The last number is what the prize pays when it is already owned: 150 for Hat 4.
    track_.Datas = {{TypeEquipment::Pet, 2, 1, 300}, {TypeEquipment::Hat, 4, 1, 150}};
    data_->dataRewardEndGame = &track_;
    hooks_addKey();
    ui_ = BuildUi();
    popup_ = static_cast<PopupChestKey*>(ui_->popupChestKey.Get());
  }
  // Notes the tag and still passes the amount on to the profile. Without that second step the
  // stored key count would never change and the popup would run on stale keys.
  void hooks_addKey() {
    GameFlowHooks::Current().addKey = [this](int amount, std::string_view tag) {
      keyTags_.push_back(std::string(tag));
      Profile(data_.Get()).AddKey(amount, tag);
    };
  }
  // Keys are stored before the popup opens, so that it starts with the right count.
  void OpenWith(int keys, const RewardEndGame& reward) {
    data_->SetKey(keys);
    ui_->OpenPopupChestKey(reward);
  }
  ItemChest* Chest(int i) { return popup_->listChest[static_cast<size_t>(i)].Get(); }
  // Counts the key icons that are lit, which checks the display separately from the stored number.
  int KeysShown() {
    int n = 0;
    for (const auto& key : popup_->listObjKeys) n += key->ActiveSelf() ? 1 : 0;
    return n;
  }
  static bool ShowsItem(ItemChest* chest) { return chest->imgIconReward->GetObject()->ActiveSelf(); }

  DataRewardEndGame track_;
  std::vector<std::string> keyTags_;
  UiController* ui_ = nullptr;
  PopupChestKey* popup_ = nullptr;
};

TEST_F(Chests, OneOpeningFromCoinsToThePrizeToDone) {
  OpenWith(3, track_.Datas[0]);
  ASSERT_TRUE(popup_->IsShow());
  EXPECT_EQ(KeysShown(), 3);
  for (int i = 0; i < 3; ++i) Chest(i)->btnChest->Press();
  EXPECT_EQ(data_->GetKey(), 0);
  ASSERT_EQ(gold_.size(), 3u) << "the first three keys find coins";
  for (const Paid& p : gold_) {
    // Coin chests pay from 100 up to 249; 250 itself is out of range.
    EXPECT_GE(p.amount, 100);
    EXPECT_LT(p.amount, 250);
    EXPECT_EQ(p.tag, "video_reward_chest_key");
  }
  EXPECT_TRUE(Active(popup_->btnVideo)) << "no keys left: a video for three more";
  EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 0);

  popup_->OnRewardedVideo(1);
  EXPECT_EQ(data_->GetKey(), 3);
  EXPECT_EQ(KeysShown(), 3);
  // Chest 7 is an arbitrary pick: the prize depends on the order of opening, not on the chest's
  // place.
  Chest(7)->btnChest->Press();
  EXPECT_TRUE(ShowsItem(Chest(7))) << "the first chest after a video holds the prize";
  EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::Pet, 2));
  EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::Pet), 2);
  EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 1);
  Chest(3)->btnChest->Press();
  Chest(4)->btnChest->Press();
  EXPECT_FALSE(ShowsItem(Chest(3)));
  // Three coin chests before the video and two after the prize make five payments; the prize
  // itself, being new, adds none.
  EXPECT_EQ(gold_.size(), 5u);
  EXPECT_TRUE(Active(popup_->btnVideo));

  popup_->OnRewardedVideo(1);
  Chest(5)->btnChest->Press();
  EXPECT_TRUE(Active(popup_->btnDone)) << "from the first chest after the second video";
  EXPECT_FALSE(Active(popup_->btnVideo)) << "no third video";
  // The done button is already up with two keys left, and those keys can still be used.
  Chest(6)->btnChest->Press();
  Chest(8)->btnChest->Press();
  EXPECT_EQ(data_->GetKey(), 0);
  EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 1) << "one prize per opening";
  popup_->btnDone->Press();
  EXPECT_FALSE(popup_->IsShow());
  EXPECT_TRUE(ui_->uiMainLobby->IsShow()) << "back to the lobby";
}

TEST_F(Chests, ClosingEarlyForfeitsKeysAndKeepsTheTrack) {
  OpenWith(3, track_.Datas[0]);
  Chest(0)->btnChest->Press();
  // Two keys are left at this point, and closing takes both.
  popup_->btnClose->Press();
  EXPECT_EQ(data_->GetKey(), 0);
  EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 0);
  EXPECT_EQ(keyTags_.back(), "video_reward_chest_key");
}

TEST_F(Chests, AChestWithoutKeysSaysSo) {
  OpenWith(0, track_.Datas[0]);
  Chest(0)->btnChest->Press();
  PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
  EXPECT_TRUE(dialog->isShow);
  EXPECT_EQ(TextOf(dialog->text), "Not Enough Key");
  EXPECT_TRUE(gold_.empty());
}

TEST_F(Chests, AnOwnedPrizePaysItsCoinsAndTheTrackStopsAtItsEnd) {
  data_->SetUnlockSkin(TypeEquipment::Hat, 4);
  // Index 1 is the last entry of the two.
  data_->SetCurrentIndexRewardEndGame(1);
  OpenWith(3, track_.Datas[1]);
  for (int i = 0; i < 3; ++i) Chest(i)->btnChest->Press();
  popup_->OnRewardedVideo(1);
  // Drops the coins of the first round, so that the prize's payment stands alone.
  gold_.clear();
  Chest(3)->btnChest->Press();
  ASSERT_EQ(gold_.size(), 1u);
  EXPECT_EQ(gold_[0].amount, 150);
  EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 1) << "the last entry stays the current one";
}

TEST_F(Chests, OnlyTheTracksOwnPrizeMovesTheTrack) {
  PopupRewardEndGame* reward = ui_->popupRewardEndGame.Get();
  // Starts the progress above zero, so that being kept and being reset give different results.
  data_->SetProcessReceiveRewardEndGame(1);
  ui_->OpenPopupReward({TypeEquipment::Skin, 1, 1, 0}, TypeDialogReward::LUCKY_WHEEL);
  reward->btnClaim->Press();
  EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 0) << "a gift or wheel claim leaves the track alone";
  EXPECT_EQ(data_->GetProcessReceiveRewardEndGame(), 1);
  ui_->OpenPopupReward(track_.Datas[0], TypeDialogReward::END_GAME);
  // Closing without claiming is enough: an end-of-game reward moves the track from 0 to 1 and puts
  // the progress back to 0.
  reward->btnClose->Press();
  EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 1);
  EXPECT_EQ(data_->GetProcessReceiveRewardEndGame(), 0);
}

}  // namespace
}  // namespace game::test
