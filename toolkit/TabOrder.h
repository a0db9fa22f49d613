#pragma once

#include "toolkit/FormLayout.h"

#include <cstddef>
#include <vector>

namespace toolkit {

// The places in the layout's list of the controls that have a tab order,
// in that order, the same on every platform: equal tab orders keep the
// layout's order.
std::vector<std::size_t> InTabOrder(const FormLayout& layout);

}  // namespace toolkit
