// A player who quits on the season's last day starts the next time on the finale: the bot must play
// it from there, and the season moves on to its next day.
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_game.h"

namespace {

namespace fs = std::filesystem;

/// A store as an earlier run leaves it on the morning of `day`, about to play `levelType`.
void WriteStore(const fs::path& file, int day, int levelType) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string record = "{\"levelType\":" + std::to_string(levelType) +
                             ",\"displayLevel\":" + std::to_string(day) +
                             ",\"isKeyCollected\":false,\"levelTypesIndex\":{}}";
  const std::string sql =
      "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
      "INSERT INTO entries VALUES('DataLevel2_0', '" +
      record + "'), ('GOLD', 500);";
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST(SeasonDayStart, AGameStartedOnTheFinaleDayPlaysItAndMovesOnToTheNextSeason) {
  const fs::path root = fs::temp_directory_path() / ("recess-finale-start-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data");
  constexpr int kFinaleDay = 8;
  constexpr int kEndSeasonType = 7;
  WriteStore(root / "data" / "settings.db", kFinaleDay, kEndSeasonType);

  const test::GameRun run =
      test::RunGame({"--headless", "--seed", "4", "--autoplay", "--levels", "2", "--no-lobby", "--seconds",
                     "900", "--data-dir", (root / "data").string()},
                    root / "run.log", std::chrono::seconds(240));
  fs::remove_all(root);
  ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
  EXPECT_NE(run.output.find("\"ok\":true"), std::string::npos);
  // The finale first, then the first game of the next season from the lobby.
  EXPECT_NE(run.output.find("{\"day\":8,\"scene\":\"Finale\""), std::string::npos)
      << run.output.substr(run.output.find("\"results\""));
  EXPECT_NE(run.output.find("{\"day\":9,"), std::string::npos)
      << run.output.substr(run.output.find("\"results\""));
}

}  // namespace
