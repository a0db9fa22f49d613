#pragma once

namespace runtime {

// Makes a write past the file-size limit (ulimit -f) fail with its error,
// "File too large", instead of ending the process by SIGXFSZ: a library's
// first warning on a standard error redirected to a file would otherwise end
// it before it has said a word. Called first in main. Windows has no such
// limit, and the call does nothing there.
void FailWritesPastFileSizeLimit();

}  // namespace runtime
