/*
 * Plays files through a function table that a module, loaded on demand, provides. The first play()
 * creates the module's player and later calls reuse it. The player's events return through
 * report(), which passes them on as signals and records the outcome that play() reads.
 */
#include "core/audio_playback/qt_audio_file_player.h"

#include "core/audio_playback/audio_player_table.h"

#include "core/log/tagged_logger.h"
#include "core/platform/modules/feature_module.h"
#include "core/utils/app_errors.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace tolvane {

namespace ap = audio_playback;

namespace {

constexpr std::chrono::seconds kStartLimit{10};

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("AudioPlayback"));
    return log;
}

const ap::AudioPlayerTable* playerTable()
{
    // Initialised once per process, so a failed load is kept as well: later calls get the same
    // null without another try.
    static const ap::AudioPlayerTable* const loaded = loadFeatureModuleOrLog<ap::AudioPlayerTable>(
        logger(), "libtolvane_audio_playback.so", ap::kAudioPlayerTableEntry, ap::kAudioPlayerTableVersion);
    return loaded;
}

// The module's first load runs on a worker; later calls find it loaded.
QFuture<const ap::AudioPlayerTable*> loadPlayerTable()
{
    static const QFuture<const ap::AudioPlayerTable*> load = QtConcurrent::run([] { return playerTable(); });
    return load;
}

} // namespace

QtAudioFilePlayer::QtAudioFilePlayer(QObject* parent) : AudioFilePlayer(parent) {}

QtAudioFilePlayer::~QtAudioFilePlayer()
{
    if (player_) {
        // player_ is set only after the table has loaded, so the table is not null here and
        // nothing is loaded during destruction.
        playerTable()->destroy(player_);
    }
}

void QtAudioFilePlayer::report(void* context, int event)
{
    auto* self = static_cast<QtAudioFilePlayer*>(context);
    switch (static_cast<ap::PlayerEvent>(event)) {
    case ap::PlayerEvent::started:
        // Stored as well as signalled, because an event sent from inside table->play() comes
        // before play() awaits the signal.
        self->outcome_ = true;
        emit self->settled(true);
        break;
    case ap::PlayerEvent::failed:
        self->outcome_ = false;
        emit self->settled(false);
        break;
    case ap::PlayerEvent::finished:
        emit self->finished();
        break;
    }
}

QCoro::Task<void> QtAudioFilePlayer::play(QUrl fileUrl)
{
    QPointer<QtAudioFilePlayer> self(this);
    const ap::AudioPlayerTable* table = co_await loadPlayerTable();
    if (!self) {
        co_return;
    }
    if (!table) {
        throw StateError(QStringLiteral("Audio playback is not available"));
    }
    if (!player_) {
        // The lambda captures nothing, so it converts to the plain function pointer the table
        // takes; the object travels as the context.
        player_ = table->create(
            [](void* context, ap::PlayerEvent event) { report(context, static_cast<int>(event)); }, this);
    }
    // The player may report at once, inside play(); otherwise the outcome is waited for.
    outcome_.reset();
    // The reset must come before this call: later it would erase an outcome reported from inside
    // it, and without it the previous file's outcome would pass for this one's.
    table->play(player_, fileUrl);
    std::optional<bool> result = outcome_;
    if (!result) {
        // Stays empty when ten seconds pass without the signal, and then throws below just as a
        // reported failure does.
        result = co_await qCoro(this, &QtAudioFilePlayer::settled, kStartLimit);
    }
    // A file that never starts within the bound counts as unplayable.
    if (!result || !*result) {
        throw StateError(QStringLiteral("Audio playback did not start"));
    }
}

void QtAudioFilePlayer::stop()
{
    if (player_) {
        playerTable()->stop(player_);
    }
}

} // namespace tolvane
