/*
 * Takes a one-byte ASCII setting as the separator, else the default.
 */
#include "input/decimal_separator.h"

char decimalSeparatorFrom(std::string_view setting)
{
    if (setting.size() == 1 && static_cast<unsigned char>(setting[0]) < 0x80)
        return setting[0];
    return defaultDecimalSeparator;
}
