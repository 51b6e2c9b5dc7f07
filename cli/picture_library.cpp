#include "cli/picture_library.h"

#include <dlfcn.h>

#include <filesystem>

#include "cli/write_error.h"

namespace {

// The library's entry points. It stays loaded, as Qt wants.
struct PictureLibrary {
    decltype(&stepresponse_picture_formats) formats;
    decltype(&stepresponse_chart_picture) chart;
    decltype(&stepresponse_sweep_picture) sweep;
    decltype(&stepresponse_responses_picture) responses;
};

template <typename Entry>
void find(void* library, const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry>(dlsym(library, name));
    if (!entry)
        throw WriteError(std::string("cannot use the picture library: ") + dlerror());
}

// The library in the package's own library folder beside the program's
// folder: /usr/bin and /usr/lib/<multiarch>/stepresponse when installed,
// build/cli and build/lib/<multiarch>/stepresponse in the build tree. A full
// path, as a run path would not be searched when a sanitizer's dlopen is the
// caller.
std::filesystem::path libraryPath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw WriteError("cannot find the picture library: " + error.message());
    return program.parent_path().parent_path() / STEPRESPONSE_PICTURE_LIBRARY;
}

PictureLibrary load()
{
    void* library = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw WriteError(std::string("cannot load the picture library: ") + dlerror());
    PictureLibrary entries{};
    find(library, "stepresponse_picture_formats", entries.formats);
    find(library, "stepresponse_chart_picture", entries.chart);
    find(library, "stepresponse_sweep_picture", entries.sweep);
    find(library, "stepresponse_responses_picture", entries.responses);
    return entries;
}

const PictureLibrary& pictureLibrary()
{
    static const PictureLibrary library = load();
    return library;
}

void written(bool done, const std::string& failure)
{
    if (!done)
        throw WriteError(failure);
}

} // namespace

std::vector<std::string> pictureFormats()
{
    std::vector<std::string> formats;
    pictureLibrary().formats(formats);
    return formats;
}

void writeChartPicture(const ChartPicture& picture, const PictureRequest& request)
{
    std::string failure;
    written(pictureLibrary().chart(picture, request, failure), failure);
}

void writeSweepPicture(const SweepPicture& picture, const PictureRequest& request)
{
    std::string failure;
    written(pictureLibrary().sweep(picture, request, failure), failure);
}

void writeResponsesPicture(const ResponsesPicture& picture, const PictureRequest& request)
{
    std::string failure;
    written(pictureLibrary().responses(picture, request, failure), failure);
}
