#pragma once

#include <stdexcept>

// A command line that cannot be run; the message is one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
