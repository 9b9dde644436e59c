#pragma once

// Unsigned 256-bit integers, arithmetic modulo 2^256: what the exact ellipse
// rule needs for boxes wider than 2^32 pixels, whose products reach 2^248.

#include <cstdint>

class Unsigned256 {
public:
    Unsigned256() = default;
    // Sign-extended, so that a negative number squared is its square, as in
    // the narrower unsigned types.
    Unsigned256(std::int64_t value) {
        limb_[0] = std::uint64_t(value);
        const std::uint64_t extension = value < 0 ? ~std::uint64_t(0) : 0;
        limb_[1] = limb_[2] = limb_[3] = extension;
    }

    friend Unsigned256 operator+(const Unsigned256& a, const Unsigned256& b) {
        Unsigned256 sum;
        unsigned carry = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t partial = a.limb_[i] + b.limb_[i];
            sum.limb_[i] = partial + carry;
            carry = (partial < a.limb_[i]) | (sum.limb_[i] < partial);
        }
        return sum;
    }

    friend Unsigned256 operator-(const Unsigned256& a, const Unsigned256& b) {
        Unsigned256 difference;
        unsigned borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t partial = a.limb_[i] - b.limb_[i];
            difference.limb_[i] = partial - borrow;
            borrow = (a.limb_[i] < b.limb_[i]) | (partial < borrow);
        }
        return difference;
    }

    friend Unsigned256 operator*(const Unsigned256& a, const Unsigned256& b) {
        __extension__ typedef unsigned __int128 uint128;
        Unsigned256 product;
        for (int i = 0; i < 4; ++i) {
            std::uint64_t carry = 0;
            for (int j = 0; i + j < 4; ++j) {
                const uint128 term = uint128(a.limb_[i]) * b.limb_[j] + product.limb_[i + j] + carry;
                product.limb_[i + j] = std::uint64_t(term);
                carry = std::uint64_t(term >> 64);
            }
        }
        return product;
    }

    friend bool operator<(const Unsigned256& a, const Unsigned256& b) {
        for (int i = 3; i >= 0; --i)
            if (a.limb_[i] != b.limb_[i])
                return a.limb_[i] < b.limb_[i];
        return false;
    }
    friend bool operator<=(const Unsigned256& a, const Unsigned256& b) { return !(b < a); }

    // The nearest long double but for a few units of its last place.
    explicit operator long double() const {
        long double value = 0;
        for (int i = 3; i >= 0; --i)
            value = value * 18446744073709551616.0L + static_cast<long double>(limb_[i]);
        return value;
    }

private:
    std::uint64_t limb_[4] = {0, 0, 0, 0};  // the lowest first
};
