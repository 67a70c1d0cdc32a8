/*
 * Keeps pictures in one program-wide map from name to shared pixels. Add makes up a fresh name,
 * while Put uses the caller's and replaces what was there.
 */
#include "platform/ui/SpriteStore.h"
#include "platform/engine/RunServices.h"

#include <map>

namespace kl {
namespace {

constexpr std::string_view kPrefix = "runtime/";

struct Store {
  // Shared ownership lets a picture returned by Find outlive its removal or replacement. The
  // transparent std::less<> allows lookup by string_view without building a string.
  std::map<std::string, std::shared_ptr<const SpritePixels>, std::less<>> sprites;
  unsigned long long next = 1;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

std::string SpriteStore::Add(std::string_view hint, SpritePixels pixels) {
  Store& s = TheStore();
  // The first Add with hint "promo" yields "runtime/promo#1". Clear leaves the counter running, so
  // a dropped name is not handed out again.
  std::string name = std::string(kPrefix) + std::string(hint) + "#" + std::to_string(s.next++);
  s.sprites[name] = std::make_shared<const SpritePixels>(std::move(pixels));
  return name;
}

void SpriteStore::Put(std::string_view name, SpritePixels pixels) {
  TheStore().sprites[std::string(name)] = std::make_shared<const SpritePixels>(std::move(pixels));
}

std::shared_ptr<const SpritePixels> SpriteStore::Find(std::string_view name) {
  Store& s = TheStore();
  auto it = s.sprites.find(name);
  return it == s.sprites.end() ? nullptr : it->second;
}

void SpriteStore::Remove(std::string_view name) {
  Store& s = TheStore();
  if (auto it = s.sprites.find(name); it != s.sprites.end()) s.sprites.erase(it);
}

void SpriteStore::Clear() { TheStore().sprites.clear(); }

bool SpriteStore::IsRuntimeName(std::string_view name) { return name.rfind(kPrefix, 0) == 0; }

const RunServices::Piece kSpritePiece("runtime sprites", [] { SpriteStore::Clear(); });

}  // namespace kl
