#pragma once

// The stream of a watch that owns itself. Until the stream is listened to, its handle keeps the
// watch alive; listening calls `launch` with the watch, whose running loop then holds it; a
// cancel stops the watch's reading at once. The callbacks hold the watch only weakly, so a
// handle dropped unheard frees it.
//
//   EventStream<Signal> Watch::start()
//   {
//       return startSelfOwnedWatch(shared_from_this(), controller_, control_,
//           [](const std::shared_ptr<Watch>& watch) { launchGuarded(watch->run(watch)); });
//   }

#include "features/chat/engine/event_stream.h"
#include "features/chat/engine/stream_watch_control.h"

#include <memory>
#include <utility>

namespace tolvane {

// `controller` and `control` are members of `watch`.
template <class Watch, class T, class Launch>
EventStream<T> startSelfOwnedWatch(const std::shared_ptr<Watch>& watch, EventStreamController<T>& controller,
    StreamWatchControl& control, Launch launch)
{
    std::weak_ptr<Watch> weak = watch;
    controller.setOnListen([weak, launch = std::move(launch)] {
        if (auto owned = weak.lock())
            launch(owned);
    });
    // Only reached while the watch, and so its `control`, is alive.
    controller.setOnCancel([weak, &control] {
        if (auto owned = weak.lock())
            control.cancel();
    });
    return controller.stream(watch);
}

} // namespace tolvane
