// The cross-promotion against a hostile HTTPS server on the loopback address: what is kept, what is
// written to disk (and where), what is opened; the links' encoding; and the panel's tiles.
#include "services/cross_promotion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/ui/ui_layouts.h"
#include "encode_clip.h"
#include "eng/core/object.h"
#include "eng/platform/preferences.h"
#include "eng/platform/settings_file.h"
#include "eng/platform/url_opener.h"
#include "eng/platform/web_client.h"
#include "eng/render/image.h"
#include "eng/render/texture.h"
#include "eng/ui/raw_image.h"
#include "eng/video/video_player.h"
#include "flow/tamber_config.h"
#include "service_fixture.h"
#include "services/promotion_cache.h"
#include "services/promotion_links.h"
#include "tls_test_server.h"
#include "ui/app_info_item.h"
#include "ui/more_game_panel.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using eng::test::TlsTestServer;

// Runs the cross-promotion against a local TLS server whose replies each test sets by route. The
// fixture points the game's identity, web client and cache root at that server and a temporary
// sandbox, and undoes this shared static state afterwards. An answer goes from the server into
// Preferences and from there to the panel and its tiles, while creatives go to files below the
// cache root. The tests therefore check three things apart: what is shown, what is stored and what
// is opened.
std::string PngBytes(const fs::path& where) {
  eng::Image image;
  image.width = image.height = 8;
  image.rgba.assign(8 * 8 * 4, 200);
  EXPECT_TRUE(eng::WritePng(where.string(), image).Ok());
  std::ifstream in(where, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Builds one entry of the server's app list. Type 0 goes with the image creatives here, and the
// default version 1 is what the cache is later expected to record.
nlohmann::json App(const std::string& package, int id, const std::string& creative, int version = 1) {
  return {{"Version", version},     {"Id", id},
          {"PackageName", package}, {"Name", "Game " + package},
          {"Description", "Fun"},   {"Url", "https://play.example.test/store/apps?id=" + package},
          {"Creative", creative},   {"Type", 0}};
}

/// Every file below `dir`.
std::vector<fs::path> FilesUnder(const fs::path& dir) {
  std::vector<fs::path> out;
  // Folders are walked but not listed, so an empty cache folder does not count as something
  // written.
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) out.push_back(e.path());
  }
  return out;
}

class Promotion : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    StartServices(FastSettings());
    sandbox_ = dir_.Path() / "sandbox";
    // The root sits one level below the folder that gets scanned. A path climbing out of the root
    // by one step would still land in the sandbox and be found.
    root_ = sandbox_ / "data";
    fs::create_directories(root_);
    PromotionCache::SetRoot(root_);
    cert_ = (dir_.Path() / "server.pem").string();
    server_ = std::make_unique<TlsTestServer>(cert_);
    // This client accepts the test server's self-signed certificate; a default client refuses it.
    trusting_ = std::make_unique<eng::WebClient>(eng::WebClient::Options{.caFile = cert_});
    CrossPromotion::SetWebClient(trusting_.get());
    // Shorter than the 2.5 second slow reply below, so that reply runs into the timeout.
    CrossPromotion::SetTimeoutSeconds(1.5f);
    CrossPromotion::Reset();
    // Comes after the server is made, because the endpoint in the identity settings is the
    // server's own address.
    TamberConfig::LoadIdentity(
        eng::SettingsFile::Parse(nlohmann::json{{"promotionEndpoint", server_->Url("")},
                                                {"appPackageIdentifier", "com.example.recess"}}
                                     .dump(),
                                 "identity settings"));
    png_ = PngBytes(dir_.Path() / "pic.png");
    server_->Route("/pic.png", {200, png_});
    server_->Route("/junk.png", {200, "this is not a picture"});
    server_->Route("/huge.png", {200, std::string(50u << 20, 'x')});
  }
  void TearDown() override {
    // CrossPromotion holds a plain pointer to the client, so it is cleared before trusting_ is
    // destroyed.
    CrossPromotion::SetWebClient(nullptr);
    CrossPromotion::SetTimeoutSeconds(0);
    CrossPromotion::Reset();
    PromotionCache::SetRoot({});
    TamberConfig::Reset();
    trusting_.reset();
    server_.reset();
    ServiceFixture::TearDown();
  }

  // Forgets the answer in memory, asks again and waits for the callback. True means that loading
  // finished, not that the server's answer was accepted: a refused one finishes too.
  bool LoadAnswer() {
    CrossPromotion::Reset();
    bool done = false;
    CrossPromotion::Load([&] { done = true; });
    return FramesUntil([&] { return done; });
  }
  /// The image creative of `app`: the texture, or null; waits for the answer (bounded).
  std::shared_ptr<eng::Texture> Image(const PromotionConfig& app) {
    bool done = false;
    std::shared_ptr<eng::Texture> got;
    CrossPromotion::LoadImage(app, [&](std::shared_ptr<eng::Texture> t) {
      got = std::move(t);
      done = true;
    });
    EXPECT_TRUE(FramesUntil([&] { return done; }));
    return got;
  }
  // The raw answer as kept in Preferences, which outlives CrossPromotion::Reset().
  std::string Stored() { return eng::Preferences::Store().GetString(CrossPromotion::kCacheKey, ""); }

  fs::path sandbox_, root_;
  std::string cert_, png_;
  std::unique_ptr<TlsTestServer> server_;
  std::unique_ptr<eng::WebClient> trusting_;
};

TEST_F(Promotion, AHostileServerNeverReplacesTheLastGoodAnswerNorWritesOutsideTheCache) {
  const nlohmann::json good = {{"PackageName", "com.example.recess"},
                               {"App", {App("com.good.app", 7, server_->Url("/pic.png"))}}};
  // A good answer goes first, so that there is something stored for the bad ones to fall back on.
  server_->Route("/api/cross_promotion", {200, good.dump()});
  ASSERT_TRUE(LoadAnswer());
  ASSERT_TRUE(CrossPromotion::Data());
  EXPECT_EQ(Stored(), good.dump());
  EXPECT_EQ(server_->LastTarget(), "/api/cross_promotion?PackageName=com.example.recess&Platform=0");

  struct Bad {
    const char* what;
    TlsTestServer::Reply reply;
  };
  const Bad answers[] = {
      {"bad JSON", {200, "{\"App\": [", {}}},
      {"an empty app list", {200, R"({"App": []})", {}}},
      {"an error status", {500, good.dump(), {}}},
      {"a 50 MB body", {200, std::string(50u << 20, '['), {}}},
      {"a slow answer", {200, good.dump(), std::chrono::milliseconds(2500)}},
  };
  // LoadAnswer() resets first, so the data seen after each bad reply has to come from the stored
  // answer.
  for (const Bad& bad : answers) {
    server_->Route("/api/cross_promotion", bad.reply);
    ASSERT_TRUE(LoadAnswer()) << bad.what;
    EXPECT_EQ(Stored(), good.dump()) << bad.what << " must not replace the stored answer";
    ASSERT_TRUE(CrossPromotion::Data()) << bad.what << ": the stored answer is used";
    EXPECT_EQ(CrossPromotion::Data()->App.front().PackageName, "com.good.app") << bad.what;
  }

  // A client that trusts only the system's authorities refuses the self-signed server outright.
  eng::WebClient strict;
  // The strict client lives in this test body, so the trusting one must be put back before the
  // test ends.
  CrossPromotion::SetWebClient(&strict);
  const int before = server_->Requests();
  // Names a different app, so an answer accepted by mistake would show up as com.other below.
  server_->Route("/api/cross_promotion", {200, nlohmann::json{{"App", {App("com.other", 1, "")}}}.dump()});
  ASSERT_TRUE(LoadAnswer());
  EXPECT_EQ(server_->Requests(), before) << "no request after a failed TLS check";
  EXPECT_EQ(CrossPromotion::Data()->App.front().PackageName, "com.good.app");
  CrossPromotion::SetWebClient(trusting_.get());

  // Creatives: https only, capped, decoded before anything is written, written whole, in the cache.
  const PromotionConfig ok = CrossPromotion::Data()->App.front();
  ASSERT_NE(Image(ok), nullptr);
  // The image file is named by the package followed by the id, here com.good.app and 7.
  EXPECT_TRUE(fs::exists(root_ / "AppPromotion" / "Image" / "com.good.app7"));
  EXPECT_EQ(PromotionCache::StoredVersion("com.good.app"), 1);
  struct Creative {
    const char* what;
    std::string package;
    std::string url;
    bool shown;
  };
  // Showing and caching are separate decisions: the last three pictures have odd package names, so
  // they are displayed but not written to disk.
  const Creative creatives[] = {
      {"plain http", "com.a", "http://127.0.0.1:1/pic.png", false},
      {"a local file", "com.b", "file:///etc/passwd", false},
      {"not a picture", "com.c", server_->Url("/junk.png"), false},
      {"a 50 MB picture", "com.d", server_->Url("/huge.png"), false},
      {"a package that climbs out", "../../escaped", server_->Url("/pic.png"), true},
      {"a package with a separator", "com/evil", server_->Url("/pic.png"), true},
      {"an empty package", "", server_->Url("/pic.png"), true},
  };
  for (const Creative& c : creatives) {
    // Copies the good entry, so each case differs from a working one in its package and address
    // alone.
    PromotionConfig app = ok;
    app.PackageName = c.package;
    app.Creative = c.url;
    EXPECT_EQ(Image(app) != nullptr, c.shown) << c.what;
  }
  // The scan covers the parent of the root too. Joined unchecked, the package ../../escaped would
  // climb from AppPromotion/Image up to the root itself and leave a file there.
  for (const fs::path& file : FilesUnder(sandbox_)) {
    EXPECT_EQ(file, root_ / "AppPromotion" / "Image" / "com.good.app7") << "nothing else is written";
  }
}

TEST_F(Promotion, RequestsAndStoreLinksEncodeTheirValues) {
  const auto request = PromotionRequestUrl("https://promo.example.test", "com.a&b=c d", 0);
  ASSERT_TRUE(request);
  // Unencoded, the & in the package would start a new parameter. It becomes %26, = becomes %3d and
  // the space becomes +.
  EXPECT_EQ(*request,
            "https://promo.example.test/api/cross_promotion?PackageName=com.a%26b%3dc+d&Platform=0");
  EXPECT_FALSE(PromotionRequestUrl("http://promo.example.test", "com.a", 0)) << "https only";
  EXPECT_FALSE(WithQueryValues("market://details?id=com.a", {{"c", "x"}})) << "store links take no values";

  struct Link {
    std::string url;
    // Nothing here means that the tile must refuse the link and the handler is not called.
    std::optional<std::string> opened;
  };
  // The campaign values follow a ? when the link has no query and an & when it has one. A plain
  // market link passes unchanged, but one with an extra parameter is refused.
  const Link links[] = {
      {"https://play.example.test/app",
       "https://play.example.test/app?c=com.example.recess&af_adset=EndGame_SceneLevel&af_ad=Image"},
      {"https://play.example.test/app?id=x",
       "https://play.example.test/app?id=x&c=com.example.recess&af_adset=EndGame_SceneLevel&af_ad=Image"},
      {"market://details?id=com.good", "market://details?id=com.good"},
      {"market://details?id=com.good&x=../../y", std::nullopt},
      {"http://play.example.test/app", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"intent://x#Intent;end", std::nullopt},
  };
  std::vector<std::string> opened;
  // Stands in for the system's browser and records each address. It captures a local list, so it
  // is removed before the test ends.
  eng::UrlOpener::SetHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  auto* tile = eng::CreateObject("Tile")->AddComponent<AppInfoItem>();
  for (const Link& l : links) {
    opened.clear();
    PromotionConfig app;
    app.PackageName = "com.good";
    app.Url = l.url;
    tile->config = app;
    tile->OnOpenButtonClick();
    EXPECT_EQ(opened.empty() ? std::nullopt : std::optional<std::string>(opened.front()), l.opened) << l.url;
  }
  eng::UrlOpener::SetHandler({});
}

TEST_F(Promotion, ThePanelSaysSoWhileItHasNoGameToShow) {
  MoreGamePanel* panel = ui_layout::BuildMoreGames(eng::CreateObject("Screens"));
  // Looks at whether the tile objects are active, which is how the panel shows or hides them.
  auto anyTile = [&] {
    for (const auto& tile : panel->listGames)
      if (tile->GetObject()->ActiveSelf()) return true;
    return false;
  };
  // No answer from the server (nothing routed): the line stands in for the tiles.
  panel->Show(true, false);
  // Two seconds is longer than the 1.5 second timeout, so the request has ended by then whichever
  // way it fails.
  Advance(2.0f);
  EXPECT_FALSE(anyTile());
  EXPECT_TRUE(panel->noGames->ActiveSelf());
  panel->Show(false, false);

  const nlohmann::json one = {{"App", {App("com.good.app", 7, server_->Url("/pic.png"))}}};
  server_->Route("/api/cross_promotion", {200, one.dump()});
  // Drops the result of the failed attempt so that the next Show asks the server again.
  CrossPromotion::Reset();
  panel->Show(true, false);
  ASSERT_TRUE(FramesUntil(anyTile));
  EXPECT_FALSE(panel->noGames->ActiveSelf()) << "hidden once a tile shows";
}

TEST_F(Promotion, AVideoTilePlaysStraightFromItsAddressAndFromTheCacheNextTime) {
  const fs::path clip = dir_.Path() / "clip.mp4";
  ASSERT_TRUE(eng::test::EncodeTwoColourClip(clip.string(), 64, 48, 10));
  std::ifstream in(clip, std::ios::binary);
  server_->Route("/clip.mp4", {200, std::string(std::istreambuf_iterator<char>(in), {})});

  eng::Object* o = eng::CreateObject("Tile");
  // Kept inactive while its parts are attached, so that the tile is fully wired when it is
  // switched on.
  o->SetActive(false);
  auto* tile = o->AddComponent<AppInfoItem>();
  tile->videoPlayer = o->AddComponent<eng::VideoPlayer>();
  // The player makes its own connection and does not use the web client above, so it needs the
  // server's certificate separately.
  tile->videoPlayer->caFile = cert_;
  tile->gAds = eng::CreateObject("Group", o);
  tile->Icon = tile->gAds->AddComponent<eng::RawImage>();
  o->SetActive(true);
  // Playing means more than the state: the group must be visible, the icon must hold the player's
  // output texture and the player must be running.
  auto shows = [&](const PromotionConfig& app) {
    tile->LoadInfo(app, TypeMoreGamePanel::SceneMainHome);
    return FramesUntil([&] { return tile->nowState == AppInfoItem::State::Playing; }) &&
           tile->gAds->ActiveSelf() && tile->Icon->GetTexture() == tile->videoPlayer->OutputTexture() &&
           tile->videoPlayer->IsPlaying();
  };
  PromotionConfig app;
  app.Version = 4;
  app.Id = 3;
  app.PackageName = "com.video.app";
  app.Creative = server_->Url("/clip.mp4");
  app.Type = CreativeType::Video;

  // A package name that names no file: nothing is downloaded, the video streams from its address.
  PromotionConfig uncached = app;
  // The slash makes this no valid cache name, which rules out a file for it.
  uncached.PackageName = "com/evil";
  EXPECT_TRUE(shows(uncached));
  EXPECT_TRUE(FilesUnder(sandbox_).empty());

  // A plain one: it plays at once and is kept for the next time, which needs no server.
  EXPECT_TRUE(shows(app));
  const fs::path cached = root_ / "AppPromotion" / "Video" / "com.video.app.mp4";
  // The tile plays before the download is kept. Waiting for version 4 makes sure that the file is
  // stored before the route is changed to an error.
  EXPECT_TRUE(FramesUntil([&] { return PromotionCache::StoredVersion("com.video.app") == 4; }));
  EXPECT_EQ(FilesUnder(sandbox_), std::vector<fs::path>{cached});
  // From here the server has no clip, so a tile that still plays must be reading the cached file.
  server_->Route("/clip.mp4", {404, "gone"});
  EXPECT_TRUE(shows(app)) << "from the cache";

  // Nothing but https addresses is played: not plain http, not a file the answer names.
  for (const std::string& creative :
       {std::string("http://127.0.0.1:1/clip.mp4"), clip.string(), "file://" + clip.string()}) {
    // Built on the uncached entry, so a stored clip cannot hide a refusal. The local clip does
    // exist, so a missing file is not what stops it.
    PromotionConfig bad = uncached;
    bad.Creative = creative;
    tile->LoadInfo(bad, TypeMoreGamePanel::SceneMainHome);
    Advance(0.5f);
    EXPECT_EQ(tile->nowState, AppInfoItem::State::Loading) << creative;
    EXPECT_FALSE(tile->videoPlayer->IsPrepared()) << creative;
    EXPECT_FALSE(tile->gAds->ActiveSelf()) << creative;
  }
}

TEST(PromotionCacheNames, OnlyPlainPackageNamesNameFiles) {
  struct Case {
    std::string name;
    bool ok;
  };
  // Besides letters and digits the accepted names use dots and underscores. Separators, spaces,
  // non-ASCII bytes and the bare dot names are refused, and the length limit lies between 128 and
  // 129.
  const Case cases[] = {{"com.good_app2", true},
                        {"", false},
                        {".", false},
                        {"..", false},
                        {"a/b", false},
                        {"..\\x", false},
                        {"a b", false},
                        {"caf\xc3\xa9", false},
                        {std::string(128, 'a'), true},
                        {std::string(129, 'a'), false}};
  for (const Case& c : cases) EXPECT_EQ(PromotionCache::IsCacheName(c.name), c.ok) << c.name;
  PromotionCache::SetRoot("/tmp/root");
  EXPECT_FALSE(PromotionCache::ImagePath("..", 1));
  EXPECT_EQ(*PromotionCache::VideoPath("com.x"), fs::path("/tmp/root/AppPromotion/Video/com.x.mp4"));
  // The root is static, so clearing it keeps it from leaking into other tests; it also sets up the
  // last check.
  PromotionCache::SetRoot({});
  EXPECT_FALSE(PromotionCache::ImagePath("com.x", 1)) << "no root: no files";
}

}  // namespace
}  // namespace game::test
