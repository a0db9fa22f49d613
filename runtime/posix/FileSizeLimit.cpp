/*
 * Ignores SIGXFSZ for the whole process, so an oversized write returns EFBIG.
 */
#include "runtime/FileSizeLimit.h"

#include <csignal>

namespace runtime {

void FailWritesPastFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace runtime
