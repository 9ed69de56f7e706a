// Names of the advert unit kinds.
#include "eng/platform/ad_mediation.h"

namespace eng {

// Maps an advert unit kind to fixed lower-case text; the switch has no default, so a value outside
// the listed kinds reaches the final "unknown".
std::string_view AdUnitKindName(AdUnitKind kind) {
  switch (kind) {
    case AdUnitKind::Interstitial:
      return "interstitial";
    case AdUnitKind::Rewarded:
      return "rewarded";
    case AdUnitKind::RewardedInterstitial:
      return "rewarded interstitial";
    case AdUnitKind::Banner:
      return "banner";
    case AdUnitKind::MRec:
      return "mrec";
    case AdUnitKind::AppOpen:
      return "app open";
  }
  return "unknown";
}

}  // namespace eng
