#include "app/transfer_function_dialog.h"

#include "calc/division_fault.h"
#include "input/expression_error.h"
#include "input/number_conversion.h"
#include "input/words.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString word(const char* text) { return QString::fromUtf8(text); }

// A pole at 0 is a3 = 0: the final value b3/a3 does not exist, and the
// calculation stops where it divides by a3.
std::optional<QString> poleAtZeroWarning(const TransferFunctionCells& cells, char separator)
{
    if (convertCellText(cells.texts[int(Cell::a3)], separator) != 0)
        return std::nullopt;
    const float b3 = convertCellText(cells.texts[int(Cell::b3)], separator);
    return QString::fromStdString(words::filled(words::poleAtZero, {divisionFaultText(b3)}));
}

// "a0 = 0,5   a1 = 2   a2 = 2,5   a3 = 1", then the b's, then the padding
// and a pole at 0.
QString previewText(const TransferFunctionCells& cells, char separator)
{
    QStringList lines;
    for (int first : {int(Cell::a0), int(Cell::b0)}) {
        QStringList line;
        for (int cell = first; cell < first + 4; ++cell)
            line << QString::fromLatin1(cellName(Cell(cell))) + " = " + QString::fromStdString(cells.texts[cell]);
        lines << line.join("   ");
    }
    if (cells.padding) {
        // The factor is not broken across lines.
        const QString factor =
            QString::fromStdString(paddingFactorText(*cells.padding, separator)).replace(' ', QChar::Nbsp);
        lines << QString::fromStdString(words::filled(words::lowerOrderPadded, {factor.toStdString()}));
    }
    if (const std::optional<QString> warning = poleAtZeroWarning(cells, separator))
        lines << *warning;
    return lines.join('\n');
}

} // namespace

TransferFunctionDialog::TransferFunctionDialog(char separator, QWidget* parent)
    : QDialog(parent)
    , separator_(separator)
    , expression_(new QLineEdit(this))
    , preview_(new QLabel(this))
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(word(words::transferFunctionTitle));
    expression_->setObjectName("expression");
    preview_->setObjectName("preview");
    buttons_->setObjectName("buttons");
    preview_->setWordWrap(true);
    preview_->setTextFormat(Qt::PlainText);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // As wide as the line, with room for two lines of cells and the
    // padding's two, so that the dialog keeps its size as the text changes;
    // only a longer error makes it taller.
    preview_->setFixedWidth(preview_->fontMetrics().horizontalAdvance(QString(60, u'0')));
    preview_->setMinimumHeight(preview_->fontMetrics().lineSpacing() * 4);
    expression_->setPlaceholderText(QString("2/((0") + separator + "5p+1)(p+1)^2)");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(word(words::transferFunctionPrompt), this));
    layout->addWidget(expression_);
    layout->addWidget(preview_);
    layout->addWidget(buttons_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(expression_, &QLineEdit::textChanged, this, &TransferFunctionDialog::preview);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    preview();
}

void TransferFunctionDialog::preview()
{
    cells_.reset();
    const std::string text = expression_->text().toStdString();
    if (text.find_first_not_of(" \t") == std::string::npos) {
        preview_->clear();
    } else {
        try {
            cells_ = transferFunctionCells(text, separator_);
            preview_->setText(previewText(*cells_, separator_));
        } catch (const ExpressionError& e) {
            preview_->setText(QString::fromStdString(e.russianMessage()));
        }
    }
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(cells_.has_value());
}

void enterTransferFunction(QWidget* parent, ValueCells& cells, char separator)
{
    TransferFunctionDialog dialog(separator, parent);
    if (dialog.exec() == QDialog::Accepted && dialog.cells())
        writeCoefficientCells(cells, *dialog.cells());
}
