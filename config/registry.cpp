/*
 * One shared pointer decides, at each call, which registry is returned; null selects the system's.
 */
#include "config/registry.h"

#include "config/system_calls.h"

namespace config {

namespace {
// Not owned: the caller keeps it alive while set.
const Registry* replaced = nullptr;
}  // namespace

const Registry& CurrentRegistry() {
  return replaced != nullptr ? *replaced : system::SystemRegistry();
}

void ReplaceRegistry(const Registry* registry) { replaced = registry; }

}  // namespace config
