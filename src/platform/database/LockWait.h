#pragma once

namespace vorna::db {

// How long a write waits for another workstation's lock before giving up with
// 3260; holding a file for maintenance waits as long.
inline constexpr int LockWaitMs = 1000;

}  // namespace vorna::db
