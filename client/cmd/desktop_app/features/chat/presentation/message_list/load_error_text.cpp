/*
 * Strips one leading prefix before it measures the length, so the prefix uses up none of the
 * limit; the exception overload turns the error into text first and shares the same path.
 */
#include "features/chat/presentation/message_list/load_error_text.h"

#include "core/services/public_error_message.h"

namespace tolvane {

namespace {
constexpr qsizetype kMaxLength = 180;
}  // namespace

QString shortLoadErrorText(const QString& publicMessage)
{
    QString text = publicMessage;
    const QString prefix = QStringLiteral("Exception: ");
    if (text.startsWith(prefix)) {
        text.remove(0, prefix.size());
    }
    // A text of 200 characters comes out 183 long: 180 kept and three dots.
    if (text.size() > kMaxLength) {
        text = text.left(kMaxLength) + QStringLiteral("...");
    }
    return text;
}

QString shortLoadErrorText(std::exception_ptr error)
{
    return shortLoadErrorText(publicErrorMessage(error));
}

}  // namespace tolvane
