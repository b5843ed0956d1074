#pragma once

// The visual index states of a list's files, read again every 5 s (on the app clock) while the
// list has files: the configuration, then the states in batches of 1000 ids, all in one scope that
// dies with the holder. A poll keeps the last reading on screen until its own answer arrives.
// Once the visual authority moves away from the key's, the holder fails with "Visual authority
// changed" and stops polling; the list asks again under its new key.
//
//   auto& states = ref.read(visualFileStatesProvider(key));
//   if (const auto* snapshot = states.state().valueOrNull()) badge->show(snapshot->status(id));
//   container.invalidate(visualFileStatesProvider(key));   // the list closed or its files changed
//
// Family members live as long as the container, so the list lets go of its key when it is done
// with it: that is what stops the poll.

#include "features/knowledge/state/visual_files_key.h"
#include "features/knowledge/state/visual_files_snapshot.h"

#include "features/knowledge/data/visual/visual_service.h"

#include "core/async/timer.h"
#include "core/search_rpc/search_rpc_scope.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>

namespace tolvane {

using VisualFileStatesState = AsyncValue<VisualFilesSnapshot>;

class VisualFileStatesNotifier : public Notifier<VisualFileStatesState> {
public:
    static constexpr qint64 kPollIntervalMs = 5'000;
    static constexpr qsizetype kBatchSize = 1000;
    static constexpr const char* kAuthorityChanged = "Visual authority changed";

    // `currentAuthority` answers the visual authority of now, none while there is none.
    VisualFileStatesNotifier(VisualFilesKey key, const VisualService& service,
        std::function<std::optional<VisualAuthority>()> currentAuthority);
    ~VisualFileStatesNotifier() override;

    // Runs the first reading from the event loop, right after the provider handed the holder out.
    void build();
    // Stops polling and abandons the reading in flight.
    void dispose();

private:
    void poll();
    QCoro::Task<void> read(std::uint64_t generation);
    bool isCurrent(std::uint64_t generation) const;
    void failAuthority();

    VisualFilesKey key_;
    const VisualService& service_;
    std::function<std::optional<VisualAuthority>()> currentAuthority_;
    std::shared_ptr<SearchRpcScope> scope_;
    Timer next_;
    std::uint64_t generation_ = 0;
    bool disposed_ = false;
};

} // namespace tolvane
