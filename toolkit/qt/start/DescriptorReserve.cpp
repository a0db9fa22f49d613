#include "toolkit/qt/start/DescriptorReserve.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace toolkit::native {

int OpenDescriptors()
{
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing) return -1;
    int count = -1;
    while (const dirent* entry = ::readdir(listing))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(listing);
    return count;
}

DescriptorReserve::DescriptorReserve()
{
    descriptors_.reserve(Count);
}

void DescriptorReserve::Fill()
{
    Take(Count);
}

DescriptorReserve::~DescriptorReserve()
{
    Release();
}

void DescriptorReserve::Take(int target)
{
    while (Held() < target) {
        const int descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        descriptors_.push_back(descriptor);
    }
}

void DescriptorReserve::Release()
{
    for (const int descriptor : descriptors_) ::close(descriptor);
    descriptors_.clear();
}

void DescriptorReserve::Lend()
{
    held_when_lent_ = Held();
    Release();
    // Counted once released: at the limit the listing needs a descriptor.
    open_when_lent_ = OpenDescriptors();
}

void DescriptorReserve::TakeBack()
{
    const int open_now = OpenDescriptors();
    const int kept = open_now >= 0 && open_when_lent_ >= 0 ? open_now - open_when_lent_ : 0;
    Take(std::clamp(held_when_lent_ - kept, 0, Count));
}

// A box shown from a box's loop must not take the reserve back while the
// first is still up.
DescriptorReserve::Released::Released(DescriptorReserve* reserve) : reserve_(reserve)
{
    if (reserve_ && reserve_->lent_++ == 0) reserve_->Lend();
}

DescriptorReserve::Released::~Released()
{
    if (reserve_ && --reserve_->lent_ == 0) reserve_->TakeBack();
}

}  // namespace toolkit::native
