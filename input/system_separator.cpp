#include "input/system_separator.h"

#include <langinfo.h>
#include <locale.h>

#include "input/decimal_separator.h"

char systemDecimalSeparator()
{
    // The numeric setting the environment names (LC_ALL, LC_NUMERIC, LANG);
    // a setting this system does not have gives the default.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (locale == locale_t(0))
        return defaultDecimalSeparator;
    const char separator = decimalSeparatorFrom(nl_langinfo_l(RADIXCHAR, locale));
    freelocale(locale);
    return separator;
}
