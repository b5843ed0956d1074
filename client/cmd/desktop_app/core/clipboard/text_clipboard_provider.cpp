#include "core/clipboard/text_clipboard_provider.h"

#include "core/clipboard/system_text_clipboard.h"

namespace tolvane {

const Provider<std::shared_ptr<TextClipboard>> textClipboardProvider{"textClipboardProvider",
    [](Ref&) -> std::shared_ptr<TextClipboard> { return std::make_shared<SystemTextClipboard>(); }};

} // namespace tolvane
