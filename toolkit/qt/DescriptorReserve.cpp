/*
 * Holds open descriptors on /dev/null as placeholders, which Released gives up for its scope and
 * its destructor takes again.
 */
#include "toolkit/qt/DescriptorReserve.h"

#include <fcntl.h>
#include <unistd.h>

namespace toolkit {

DescriptorReserve::DescriptorReserve()
{
    // Room for all up front, so push_back never allocates and cannot throw with a descriptor just
    // opened.
    descriptors_.reserve(Count);
    Take();
}

DescriptorReserve::~DescriptorReserve()
{
    Release();
}

void DescriptorReserve::Take()
{
    while (Held() < Count) {
        const int descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // A partial reserve is kept; a later Take tops it up.
        if (descriptor < 0) return;
        descriptors_.push_back(descriptor);
    }
}

void DescriptorReserve::Release()
{
    for (const int descriptor : descriptors_) ::close(descriptor);
    descriptors_.clear();
}

DescriptorReserve::Released::Released(DescriptorReserve* reserve) : reserve_(reserve)
{
    if (reserve_) reserve_->Release();
}

DescriptorReserve::Released::~Released()
{
    if (reserve_) reserve_->Take();
}

}  // namespace toolkit
