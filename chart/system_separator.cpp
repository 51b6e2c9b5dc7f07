/*
 * Takes the decimal separator from the decimal point of the system locale.
 */
#include "chart/system_separator.h"

#include "input/decimal_separator.h"

#include <QLocale>

char systemDecimalSeparator()
{
    return decimalSeparatorFrom(QLocale::system().decimalPoint().toStdString());
}
