/*
 * Downloads a catalogue and then its pictures, one after another, in coroutines that yield a frame
 * while a request or a decode is pending. LoadCrossPromo stores the callback and starts LoadFile,
 * which parses the text, puts the apps into the in-memory settings and runs LoadAppData for each
 * acceptable entry. Failures of the catalogue itself go to the callback through the error member,
 * while a bad entry or picture is just logged. Each way out of LoadFile passes through Finish,
 * which destroys the component.
 */
#include "game/promo/FileLoader.h"

#include <atomic>
#include <thread>
#include <memory>
#include <vector>

#include "game/promo/CrossPromoSettings.h"
#include "game/promo/PromoNames.h"
#include "game/promo/SavePromo.h"
#include "platform/engine/Log.h"
#include "platform/net/WebRequest.h"

namespace kl {

void FileLoader::LoadCrossPromo(std::string url, Completion completeMethod) {
  CompleteMethod = std::move(completeMethod);
  error.reset();
  StartCoroutine(LoadFile(std::move(url)));
}

Routine FileLoader::LoadFile(std::string url) {
  if (url.empty()) {
    error = "External file url is null or empty";
    Finish();
    co_return;
  }
  auto request = WebRequest::Get(url);
  while (!request->isDone()) co_await NextFrame{};
  if (!request->error().empty()) {
    error = "Could not download cross promo file " + request->error();
    Finish();
    co_return;
  }
  const std::optional<Apps> apps = ReadFileContent(request->text());
  request.reset();
  // A failed parse gives an empty list, so the loop is passed over and Finish reports the error
  // that ReadFileContent left.
  const std::vector<PromoApp> list = apps ? apps->list() : std::vector<PromoApp>{};
  for (const PromoApp& app : list) {
    if (std::string why = PromoNames::Problem(app); !why.empty()) {
      LogWarning("Skipping promo app \"" + app.appName.substr(0, 100) + "\": " + why);
      continue;
    }
    // Shared with the child routine, which sets it on each of its ways out, failures included;
    // otherwise this wait would never end.
    auto finished = std::make_shared<bool>(false);
    StartCoroutine(LoadAppData(app, finished));
    while (!*finished) co_await NextFrame{};
  }
  Finish();
}

Routine FileLoader::LoadAppData(PromoApp promoApp, std::shared_ptr<bool> finished) {
  auto request = WebRequest::Get(promoApp.imageLink);
  while (!request->isDone()) co_await NextFrame{};
  if (!request->error().empty()) {
    LogWarning("Promo picture of " + promoApp.appName + " not downloaded: " + request->error());
    *finished = true;
    co_return;
  }
  // Decoding a large picture takes longer than a frame: a worker does it on a copy. The
  // worker owns its share of the job, so a loader that goes away never waits for it.
  struct Job {
    std::vector<std::uint8_t> bytes, png;
    std::string why;
    std::atomic<bool> done{false};
  };
  auto job = std::make_shared<Job>();
  job->bytes.assign(request->data().begin(), request->data().end());
  request.reset();
  std::thread([job] {
    job->png = SavePromo::Reencode(job->bytes, job->why);
    // The release store pairs with the acquire load in the waiting loop, so png and why are
    // completely written before the routine reads them.
    job->done.store(true, std::memory_order_release);
  }).detach();
  while (!job->done.load(std::memory_order_acquire)) co_await NextFrame{};
  if (job->png.empty())
    LogWarning("Promo picture of " + promoApp.appName + " is not usable: " + job->why);
  else
    SavePromo::SaveApp(promoApp, job->png);
  *finished = true;
}

std::optional<Apps> FileLoader::ReadFileContent(std::string_view text) {
  auto apps = Apps::Read(text);
  if (!apps) {
    error = "Could not parse config file";
    return std::nullopt;
  }
  // The whole list replaces the old one, including entries LoadFile will skip, so indexes follow
  // the downloaded catalogue.
  if (auto* settings = CrossPromoSettings::Load()) settings->apps = apps;
  return apps;
}

void FileLoader::Finish() {
  if (auto done = std::move(CompleteMethod)) {
    // A moved-from std::function has an unspecified state, so it is emptied explicitly before the
    // call; the callback runs at most once, and an unset error means success.
    CompleteMethod = nullptr;
    done(error);
  }
  Destroy(this);
}

}  // namespace kl
