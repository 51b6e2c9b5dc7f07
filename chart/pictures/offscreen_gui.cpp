#include "chart/pictures/offscreen_gui.h"

#include <QFile>

OffscreenGui::OffscreenGui(const std::string& programName) : name_(programName)
{
    argv_[0] = name_.data();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeDir_.emplace(); // made private to the user, as the folder must be
        if (runtimeDir_->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir_->path()));
    }
    application_.emplace(argc_, argv_);
}
