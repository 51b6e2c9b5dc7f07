#pragma once

#include "input/decimal_separator.h"

#include <QWidget>
#include <memory>

namespace Ui {
class MainWindow;
}

// The program's one window, built from main_window.ui: the chart on the left;
// the coefficient grid, the parameter grid, the settling-time label and the
// calculate button on the right; the chart's context menu with its copy
// command and the transfer function's dialog, also on Ctrl+T.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The separator the grids' key filter types and the numbers are read
    // and shown with. The system's at start-up and after a locale change.
    char decimalSeparator() const { return separator_; }
    void setDecimalSeparator(char separator);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillTexts();

    void calculate();
    void filterTypedKey(char32_t& key);
    void showChartMenu(const QPoint& mousePos);
    void copyChartToClipboard();
    void enterTransferFunction();

    std::unique_ptr<Ui::MainWindow> ui;
    char separator_ = defaultDecimalSeparator;
};
