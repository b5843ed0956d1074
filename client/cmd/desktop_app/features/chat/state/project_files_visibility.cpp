/*
 * Defines the provider that creates the holder of the panel's flag, starting at false.
 */
#include "features/chat/state/project_files_visibility.h"

namespace tolvane {

const NotifierProvider<ChatProjectFilesVisibleHolder> chatProjectFilesVisibleProvider{
    "chatProjectFilesVisibleProvider", [](Ref&) { return std::make_unique<ChatProjectFilesVisibleHolder>(false); }};

} // namespace tolvane
