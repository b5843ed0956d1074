/*
 * Stands in for the identity service and the translations in the user menu tests, recording each
 * requested space switch and showing keys instead of wording.
 */
#include "user_menu_fakes.h"

#include "core/utils/app_errors.h"

namespace tolvane::testing {

QCoro::Task<ActiveSpaceSnapshot> FakeIdentityGateway::setActiveSpace(ProfileIdentityScope scope, QString spaceId,
                                                                     qint64 revision, QString)
{
    // Recorded before the scripted failure is thrown, so a refused switch counts as a request too.
    requested.append(spaceId);
    if (setFailure) {
        throw IdentityFailure(*setFailure);
    }
    activeSpace = spaceId;
    // The answer is one revision above the caller's: 1 gives 2.
    co_return ActiveSpaceSnapshot{scope, spaceId, revision + 1};
}

QString EchoTranslationTable::translate(const QString& key, const TrArgs& args,
                                        const std::optional<QString>& fallback) const
{
    // Keys with a default keep it, so the Chinese texts of the views stay checkable.
    if (fallback) {
        return replaceArgs(*fallback, args);
    }
    QStringList parts;
    for (const auto& [name, value] : args) {
        parts.append(name + QLatin1Char('=') + value.toString());
    }
    return parts.isEmpty() ? key : key + QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

}  // namespace tolvane::testing
