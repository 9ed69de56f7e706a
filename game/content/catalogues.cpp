// Catalogue contents. Item ids refer to the wearable catalogue: 12 skins, 18 hats, 8 masks, 6 pets.
#include "content/catalogues.h"

namespace game {

// Holds the game's authored tables as function-local statics, each built on first use and returned
// by reference for the rest of the process. The shop depends on the wheel: while its offers are
// generated, each item is looked up among the wheel's slots, so moving an item on or off the wheel
// also changes how the shop offers it. Item ids count from 0 within their own equipment type.
const DataRewardEndGame& DefaultRewardTrack() {
  static const DataRewardEndGame track{{
      {TypeEquipment::Skin, 3, 2, 150},
      {TypeEquipment::Hat, 2, 2, 150},
      {TypeEquipment::Pet, 0, 3, 200},
      {TypeEquipment::Mask, 1, 3, 200},
      {TypeEquipment::Skin, 6, 3, 250},
      {TypeEquipment::Hat, 7, 4, 250},
      {TypeEquipment::Pet, 3, 4, 300},
      {TypeEquipment::Skin, 9, 5, 300},
      {TypeEquipment::Hat, 14, 5, 350},
      {TypeEquipment::Pet, 5, 6, 400},
  }};
  return track;
}

const DataLuckyWheel& DefaultLuckyWheel() {
  static const DataLuckyWheel wheel{3,
                                    {
                                        {TypeGift::GOLD, 0, 100, 0},
                                        {TypeGift::HAT, 4, 0, 200},
                                        {TypeGift::GOLD, 0, 300, 0},
                                        {TypeGift::SKIN, 5, 0, 300},
                                        {TypeGift::GOLD, 0, 150, 0},
                                        {TypeGift::PET, 2, 0, 400},
                                        {TypeGift::GOLD, 0, 500, 0},
                                        {TypeGift::HAT, 9, 0, 250},
                                    },
                                    {
                                        {TypeEquipment::Hat, 1, 2, 150},
                                        {TypeEquipment::Skin, 8, 5, 300},
                                        {TypeEquipment::Pet, 4, 10, 500},
                                    }};
  return wheel;
}

namespace {

constexpr int kCoin = static_cast<int>(TypeUnlockSkin::COIN);
constexpr int kVideo = static_cast<int>(TypeUnlockSkin::VIDEO);
constexpr int kSpin = static_cast<int>(TypeUnlockSkin::SPIN);

// Scans just the slots, not the wheel's side rewards, so hat 1, skin 8 and pet 4 keep their
// ordinary shop offers. Gold slots match no equipment type, and no case covers masks, so a mask is
// never reported as on the wheel.
bool OnTheWheel(TypeEquipment type, int id) {
  for (const DataRewardLuckyWheel& slot : DefaultLuckyWheel().ListDataRewrds) {
    const bool kind = (slot.Type == TypeGift::HAT && type == TypeEquipment::Hat) ||
                      (slot.Type == TypeGift::SKIN && type == TypeEquipment::Skin) ||
                      (slot.Type == TypeGift::PET && type == TypeEquipment::Pet);
    if (kind && slot.IdType == id) return true;
  }
  return false;
}

/// `count` offers priced `base` + `step` per id; every `videoEvery`-th one can also be unlocked by
/// `videos` rewarded videos, and the wheel's items are wheel-only.
std::vector<DataShop> Offers(TypeEquipment type, int count, int base, int step, int videoEvery, int videos) {
  std::vector<DataShop> list;
  for (int id = 0; id < count; ++id) {
    DataShop offer{id, kCoin, 0, base + step * id, 0};
    // Picks the last id of each group, so with videoEvery at 4 the hats 3, 7, 11 and 15 qualify.
    // videoEvery must not be zero. The video flag is added to the coin flag, leaving both ways to
    // unlock open.
    if (id % videoEvery == videoEvery - 1) {
      offer.typeUnlock |= kVideo;
      offer.numberVideoUnlock = videos;
    }
    // Runs after the video step so that it overrides it: skin 5 falls on a video turn, but being
    // on the wheel it ends up with the spin flag alone and no video count. Its figure of 200 + 100
    // * 5 = 700 is still filled in.
    if (OnTheWheel(type, id)) offer = DataShop{id, kSpin, 0, base + step * id, 0};
    list.push_back(offer);
  }
  return list;
}

}  // namespace

const DataShopSkin& DefaultShopSkin() {
  // The counts must follow the wearable catalogue, since ids run from 0 to count - 1 and an item
  // past the end would get no offer. Prices climb with the id, so hats go from 150 to 1000 at id
  // 17.
  static const DataShopSkin shop{{
      {TypeEquipment::Mask, Offers(TypeEquipment::Mask, 8, 250, 75, 3, 2)},
      {TypeEquipment::Hat, Offers(TypeEquipment::Hat, 18, 150, 50, 4, 2)},
      {TypeEquipment::Skin, Offers(TypeEquipment::Skin, 12, 200, 100, 3, 3)},
      {TypeEquipment::Pet, Offers(TypeEquipment::Pet, 6, 500, 150, 2, 4)},
  }};
  return shop;
}

const DataNotification& DefaultNotifications() {
  static const DataNotification texts{{
      {TypeNoti::Open_App,
       {{"The doll is singing again", "Day is breaking in the yard", "Your number has been called"},
        {"Come back and survive the next game.", "The next game starts soon. Will you make it?",
         "The other contestants are warming up without you."}}},
      {TypeNoti::Spin,
       {{"Free spin ready!", "The wheel is waiting"},
        {"Spin the lucky wheel for coins and outfits.", "Your free spin is ready in the lobby."}}},
  }};
  return texts;
}

}  // namespace game
