#pragma once

namespace toolkit {

// What every control's surface has: the platform's control behind it, which
// makes it and lives as long. A surface is never copied.
template <typename NativeControl>
class Peer {
public:
    explicit Peer(NativeControl& native) : native_(native) {}
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // The platform's control, for the backend and for tests.
    NativeControl* Native() const { return &native_; }

protected:
    ~Peer() = default;

    NativeControl& native_;
};

}  // namespace toolkit
