#pragma once

#include <QByteArray>
#include <optional>

#include "analysis/analysis.h"

// The analysis as a JSON value, keys in a fixed order, every number as the
// shortest text that reads back exactly, null where a value is undefined;
// null as a whole when there is no analysis.
QByteArray analysisJson(const std::optional<Analysis>& analysis);
