#pragma once

#include "calc/label_sink.h"

class QLabel;

// The settling-time label as the calculation writes it: the label sizes
// itself to the new text, growing to the right.
class SettlingTimeLabel : public LabelSink {
public:
    explicit SettlingTimeLabel(QLabel& label) : label_(label) {}
    void setText(const std::string& text) override;

private:
    QLabel& label_;
};
