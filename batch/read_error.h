#pragma once

#include <stdexcept>

// The batch could not be read; the message names it and gives the system's
// reason.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
