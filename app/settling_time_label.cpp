/*
 * Puts the calculation's text into the wrapped QLabel, then resizes the label to fit.
 */
#include "app/settling_time_label.h"

#include <QLabel>

void SettlingTimeLabel::setText(const std::string& text)
{
    label_.setText(QString::fromStdString(text));
    label_.adjustSize();
}
