#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The end of the run of equal pixels that starts at `from`: the first index
// in (from, end] whose pixel differs from row[from]. Pictures of flat
// colours are mostly long runs, so the encoders look each run's colour up
// once and find its end four pixels at a time.
inline int RunEnd(const std::uint32_t* row, int from, int end) {
    const std::uint32_t pixel = row[from];
    int x = from + 1;
#if defined(__SSE2__)
    const __m128i same = _mm_set1_epi32(static_cast<int>(pixel));
    for (; x + 4 <= end; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const int equal = _mm_movemask_epi8(_mm_cmpeq_epi32(four, same));
        if (equal != 0xFFFF)
            return x + __builtin_ctz(~equal & 0xFFFF) / 4;
    }
#endif
    while (x < end && row[x] == pixel)
        ++x;
    return x;
}
