// The chat answer's sanitizer on whatever a model writes. It never grows the text, and a text with
// neither a tool-call block nor a fence nor JSON at its start stays as it is, trimmed.
#include "features/chat/support/message_sanitizer.h"
#include "fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString shown = tolvane::MessageSanitizer::visibleContent(text);
    TOLVANE_FUZZ_CHECK(shown.size() <= text.size(), "the sanitizer makes an answer longer");
    const QString trimmed = text.trimmed();
    const bool plain = !text.contains(QStringLiteral("tool_calls>")) && !text.contains(QStringLiteral("```")) &&
                       !trimmed.startsWith(u'{') && !trimmed.startsWith(u'[');
    if (plain) {
        TOLVANE_FUZZ_CHECK(shown == trimmed, "the sanitizer changes a plain answer");
    }
    return 0;
}
