/*
 * Turns one FileIndexDiagnostic into a card, from top to bottom in a single pass: heading, at most
 * one notice, a row for each index, the identity checks and the failure details. The helpers build
 * one piece each and return it without a parent, and the layout that takes it in gives it one.
 * Nothing here keeps the diagnostic or updates a finished card, so other values need a new card.
 * Parts whose data is empty are left out together with the gap above them.
 */
#include "features/knowledge/presentation/files/file_index_diagnostic_section.h"

#include "features/knowledge/presentation/files/diagnostic_tones.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/composed_text.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a state added
// later. The return after it covers a value outside the enumerators and gives the colour of
// unspecified.
QColor stateColor(DerivedIndexSyncState state, const ColorScheme& scheme)
{
    switch (state) {
    case DerivedIndexSyncState::unspecified: return scheme.outline;
    case DerivedIndexSyncState::pending: return scheme.secondary;
    case DerivedIndexSyncState::ready: return scheme.primary;
    case DerivedIndexSyncState::repairRequired: return scheme.error;
    case DerivedIndexSyncState::suspended: return scheme.tertiary;
    case DerivedIndexSyncState::notRequired: return scheme.onSurfaceVariant;
    }
    return scheme.outline;
}

// The key names the row and, with a suffix, its parts: kb_index_text_row gives
// kb_index_text_row_count and kb_index_text_row_state. Two rows in one card therefore need
// different keys.
QWidget* indexStateRow(const QString& label, DerivedIndexSyncState state, int indexed, int expected, const QString& key)
{
    auto* row = new QWidget;
    row->setObjectName(key);
    auto* layout = rowLayout(row, {0, 0, 0, 0}, 0);
    // The stretch of 1 gives the label the spare width and pushes the count and the pill to the
    // right edge.
    layout->addWidget(themedLabel(label, styleLook(&TextTheme::bodyMedium, onSurface())), 1);
    layout->addWidget(themedLabel(t("kb.index.indexed_count", nullptr,
                                      {{QStringLiteral("indexed"), indexed}, {QStringLiteral("expected"), expected}}),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()), key + QStringLiteral("_count")));
    layout->addSpacing(12);
    const QColor tone = stateColor(state, themeOf(row).colorScheme);
    auto* pill = new QLabel(derivedIndexStateLabel(state));
    pill->setObjectName(key + QStringLiteral("_state"));
    // Holds the state as a number, so it can be read from the widget without parsing the label,
    // which changes with the language.
    pill->setProperty("state", int(state));
    // One tone serves twice, at full strength for the text and at 12 percent for the pill behind
    // it.
    pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 12px; padding: 3px 8px; font-weight: 500; }")
                            .arg(tone.name(), diagnosticTint(tone, 0.12)));
    layout->addWidget(pill);
    return row;
}

// A tinted box with a glyph and a wrapping text, all in one tone. The key is also put into the
// style sheet as an id selector, so it must be a plain identifier such as kb_index_repair_notice.
QWidget* notice(const QString& glyph, const QString& text, const QColor& tone, const QString& key)
{
    auto* box = new QWidget;
    box->setObjectName(key);
    // Asks Qt to paint the style sheet's background on this plain QWidget.
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the tint and the rounded corners to the box; a rule without it would
    // reach the labels inside as well.
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 8px; }").arg(key, diagnosticTint(tone, 0.08)));
    auto* row = rowLayout(box, {12, 12, 12, 12}, 8);
    // Aligned to the top so that the glyph stays beside the first line when the text wraps.
    row->addWidget(glyphLabel(glyph, 20, diagnosticFixedTone(tone)), 0, Qt::AlignTop);
    auto* label = themedLabel(text, styleLook(&TextTheme::bodyMedium, diagnosticFixedTone(tone)));
    label->setWordWrap(true);
    row->addWidget(label, 1, Qt::AlignTop);
    return box;
}

// Shows a verdict that was reached elsewhere: it compares nothing itself, and matches only picks
// the glyph, the colour and the bold word.
QWidget* identityStatus(const QString& label, bool matches, const QString& key)
{
    auto* holder = new QWidget;
    holder->setObjectName(key);
    holder->setProperty("matches", matches);
    auto* row = rowLayout(holder, {0, 0, 0, 0}, 4);
    const ColorScheme& scheme = themeOf(holder).colorScheme;
    const QColor tone = matches ? scheme.primary : scheme.error;
    row->addWidget(glyphLabel(matches ? QStringLiteral("check_circle") : QStringLiteral("error_outline"), 18, diagnosticFixedTone(tone)));
    auto* text = new QLabel;
    text->setObjectName(key + QStringLiteral("_text"));
    text->setTextFormat(Qt::RichText);
    // The function may run after this one has returned, so it holds the colour's name, the label
    // and the verdict by value. It fetches both texts anew on each run.
    setComposedText(text, [tone = tone.name(), label, matches] {
        // The label and the verdict are escaped because the text is rich text: an & or < in a
        // translation would otherwise be read as markup. Passing all three to one arg() call fills
        // them in one pass, so a %2 inside a text is not replaced in turn.
        return QStringLiteral("<span style=\"color:%1\">%2: <b>%3</b></span>")
            .arg(tone, textInForce(label).toHtmlEscaped(),
                t(matches ? "kb.index.identity_match" : "kb.index.identity_mismatch").toHtmlEscaped());
    });
    row->addWidget(text);
    return holder;
}

QWidget* detailRow(const QString& label, const QString& value, const QString& key)
{
    auto* row = new QWidget;
    row->setObjectName(key);
    auto* layout = rowLayout(row, {0, 0, 0, 0}, 0);
    auto* name = themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    // A fixed width lines up the values of the detail rows one below the other.
    name->setFixedWidth(112);
    layout->addWidget(name, 0, Qt::AlignTop);
    auto* text = themedLabel(value, styleLook(&TextTheme::bodySmall, onSurface()), key + QStringLiteral("_value"));
    text->setWordWrap(true);
    // Lets the user select and copy the value, such as a batch id or an error message.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text, 1, Qt::AlignTop);
    return row;
}

} // namespace

// Gives the pill its text. A value outside the enumerators reads as unspecified, in step with the
// fallback of stateColor.
QString derivedIndexStateLabel(DerivedIndexSyncState state)
{
    switch (state) {
    case DerivedIndexSyncState::unspecified: return t("kb.index.state.unspecified");
    case DerivedIndexSyncState::pending: return t("kb.index.state.pending");
    case DerivedIndexSyncState::ready: return t("kb.index.state.ready");
    case DerivedIndexSyncState::repairRequired: return t("kb.index.state.repair_required");
    case DerivedIndexSyncState::suspended: return t("kb.index.state.suspended");
    case DerivedIndexSyncState::notRequired: return t("kb.index.state.not_required");
    }
    return t("kb.index.state.unspecified");
}

// The card asks for this text only when the code is not none; other callers get a text for none
// too. A value outside the enumerators also reads as none.
QString derivedIndexFailureLabel(DerivedIndexFailureCode code)
{
    switch (code) {
    case DerivedIndexFailureCode::none: return t("kb.index.failure.none");
    case DerivedIndexFailureCode::textIndexWrite: return t("kb.index.failure.text_index_write");
    case DerivedIndexFailureCode::vectorIndexWrite: return t("kb.index.failure.vector_index_write");
    case DerivedIndexFailureCode::cancelled: return t("kb.index.failure.cancelled");
    case DerivedIndexFailureCode::sourceChanged: return t("kb.index.failure.source_changed");
    case DerivedIndexFailureCode::missingFacts: return t("kb.index.failure.missing_facts");
    case DerivedIndexFailureCode::generationChanged: return t("kb.index.failure.generation_changed");
    case DerivedIndexFailureCode::stateUnknown: return t("kb.index.failure.state_unknown");
    case DerivedIndexFailureCode::manifestMismatch: return t("kb.index.failure.manifest_mismatch");
    case DerivedIndexFailureCode::chunkConfigChanged: return t("kb.index.failure.chunk_config_changed");
    case DerivedIndexFailureCode::pluginVersionChanged: return t("kb.index.failure.plugin_version_changed");
    case DerivedIndexFailureCode::embeddingIdentityChanged: return t("kb.index.failure.embedding_identity_changed");
    case DerivedIndexFailureCode::analysisIdentityChanged: return t("kb.index.failure.analysis_identity_changed");
    }
    return t("kb.index.failure.none");
}

// The card is returned without a parent, so the caller must put it into a layout or take ownership
// of it.
QWidget* fileIndexDiagnosticSection(const FileIndexDiagnostic& d)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("kb_file_index_diagnostic"));
    const ColorScheme& scheme = themeOf(card).colorScheme;
    // Bound to the card's own name, since QLabel is a QFrame too and a rule for QFrame would draw
    // this border around the labels inside.
    card->setStyleSheet(QStringLiteral("#kb_file_index_diagnostic { border: 1px solid %1; border-radius: 12px; }")
                            .arg(scheme.outlineVariant.name()));
    auto* column = columnLayout(card, {16, 16, 16, 16}, 0);

    auto* head = rowLayout(8);
    head->addWidget(glyphLabel(QStringLiteral("health_and_safety"), 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    head->addWidget(themedLabel(t("kb.file_detail.section.index_health"),
        styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)), 1);
    column->addLayout(head);

    // One index in the state is enough. Repair is asked first and wins: with the text index
    // suspended and the vector index in need of repair, only the repair notice shows, and the rows
    // below still give both states.
    const auto either = [&](DerivedIndexSyncState state) { return d.textIndexState == state || d.vectorIndexState == state; };
    if (either(DerivedIndexSyncState::repairRequired)) {
        column->addSpacing(12);
        column->addWidget(notice(QStringLiteral("build_circle"), t("kb.index.repair_notice"), scheme.error,
            QStringLiteral("kb_index_repair_notice")));
    } else if (either(DerivedIndexSyncState::suspended)) {
        column->addSpacing(12);
        column->addWidget(notice(QStringLiteral("pause_circle_outline"), t("kb.index.suspended_notice"), scheme.tertiary,
            QStringLiteral("kb_index_suspended_notice")));
    }

    column->addSpacing(12);
    // Both rows measure against the same expectedChunkCount. With 40 chunks expected, 40 in the
    // text index and 25 in the vector index, the first row gets 40 and 40, the second 25 and 40.
    column->addWidget(indexStateRow(t("kb.index.text"), d.textIndexState, d.textIndexedCount, d.expectedChunkCount,
        QStringLiteral("kb_index_text_row")));
    column->addSpacing(8);
    column->addWidget(indexStateRow(t("kb.index.vector"), d.vectorIndexState, d.vectorIndexedCount, d.expectedChunkCount,
        QStringLiteral("kb_index_vector_row")));

    // A check shows only when at least one of its identity fields is filled. With all of them
    // empty there is nothing to back a verdict, and the matches flag alone does not bring the
    // check up.
    const bool chunkShown = !d.expectedChunkConfigHash.isEmpty() || !d.actualChunkIdentityHash.isEmpty() || !d.chunkSourceSha256.isEmpty();
    const bool embeddingShown = !d.expectedEmbeddingProviderId.isEmpty() || !d.expectedEmbeddingModelKey.isEmpty()
        || !d.expectedEmbeddingModelName.isEmpty() || !d.actualEmbeddingProviderId.isEmpty() || !d.actualEmbeddingModelName.isEmpty();
    if (chunkShown || embeddingShown) {
        // The 24 pixel holder with the line centred in it makes the gap above and below, so no
        // spacing is added here.
        auto* divider = new QWidget;
        divider->setObjectName(QStringLiteral("kb_index_identity_divider"));
        divider->setFixedHeight(24);
        auto* line = columnLayout(divider, {0, 0, 0, 0});
        line->addWidget(dividerLine(), 0, Qt::AlignVCenter);
        column->addWidget(divider);
        auto* identities = new QWidget;
        identities->setObjectName(QStringLiteral("kb_index_identities"));
        auto* flow = new FlowLayout(16, 8, identities);
        if (chunkShown)
            flow->addWidget(identityStatus(t("kb.index.chunk_identity"), d.chunkIdentityMatches, QStringLiteral("kb_index_chunk_identity")));
        if (embeddingShown)
            flow->addWidget(identityStatus(t("kb.index.embedding_identity"), d.embeddingIdentityMatches,
                QStringLiteral("kb_index_embedding_identity")));
        column->addWidget(identities);
    }
    if (!d.generationBatchId.isEmpty()) {
        column->addSpacing(12);
        column->addWidget(detailRow(t("kb.index.generation"), d.generationBatchId, QStringLiteral("kb_index_generation")));
    }
    // Tested apart from the index states and from the message below, so a code without a message,
    // or a message without a code, still gets its row.
    if (d.failureCode != DerivedIndexFailureCode::none) {
        column->addSpacing(8);
        column->addWidget(detailRow(t("kb.index.failure_reason"), derivedIndexFailureLabel(d.failureCode),
            QStringLiteral("kb_index_failure_reason")));
    }
    if (!d.errorMessage.isEmpty()) {
        column->addSpacing(8);
        // The message is shown as it came, untranslated, under a translated label.
        column->addWidget(detailRow(t("kb.index.technical_error"), d.errorMessage, QStringLiteral("kb_index_technical_error")));
    }
    return card;
}

} // namespace tolvane
