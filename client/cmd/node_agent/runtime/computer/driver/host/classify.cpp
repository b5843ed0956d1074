#include <initializer_list>

#include "runtime/computer/driver/host/server.h"

namespace computer::host {
namespace {

bool matchesAny(const Error& err, std::initializer_list<Error> values)
{
    for (const Error& value : values) {
        if (err.is(value))
            return true;
    }
    return false;
}

} // namespace

frames::Failure classify(const Error& err)
{
    if (!err)
        return frames::FAILURE_NONE;
    if (matchesAny(err, {driver::ErrPermission, session::ErrDisabled, session::ErrOwnership}))
        return frames::FAILURE_PERMISSION;
    if (matchesAny(err, {driver::ErrStale, driver::ErrTargetGone}))
        return frames::FAILURE_STALE;
    if (matchesAny(err, {driver::ErrUnsupported, driver::ErrIsolation}))
        return frames::FAILURE_UNSUPPORTED;
    return frames::FAILURE_UNAVAILABLE;
}

} // namespace computer::host
