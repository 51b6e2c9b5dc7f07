#include "batch/case_total.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "batch/case_line.h"
#include "batch/line_reader.h"

namespace {

constexpr std::size_t blockBytes = 1 << 16;

} // namespace

CaseTotal::CaseTotal(const BatchPlan& plan)
{
    if (!plan.file) {
        known_ = sweepCaseCount(plan.sweeps);
        return;
    }
    const bool standardInput = *plan.file == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(plan.file->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status;
    const off_t start = standardInput ? ::lseek(fd, 0, SEEK_CUR) : 0;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || start < 0) {
        if (!standardInput)
            ::close(fd);
        return;
    }
    fd_ = fd;
    ownsFd_ = !standardInput;
    start_ = start;
}

CaseTotal::~CaseTotal()
{
    if (ownsFd_)
        ::close(fd_);
}

std::optional<std::int64_t> CaseTotal::count(std::stop_token stop) const
{
    if (fd_ < 0)
        return known_;
    // The lines as LineReader splits them and the batch takes them: a case
    // for each line that is not blank or is too long to read.
    std::vector<char> block(blockBytes);
    std::int64_t cases = 0;
    std::size_t lineBytes = 0;
    bool blank = true;
    const auto endOfLine = [&] {
        cases += !blank || lineBytes > LineReader::maxLineBytes;
        lineBytes = 0;
        blank = true;
    };
    // pread() leaves standard input's position to the batch.
    for (off_t offset = start_;;) {
        if (stop.stop_requested())
            return std::nullopt;
        const ssize_t got = ::pread(fd_, block.data(), block.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        offset += got;
        for (std::string_view rest(block.data(), std::size_t(got)); !rest.empty();) {
            const std::size_t newline = rest.find('\n');
            const std::string_view part = rest.substr(0, newline);
            lineBytes += part.size();
            blank = blank && isBlankLine(part);
            if (newline == std::string_view::npos)
                break;
            endOfLine();
            rest.remove_prefix(newline + 1);
        }
    }
    // A last line without a line break is a line.
    if (lineBytes > 0)
        endOfLine();
    return cases;
}
