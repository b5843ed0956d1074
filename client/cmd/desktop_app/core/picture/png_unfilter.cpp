/*
 * Each filtered byte is restored by adding a prediction made from bytes already restored: the one
 * a pixel to the left, the one above and the one above left. unfilterPngRow handles the filters
 * that need no left neighbour itself and sends the others to unfilterPixels for pixels of 3 or 4
 * bytes under SSE2, or else to unfilterBytes. Both paths must predict alike, so a change to the
 * arithmetic of one belongs in the other too. No state outlives a call.
 */
#include "core/picture/png_unfilter.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvane {

namespace {

// The values are the filter byte that opens a row in the PNG stream, so they cannot be renumbered.
enum Filter : uchar { none = 0, sub = 1, upward = 2, average = 3, paeth = 4 };

// The neighbour (left a, above b, above left c) nearest to a + b - c, ties in that order.
int paethOf(int a, int b, int c)
{
    // With a = 10, b = 20 and c = 12 the distances are 8, 2 and 6, so b is taken.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

void unfilterBytes(uchar filter, uchar* x, const uchar* up, qsizetype bytes, int bpp)
{
    for (qsizetype i = 0; i < bytes; ++i) {
        // The first pixel has nothing to its left, so a and c count as zero there. Later ones read
        // bytes this loop has already restored, hence the forward order.
        const int a = i >= bpp ? x[i - bpp] : 0;
        const int c = i >= bpp ? up[i - bpp] : 0;
        const int predicted = filter == sub ? a : filter == average ? (a + up[i]) >> 1 : paethOf(a, up[i], c);
        // The sum wraps modulo 256, as PNG filters do: 200 + 100 gives 44.
        x[i] = uchar(x[i] + predicted);
    }
}

#if defined(__SSE2__)

// A pixel's 3 or 4 bytes as 16-bit lanes. Three bytes are put together in a register, not copied
// into a word in memory: reading back a word written a byte at a time stalls the processor.
template <int Bpp>
__m128i loadPixel(const uchar* p)
{
    int word;
    if constexpr (Bpp == 4) {
        std::memcpy(&word, p, 4);
    } else {
        word = int(p[0]) | (int(p[1]) << 8) | (int(p[2]) << 16);
    }
    // Sixteen-bit lanes hold sums up to 510 and negative differences, which bytes would lose.
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), _mm_setzero_si128());
}

template <int Bpp>
void storePixel(uchar* p, __m128i lanes)
{
    const int word = _mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes));
    if constexpr (Bpp == 4) {
        std::memcpy(p, &word, 4);
    } else {
        p[0] = uchar(word);
        p[1] = uchar(word >> 8);
        p[2] = uchar(word >> 16);
    }
}

__m128i absolute(__m128i v)
{
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

template <int Bpp>
void unfilterPixels(uchar filter, uchar* x, const uchar* up, qsizetype bytes)
{
    const __m128i lowByte = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128();  // the pixel to the left, unfiltered
    __m128i c = _mm_setzero_si128();  // the one above that
    for (qsizetype i = 0; i + Bpp <= bytes; i += Bpp) {
        const __m128i b = loadPixel<Bpp>(up + i);
        __m128i predicted;
        if (filter == sub) {
            predicted = a;
        } else if (filter == average) {
            predicted = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
        } else {
            const __m128i pa = absolute(_mm_sub_epi16(b, c));
            const __m128i pb = absolute(_mm_sub_epi16(a, c));
            const __m128i pc = absolute(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
            const __m128i cNearer = _mm_cmpgt_epi16(pb, pc);
            const __m128i bOrC = _mm_or_si128(_mm_and_si128(cNearer, c), _mm_andnot_si128(cNearer, b));
            // Strict comparisons settle ties as paethOf does: a first, then b, then c.
            const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
            predicted = _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, a));
        }
        // The mask does the wrap modulo 256; without it storePixel's saturating pack would turn
        // 300 into 255 instead of 44.
        const __m128i pixel = _mm_and_si128(_mm_add_epi16(loadPixel<Bpp>(x + i), predicted), lowByte);
        storePixel<Bpp>(x + i, pixel);
        a = pixel;
        c = b;
    }
}

#endif

}  // namespace

bool unfilterPngRow(uchar filter, uchar* row, const uchar* up, qsizetype bytes, int bytesPerPixel)
{
    switch (filter) {
    case none:
        return true;
    case upward:
        for (qsizetype i = 0; i < bytes; ++i) {
            row[i] = uchar(row[i] + up[i]);
        }
        return true;
    case sub:
    case average:
    case paeth:
#if defined(__SSE2__)
        if (bytesPerPixel == 3) {
            unfilterPixels<3>(filter, row, up, bytes);
            return true;
        }
        if (bytesPerPixel == 4) {
            unfilterPixels<4>(filter, row, up, bytes);
            return true;
        }
#endif
        unfilterBytes(filter, row, up, bytes, bytesPerPixel);
        return true;
    default:
        return false;
    }
}

}  // namespace tolvane
