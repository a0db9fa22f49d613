#pragma once

#include <vector>

namespace toolkit::native {

// The descriptors the process holds, the listing's own aside; -1 where they
// cannot be listed.
int OpenDescriptors();

// Descriptors held back for the boxes. At the descriptor limit, whether the
// failure is the limit itself or a save took the last descriptor before its
// completion box, the window system still needs descriptors to draw a box
// (the icon theme and its cache, image plugins, Qt's translation): they are
// released while a box is shown and taken back when the last box open closes.
// A box here needs two at once and keeps one of them; the rest is room for
// icon themes that inherit from others, each with a cache of its own.
class DescriptorReserve {
public:
    static constexpr int Count = 8;

    // Holds none until filled.
    DescriptorReserve();
    ~DescriptorReserve();
    DescriptorReserve(const DescriptorReserve&) = delete;
    DescriptorReserve& operator=(const DescriptorReserve&) = delete;

    int Held() const { return static_cast<int>(descriptors_.size()); }

    // Takes the reserve, as far as the limit allows: once whatever needs a
    // descriptor for good has been made, so that it is not taken from it.
    void Fill();

    // Releases a reserve for its lifetime, and takes it back at the end of
    // the outermost one; null releases nothing. What the boxes kept open for
    // good (the icon theme's cache) comes out of the reserve, so that the
    // program is left as many free descriptors as it had before the box.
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
    // Tops the reserve up to `target`, as far as the limit allows.
    void Take(int target);
    void Release();
    void Lend();
    void TakeBack();

    std::vector<int> descriptors_;
    int lent_ = 0;  // how many Released are alive
    int held_when_lent_ = 0;
    int open_when_lent_ = -1;
};

}  // namespace toolkit::native
