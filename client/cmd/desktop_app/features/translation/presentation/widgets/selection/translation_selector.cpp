/*
 * Shows the translation targets of the shared directory and writes the user's pick to the entry's
 * selection provider. build() makes the widgets once, and sync() then derives what is visible,
 * enabled and listed from the directory, the selection and the operation whenever one of them
 * changes. `targets_` and the rows of the drop-down are filled together in the same order, so a
 * row number is also an index into `targets_`. The way to the settings page ends in a refresh of
 * the directory, which comes back to this widget through its listener.
 */
#include "features/translation/presentation/widgets/selection/translation_selector.h"

#include "core/widgets/layout/clear_layout.h"
#include "features/translation/state/operation/translation_operation_provider.h"
#include "features/translation/state/selection/translation_selection_controller.h"

#include "features/translation/presentation/widgets/tinted_box.h"

#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/router/app_router.h"
#include "core/router/app_router_provider.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace tl = brivanta::facade::translation;

namespace {
constexpr int kRowSpacing = 8;
} // namespace

TranslationSelector::TranslationSelector(ProviderContainer& scope, TranslationEntry entry, QWidget* parent)
    : QWidget(parent), scope_(scope), entry_(entry), row_(new QHBoxLayout(this))
{
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(kRowSpacing);
    // The widgets must exist before the first sync(), which uses them without null checks, so
    // build() comes ahead of the listeners.
    build();
    directoryWatch_ = scope_.listen(translationDirectoryProvider, this, [this] { sync(); });
    choiceWatch_ = scope_.listen(translationSelectionProvider(entry_), this, [this] { sync(); });
    operationWatch_ = scope_.listen(translationOperationProvider(entry_), this, [this] { sync(); });
    sync();
}

void TranslationSelector::build()
{
    // The parts of every state, made once: the load's bar, its failure, or the targets' drop-down
    // with the settings; the refresh stands after the failure or the drop-down.
    loading_ = new QProgressBar;
    // An empty range turns QProgressBar into a moving busy bar, as the load reports no amount
    // done.
    loading_->setRange(0, 0);
    loading_->setTextVisible(false);
    loading_->setMaximumHeight(4);
    row_->addWidget(loading_, 1, Qt::AlignVCenter);
    failed_ = themedLabel(tolvane::tr(QStringLiteral("translation.selection.load_failed"), QStringLiteral("翻译目标加载失败")),
                          styleLook(&TextTheme::bodyMedium, [](const ThemeData& t) { return t.colorScheme.error; }));
    row_->addWidget(failed_, 1);
    choice_ = new QWidget;
    auto* column = columnLayout(choice_, {0, 0, 0, 0}, 2);
    const QString label = tolvane::tr(QStringLiteral("translation.selection.target"), QStringLiteral("翻译目标"));
    column->addWidget(themedLabel(label, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    field_ = new QComboBox;
    field_->setObjectName(translationControlKey(entry_, QStringLiteral("selection")));
    // Spoken by the label above it, the target chosen being its value.
    field_->setAccessibleName(label);
    // Visible while the current index is -1, the value sync() sets when no listed target matches
    // the selection.
    field_->setPlaceholderText(tolvane::tr(QStringLiteral("translation.selection.choose"), QStringLiteral("请选择翻译目标")));
    // sync() casts the field's model to QStandardItemModel without checking, so the type made here
    // and the cast there must change together. Its items can be disabled one by one.
    field_->setModel(new QStandardItemModel(field_));
    // With the policy below, the width hint comes from 16 characters and not from the longest
    // entry, so a long reason for an unavailable target does not widen the row.
    field_->setMinimumContentsLength(16);
    field_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Emitted for the user's picks, not for the setCurrentIndex() in sync(), so showing a stored
    // selection does not select it again.
    connect(field_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= targets_.size()) {
            return;
        }
        // By now the drop-down already displays the pick. If select() throws, sync() puts back the
        // entry that matches the stored selection, and the exception ends here instead of passing
        // through Qt's signal delivery. After a success the selection listener does the updating.
        try {
            scope_.read(translationSelectionProvider(entry_)).select(targets_[index]->selection());
        } catch (...) {
            static const TaggedLogger log(QStringLiteral("TranslationSelector"));
            log.w(QStringLiteral("所选翻译目标当前不可用"));
            sync();
        }
    });
    column->addWidget(field_);
    row_->addWidget(choice_, 1);
    refresh_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), translationControlKey(entry_, QStringLiteral("refresh")));
    // Reloads the directory, not a list of this widget's own; the result arrives through the
    // directory listener.
    connect(refresh_, &QToolButton::clicked, this, [this] { scope_.read(translationDirectoryProvider).refresh(); });
    row_->addWidget(refresh_);
    settings_ = appIconButton(IconButtonVariant::standard, QStringLiteral("settings"),
        tolvane::tr(QStringLiteral("translation.selection.settings"), QStringLiteral("配置翻译服务")),
        translationControlKey(entry_, QStringLiteral("settings")));
    connect(settings_, &QToolButton::clicked, this, [this] { openSettings(); });
    row_->addWidget(settings_, 0, Qt::AlignBottom);
}

void TranslationSelector::sync()
{
    const auto& directory = scope_.read(translationDirectoryProvider).state();
    const auto& choice = scope_.read(translationSelectionProvider(entry_)).state();
    const bool busy = scope_.read(translationOperationProvider(entry_)).state().busy();
    const bool loading = directory.isLoading();
    // A directory that is neither loading nor holding a value counts as failed, and so does one
    // with an error beside a value. Exactly one of `loading`, `failed` and `listed` is therefore
    // true.
    const bool failed = !loading && (directory.hasError() || !directory.hasValue());
    const bool listed = !loading && !failed;
    loading_->setVisible(loading);
    failed_->setVisible(failed);
    choice_->setVisible(listed);
    refresh_->setVisible(!loading);
    settings_->setVisible(listed);
    // Beside the drop-down the button sits at the bottom, level with the field and not with the
    // label above it. Next to the failure text there is no such label, so the alignment is
    // cleared.
    row_->setAlignment(refresh_, listed ? Qt::AlignBottom : Qt::Alignment());
    refresh_->setEnabled(!busy);
    settings_->setEnabled(!busy);
    field_->setEnabled(!busy);
    // The rows and `targets_` are left as they were, still matching each other, while their widget
    // is hidden.
    if (!listed) {
        return;
    }
    // The targets are the directory's; the drop-down stays the one the user works with.
    targets_ = directory.value().targets();
    auto* model = static_cast<QStandardItemModel*>(field_->model());
    // Blocks the signals the field emits, not those of the model, so the field still follows the
    // rows being removed and added.
    const QSignalBlocker quiet(field_);
    model->clear();
    int current = -1;
    for (int i = 0; i < targets_.size(); ++i) {
        const auto& target = targets_[i];
        QString text = QString::fromStdString(target->display_name());
        // A target that cannot be chosen stays in the list with its reason: the name "A" and the
        // reason "offline" read "A · offline".
        if (!target->selectable()) {
            text += QStringLiteral(" · ") + QString::fromStdString(target->unavailable_reason());
        }
        auto* item = new QStandardItem(text);
        // The field's width does not follow its contents, so the tooltip gives the full text where
        // the entry is cut.
        item->setToolTip(text);
        item->setEnabled(target->selectable());
        model->appendRow(item);
        // A stored selection whose target has become unselectable is not made current: the field
        // falls back to its placeholder, while the provider's selection is left untouched. Should
        // several targets match, the last one wins.
        if (choice.selection && target->selectable() && sameMessage(target->selection(), *choice.selection)) {
            current = i;
        }
    }
    field_->setCurrentIndex(current);
}

// Opens the provider settings and waits for the user to leave them, using an object that exists
// just for this one visit.
void TranslationSelector::openSettings()
{
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    const QString settings = QStringLiteral("/settings/model-providers");
    router->push(settings);
    // Providers added or changed there may change the targets: list them again once the user
    // has left the settings page.
    auto* watch = new QObject(this);
    // `watch` is the connection's context, so deleting it ends the connection; as a child of this
    // widget it also goes when the selector does. The lambda shares ownership of the router for as
    // long as the connection lasts.
    connect(router.get(), &AppRouter::changed, watch, [this, watch, router, settings] {
        // Changes that leave the location at the settings page are ignored. The comparison is
        // exact, so a deeper path below that page already counts as having left it.
        if (router->location() == settings)
            return;
        // Deleted later and not at once, because this code is running from a connection that
        // belongs to `watch`.
        watch->deleteLater();
        scope_.read(translationDirectoryProvider).refresh();
    });
}

} // namespace tolvane
