#pragma once

// Setting runs of 32-bit pixels, the store every rasterizer here ends in.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "long runs are filled as wide characters");

// From this length on the C library's vectorised wmemset beats an inline loop.
constexpr std::int64_t kLongPixelRun = 16;

// Sets `length` pixels (1 to kLongPixelRun - 1) from `at`: runs of four or
// more as 16-byte stores, the last one overlapping the one before.
inline void FillShortPixelRun(std::uint32_t* at, std::int64_t length, std::uint32_t pixel) {
#if defined(__SSE2__)
    if (length >= 4) {
        const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
        for (std::int64_t i = 0; i + 4 < length; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at + length - 4), four);
        return;
    }
#endif
    std::fill_n(at, length, pixel);
}

// Sets `length` pixels from `at` (none when length <= 0).
inline void FillPixelRun(std::uint32_t* at, std::int64_t length, std::uint32_t pixel) {
    if (length >= kLongPixelRun)
        std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(pixel), std::size_t(length));
    else if (length > 0)
        FillShortPixelRun(at, length, pixel);
}
