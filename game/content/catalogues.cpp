// Catalogue contents. Item ids refer to the wearable catalogue: 12 skins, 18 hats, 8 masks, 6 pets.
#include "content/catalogues.h"

namespace game {

// Three functions each build one fixed table the first time they are called and return a const
// reference to that same table from then on, so callers share the content and cannot edit it.
// Values are given by position, so every row has to follow the field order of its type.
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

// Gold slots fill the third value and leave the fourth at zero, while item slots do the reverse:
// compare {GOLD, 0, 300, 0} with {SKIN, 5, 0, 300}.
const DataLuckyWheel& DefaultLuckyWheel() {
  static const DataLuckyWheel wheel{
      3,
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

// Each kind carries two separate lists of strings, three in each for Open_App and two in each for
// Spin.
const DataNotification& DefaultNotifications() {
  static const DataNotification texts{{
      {TypeNoti::Open_App,
       {{"The doll is singing again", "Day is breaking in the yard", "Your number has been called"},
        {"Come back and survive the next game.", "The next game starts soon. Will you make it?",
         "The other contestants are warming up without you."}}},
      {TypeNoti::Spin,
       {{"Free spin ready!", "The wheel is waiting"}, {"Spin the lucky wheel for coins and outfits.",
                                                       "Your free spin is ready in the lobby."}}},
  }};
  return texts;
}

}  // namespace game
