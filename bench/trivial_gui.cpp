// The floor of a Qt-linked command-line run's start-up: a program that
// loads Qt Svg, Qt Gui, Qt Core and theirs, as stepresponse-cli did before
// its pictures moved into a library of their own, and does nothing else. A
// null image is the least that needs Qt Gui.

#include <QImage>

int main() { return QImage().isNull() ? 0 : 1; }
