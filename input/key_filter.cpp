/*
 * Maps each typed key to what the grid keeps, unifying both decimal points.
 */
#include "input/key_filter.h"

char32_t filterKey(char32_t typed, char32_t separator)
{
    if (typed == '.' || typed == ',')
        return separator;
    if ((typed >= '0' && typed <= '9') || typed == backspaceCode)
        return typed;
    return 0;
}
