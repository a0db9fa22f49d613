#pragma once

#include <vector>

namespace toolkit {

// Descriptors held back for the error display. When a failure is the
// descriptor limit itself, the window system still needs descriptors to draw
// the box (its connection, fonts, shared memory): they are released while
// the box is shown and taken back after.
class DescriptorReserve {
public:
    static constexpr int Count = 16;

    DescriptorReserve();
    ~DescriptorReserve();
    DescriptorReserve(const DescriptorReserve&) = delete;
    DescriptorReserve& operator=(const DescriptorReserve&) = delete;

    // Tops the reserve up to Count, as far as the limit allows.
    void Take();
    void Release();
    int Held() const { return static_cast<int>(descriptors_.size()); }

    // Releases a reserve for its lifetime; null releases nothing.
    class Released {
    public:
        explicit Released(DescriptorReserve* reserve);
        ~Released();
        Released(const Released&) = delete;
        Released& operator=(const Released&) = delete;

    private:
        DescriptorReserve* reserve_;
    };

private:
    std::vector<int> descriptors_;
};

}  // namespace toolkit
