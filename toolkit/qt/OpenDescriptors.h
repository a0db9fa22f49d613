#pragma once

namespace toolkit::native {

// The descriptors the process holds, the listing's own aside; -1 where they
// cannot be listed.
int OpenDescriptors();

}  // namespace toolkit::native
