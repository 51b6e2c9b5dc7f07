#pragma once

#include <string>

// What the calculation needs of the settling-time label. Texts are UTF-8.
class LabelSink {
public:
    virtual ~LabelSink() = default;
    virtual void setText(const std::string& text) = 0;
};
