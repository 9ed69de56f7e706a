// Texture: creation from pixels, validation, decoding, pixel edits and pixels painted on demand.
#include "eng/render/texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "eng/core/log.h"
#include "eng/render/image.h"
#include "eng/render/image_painter.h"

namespace eng {
namespace {

// Builds textures from RGBA bytes, four to a pixel and row by row from the top, then reads them
// back as pixels or raw bytes. Bad input to Create or CreatePainted gives a small magenta texture
// and an error line in the log, while Decode returns a failed result. Painted textures hold a
// callback that runs on the first pixel read, with queued edits applied after it, and SetPixels
// throws that pending work away. The version number tells users of the pixels that they changed,
// so the tests read it before and after an operation.
TEST(Texture, KeepsPixelsTopRowFirst) {
  const std::vector<uint8_t> px = {255, 0, 0,   255, 0,   255, 0,   255,   // top row: red, green
                                   0,   0, 255, 255, 255, 255, 255, 128};  // bottom row: blue, half white
  auto tex = Texture::Create({2, 2, TextureFilter::Point, TextureWrap::Clamp, "t"}, px);
  EXPECT_EQ(tex->Width(), 2);
  // Pixel (1, 0) starts at byte (0 * 2 + 1) * 4 = 4, which holds 0, 255, 0, 255: opaque green.
  EXPECT_EQ(tex->GetPixel(1, 0), Color(0, 1, 0, 1));
  EXPECT_EQ(tex->GetPixel(0, 1), Color(0, 0, 1, 1));
  EXPECT_NEAR(tex->GetPixel(5, 5).a, 128 / 255.0f, 1e-6f);  // clamped to the corner
  auto other = Texture::Create({2, 2}, px);
  // Equal size and bytes still give two textures with their own ids; nothing is shared by content.
  EXPECT_NE(tex->Id(), other->Id());
}

TEST(Texture, BadInputGivesTheMissingCheckerAndALogLine) {
  LogCapture log;
  // A 4 x 4 texture needs 4 * 4 * 4 = 64 bytes, so 10 are refused.
  const std::vector<uint8_t> shortData(10, 0);
  auto tex = Texture::Create({4, 4, TextureFilter::Bilinear, TextureWrap::Clamp, "numbers"}, shortData);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Texture::Create: bad size or pixel data (4 x 4, 10 bytes) for 'numbers'"));
  // Width 2 instead of the requested 4 shows that the caller got the replacement and can use it
  // without a null check.
  EXPECT_EQ(tex->Width(), 2);
  EXPECT_EQ(tex->GetPixel(0, 0), Color(1, 0, 1, 1));
  EXPECT_EQ(Texture::Create({0, 5}, shortData)->Width(), 2);
  EXPECT_EQ(Texture::Create({Texture::kMaxSize + 1, 1}, shortData)->Width(), 2);
}

TEST(Texture, PixelChangesBumpTheVersion) {
  auto tex = Texture::CreateSolid(Color::Red(), 2);
  const uint32_t v = tex->Version();
  LogCapture log;
  // The texture is 2 x 2, so 16 bytes are required. A refused call must leave the version alone,
  // or users would take unchanged pixels for new ones.
  tex->SetPixels(std::vector<uint8_t>(3, 0));  // wrong size: refused
  EXPECT_EQ(tex->Version(), v);
  EXPECT_EQ(log.Records().size(), 1u);
  tex->SetPixels(std::vector<uint8_t>(16, 255));
  EXPECT_GT(tex->Version(), v);
  EXPECT_EQ(tex->GetPixel(1, 1), Color::White());
}

TEST(Texture, DecodesWhatWritePngWrote) {
  // The last pixel has alpha 0 but a colour of 70, 80, 90, so the round trip also fails if colour
  // is lost under full transparency.
  Image image{3, 1, {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 0}};
  const std::string path = ::testing::TempDir() + "/tex_roundtrip.png";
  ASSERT_TRUE(WritePng(path, image).Ok());
  FILE* f = fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  std::vector<uint8_t> bytes(4096);
  // The buffer starts larger than this tiny file and is cut to the count that fread returns, so
  // Decode sees no trailing zeros.
  bytes.resize(fread(bytes.data(), 1, bytes.size(), f));
  fclose(f);
  auto tex = Texture::Decode(bytes, {.name = "png"});
  ASSERT_TRUE(tex.Ok()) << tex.ErrorText();
  EXPECT_EQ(tex.Value()->Width(), 3);
  EXPECT_EQ(std::vector<uint8_t>(tex.Value()->Pixels().begin(), tex.Value()->Pixels().end()), image.rgba);
  // Three bytes are shorter than the eight-byte PNG signature.
  EXPECT_FALSE(Texture::Decode(std::vector<uint8_t>{1, 2, 3}, {.name = "junk"}).Ok());
  EXPECT_FALSE(WritePng("/nonexistent/dir/x.png", image).Ok());
}

TEST(PaintedTexture, PaintsOnceOnTheFirstReadAndNeverForSizeOrVersion) {
  int paints = 0;
  auto tex = Texture::CreatePainted({2, 1, TextureFilter::Point, TextureWrap::Clamp, "lazy"}, [&paints] {
    ++paints;
    return std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128};
  });
  EXPECT_EQ(tex->Width(), 2);
  EXPECT_EQ(tex->Name(), "lazy");
  const uint32_t version = tex->Version();
  EXPECT_TRUE(tex->HasDeferredWork());
  EXPECT_EQ(paints, 0);
  // This first read runs the painter; pixel (1, 0) comes from bytes 4 to 7 of its result.
  EXPECT_EQ(tex->GetPixel(1, 0), Color(0, 0, 1, 128 / 255.0f));
  EXPECT_EQ(tex->Pixels().size(), 8u);
  // The pixels exist by now, so Prepare has nothing to do and the count stays at 1.
  tex->Prepare();
  EXPECT_EQ(paints, 1);
  EXPECT_FALSE(tex->HasDeferredWork());
  EXPECT_EQ(tex->Version(), version) << "painting is not a change the backend must upload twice";

  LogCapture log;
  // The size is checked at creation, so the error is logged before any read and this painter is
  // not called: the count below is still 1.
  auto bad = Texture::CreatePainted({0, 3, TextureFilter::Point, TextureWrap::Clamp, "bad"}, [&paints] {
    ++paints;
    return std::vector<uint8_t>{};
  });
  EXPECT_TRUE(log.Contains("Texture::Create: bad size or pixel data (0 x 3, 0 bytes) for 'bad'"));
  EXPECT_EQ(bad->GetPixel(0, 0), Color(1, 0, 1, 1));
  EXPECT_EQ(paints, 1);
}

TEST(PaintedTexture, EditsRunInOrderOnTheNextReadAndPixelReplacementDropsThem) {
  auto tex = Texture::CreatePainted({1, 1, TextureFilter::Point, TextureWrap::Clamp, "edits"}, [] {
    return std::vector<uint8_t>{10, 10, 10, 255};
  });
  const uint32_t before = tex->Version();
  tex->EditLater([](std::span<uint8_t> px) { px[0] = static_cast<uint8_t>(px[0] * 2); });
  tex->EditLater([](std::span<uint8_t> px) { px[0] = static_cast<uint8_t>(px[0] + 1); });
  // Queuing an edit raises the version at once, before the edit has run.
  EXPECT_GT(tex->Version(), before);
  // 10 * 2 + 1 = 21; the edits in reverse order would give (10 + 1) * 2 = 22.
  EXPECT_EQ(tex->Pixels()[0], 21) << "paint, then each edit in the order queued";

  tex->EditLater([](std::span<uint8_t> px) { px[1] = 99; });
  // The queued edit has not run yet. Had it survived the replacement, byte 1 would read 99 instead
  // of 2.
  tex->SetPixels(std::vector<uint8_t>{1, 2, 3, 4});
  EXPECT_FALSE(tex->HasDeferredWork());
  EXPECT_EQ(tex->Pixels()[1], 2);

  // An edit on a plain texture keeps its pixels underneath.
  auto plain = Texture::CreateSolid(Color::Red(), 1);
  plain->EditLater([](std::span<uint8_t> px) { px[1] = 255; });
  EXPECT_EQ(plain->GetPixel(0, 0), Color(1, 1, 0, 1));
}

TEST(PaintedTexture, ConcurrentReadersShareOnePaint) {
  // Atomic because the painter runs on whichever thread reads first.
  std::atomic<int> paints{0};
  auto tex = Texture::CreatePainted({64, 64, TextureFilter::Point, TextureWrap::Clamp, "shared"}, [&paints] {
    ++paints;
    // The sleep holds the paint open long enough for the other readers to arrive while it is still
    // running.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::vector<uint8_t>(64 * 64 * 4, 7);
  });
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) workers.emplace_back([&tex] { tex->Prepare(); });
  // The test thread is a fifth reader beside the four workers, and must get finished pixels even
  // if one of them is painting.
  EXPECT_EQ(tex->Pixels()[100], 7);
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(paints.load(), 1);
}

TEST(PaintedTexture, ImagePainterGivesThePixelsItWouldHaveMadeAtOnce) {
  // One drawing function serves both paths, so a difference in the bytes can only come from when
  // and how it is run.
  const auto draw = [](ImagePainter& p) {
    p.FillCircle({20, 12}, 9, Color::FromHex(0x3DCB6C));
    p.Line({2, 2}, {38, 22}, 3, Color(1, 0.5f, 0, 0.6f));
  };
  ImagePainter now(40, 24, Color(0.1f, 0.2f, 0.3f, 1));
  draw(now);
  const auto eager = now.ToTexture("eager", TextureFilter::Bilinear, TextureWrap::Repeat);
  const auto lazy = ImagePainter::Painted({40, 24, TextureFilter::Bilinear, TextureWrap::Repeat, "lazy"},
                                          Color(0.1f, 0.2f, 0.3f, 1), draw);
  EXPECT_EQ(lazy->Wrap(), TextureWrap::Repeat);
  EXPECT_TRUE(lazy->HasDeferredWork());
  // The form of std::equal with both end iterators also fails when the lengths differ.
  EXPECT_TRUE(std::equal(eager->Pixels().begin(), eager->Pixels().end(), lazy->Pixels().begin(),
                         lazy->Pixels().end()));
}

}  // namespace
}  // namespace eng
