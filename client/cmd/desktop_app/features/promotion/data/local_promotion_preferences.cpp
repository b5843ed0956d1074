/*
 * Stores a profile's promotion choice as a list of three strings and derives a starting choice
 * from an older boolean setting. write and read pass through encode and decode under one key per
 * profile, and a record that decode does not recognise raises FormatError instead of counting as
 * no choice. migration caches what migrate returns, and migrate records its outcome so that the
 * old setting is not consulted again.
 */
#include "features/promotion/data/local_promotion_preferences.h"

#include "core/persistence/preference_store.h"
#include "core/utils/app_errors.h"

#include <QRegularExpression>
#include <QUrl>

namespace tolvane {

namespace {

const QString kPausePrefix = QStringLiteral("ads.pause.v2.");
const QString kMigrationKey = QStringLiteral("ads.migration.v2");
const QString kLegacyKey = QStringLiteral("search.ad.enabled");
const QString kFormatVersion = QStringLiteral("2");
const QString kOn = QStringLiteral("on");
const QString kNone = QStringLiteral("none");

[[noreturn]] void invalid() { throw FormatError(QStringLiteral("invalid preference")); }

QDateTime instantFrom(const QString& text)
{
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
    bool ok = false;
    const qint64 ms = text.toLongLong(&ok);
    // The pattern turns away forms that toLongLong accepts, such as a leading plus; `ok` catches
    // numbers beyond 64 bits, which the pattern lets through.
    if (!integer.match(text).hasMatch() || !ok)
        invalid();
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    if (!instant.isValid())
        invalid();
    return instant;
}

}  // namespace

QString LocalPromotionPreferences::keyFor(const QString& profile)
{
    // Encoded as a URI component: only letters, digits and -_.!~*'() stay as they are.
    return kPausePrefix + QString::fromLatin1(QUrl::toPercentEncoding(profile, "!~*'()"));
}

QStringList LocalPromotionPreferences::encode(const PromotionChoice& choice)
{
    // Decided at 1000 ms with no pause gives "2", "1000", "on"; paused until 5000 ms, the last
    // item is "5000".
    return {kFormatVersion, QString::number(choice.decidedAt.toMSecsSinceEpoch()),
        choice.pausedUntil ? QString::number(choice.pausedUntil->toMSecsSinceEpoch()) : kOn};
}

PromotionChoice LocalPromotionPreferences::decode(const QStringList& stored)
{
    if (stored.size() != 3 || stored.at(0) != kFormatVersion)
        invalid();
    PromotionChoice choice{instantFrom(stored.at(1)), std::nullopt};
    if (stored.at(2) != kOn)
        choice.pausedUntil = instantFrom(stored.at(2));
    return choice;
}

std::optional<PromotionChoice> LocalPromotionPreferences::read(const QString& profile)
{
    const std::optional<QStringList> stored = store_.getStringList(keyFor(profile));
    if (!stored)
        return std::nullopt;
    return decode(*stored);
}

void LocalPromotionPreferences::write(const QString& profile, const PromotionChoice& choice)
{
    if (!store_.setStringList(keyFor(profile), encode(choice)))
        throw StateError(QStringLiteral("save failed"));
}

std::optional<PromotionChoice> LocalPromotionPreferences::migration(const QDateTime& now)
{
    // A separate flag, because an empty result is a valid outcome and must be cached too.
    if (!migrated_) {
        // A failure leaves nothing cached, so the next call tries again.
        migration_ = migrate(now);
        migrated_ = true;
    }
    return migration_;
}

std::optional<PromotionChoice> LocalPromotionPreferences::migrate(const QDateTime& now)
{
    if (const std::optional<QStringList> record = store_.getStringList(kMigrationKey)) {
        // A lone "none" means the migration ran and found nothing to carry over, unlike a missing
        // record.
        if (*record == QStringList{kNone})
            return std::nullopt;
        return decode(*record);
    }
    std::optional<PromotionChoice> choice;
    // Only a stored false becomes a pause; an unset or true value gives no choice.
    if (store_.getBool(kLegacyKey) == std::optional<bool>(false))
        choice = PromotionChoice::pauseFrom(now);
    if (!store_.setStringList(kMigrationKey, choice ? encode(*choice) : QStringList{kNone}))
        throw StateError(QStringLiteral("migration failed"));
    return choice;
}

}  // namespace tolvane
