#pragma once

// The desktop's own clipboard through Qt: the write is done when the clipboard holds the text,
// and a clipboard that refused it is a failure.

#include "core/clipboard/text_clipboard.h"

namespace tolvane {

class SystemTextClipboard final : public TextClipboard {
public:
    QCoro::Task<void> writeText(QString text) override;
};

} // namespace tolvane
