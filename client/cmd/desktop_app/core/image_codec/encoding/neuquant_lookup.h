#pragma once

// The palette entry NeuQuant::nearest gives, answered for many colours in a row, as dithering asks
// for them. nearest() walks the green-sorted palette outward from the colour's green, dozens of
// entries for each pixel; this looks at the few entries that can be nearest anywhere in the
// colour's 8 × 8 × 8 cell, found once per cell when the cell is first asked for. Ties go the way
// nearest() breaks them, so both give the same index for every colour.
//
//   NeuQuantLookup lookup(quantiser);          // one per picture; not shared between threads
//   const int index = lookup.nearest(r, g, b);  // 0..255 each

#include "core/image_codec/encoding/neuquant.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tolvane {

class NeuQuantLookup {
public:
    explicit NeuQuantLookup(const NeuQuant& quantiser);

    int nearest(int r, int g, int b);

private:
    struct Candidate {
        std::uint8_t r, g, b;
        std::uint8_t position;  // in the green-sorted palette, which orders ties
        std::uint8_t index;     // in the palette
    };
    struct Cell {
        std::int32_t start = -1;  // into candidates_; -1 until the cell is first asked for
        std::int32_t count = 0;
    };

    Cell fill(int cell, int r, int g, int b);

    std::vector<NeuQuant::Neuron> network_;  // sorted by green, as nearest() walks it
    std::array<int, 256> greenIndex_{};
    std::vector<Cell> cells_;
    std::vector<Candidate> candidates_;
};

}  // namespace tolvane
