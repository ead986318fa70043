/*
 * Each set records the variable's earlier value or absence before overwriting it; the destructor
 * undoes the records newest first, so a name set twice ends up with its first value.
 */
#include "host_fixture.h"

#include <cstdlib>

void HostScopedEnv::set(const char* name, const std::string& value) {
  const char* old = std::getenv(name);
  m_saved.push_back({name, {old != nullptr, old ? old : ""}});
  setenv(name, value.c_str(), 1);
}

HostScopedEnv::~HostScopedEnv() {
  for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
    if (it->second.first) setenv(it->first.c_str(), it->second.second.c_str(), 1);
    else unsetenv(it->first.c_str());
  }
}
