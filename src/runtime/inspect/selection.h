// Which fields of which streams to look at: the rows of a chart, or the columns of a parameter table.
#pragma once

#include <vector>

#include "data/schema.h"

namespace narrex {

struct StreamField {
  Stream stream;
  std::size_t field = kNameField;
};

using Selection = std::vector<StreamField>;

}  // namespace narrex
