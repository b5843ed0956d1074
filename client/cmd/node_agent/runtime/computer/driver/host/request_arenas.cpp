#include "runtime/computer/driver/host/request_arenas.h"

namespace computer::host {

RequestArenas::RequestArenas()
    : blocks_(2 * BlockBytes)
    , arenas_{google::protobuf::Arena(options(0)), google::protobuf::Arena(options(1))}
{
}

google::protobuf::Arena& RequestArenas::reset(std::size_t turn)
{
    arenas_[turn].Reset();
    return arenas_[turn];
}

google::protobuf::ArenaOptions RequestArenas::options(std::size_t turn)
{
    google::protobuf::ArenaOptions o;
    o.initial_block = blocks_.data() + turn * BlockBytes;
    o.initial_block_size = BlockBytes;
    return o;
}

} // namespace computer::host
