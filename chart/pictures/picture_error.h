#pragma once

#include <stdexcept>
#include <string>

// A picture could not be written: the file and the system's or the
// writer's reason, which the message gives as "cannot write FILE: REASON".
class PictureError : public std::runtime_error {
public:
    PictureError(const std::string& file, const std::string& reason)
        : std::runtime_error("cannot write " + file + ": " + reason), reason_(reason)
    {
    }

    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};
