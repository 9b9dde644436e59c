/*
 * A plain rectangle value whose sides default to zero, so a new one is empty, with comparison and
 * printing.
 */
#pragma once

#include <cstdint>
#include <ostream>

// An integer rectangle of the canvas; Right and Bottom are exclusive bounds.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    // Compares the sides themselves, so two empty rectangles at different places are unequal.
    friend bool operator==(const TRect& a, const TRect& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
    friend bool operator!=(const TRect& a, const TRect& b) { return !(a == b); }
    friend std::ostream& operator<<(std::ostream& out, const TRect& r) {
        return out << "TRect(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
    }
};
