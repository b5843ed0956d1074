#include "core/theme/restyle_batch.h"

#include <QHash>
#include <QPointer>

#include <utility>
#include <vector>

namespace tolvane {

namespace {

struct Pending {
    QPointer<QObject> who;
    std::function<void()> run;
};

struct Batches {
    int depth = 0;
    std::vector<Pending> pending;
    // Where each asker's run stands in `pending`: a later ask replaces the run in place.
    QHash<const QObject*, size_t> index;
};

// The theme is applied on the UI thread only.
Batches& batches()
{
    static Batches state;
    return state;
}

}  // namespace

RestyleBatch::RestyleBatch()
{
    ++batches().depth;
}

RestyleBatch::~RestyleBatch()
{
    Batches& state = batches();
    if (--state.depth > 0) {
        return;
    }
    // The kept runs run as outside a batch: what one of them restyles (a label's own sheet) has
    // its own looks run at once, as they always did, and a look asked again meanwhile runs again.
    std::vector<Pending> kept = std::exchange(state.pending, {});
    state.index.clear();
    for (Pending& entry : kept) {
        if (entry.who) {
            entry.run();
        }
    }
}

void RestyleBatch::runOnceAfter(QObject* who, std::function<void()> run)
{
    Batches& state = batches();
    if (state.depth == 0) {
        run();
        return;
    }
    if (const auto it = state.index.constFind(who); it != state.index.cend()) {
        state.pending[it.value()].run = std::move(run);
        return;
    }
    state.index.insert(who, state.pending.size());
    state.pending.push_back(Pending{who, std::move(run)});
}

}  // namespace tolvane
