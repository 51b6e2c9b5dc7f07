#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reads a file ("-": standard input) line by line, holding one line and one
// block of the file at a time. A line is handed on as soon as it has
// arrived, so that a slow writer on a pipe is followed line by line. A line longer than maxLineBytes is not kept:
// it comes back marked as too long, so that no line can exhaust the memory.
class LineReader {
public:
    static constexpr std::size_t maxLineBytes = 1 << 20;

    struct Line {
        std::int64_t number = 0;
        std::string text;        // without the line break
        bool tooLong = false;
    };

    // Numbers the lines from `firstLine`. Throws ReadError when the file
    // cannot be opened.
    LineReader(const std::string& path, std::int64_t firstLine);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, or nothing at the end. A last line without a line
    // break is a line. Throws ReadError when reading fails.
    std::optional<Line> next();

private:
    bool fill();

    std::string name_;
    int fd_;
    std::vector<char> block_;
    std::size_t begin_ = 0, end_ = 0;
    bool atEnd_ = false;
    std::int64_t nextNumber_;
};
