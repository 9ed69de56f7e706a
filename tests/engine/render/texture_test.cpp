// Texture: creation from pixels, validation, decoding and pixel edits.
#include "eng/render/texture.h"

#include <gtest/gtest.h>

#include "eng/core/log.h"
#include "eng/render/image.h"

namespace eng {
namespace {

TEST(Texture, KeepsPixelsTopRowFirst) {
  const std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255,   // top row: red, green
                                   0, 0, 255, 255, 255, 255, 255, 128};  // bottom row: blue, half white
  auto tex = Texture::Create({2, 2, TextureFilter::Point, TextureWrap::Clamp, "t"}, px);
  EXPECT_EQ(tex->Width(), 2);
  EXPECT_EQ(tex->GetPixel(1, 0), Color(0, 1, 0, 1));
  EXPECT_EQ(tex->GetPixel(0, 1), Color(0, 0, 1, 1));
  EXPECT_NEAR(tex->GetPixel(5, 5).a, 128 / 255.0f, 1e-6f);  // clamped to the corner
  auto other = Texture::Create({2, 2}, px);
  EXPECT_NE(tex->Id(), other->Id());
}

TEST(Texture, BadInputGivesTheMissingCheckerAndALogLine) {
  LogCapture log;
  const std::vector<uint8_t> shortData(10, 0);
  auto tex = Texture::Create({4, 4, TextureFilter::Bilinear, TextureWrap::Clamp, "numbers"}, shortData);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Texture::Create: bad size or pixel data (4 x 4, 10 bytes) for 'numbers'"));
  EXPECT_EQ(tex->Width(), 2);
  EXPECT_EQ(tex->GetPixel(0, 0), Color(1, 0, 1, 1));
  EXPECT_EQ(Texture::Create({0, 5}, shortData)->Width(), 2);
  EXPECT_EQ(Texture::Create({Texture::kMaxSize + 1, 1}, shortData)->Width(), 2);
}

TEST(Texture, PixelChangesBumpTheVersion) {
  auto tex = Texture::CreateSolid(Color::Red(), 2);
  const uint32_t v = tex->Version();
  LogCapture log;
  tex->SetPixels(std::vector<uint8_t>(3, 0));  // wrong size: refused
  EXPECT_EQ(tex->Version(), v);
  EXPECT_EQ(log.Records().size(), 1u);
  tex->SetPixels(std::vector<uint8_t>(16, 255));
  EXPECT_GT(tex->Version(), v);
  EXPECT_EQ(tex->GetPixel(1, 1), Color::White());
}

TEST(Texture, DecodesWhatWritePngWrote) {
  Image image{3, 1, {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 0}};
  const std::string path = ::testing::TempDir() + "/tex_roundtrip.png";
  ASSERT_TRUE(WritePng(path, image).Ok());
  FILE* f = fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  std::vector<uint8_t> bytes(4096);
  bytes.resize(fread(bytes.data(), 1, bytes.size(), f));
  fclose(f);
  auto tex = Texture::Decode(bytes, {.name = "png"});
  ASSERT_TRUE(tex.Ok()) << tex.ErrorText();
  EXPECT_EQ(tex.Value()->Width(), 3);
  EXPECT_EQ(std::vector<uint8_t>(tex.Value()->Pixels().begin(), tex.Value()->Pixels().end()), image.rgba);
  EXPECT_FALSE(Texture::Decode(std::vector<uint8_t>{1, 2, 3}, {.name = "junk"}).Ok());
  EXPECT_FALSE(WritePng("/nonexistent/dir/x.png", image).Ok());
}

}  // namespace
}  // namespace eng
