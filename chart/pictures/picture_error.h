#pragma once

#include <stdexcept>

// A picture could not be written; the message names the file and gives the
// system's or the writer's reason.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
