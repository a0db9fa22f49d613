/*
 * Counts the process's open descriptors by listing /proc/self/fd.
 */
#include "toolkit/qt/OpenDescriptors.h"

#include <dirent.h>

namespace toolkit::native {

int OpenDescriptors()
{
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing) return -1;
    // Starting at -1 cancels the listing's own descriptor: four entries give 3.
    int count = -1;
    while (const dirent* entry = ::readdir(listing))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(listing);
    return count;
}

}  // namespace toolkit::native
