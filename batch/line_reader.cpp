/*
 * Splits a file into numbered lines, one 64 KiB block at a time. next() looks for a newline in the
 * unread part of block_ (begin_ to end_) and calls fill() when that part is used up. It appends
 * each piece to the line until a newline or the end. atEnd_ keeps fill() from reading again once
 * read() has returned 0.
 */
#include "batch/line_reader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "batch/read_error.h"

namespace {

constexpr std::size_t blockBytes = 1 << 16;

} // namespace

LineReader::LineReader(const std::string& path, std::int64_t firstLine)
    : name_(path == "-" ? "standard input" : path),
      fd_(path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC)),
      block_(blockBytes),
      nextNumber_(firstLine)
{
    if (fd_ < 0)
        throw ReadError("cannot read " + name_ + ": " + std::strerror(errno));
}

LineReader::~LineReader()
{
    // Standard input stays open; only a descriptor this reader opened is closed.
    if (fd_ != STDIN_FILENO)
        ::close(fd_);
}

bool LineReader::fill()
{
    if (atEnd_)
        return false;
    // read() returns what has arrived, where fread() would wait for a full block.
    ssize_t got;
    do
        got = ::read(fd_, block_.data(), block_.size());
    while (got < 0 && errno == EINTR);
    if (got < 0)
        throw ReadError("cannot read " + name_ + ": " + std::strerror(errno));
    begin_ = 0;
    end_ = std::size_t(got);
    // From here on, fill() returns false without reading, so every later next() gives nothing.
    atEnd_ = got == 0;
    return got > 0;
}

std::optional<LineReader::Line> LineReader::next()
{
    Line line;
    bool any = false;
    for (;;) {
        if (begin_ == end_ && !fill())
            break;
        any = true;
        const char* start = block_.data() + begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        const std::size_t length = newline ? std::size_t(newline - start) : end_ - begin_;
        // Once a line passes maxLineBytes, its text is dropped and the rest of it is only skipped.
        // A 3 MiB line thus comes back empty and marked tooLong, never holding more than 1 MiB.
        if (!line.tooLong && line.text.size() + length <= maxLineBytes)
            line.text.append(start, length);
        else {
            line.tooLong = true;
            line.text.clear();
        }
        begin_ += length;
        if (newline) {
            ++begin_;
            break;
        }
    }
    // any stays false only when the end came before a byte of this line, so a file ending in a
    // newline gives no extra empty line.
    if (!any)
        return std::nullopt;
    line.number = nextNumber_++;
    return line;
}
