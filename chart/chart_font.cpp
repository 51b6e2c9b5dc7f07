#include "chart/chart_font.h"

QFont chartFont()
{
    // The layout's font; where it is missing, the style hint finds the
    // platform's sans serif.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}
