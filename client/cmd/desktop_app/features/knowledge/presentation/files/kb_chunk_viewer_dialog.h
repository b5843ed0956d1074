#pragma once

// The chunks the node agent cut from one file, fifty a page as the list is scrolled to its end,
// optionally opened at one chunk (brought with the first page and highlighted). One chunk or all
// loaded ones go to the clipboard. Reads are made for the profile the dialog opened with; once the
// signed-in profile changes nothing more is read or shown. Its views (the ring, the failure, the
// list, the empty view) are built once and the one the read calls for shown; a card a chunk,
// kept by the chunk's index as further pages come.
//
//   co_await showKBChunkViewerDialog(window(), scope, file, knowledgeBaseId, chunkIndex);

#include "features/knowledge/presentation/common/kb_read_failure.h"
#include "features/knowledge/presentation/files/kb_profile_bound_dialog.h"

#include "features/knowledge/domain/chunk_list_result.h"
#include "features/knowledge/domain/kb_file.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QHash>

#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class KBChunkViewerDialog : public KBProfileBoundDialog {
    Q_OBJECT
public:
    KBChunkViewerDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId,
        std::optional<int> initialChunkIndex);

    const std::vector<ChunkItem>& chunks() const { return chunks_; }
    bool loading() const { return loading_; }
    bool loadingMore() const { return loadingMore_; }
    std::optional<KBReadFailure> failure() const { return failure_; }
    QLabel* countLabel() const { return count_; }
    QToolButton* copyAllButton() const { return copyAll_; }
    QWidget* cardFor(int chunkIndex) const { return cards_.widgetOf(QString::number(chunkIndex)); }

    QCoro::Task<void> loadMore();
    void retry();
    void copyAll();

private:
    KBChunkViewerDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId,
        std::optional<int> initialChunkIndex, QWidget* header, QWidget* body);

    void startFirstRead() override;
    QCoro::Task<void> firstRead();
    void applyFailure(std::exception_ptr error);
    void render();
    // The notice of a failure of `kind` in `column`, made the first time it is needed.
    QWidget* failureNotice(KBReadFailure kind, QVBoxLayout* column, int at, QHash<int, QWidget*>& made);
    QWidget* chunkCard(const ChunkItem& chunk);
    void scrollToInitial();

    KBFile file_;
    QString knowledgeBaseId_;
    std::optional<int> initialChunkIndex_;
    std::vector<ChunkItem> chunks_;
    int total_ = 0;
    std::optional<QString> nextToken_;
    bool loading_ = true;
    bool loadingMore_ = false;
    std::optional<KBReadFailure> failure_;
    bool scrolledToInitial_ = false;
    QLabel* count_;
    QToolButton* copyAll_;
    QVBoxLayout* bodyColumn_;
    QWidget* profileNotice_ = nullptr;
    QWidget* loadingView_ = nullptr;
    // A failure with no chunk read, in place of the list; and one above the chunks read.
    QWidget* failureView_ = nullptr;
    QVBoxLayout* failureColumn_ = nullptr;
    QHash<int, QWidget*> failureNotices_;
    QWidget* listView_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QHash<int, QWidget*> listFailureNotices_;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* cardColumn_ = nullptr;
    QWidget* moreRing_ = nullptr;
    QWidget* emptyView_ = nullptr;
    KeyedWidgets<ChunkItem> cards_;
    Subscription watchingProfile_;
};

QCoro::Task<void> showKBChunkViewerDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId,
    std::optional<int> initialChunkIndex = std::nullopt);

} // namespace tolvane
