#pragma once
// The real program in the garage, for the kill and full-disk tests: a script that buys
// gold, vehicles and upgrades, run in a data folder of its own, and what its stores
// hold afterwards.
//
// The garage conserves wealth: cash + 100 x gold + the price of every vehicle bought
// + 100 x the gold spent on upgrades. A purchase done by half (charged, not in the save
// file, or the other way round) changes it, so a settled folder must show the seed.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/records/VehicleInfoCodec.h"
#include "platform/storage/WholeFile.h"

namespace kl::test {

namespace fs = std::filesystem;

inline constexpr long long kSeedCash = 100000;

// Gold first, then every vehicle bought (by the buy button and by the unlock panel in
// turn) and upgraded four times, with a little gold between them. Offers of 1000 and
// 5000 cash buy whole gold, so the exchange itself conserves wealth.
inline std::string GarageScript() {
  std::string s = "click Canvas/Main Menu/Play\nframes 1\n";
  auto click = [&s](const std::string& target, int frames = 1) {
    s += "click Canvas/Vehicle Selection/" + target + "\nframes " + std::to_string(frames) + "\n";
  };
  auto upgrades = [&] {
    for (int i = 0; i < 4; ++i) {
      click("Upgrade");
      click("Upgrade Confirmation/Confirm", 12);
    }
  };
  click("Open Gold Store");
  for (const char* offer : {"Buy 25 Gold", "Buy 25 Gold", "Buy 10 Gold", "Buy 25 Gold", "Buy 25 Gold"}) {
    click(std::string("Gold Store/") + offer);
  }
  click("Gold Store/Close", 12);
  upgrades();
  for (int v = 0; v < 3; ++v) {
    click("Right");
    if (v % 2 == 0) {
      click("Buy");
    } else {
      click("Lock");
      click("Unlock Confirmation/Confirm", 12);
    }
    upgrades();
    click("Open Gold Store");
    click("Gold Store/Buy 10 Gold");
    click("Gold Store/Close", 12);
  }
  return s;
}

// Opening the garage settles any purchase a crash left open.
inline std::string SettleScript() { return "click Canvas/Main Menu/Play\nframes 2\n"; }
inline std::string SeedScript() {
  // A player who has been through the first-run settings panel, so it does not cover
  // the menu's Play button.
  return "pref-int Cash " + std::to_string(kSeedCash) + "\npref-int Gold 0\npref-int ShowSettingDialogue 1\n";
}

inline void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// Starts the program headless in the garage's scene; its output goes to `output`, or
// nowhere.
inline pid_t Start(const fs::path& data, const fs::path& script, const fs::path& output = "/dev/null") {
  pid_t child = fork();
  if (child == 0) {
    int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    execl(KERBLINE_BINARY, KERBLINE_BINARY, "--headless", "--data-dir", data.c_str(), "--scene", "Selection",
          "--script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// The exit code, or -signal when it was killed.
inline int Wait(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

inline int RunToEnd(const fs::path& data, const fs::path& script, const fs::path& output = "/dev/null") {
  return Wait(Start(data, script, output));
}

struct Stores {
  bool prefsIntact = false;       // the preferences file passes SQLite's integrity check
  bool catalogueReadable = true;  // no save file yet, or it or its backup decodes
  long long cash = 0, gold = 0;
  std::optional<std::string> intent;
  std::vector<VehicleInfo> records;  // as the file (or else its backup) holds them

  long long Wealth() const {
    long long wealth = cash + 100 * gold;
    for (const VehicleInfo& v : records) {
      if (!v.VehicleLocked) wealth += v.Price;
      wealth += 100LL * v.UpgradeNo * v.UpgradePrice;
    }
    return wealth;
  }
};

inline std::optional<std::vector<VehicleInfo>> Decode(const fs::path& file) {
  ReadResult read = WholeFile::Read(file);
  if (!read.ok) return std::nullopt;
  auto records = VehicleInfoCodec::Decode(read.bytes);
  if (!records) return std::nullopt;
  return records.value();
}

inline Stores Inspect(const fs::path& data) {
  Stores stores;
  sqlite3* db = nullptr;
  if (sqlite3_open((data / "prefs.sqlite").c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &row, nullptr) == SQLITE_OK &&
        sqlite3_step(row) == SQLITE_ROW) {
      stores.prefsIntact = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 0))) == "ok";
    }
    sqlite3_finalize(row);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &row, nullptr) == SQLITE_OK) {
      while (sqlite3_step(row) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        if (key == "Cash") stores.cash = sqlite3_column_int64(row, 1);
        if (key == "Gold") stores.gold = sqlite3_column_int64(row, 1);
        if (key == "GaragePurchase") stores.intent = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
      }
    }
    sqlite3_finalize(row);
  }
  sqlite3_close(db);

  const fs::path file = data / "vehiclesInfo.dat";
  const fs::path backup = WholeFile::BackupPath(file);
  if (fs::exists(file) || fs::exists(backup)) {
    auto records = Decode(file);
    if (!records) records = Decode(backup);
    stores.catalogueReadable = records.has_value();
    if (records) stores.records = *records;
  }
  return stores;
}

// Temporaries of killed saves still lying in the folder.
inline int Temporaries(const fs::path& data) {
  int found = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    found += entry.path().filename().string().find(".tmp-") != std::string::npos;
  }
  return found;
}

}  // namespace kl::test
