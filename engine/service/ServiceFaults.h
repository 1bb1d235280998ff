#pragma once
// Faults the online service can be told to have, for tests and for trying the game against a failing service.
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

enum class ServiceRequest : int { Initialize, User, Unlock, Progress, Entries, Write, Count };

/// "init", "user", "unlock", "progress", "entries", "write".
std::string_view serviceRequestName(ServiceRequest r);

struct ServiceFaults {
  /// Extra frames before each reply (0: the next frame).
  int latencyFrames = 0;
  /// Requests answered with an error (and not carried out).
  std::bitset<static_cast<size_t>(ServiceRequest::Count)> errors;
  /// Requests lost on the way: not carried out, never answered.
  std::bitset<static_cast<size_t>(ServiceRequest::Count)> missing;

  /// True when requests of that kind are answered with an error.
  bool failsWithError(ServiceRequest r) const { return errors.test(static_cast<size_t>(r)); }
  /// True when requests of that kind are never answered.
  bool loses(ServiceRequest r) const { return missing.test(static_cast<size_t>(r)); }
  /// Parses "latency=N,error=user+entries,missing=all" (every part optional); nothing with `error` set
  /// when malformed.
  static std::optional<ServiceFaults> parse(std::string_view text, std::string& error);
};

}  // namespace vt
