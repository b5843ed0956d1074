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
    directoryWatch_ = scope_.listen(translationDirectoryProvider, this, [this] { rebuild(); });
    choiceWatch_ = scope_.listen(translationSelectionProvider(entry_), this, [this] { rebuild(); });
    operationWatch_ = scope_.listen(translationOperationProvider(entry_), this, [this] { rebuild(); });
    rebuild();
}

void TranslationSelector::rebuild()
{
    clearLayout(row_);
    const auto& directory = scope_.read(translationDirectoryProvider).state();
    const auto& choice = scope_.read(translationSelectionProvider(entry_)).state();
    const bool busy = scope_.read(translationOperationProvider(entry_)).state().busy();

    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), translationControlKey(entry_, QStringLiteral("refresh")));
    refresh->setEnabled(!busy);
    connect(refresh, &QToolButton::clicked, this, [this] { scope_.read(translationDirectoryProvider).refresh(); });

    if (directory.isLoading()) {
        auto* bar = new QProgressBar;
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setMaximumHeight(4);
        row_->addWidget(bar, 1, Qt::AlignVCenter);
        refresh->deleteLater();
        return;
    }
    if (directory.hasError() || !directory.hasValue()) {
        row_->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.selection.load_failed"), QStringLiteral("翻译目标加载失败")),
                            styleLook(&TextTheme::bodyMedium, [](const ThemeData& t) { return t.colorScheme.error; })),
            1);
        row_->addWidget(refresh);
        return;
    }

    auto* column = columnLayout(2);
    const QString label = tolvane::tr(QStringLiteral("translation.selection.target"), QStringLiteral("翻译目标"));
    column->addWidget(themedLabel(label, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    auto* field = new QComboBox;
    field->setObjectName(translationControlKey(entry_, QStringLiteral("selection")));
    // Spoken by the label above it, the target chosen being its value.
    field->setAccessibleName(label);
    field->setPlaceholderText(tolvane::tr(QStringLiteral("translation.selection.choose"), QStringLiteral("请选择翻译目标")));
    auto* model = new QStandardItemModel(field);
    int current = -1;
    const auto& targets = directory.value().targets();
    for (int i = 0; i < targets.size(); ++i) {
        const auto& target = targets[i];
        QString text = QString::fromStdString(target->display_name());
        if (!target->selectable()) {
            text += QStringLiteral(" · ") + QString::fromStdString(target->unavailable_reason());
        }
        auto* item = new QStandardItem(text);
        item->setToolTip(text);
        item->setEnabled(target->selectable());
        model->appendRow(item);
        if (choice.selection && target->selectable() && sameMessage(target->selection(), *choice.selection)) {
            current = i;
        }
    }
    field->setModel(model);
    field->setCurrentIndex(current);
    field->setEnabled(!busy);
    field->setMinimumContentsLength(16);
    field->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(field, &QComboBox::activated, this, [this, targets](int index) {
        if (index < 0 || index >= targets.size()) {
            return;
        }
        try {
            scope_.read(translationSelectionProvider(entry_)).select(targets[index]->selection());
        } catch (...) {
            static const TaggedLogger log(QStringLiteral("TranslationSelector"));
            log.w(QStringLiteral("所选翻译目标当前不可用"));
            rebuild();
        }
    });
    column->addWidget(field);
    row_->addLayout(column, 1);
    row_->addWidget(refresh, 0, Qt::AlignBottom);
    auto* settings = appIconButton(IconButtonVariant::standard, QStringLiteral("settings"),
        tolvane::tr(QStringLiteral("translation.selection.settings"), QStringLiteral("配置翻译服务")),
        translationControlKey(entry_, QStringLiteral("settings")));
    settings->setEnabled(!busy);
    connect(settings, &QToolButton::clicked, this, [this] { openSettings(); });
    row_->addWidget(settings, 0, Qt::AlignBottom);
}

void TranslationSelector::openSettings()
{
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    const QString settings = QStringLiteral("/settings/model-providers");
    router->push(settings);
    // Providers added or changed there may change the targets: list them again once the user
    // has left the settings page.
    auto* watch = new QObject(this);
    connect(router.get(), &AppRouter::changed, watch, [this, watch, router, settings] {
        if (router->location() == settings)
            return;
        watch->deleteLater();
        scope_.read(translationDirectoryProvider).refresh();
    });
}

} // namespace tolvane
