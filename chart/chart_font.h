#pragma once

#include <QFont>

// The font of the window and its chart: a plain sans serif, 13 pixels high.
QFont chartFont();
