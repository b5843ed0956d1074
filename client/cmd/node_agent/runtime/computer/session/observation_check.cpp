#include "runtime/computer/session/observation_check.h"

#include <set>

namespace computer::session {
namespace {

const Error ErrObservationIdentity = Error::make("驱动返回的观察身份或大小无效");
const Error ErrElementIdentity = Error::make("驱动返回的元素身份无效或重复");
const Error ErrImage = Error::make("驱动返回的图像无效或超过预算");
const Error ErrMissingImage = Error::make("驱动没有返回请求的图像");

Error checkIdentityAndSize(const action::Observation& o, const driver::ObserveRequest& r)
{
    if (o.id.empty() || o.surfaceRevision == 0 || o.capturedAt == action::TimeStamp{}
        || static_cast<int64_t>(o.elements.size()) > r.maxElements)
        return ErrObservationIdentity;
    return {};
}

Error checkElements(const action::Observation& o)
{
    std::set<std::string> seen;
    for (const action::ElementInfo& e : o.elements) {
        if (e.id.empty() || !seen.insert(e.id).second)
            return ErrElementIdentity;
    }
    return {};
}

Error checkImage(const action::Observation& o, const driver::ObserveRequest& r)
{
    if (!o.image)
        return r.image ? ErrMissingImage : Error{};
    const action::Image& img = *o.image;
    if (!r.image || img.data.empty() || static_cast<int64_t>(img.data.size()) > r.maxImageBytes
        || img.width <= 0 || img.height <= 0 || (img.mime != "image/png" && img.mime != "image/jpeg"))
        return ErrImage;
    return {};
}

} // namespace

Error checkObservation(const action::Observation& observation, const driver::ObserveRequest& request)
{
    if (Error err = checkIdentityAndSize(observation, request))
        return err;
    if (Error err = checkElements(observation))
        return err;
    return checkImage(observation, request);
}

} // namespace computer::session
