#pragma once

// Runs `then` with a holder's value once it has one (at once when it already does); a failed
// load is logged and runs nothing. Used to open an asset's dialog after its content arrives.

#include "core/log/tagged_logger.h"
#include "core/state/async_value_notifier.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace tolvane {

template <typename T>
void whenLoaded(AsyncValueNotifier<T>& holder, QObject* context, std::function<void(const T&)> then)
{
    auto settle = [then](const AsyncValue<T>& value) {
        if (value.hasError()) {
            static const TaggedLogger log(QStringLiteral("AnalysisAssets"));
            log.w(QStringLiteral("asset content load failed: ") + describeError(value.error()));
            return true;
        }
        if (value.isLoading())
            return false;
        then(value.value());
        return true;
    };
    if (settle(holder.state()))
        return;
    auto connection = std::make_shared<QMetaObject::Connection>();
    QPointer<AsyncValueNotifier<T>> source(&holder);
    *connection = QObject::connect(&holder, &NotifierBase::changed, context, [source, settle, connection] {
        if (source && settle(source->state()))
            QObject::disconnect(*connection);
    });
}

} // namespace tolvane
