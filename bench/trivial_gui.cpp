// The floor of a command-line run's start-up: a program that loads the
// shared libraries stepresponse-cli loads (Qt Svg, Qt Gui, Qt Core and theirs) and
// does nothing else. A null image is the least that needs Qt Gui.

#include <QImage>

int main() { return QImage().isNull() ? 0 : 1; }
