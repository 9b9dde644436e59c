#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A map from 24-bit colours to a value, for the encoders' per-run look-ups:
// open addressing in one flat array, so a look-up is a multiply, a shift and
// usually one probe in cache (a frame has tens of thousands of runs and only
// a handful of colours).
class ColourTable {
public:
    ColourTable() : slots_(kFirstSize, Slot{kEmpty, 0}) {}

    // The value of `colour` (its top byte ignored), inserted as `value` when
    // absent; `inserted` tells which.
    std::uint32_t& FindOrInsert(std::uint32_t colour, std::uint32_t value, bool& inserted) {
        colour &= 0xFFFFFFu;
        for (std::size_t at = Home(colour);; at = (at + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[at];
            if (slot.colour == colour) {
                inserted = false;
                return slot.value;
            }
            if (slot.colour == kEmpty) {
                if (2 * (size_ + 1) > slots_.size()) {
                    Grow();
                    return FindOrInsert(colour, value, inserted);
                }
                ++size_;
                slot = Slot{colour, value};
                inserted = true;
                return slot.value;
            }
        }
    }

    // Every colour with its value, in no particular order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const Slot& slot : slots_)
            if (slot.colour != kEmpty)
                visit(slot.colour, slot.value);
    }

    std::size_t Size() const { return size_; }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;  // no 24-bit colour
    static constexpr std::size_t kFirstSize = 1024;
    static constexpr int kFirstShift = 64 - 10;

    struct Slot {
        std::uint32_t colour;
        std::uint32_t value;
    };

    std::size_t Home(std::uint32_t colour) const {
        // Fibonacci hashing: the multiply spreads neighbouring colours over
        // the top bits, as many as the table has slots.
        return static_cast<std::size_t>((colour * 11400714819323198485ull) >> shift_);
    }

    void Grow() {
        std::vector<Slot> old(2 * slots_.size(), Slot{kEmpty, 0});
        old.swap(slots_);
        --shift_;
        size_ = 0;
        bool inserted = false;
        for (const Slot& slot : old)
            if (slot.colour != kEmpty)
                FindOrInsert(slot.colour, slot.value, inserted);
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    int shift_ = kFirstShift;
};
