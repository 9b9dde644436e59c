/*
 * Holds a rectangle as four bounds, compared field by field and printable; nothing orders the
 * bounds.
 */
#pragma once

#include <cstdint>
#include <ostream>

// An integer rectangle of pixels; Right and Bottom are exclusive bounds.
struct IntRect {
    // With Left 2 and Right 5 it covers columns 2, 3 and 4; the defaults cover no pixel.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    friend bool operator==(const IntRect& a, const IntRect& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
    friend bool operator!=(const IntRect& a, const IntRect& b) { return !(a == b); }
    friend std::ostream& operator<<(std::ostream& out, const IntRect& r) {
        return out << "IntRect(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
    }
};
