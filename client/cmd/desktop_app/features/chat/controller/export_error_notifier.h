#pragma once

// The chat page's last failure text (provider switch, clear, project creation, export); null when
// there is none. Kept until a later successful export clears it.
//
//   ExportErrorNotifier& errors = ref.read(exportErrorProvider);
//   if (errors.state()) banner->setText(*errors.state());

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace tolvane {

class ExportErrorNotifier : public Notifier<std::optional<QString>> {
public:
    ExportErrorNotifier() : Notifier(std::nullopt) {}

    void report(const QString& text) { setState(text); }
    void clear() { setState(std::nullopt); }
};

extern const NotifierProvider<ExportErrorNotifier> exportErrorProvider;

} // namespace tolvane
