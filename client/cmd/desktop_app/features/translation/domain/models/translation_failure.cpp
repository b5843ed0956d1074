/*
 * Turns failure kinds into texts for logs, lookup keys and users, and classifies caught
 * exceptions. The functions that take an exception_ptr rethrow it inside a try block, because its
 * type can only be told by catching it.
 */
#include "features/translation/domain/models/translation_failure.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"

namespace tolvane {

// Returns string literals, so nothing is allocated and the pointer stays valid after the exception
// is destroyed.
const char* TranslationFailure::what() const noexcept
{
    switch (kind_) {
    case TranslationFailureKind::scope:
        return "translation failure: scope";
    case TranslationFailureKind::selection:
        return "translation failure: selection";
    case TranslationFailureKind::language:
        return "translation failure: language";
    case TranslationFailureKind::protocol:
        return "translation failure: protocol";
    case TranslationFailureKind::cancelled:
        return "translation failure: cancelled";
    case TranslationFailureKind::expired:
        return "translation failure: expired";
    case TranslationFailureKind::unknown:
        return "translation failure: unknown";
    }
    return "translation failure";
}

// These names form the end of the text lookup key, so changing one here detaches the kind from its
// translated text.
QString translationFailureKindName(TranslationFailureKind kind)
{
    switch (kind) {
    case TranslationFailureKind::scope:
        return QStringLiteral("scope");
    case TranslationFailureKind::selection:
        return QStringLiteral("selection");
    case TranslationFailureKind::language:
        return QStringLiteral("language");
    case TranslationFailureKind::protocol:
        return QStringLiteral("protocol");
    case TranslationFailureKind::cancelled:
        return QStringLiteral("cancelled");
    case TranslationFailureKind::expired:
        return QStringLiteral("expired");
    case TranslationFailureKind::unknown:
        return QStringLiteral("unknown");
    }
    // A value outside the enumerators is named like the unknown kind, whereas
    // translationFailureDefaultText gives an empty string for it.
    return QStringLiteral("unknown");
}

// Serves translationFailureMessage twice: as the fallback handed to tr, and as the replacement
// when the looked-up text is empty.
QString translationFailureDefaultText(TranslationFailureKind kind)
{
    switch (kind) {
    case TranslationFailureKind::scope:
        return QStringLiteral("当前账号或空间已变化，请重新准备翻译");
    case TranslationFailureKind::selection:
        return QStringLiteral("请先选择当前可用的翻译目标");
    case TranslationFailureKind::language:
        return QStringLiteral("请按所选目标的语言目录重新选择源语言和目标语言");
    case TranslationFailureKind::protocol:
        return QStringLiteral("翻译响应不完整或身份不一致，结果未发布");
    case TranslationFailureKind::cancelled:
        return QStringLiteral("本次翻译已取消；设备外费用可能仍未确认");
    case TranslationFailureKind::expired:
        return QStringLiteral("翻译计划已过期，请重新准备并批准");
    case TranslationFailureKind::unknown:
        return QStringLiteral("未收到完整结果，请查询原任务状态，勿重复提交");
    }
    return {};
}

QString translationFailureMessage(std::exception_ptr error)
{
    try {
        // Rethrowing a null exception_ptr is undefined behaviour, so null skips the throw and
        // reaches the last return.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const TranslationFailure& failure) {
        const QString fallback = translationFailureDefaultText(failure.kind());
        // For the expired kind the key is "translation.failure.expired".
        const QString text = tr(QStringLiteral("translation.failure.") + translationFailureKindName(failure.kind()), fallback);
        return text.isEmpty() ? fallback : text;
    } catch (...) {
        return publicErrorMessage(std::current_exception());
    }
    // Only a null error gets here, since both handlers return.
    return publicErrorMessage(error);
}

bool isTranslationFailure(const std::exception_ptr& error, TranslationFailureKind kind)
{
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const TranslationFailure& failure) {
        return failure.kind() == kind;
    } catch (...) {
        // An exception of another type answers false instead of escaping to the caller.
        return false;
    }
}

} // namespace tolvane
