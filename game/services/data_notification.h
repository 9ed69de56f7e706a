// The local-notification texts: candidate titles and contents per kind of notification.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace game {

enum class TypeNoti : int { None = 0, Spin = 1, Open_App = 2 };

/// Candidate texts of one kind; a title and a content are each drawn at random.
struct DataNoti {
  std::vector<std::string> ListTitles;
  std::vector<std::string> ListContents;
};

/// The texts of every kind.
struct DataNotification {
  std::map<TypeNoti, DataNoti> DictDataNoti;
};

}  // namespace game
