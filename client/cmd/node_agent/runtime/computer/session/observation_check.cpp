#include "runtime/computer/session/observation_check.h"

#include <algorithm>
#include <string_view>
#include <vector>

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

// Views of the ids, sorted: one allocation per observation rather than one per element.
Error checkElements(const action::Observation& o)
{
    std::vector<std::string_view> ids;
    ids.reserve(o.elements.size());
    for (const action::ElementInfo& e : o.elements) {
        if (e.id.empty())
            return ErrElementIdentity;
        ids.emplace_back(e.id);
    }
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end())
        return ErrElementIdentity;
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
