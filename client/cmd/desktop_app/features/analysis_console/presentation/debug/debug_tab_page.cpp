/*
 * Stacks the four debug cards in one scroll area, all built once in the constructor. The tokenize
 * card pushes its text into a string held by the tab, and the language card pulls that string
 * through a callback, so neither card needs to know the other.
 */
#include "features/analysis_console/presentation/debug/debug_tab_page.h"

#include "core/widgets/layout/box_layout.h"
#include "features/analysis_console/presentation/debug/chunk_split_card.h"
#include "features/analysis_console/presentation/debug/language_detection_card.h"
#include "features/analysis_console/presentation/debug/spacy_extraction_card.h"
#include "features/analysis_console/presentation/debug/tokenize_card.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kCardGap = 16;

} // namespace

DebugTab::DebugTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("analysis_debug_tab"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("analysis_debug_list"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = columnLayout(content, {kCardGap, kCardGap, kCardGap, kCardGap}, kCardGap);
    tokenize_ = new TokenizeCard(scope, [this](const QString& text) { sharedText_ = text; });
    chunk_ = new ChunkSplitCard(scope);
    // Reads `sharedText_` at the time of the call, so the card gets the latest text and not the
    // one from construction.
    language_ = new LanguageDetectionCard(scope, [this] { return sharedText_; });
    column->addWidget(tokenize_);
    column->addWidget(chunk_);
    column->addWidget(language_);
    spacy_ = new SpacyExtractionCard(scope);
    column->addWidget(spacy_);
    // Takes up the spare height, so the cards stay packed at the top.
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

} // namespace tolvane
