#pragma once

#include <QDialog>
#include <optional>

#include "input/transfer_function_cells.h"
#include "input/value_cells.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// One line for a transfer function as people write it ("2/((0,5p+1)(p+1)^2)",
// with the window's separator), a live preview of the eight coefficient
// cells it becomes, with a warning when it has a pole at 0, or of what is
// wrong with it and where, and OK, which is offered only while the text can
// be read.
class TransferFunctionDialog : public QDialog {
    Q_OBJECT

public:
    explicit TransferFunctionDialog(char separator, QWidget* parent = nullptr);

    // The cells of the text as it stands; nothing while it cannot be read.
    const std::optional<TransferFunctionCells>& cells() const { return cells_; }

private:
    void preview();

    char separator_;
    QLineEdit* expression_;
    QLabel* preview_;
    QDialogButtonBox* buttons_;
    std::optional<TransferFunctionCells> cells_;
};

// Asks for a transfer function; on OK writes the eight coefficient cells
// with the separator, and leaves dt and T as they are.
void enterTransferFunction(QWidget* parent, ValueCells& cells, char separator);
