#include "toolkit/TabOrder.h"

#include <algorithm>

namespace toolkit {

std::vector<std::size_t> InTabOrder(const FormLayout& layout)
{
    const auto& controls = layout.controls;
    std::vector<std::size_t> order;
    for (std::size_t at = 0; at < controls.size(); ++at) {
        if (controls[at].tab_order < 0) continue;
        // After every control placed so far with the same or a lower tab order.
        const auto before = std::find_if(order.begin(), order.end(), [&](std::size_t placed) {
            return controls[placed].tab_order > controls[at].tab_order;
        });
        order.insert(before, at);
    }
    return order;
}

}  // namespace toolkit
