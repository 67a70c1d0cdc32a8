/*
 * Instance passes the shared static reference to FindOrCreate with the object's name.
 */
#include "game/progress/DataManager.h"

#include "platform/engine/FindOrCreate.h"

namespace kl {

Ref<DataManager> DataManager::instance;

DataManager* DataManager::Instance() { return FindOrCreate(instance, kObjectName); }

}  // namespace kl
