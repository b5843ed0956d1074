#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <google/protobuf/arena.h>

namespace computer::host {

// Two arenas taken in turns by the request loop, each starting in a block of its own, so that a
// usual request and its answer cost no allocation and are dropped whole.
class RequestArenas {
public:
    RequestArenas();
    RequestArenas(const RequestArenas&) = delete;
    RequestArenas& operator=(const RequestArenas&) = delete;

    // The arena of `turn` (0 or 1), emptied.
    google::protobuf::Arena& reset(std::size_t turn);

    static constexpr std::size_t BlockBytes = 32 * 1024;

private:
    google::protobuf::ArenaOptions options(std::size_t turn);

    std::vector<char> blocks_;
    std::array<google::protobuf::Arena, 2> arenas_;
};

} // namespace computer::host
