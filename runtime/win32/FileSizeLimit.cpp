#include "runtime/FileSizeLimit.h"

namespace runtime {

// Windows limits no file's size per process.
void FailWritesPastFileSizeLimit() {}

}  // namespace runtime
