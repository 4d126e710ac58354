#pragma once

#include <cstdint>
#include <initializer_list>

namespace pg::render {

// Random numbers that are the same with every compiler and library, so that a seed reproduces a model.
// Seed one for each piece of work, `Random({seed, face, character})`, and threads cannot change the outcome.
class Random {
public:
    explicit Random(std::initializer_list<std::uint64_t> seeds) {
        for (const std::uint64_t seed : seeds) state_ = next() ^ seed;
    }

    std::uint64_t next() {
        std::uint64_t mixed = state_ += 0x9E3779B97F4A7C15;
        mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
        return mixed ^ mixed >> 31;
    }

    std::size_t below(std::size_t count) { return next() % count; }
    double between(double low, double high) { return low + (high - low) * static_cast<double>(next() >> 11) * 0x1p-53; }
    double within(double limit) { return between(-limit, limit); }
    bool chance(double probability) { return between(0, 1) < probability; }

    // Close to a standard normal number: the sum of four uniform ones.
    float bell() {
        const std::uint64_t bits = next();
        const auto sum = (bits & 0xFFFF) + (bits >> 16 & 0xFFFF) + (bits >> 32 & 0xFFFF) + (bits >> 48);
        return (static_cast<float>(sum) - 131070.0F) / 37837.0F;
    }

private:
    std::uint64_t state_ = 0;
};

}  // namespace pg::render
