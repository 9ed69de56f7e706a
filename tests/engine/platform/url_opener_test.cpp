// The link opener: only https links and the store's page links are ever handed to the system.
#include "eng/platform/url_opener.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests the rule for which links may leave the program, first directly through IsAllowed, then
// through Open with a counting handler standing in for the system.
TEST(UrlOpenerRules, OnlyHttpsAndTheStoreLinkAreOpened) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/page?x=1", true},
      {"market://details?id=com.recess.game", true},
      {"http://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://exa mple.com", false},
      {"https://example.com/\"; rm -rf /", false},
      {"market://details?id=com.recess.game&x=$(id)", false},
      {"market://details?id=", false},
      {"intent://details?id=com.recess.game", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
  // The prefix is 20 characters long, so this link is 20 over kMaxLength and has nothing else
  // wrong with it.
  EXPECT_FALSE(
      eng::UrlOpener::IsAllowed("https://example.com/" + std::string(eng::UrlOpener::kMaxLength, 'a')));
  int calls = 0;
  eng::UrlOpener::SetHandler([&](const std::string&) { return ++calls > 0; });
  EXPECT_FALSE(eng::UrlOpener::Open("ftp://example.com"));
  EXPECT_TRUE(eng::UrlOpener::Open("https://example.com"));
  EXPECT_EQ(calls, 1) << "a refused link never reaches the system";
  // The handler holds a reference to the local calls, so it must be gone before this test returns.
  eng::UrlOpener::SetHandler(nullptr);
}

}  // namespace
