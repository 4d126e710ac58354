#pragma once

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace pg {

// Owns what open() answered, and closes it.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (is_open()) ::close(descriptor_);
    }

    bool is_open() const { return descriptor_ >= 0; }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Why the last system call of this thread failed.
inline std::string last_system_error() {
    return std::generic_category().message(errno);
}

}  // namespace pg
