#pragma once

// A holder that shows another holder's asynchronous value: the language-keyed lists follow the
// holder of the active space this way, so a screen watches one provider and still reloads when
// the space changes (the follower is then made again on the new space's holder).
//
//   auto follower = std::make_unique<FollowingValueNotifier<QStringList>>(
//       ref.read(stopwordsBySpaceProvider({language, spaceId})));

#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QPointer>

namespace tolvane {

template <typename T>
class FollowingValueNotifier final : public Notifier<AsyncValue<T>> {
public:
    explicit FollowingValueNotifier(Notifier<AsyncValue<T>>& source) : Notifier<AsyncValue<T>>(source.state())
    {
        QPointer<Notifier<AsyncValue<T>>> followed(&source);
        QObject::connect(&source, &NotifierBase::changed, this, [this, followed] {
            if (followed)
                this->setState(followed->state());
        });
    }
};

} // namespace tolvane
