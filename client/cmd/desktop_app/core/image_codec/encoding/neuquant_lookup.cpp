#include "core/image_codec/encoding/neuquant_lookup.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace tolvane {

namespace {

constexpr int kCellShift = 3;  // cells of 8 values a side: 32 × 32 × 32 of them
constexpr int kCellSide = 1 << kCellShift;
constexpr int kCellsASide = 256 / kCellSide;
constexpr int kCells = kCellsASide * kCellsASide * kCellsASide;
// A candidate's order among equally near ones fits below this bit.
constexpr int kOrderBits = 9;

// The least and the most a channel value in [low, low + kCellSide - 1] can differ from `value`.
int leastGap(int value, int low)
{
    return std::max({0, low - value, value - (low + kCellSide - 1)});
}

int mostGap(int value, int low)
{
    return std::max(std::abs(value - low), std::abs(value - (low + kCellSide - 1)));
}

}  // namespace

NeuQuantLookup::NeuQuantLookup(const NeuQuant& quantiser)
    : network_(quantiser.network_), greenIndex_(quantiser.greenIndex_), cells_(kCells)
{
}

// The entries that can be nearest (or tie for nearest) to some colour of the cell: any whose least
// distance to the cell is no more than the smallest of the entries' greatest distances to it.
NeuQuantLookup::Cell NeuQuantLookup::fill(int cell, int r, int g, int b)
{
    const int lowR = r & ~(kCellSide - 1);
    const int lowG = g & ~(kCellSide - 1);
    const int lowB = b & ~(kCellSide - 1);
    std::array<int, 256> least{};
    int bound = INT_MAX;
    const int size = int(network_.size());
    for (int i = 0; i < size; ++i) {
        const NeuQuant::Neuron& n = network_[size_t(i)];
        least[size_t(i)] = leastGap(n.r, lowR) + leastGap(n.g, lowG) + leastGap(n.b, lowB);
        bound = std::min(bound, mostGap(n.r, lowR) + mostGap(n.g, lowG) + mostGap(n.b, lowB));
    }
    Cell filled;
    filled.start = std::int32_t(candidates_.size());
    for (int i = 0; i < size; ++i) {
        if (least[size_t(i)] <= bound) {
            const NeuQuant::Neuron& n = network_[size_t(i)];
            candidates_.push_back({std::uint8_t(n.r), std::uint8_t(n.g), std::uint8_t(n.b), std::uint8_t(i),
                                   std::uint8_t(n.index)});
        }
    }
    filled.count = std::int32_t(candidates_.size()) - filled.start;
    cells_[size_t(cell)] = filled;
    return filled;
}

int NeuQuantLookup::nearest(int r, int g, int b)
{
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    const int cell = ((r >> kCellShift) * kCellsASide + (g >> kCellShift)) * kCellsASide + (b >> kCellShift);
    Cell found = cells_[size_t(cell)];
    if (found.start < 0) {
        found = fill(cell, r, g, b);
    }
    // nearest() visits the sorted entries from `start` outward, right then left (start, start - 1,
    // start + 1, start - 2, ...), and keeps the first of equally near ones: the same order here.
    const int start = greenIndex_[size_t(g)];
    const Candidate* candidate = candidates_.data() + found.start;
    int bestKey = INT_MAX;
    int best = 0;
    for (int k = 0; k < found.count; ++k, ++candidate) {
        const int distance = std::abs(candidate->r - r) + std::abs(candidate->g - g) + std::abs(candidate->b - b);
        const int offset = candidate->position - start;
        const int order = offset >= 0 ? 2 * offset : -2 * offset - 1;
        const int key = (distance << kOrderBits) | order;
        if (key < bestKey) {
            bestKey = key;
            best = candidate->index;
        }
    }
    return best;
}

}  // namespace tolvane
