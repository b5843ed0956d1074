/*
 * Drives the storage task watcher and the backup card under a fake clock, with scripted answers in
 * place of the folder dialog, the backup requests and the task reads. The first tests run the
 * watcher directly and check when it reads, how it counts failures and when it gives up. The card
 * tests put the scripted parts into a provider container, press buttons by object name, then look
 * at the recorded ids, folders and read times, the feedback state and which buttons are enabled.
 * Answers have to be set before a press, because the coroutines pick them up as they run.
 */
#include "features/settings/data_page/backup/profile_backup_card.h"
#include "features/settings/data_page/backup/profile_backup_operations.h"
#include "features/settings/data_page/backup/storage_task_watch.h"

#include "features/storage_setup/presentation/widgets/directory_picker.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "fake_clock/drive_task.h"
#include "fake_clock/fake_clock.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <deque>

namespace tolvane {
namespace {

// A read that succeeds but reports no terminal state, so the watcher goes on polling.
StorageMaintenanceTask running()
{
    return {true, QStringLiteral("running"), ProfileBackupOutcome::accepted};
}

// Each read takes the next scripted answer; nullopt is a failed request.
struct ScriptedReads {
    std::deque<std::optional<StorageMaintenanceTask>> answers;
    // Used once answers has run out; set to nullopt, it makes reads fail without end.
    std::optional<StorageMaintenanceTask> otherwise = running();
    // Fake clock times in milliseconds, noted before the answer is chosen, so failed reads are
    // counted too.
    std::vector<qint64> readAt;

    // The returned function captures this, so the script must stay alive and in place for as long
    // as a watch may read.
    StorageTaskRead read()
    {
        return [this](QString) -> QCoro::Task<StorageMaintenanceTask> {
            readAt.push_back(clock().nowMs());
            std::optional<StorageMaintenanceTask> next = otherwise;
            if (!answers.empty()) {
                next = answers.front();
                answers.pop_front();
            }
            if (!next) {
                // Thrown inside the coroutine, so the watcher meets the failure when it awaits the
                // read.
                throw ProfileBackupRequestException();
            }
            const StorageMaintenanceTask task = *next;
            co_return task;
        };
    }
};

TEST(StorageTaskWatch, ReadsAtOnceThenEverySecondUntilATerminalState)
{
    ScopedFakeClock fake;
    ScriptedReads reads;
    reads.answers = {running(), running(), StorageMaintenanceTask{true, QStringLiteral("completed"), ProfileBackupOutcome::accepted}};
    const StorageMaintenanceTask task = driveTask(fake, watchStorageMaintenanceTask(reads.read(), QStringLiteral("t")));
    EXPECT_TRUE(task.completed());
    // The first read comes without a wait: running at 0 and 1000, completed at 2000, and no read
    // after that.
    EXPECT_EQ(reads.readAt, (std::vector<qint64>{0, 1000, 2000}));
}

TEST(StorageTaskWatch, NineFailuresInARowAreToleratedTheTenthRaises)
{
    ScopedFakeClock fake;
    ScriptedReads reads;
    // Nine failures, one good read and nine more failures make eighteen in all, but never ten in a
    // row. Without the reset the next failure after the good read would be the tenth and would
    // throw.
    for (int i = 0; i < 9; ++i) {
        reads.answers.push_back(std::nullopt);
    }
    reads.answers.push_back(running());  // resets the count
    for (int i = 0; i < 9; ++i) {
        reads.answers.push_back(std::nullopt);
    }
    // A missing task ends the watch as well, and is returned rather than thrown.
    reads.answers.push_back(StorageMaintenanceTask{true, QStringLiteral("missing"), ProfileBackupOutcome::unspecified});
    EXPECT_EQ(driveTask(fake, watchStorageMaintenanceTask(reads.read(), QStringLiteral("t"))).status,
        QStringLiteral("missing"));

    // The clock has already moved on during the first half, so only the number of reads is checked
    // here, not their times. Exactly ten shows that the tenth failure ends the watch with no
    // further try.
    ScriptedReads failing;
    failing.otherwise = std::nullopt;
    EXPECT_THROW(driveTask(fake, watchStorageMaintenanceTask(failing.read(), QStringLiteral("t"))),
        ProfileBackupRequestException);
    EXPECT_EQ(failing.readAt.size(), 10u);
}

TEST(StorageTaskWatch, GivesUpAsFailedAfterSixHundredReads)
{
    ScopedFakeClock fake;
    ScriptedReads reads;
    const StorageMaintenanceTask task = driveTask(fake, watchStorageMaintenanceTask(reads.read(), QStringLiteral("t")),
        700'000);
    EXPECT_EQ(reads.readAt.size(), 600u);
    // The first read is at 0 and the rest follow a second apart, so read 600 falls at 599 * 1000
    // ms.
    EXPECT_EQ(reads.readAt.back(), 599'000);
    // Running out of reads gives a returned task with success off, not an exception, although each
    // single read succeeded.
    EXPECT_FALSE(task.success);
    EXPECT_EQ(task.status, QStringLiteral("failed"));
}

// Answers the folder request at once with whatever answer holds at that moment, so a test can
// change the folder between presses.
class FixedPicker final : public DirectoryPicker {
public:
    std::optional<QString> answer;
    QCoro::Task<std::optional<QString>> getDirectoryPath(QString, QWidget*) override
    {
        const std::optional<QString> copy = answer;
        co_return copy;
    }
};

class BackupCard : public ::testing::Test {
protected:
    BackupCard()
        : picker(std::make_shared<FixedPicker>()),
          scope({directoryPickerProvider.overrideWithValue(picker),
              profileBackupOperationsProvider.overrideWithValue(operations())})
    {
    }

    // Both submitting functions record the request id and the folder and give the same submission,
    // while the inspection records only the folder. Results are read through this at call time, so
    // a test may change them after the container is built.
    ProfileBackupOperations operations()
    {
        return {[this](QString folder, QString id) -> QCoro::Task<ProfileBackupSubmission> {
                    requestIds << id;
                    folders << folder;
                    const ProfileBackupSubmission copy = submission;
                    co_return copy;
                },
            [this](QString folder) -> QCoro::Task<ProfileBackupInspection> {
                folders << folder;
                const ProfileBackupInspection copy = inspection;
                co_return copy;
            },
            [this](QString folder, QString id) -> QCoro::Task<ProfileBackupSubmission> {
                requestIds << id;
                folders << folder;
                const ProfileBackupSubmission copy = submission;
                co_return copy;
            },
            reads.read(), [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); }};
    }

    // The spy is attached before the click because the operation may finish inside it. Each round
    // runs Qt events and then jumps the fake clock to its next due time, so the second between two
    // reads costs no real time. Fifty rounds bound the loop if the signal never comes.
    void press(ProfileBackupCard& card, const char* key)
    {
        QSignalSpy finished(&card, &ProfileBackupCard::operationFinished);
        card.findChild<QPushButton*>(QString::fromLatin1(key))->click();
        for (int i = 0; i < 50 && finished.isEmpty(); ++i) {
            QCoreApplication::processEvents();
            if (fake.nextDueInMs()) {
                fake.advance(*fake.nextDueInMs());
            }
        }
        // A failed ASSERT returns from press() only; the calling test goes on.
        ASSERT_FALSE(finished.isEmpty());
    }
    bool enabled(ProfileBackupCard& card, const char* key)
    {
        return card.findChild<QPushButton*>(QString::fromLatin1(key))->isEnabled();
    }
    std::optional<AppFeedbackEvent> feedback() { return scope.read(appFeedbackProvider).state(); }

    ScopedFakeClock fake;
    ScriptedReads reads;
    std::shared_ptr<FixedPicker> picker;
    ProfileBackupSubmission submission{ProfileBackupOutcome::accepted, QStringLiteral("task-1")};
    ProfileBackupInspection inspection;
    QStringList requestIds;
    QStringList folders;
    // Declared last, so the picker and the state used by the operations exist before the overrides
    // are made, and the container is destroyed before them.
    ProviderContainer scope;
};

TEST_F(BackupCard, CreatingSubmitsWithAFreshUuidAndWatchesTheTask)
{
    ProfileBackupCard card(scope);
    card.setCardEnabled(true);
    picker->answer = QStringLiteral("/backups");
    reads.answers = {running(), StorageMaintenanceTask{true, QStringLiteral("completed"), ProfileBackupOutcome::accepted}};
    press(card, "profile_backup_create");
    // Terminal at the first read, so the second press needs no wait.
    reads.answers = {StorageMaintenanceTask{true, QStringLiteral("completed"), ProfileBackupOutcome::accepted}};
    press(card, "profile_backup_create");
    ASSERT_EQ(requestIds.size(), 2);
    EXPECT_NE(requestIds[0], requestIds[1]);
    for (const QString& id : requestIds) {
        EXPECT_EQ(QUuid::fromString(id).version(), QUuid::Random) << id.toStdString();
    }
    EXPECT_EQ(folders.first(), QStringLiteral("/backups"));
    // The first press reads at 0 and 1000. The second starts with the clock still at 1000 and
    // reads once.
    EXPECT_EQ(reads.readAt, (std::vector<qint64>{0, 1000, 1000}));
    ASSERT_TRUE(feedback());
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::success);
    EXPECT_FALSE(card.busy());
}

TEST_F(BackupCard, OnlyAValidInspectionEnablesRestoreAndARefusedSubmissionShowsItsOutcome)
{
    ProfileBackupCard card(scope);
    // A new card is disabled until setCardEnabled(true) is called.
    EXPECT_FALSE(enabled(card, "profile_backup_create"));
    card.setCardEnabled(true);
    picker->answer = QStringLiteral("/backups/one");
    inspection = {ProfileBackupOutcome::valid, ProfileBackupManifestSummary{QStringLiteral("1.0.11"), std::nullopt, 2048, 3, false}};
    press(card, "profile_backup_inspect");
    EXPECT_TRUE(enabled(card, "profile_backup_restore"));
    EXPECT_EQ(card.selectedBackupPath(), QStringLiteral("/backups/one"));
    EXPECT_NE(card.findChild<QWidget*>(QStringLiteral("profile_backup_summary")), nullptr);
    // Disabling the whole card also closes restore, even with a valid backup selected.
    card.setCardEnabled(false);
    EXPECT_FALSE(enabled(card, "profile_backup_restore"));
    card.setCardEnabled(true);

    // A failed inspection must undo the earlier valid one: restore closes again and the selected
    // path is cleared.
    inspection = {ProfileBackupOutcome::corrupted, std::nullopt};
    press(card, "profile_backup_inspect");
    EXPECT_FALSE(enabled(card, "profile_backup_restore"));
    EXPECT_FALSE(card.selectedBackupPath());
    // The key is 39 characters long; what follows it in the message is not compared.
    EXPECT_EQ(feedback()->message.left(39), QStringLiteral("settings.scope.backup.outcome.corrupted"));

    // Refused, so the task id is empty and the card must report the outcome without starting a
    // watch.
    submission = {ProfileBackupOutcome::runtimeBusy, QString()};
    press(card, "profile_backup_create");
    EXPECT_TRUE(feedback()->message.startsWith(QStringLiteral("settings.scope.backup.outcome.runtime_busy")));
    EXPECT_TRUE(reads.readAt.empty());  // no task to watch
}

TEST_F(BackupCard, ATaskThatFailsOrWhoseReadsKeepFailingIsReported)
{
    ProfileBackupCard card(scope);
    card.setCardEnabled(true);
    picker->answer = QStringLiteral("/backups");
    // The status says completed but success is false, and the card has to report that as a failed
    // task.
    reads.answers = {StorageMaintenanceTask{false, QStringLiteral("completed"), ProfileBackupOutcome::accepted}};
    press(card, "profile_backup_create");
    EXPECT_TRUE(feedback()->message.startsWith(QStringLiteral("settings.scope.backup.task_failed")));

    // The scripted answers are used up by now, so every read of this watch fails until it throws.
    // The card turns the exception into feedback and must leave the create button usable again.
    reads.otherwise = std::nullopt;
    press(card, "profile_backup_create");
    EXPECT_TRUE(feedback()->message.startsWith(QStringLiteral("settings.scope.backup.request_failed")));
    EXPECT_TRUE(enabled(card, "profile_backup_create"));
}

} // namespace
} // namespace tolvane
