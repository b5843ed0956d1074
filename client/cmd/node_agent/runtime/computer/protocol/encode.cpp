#include <chrono>

#include "runtime/computer/protocol/mapping.h"

namespace computer::protocol {

int64_t unixMillis(action::TimeStamp when)
{
    return std::chrono::floor<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

void encodeObservation(const action::Observation& o, wire::Observation* m)
{
    m->Clear();
    m->set_observation_id(o.id);
    m->set_surface_revision(o.surfaceRevision);
    m->set_captured_at_unix_ms(unixMillis(o.capturedAt));
    m->set_truncated(o.truncated);
    for (const action::ElementInfo& e : o.elements) {
        wire::Element* out = m->add_elements();
        out->set_element_id(e.id);
        out->set_parent_id(e.parentID);
        out->set_role(e.role);
        out->set_name(e.name);
        out->set_value(e.value);
        out->set_enabled(e.enabled);
        out->set_focused(e.focused);
        for (action::Kind kind : e.actions) {
            const auto k = static_cast<int>(kind);
            if (k >= 1 && k <= 11)
                out->add_actions(static_cast<wire::ActionKind>(k));
        }
    }
    if (o.image) {
        wire::Image* img = m->mutable_image();
        img->set_mime(o.image->mime);
        img->set_width(static_cast<uint32_t>(o.image->width));
        img->set_height(static_cast<uint32_t>(o.image->height));
        img->set_data(o.image->data);
    }
}

void encodeReceipt(const action::Receipt& r, wire::Receipt* m)
{
    m->Clear();
    m->set_action_id(r.actionID);
    m->set_outcome(static_cast<wire::Outcome>(static_cast<int>(r.outcome) + 1));
    m->set_started_at_unix_ms(unixMillis(r.startedAt));
    m->set_finished_at_unix_ms(unixMillis(r.finishedAt));
}

} // namespace computer::protocol
