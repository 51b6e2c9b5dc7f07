#pragma once

#include <stdexcept>

// The output or the picture could not be written; the message names what and
// gives the system's or the writer's reason.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
