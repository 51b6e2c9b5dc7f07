#pragma once

// The exit statuses, as --help lists them.
namespace exitStatus {
inline constexpr int success = 0;
inline constexpr int failure = 1; // a calculation error, any in a batch, or a file could not be read or written
inline constexpr int usageError = 2;
} // namespace exitStatus
