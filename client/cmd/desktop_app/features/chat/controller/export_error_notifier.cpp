/*
 * Defines the provider whose notifier starts out with no failure text.
 */
#include "features/chat/controller/export_error_notifier.h"

namespace tolvane {

const NotifierProvider<ExportErrorNotifier> exportErrorProvider{
    "exportErrorProvider", [](Ref&) { return std::make_unique<ExportErrorNotifier>(); }};

} // namespace tolvane
