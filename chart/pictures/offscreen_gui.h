#pragma once

#include <QGuiApplication>
#include <QTemporaryDir>
#include <optional>
#include <string>

// The GUI application object a picture needs, without a display: the
// offscreen platform, and a private runtime folder when the user has none
// (Qt warns without one). Qt gets none of the program's arguments: they are
// cell texts, and one like "-platform" must not reach Qt's own options.
class OffscreenGui {
public:
    explicit OffscreenGui(const std::string& programName);

private:
    std::optional<QTemporaryDir> runtimeDir_;
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::optional<QGuiApplication> application_;
};
