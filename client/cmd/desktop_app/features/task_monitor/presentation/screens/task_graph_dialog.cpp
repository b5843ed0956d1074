/*
 * Builds the content of the task graph modal and wraps it in a dialog. The constructor lays out a
 * fixed header and an empty body, then subscribes to the graph provider, asks for the load and
 * draws the current state. From then on each notification runs showState, which empties the body
 * and fills it again with an error text, a spinner or a new TaskGraphView. Closing goes the other
 * way: the content only emits closeRequested, and showTaskGraphDialog connects that to the dialog.
 */
#include "features/task_monitor/presentation/screens/task_graph_dialog.h"

#include "features/task_monitor/state/unified_task_providers.h"
#include "features/task_monitor/presentation/screens/task_graph_view.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/semantic_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

} // namespace

// The provider is read with the parameter query before it is moved into query_. This holds because
// graph_ is declared before query_ in the class; swapping the two members would look up the
// provider with a moved-from query.
TaskGraphDialog::TaskGraphDialog(ProviderContainer& scope, TaskGraphQuery query, QWidget* parent)
    : QWidget(parent), graph_(scope.read(taskGraphProvider(query))), query_(std::move(query))
{
    setObjectName(QStringLiteral("task_graph_dialog"));
    auto* layout = columnLayout(this, {16, 16, 16, 16}, 0);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("account_tree"), 24, onSurface()));
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("task_monitor.graph.title")),
                                  styleLook(&TextTheme::titleMedium, onSurface())),
                      1);
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), tolvane::tr(QStringLiteral("common.close")),
                                QStringLiteral("task_graph_close"));
    connect(close, &QToolButton::clicked, this, &TaskGraphDialog::closeRequested);
    header->addWidget(close);
    layout->addLayout(header);
    // An empty space id is shown as "public"; only the label changes, and query_ keeps the empty
    // id for the provider.
    const QString space = query_.spaceId.isEmpty() ? QStringLiteral("public") : query_.spaceId;
    layout->addWidget(themedLabel(tolvane::tr(QStringLiteral("task_monitor.graph.space"), std::nullopt,
                                     {{QStringLiteral("space"), space}}),
                                  styleLook(&TextTheme::bodySmall, semanticColorOf(&SemanticColors::textSecondary)),
                                  QStringLiteral("task_graph_space")));
    layout->addSpacing(12);
    // The body has a layout of its own, so showState can clear it without touching the header or
    // the space label.
    body_ = new QWidget(this);
    columnLayout(body_, {0, 0, 0, 0});
    layout->addWidget(body_, 1);

    // Uses query_, since the parameter was moved from above. Listening comes before ensureLoaded
    // so that no change caused by the load is missed, and the direct showState call draws a state
    // that was already there and would send no notification.
    subscription_ = scope.listen(taskGraphProvider(query_), this, [this] { showState(); });
    graph_.ensureLoaded();
    showState();
}

// Rebuilds the body from scratch each time, so no widget inside it survives a state change.
void TaskGraphDialog::showState()
{
    QLayout* layout = body_->layout();
    clearLayout(layout);
    const AsyncValue<TaskGraphInfo>& value = graph_.state();
    // The error is tested first, so it wins even if the state also reports loading or a value.
    if (value.hasError()) {
        auto* error = themedLabel(publicErrorMessage(value.error()), styleLook(&TextTheme::bodyMedium, [](const ThemeData& theme) {
            return statusVisualOf(theme).error;
        }), QStringLiteral("task_graph_error"));
        error->setAlignment(Qt::AlignCenter);
        layout->addWidget(error);
        return;
    }
    // A reload shows the spinner too, even when an earlier value is still held; past this point
    // value() can be read.
    if (value.isLoading() || !value.hasValue()) {
        auto* spinner = new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary));
        spinner->setObjectName(QStringLiteral("task_graph_loading"));
        // QLayout::addWidget takes no stretch or alignment, hence the cast; it relies on the
        // constructor having given body_ a column layout.
        static_cast<QVBoxLayout*>(layout)->addWidget(spinner, 0, Qt::AlignCenter);
        return;
    }
    layout->addWidget(new TaskGraphView(value.value()));
}

ResponsiveDialog* showTaskGraphDialog(QWidget* parent, ProviderContainer& scope, const QString& rootTaskId,
                                      const QString& spaceId)
{
    auto* content = new TaskGraphDialog(scope, TaskGraphQuery{rootTaskId, spaceId});
    followDialogWidth(content, parent);
    // The product is cut to whole pixels: a window 905 high gives 651.6, so 651.
    followWindowHeight(content, parent, [](int window) { return int(window * TaskGraphDialog::kHeightShare); });
    ResponsiveDialogSettings settings;
    settings.content = content;
    settings.semanticLabel = tolvane::tr(QStringLiteral("task_monitor.graph.title"));
    settings.barrierDismissible = true;
    auto* dialog = new ResponsiveDialog(parent, settings);
    dialog->setObjectName(QStringLiteral("task_graph_modal"));
    // The dialog is deleted once closed, so callers must not keep the returned pointer beyond
    // that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(content, &TaskGraphDialog::closeRequested, dialog, [dialog] { dialog->finishWith(std::nullopt); });
    dialog->show();
    return dialog;
}

} // namespace tolvane
