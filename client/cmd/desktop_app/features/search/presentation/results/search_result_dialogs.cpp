/*
 * Builds and shows the two dialogs a search hit can open. Both assemble a title and a content
 * column and pass them to one shared helper, which adds the close button, shows the dialog and
 * makes it delete itself on closing. The detail dialog is filled once from the result it is given.
 * The LAN dialog instead reads a provider keyed by authority and result, redraws whenever that
 * state changes, and drops its subscription and the provider's state when it is destroyed.
 */
#include "features/search/presentation/results/search_result_dialogs.h"

#include "features/search/presentation/results/highlight_text.h"
#include "features/search/presentation/results/search_reason_views.h"
#include "features/search/presentation/results/search_result_card.h"
#include "features/search/presentation/results/search_result_display.h"
#include "features/search/presentation/results/search_tint.h"
#include "features/search/state/search_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {


constexpr int kDetailLabelWidth = 60;

// The key becomes the row's object name, by which a single fact can be found in the dialog. The
// fixed label width lines the values up from row to row.
QWidget* detailRow(const QString& label, const QString& value, const QString& key)
{
    auto* row = new QWidget;
    row->setObjectName(key);
    auto* layout = rowLayout(row, {0, 2, 0, 2}, 8);
    QLabel* name = themedLabel(label, styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::outline)));
    name->setFixedWidth(kDetailLabelWidth);
    layout->addWidget(name, 0, Qt::AlignTop);
    QLabel* shown = themedLabel(value, styleLook(&TextTheme::bodyMedium, onSurface()));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(shown, 1);
    return row;
}

QWidget* divider()
{
    auto* line = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.outlineVariant, {}, 0}; });
    line->setFixedHeight(1);
    return line;
}

// Shows the dialog without waiting for it to close, so callers can still fill in or connect the
// content after this returns. The returned pointer dangles once the user closes the dialog,
// because WA_DeleteOnClose frees it; a caller that keeps it needs a guarded pointer such as
// QPointer.
ResponsiveDialog* openWith(QWidget* parent, QWidget* title, QWidget* content, const QString& key)
{
    QPushButton* close = appButton(ButtonVariant::text, t("common.close", "关闭"), QStringLiteral("search_detail_close"));
    ResponsiveDialogSettings settings;
    settings.title = title;
    settings.content = content;
    settings.actions = {close};
    settings.scrollable = true;
    settings.barrierDismissible = true;
    auto* dialog = new ResponsiveDialog(parent, settings);
    dialog->setObjectName(key);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Closing by the button finishes with an empty result. Using the dialog as context object ends
    // the connection together with it.
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(std::nullopt); });
    dialog->show();
    return dialog;
}

} // namespace

// Copies what it needs while building, and no lambda keeps a reference to the result, so the
// caller may discard it as soon as this returns. Path, size and rerank rows appear only when they
// have a value; source and relevance are always present.
ResponsiveDialog* openSearchResultDetail(QWidget* parent, const SearchResult& result)
{
    const QString extension = fileExtension(result.fileName);
    auto* title = new QWidget;
    auto* titleRow = rowLayout(title, {0, 0, 0, 0}, 8);
    const QColor typeColor = fileTypeColor(extension);
    titleRow->addWidget(glyphLabel(fileTypeGlyph(extension), 22, [typeColor](const ThemeData&) { return typeColor; }));
    const QString name = result.fileName.isEmpty() ? t("search.unknown_file", "未知文件") : result.fileName;
    titleRow->addWidget(themedElidedLabel(name, 1, styleLook(&TextTheme::titleLarge, onSurface())), 1);

    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
    if (!result.sourcePath.isEmpty())
        column->addWidget(detailRow(t("search.detail.path", "路径"), result.sourcePath, QStringLiteral("search_detail_path")));
    const QString size = fileSizeFormatted(result.fileSizeBytes);
    if (!size.isEmpty())
        column->addWidget(detailRow(t("search.detail.size", "大小"), size, QStringLiteral("search_detail_size")));
    column->addWidget(detailRow(t("search.detail.source", "来源"), searchSourceLabel(result.source),
        QStringLiteral("search_detail_source")));
    column->addWidget(detailRow(t("search.detail.relevance", "相关度"), scorePercent(result.score),
        QStringLiteral("search_detail_relevance")));
    if (const std::optional<double> rerank = rerankScore(result))
        column->addWidget(detailRow(t("search.detail.rerank", "重排"), formatReasonScore(*rerank),
            QStringLiteral("search_detail_rerank")));
    column->addWidget(divider());
    // The second divider belongs to the reasons section. When that section is null it is left out
    // too, so two lines never meet with nothing between them.
    if (QWidget* reasons = buildReasonDetails(result)) {
        column->addWidget(reasons);
        column->addWidget(divider());
    }
    column->addWidget(themedLabel(t("search.detail.matching_segments", "命中片段"),
        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::Bold)));
    // The first nullopt lifts the limit on the number of passages and the second the limit on
    // lines, so text that a card cuts short can be read in full here.
    for (const QString& passage : passagesOf(result, std::nullopt)) {
        auto* shown = new HighlightText(passage, std::nullopt, 1.7);
        shown->setObjectName(QStringLiteral("search_detail_passage"));
        column->addWidget(shown);
    }
    return openWith(parent, title, content, QStringLiteral("search_result_detail"));
}

// The container is captured by reference in the handlers below, including the one that runs when
// the dialog is destroyed, so it must outlive the dialog. Authority and result are copied into the
// key and need not.
ResponsiveDialog* openLanResultDialog(QWidget* parent, ProviderContainer& scope, const SearchResult& result,
    const SearchAuthority& authority)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
    QLabel* status = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    status->setObjectName(QStringLiteral("search_lan_detail_status"));
    QLabel* heading = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::Bold));
    heading->setObjectName(QStringLiteral("search_lan_detail_title"));
    QLabel* body = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
    body->setObjectName(QStringLiteral("search_lan_detail_content"));
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* retry = appButton(ButtonVariant::tonal, t("common.retry"), QStringLiteral("search_lan_detail_retry"));
    column->addWidget(status);
    column->addWidget(heading);
    column->addWidget(body);
    column->addWidget(retry, 0, Qt::AlignLeft);

    QWidget* title = themedLabel(t("search.lan.detail"), styleLook(&TextTheme::titleLarge, onSurface()));
    ResponsiveDialog* dialog = openWith(parent, title, content, QStringLiteral("search_lan_result_dialog"));
    // The key identifies one fetch: reading, listening, reloading and invalidating must use equal
    // keys, or they would act on a different provider instance.
    const LanDetailKey key{authority, result};
    // Brings the widgets in line with the provider's current state and can run any number of
    // times. While loading, only the status text shows; on an error the status turns into the
    // error text and the retry button appears; once loaded, the status gives way to heading and
    // body.
    auto render = [&scope, key, status, heading, body, retry] {
        const AsyncValue<LanSearchDetail>& detail = scope.read(lanDetailProvider(key)).state();
        // A value alone is not enough: during a reload an older value may still be present, and it
        // stays hidden until loading has ended without an error.
        const bool loaded = !detail.isLoading() && detail.hasValue() && !detail.hasError();
        status->setVisible(!loaded);
        status->setText(detail.hasError() ? t("search.lan.error") : t("search.lan.loading"));
        heading->setVisible(loaded);
        body->setVisible(loaded);
        retry->setVisible(detail.hasError());
        // A retry would fetch under the authority the hit was found with, so the button is enabled
        // only while that is still the current one. The comparison is made each time this function
        // runs.
        retry->setEnabled(scope.read(searchAuthorityProvider) == std::optional(key.authority));
        if (loaded) {
            heading->setText(detail.value().title);
            body->setText(detail.value().content);
        }
    };
    auto* holder = new QObject(dialog);
    // The subscription must last as long as the dialog, not this function. The shared pointer is
    // copied into the lambda below, which is its sole owner after the return. When the holder dies
    // as a child of the dialog, the reset ends the subscription, so no later change calls render
    // with deleted labels.
    auto watching = std::make_shared<Subscription>(scope.listen(lanDetailProvider(key), holder, render));
    QObject::connect(holder, &QObject::destroyed, [watching]() mutable { watching.reset(); });
    QObject::connect(retry, &QPushButton::clicked, dialog, [&scope, key] { scope.read(lanDetailProvider(key)).reload(); });
    // Closing the dialog cancels a fetch still in flight.
    QObject::connect(dialog, &QObject::destroyed, [&scope, key] { scope.invalidate(lanDetailProvider(key)); });
    // Listening starts first and the initial drawing follows, so a state that is already available
    // shows at once. Without this call the labels would stay empty until the next change.
    render();
    return dialog;
}

} // namespace tolvane
