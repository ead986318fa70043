// Shared fixture of the host and entry tests: environment variables set for a test and
// restored after it.
#pragma once

#include <string>
#include <utility>
#include <vector>

class HostScopedEnv {
 public:
  HostScopedEnv() = default;
  ~HostScopedEnv();
  HostScopedEnv(const HostScopedEnv&) = delete;
  HostScopedEnv& operator=(const HostScopedEnv&) = delete;
  void set(const char* name, const std::string& value);

 private:
  std::vector<std::pair<std::string, std::pair<bool, std::string>>> m_saved;
};
