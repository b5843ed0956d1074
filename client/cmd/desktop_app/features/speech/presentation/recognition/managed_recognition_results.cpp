/*
 * Keeps the list of finished recognition items in step with the state, with one card per entry of
 * terminalResults under a common title. Each showState call hands all entries to cards_, which
 * identifies a card by the item's index, makes it through one function and updates it through
 * another. The cards are then put in order behind the title.
 */
#include "features/speech/presentation/recognition/managed_recognition_results.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kTitleGap = 8;
constexpr int kCardGap = 8;
}

// The make function reads onArtifact_ when it builds a card, so each card receives its own copy of
// the callback.
ManagedRecognitionResults::ManagedRecognitionResults(const ManagedRecognitionState& state,
    ManagedRecognitionResultCard::ArtifactRequest onArtifact, QWidget* parent)
    : QWidget(parent), onArtifact_(std::move(onArtifact)), column_(columnLayout(this, {0, 0, 0, 0}, kCardGap)),
      cards_({.keyOf = [](const Item& item) { return QString::number(item.first); },
              .make = [this](const Item& item) { return new ManagedRecognitionResultCard(item.first, item.second, onArtifact_, this); },
              .update = [](ManagedRecognitionResultCard* card, const Item& item) { card->showResult(item.second); }})
{
    setObjectName(QStringLiteral("media_recognition_results"));
    showState(state);
}

void ManagedRecognitionResults::showState(const ManagedRecognitionState& state)
{
    const bool empty = state.terminalResults.empty();
    // Nothing takes room while no item has finished.
    setMaximumSize(empty ? QSize(0, 0) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // The title is made with the first finished item and kept from then on; an empty state only
    // hides it.
    if (!empty && !title_) {
        title_ = themedLabel(tolvane::tr(QStringLiteral("video_tools.subtitle_generate.result"), QStringLiteral("生成结果")),
            styleLook(&TextTheme::titleMedium, onSurface()), QStringLiteral("media_recognition_results_title"));
        column_->insertWidget(0, title_);
        // The layout already puts kCardGap between its entries, so only the difference is added: 0
        // with both at 8, or 4 if the title gap were 12.
        column_->insertSpacing(1, kTitleGap - kCardGap);
    }
    if (title_) {
        title_->setVisible(!empty);
    }
    setAccessibleName(empty ? QString()
                            : tolvane::tr(QStringLiteral("video_tools.subtitle_generate.results_semantics"), QStringLiteral("识别结果，共 {count} 项"),
                                  {{QStringLiteral("count"), static_cast<qulonglong>(state.terminalResults.size())}}));
    // The map is ordered by index, whatever order the items finished in.
    QList<Item> items;
    for (const auto& [index, result] : state.terminalResults) {
        items.append({index, result});
    }
    // Once made, the title and its spacer hold positions 0 and 1, so the cards start at 2.
    placeInOrder(column_, cards_.sync(items), title_ ? 2 : 0);
}

} // namespace tolvane
