/*
 * Shows a drop-down of models that follows a provider's list. Each selector listens to its
 * provider and rebuilds the whole body on a change: the base class clears it and shows a ring or a
 * failure line, or lets the subclass add either its models or the note that none is installed. The
 * choice lives in the base class and not in the combo box, since the box is replaced on each
 * rebuild that lists models. Choices made by the user are stored there first and then reported to
 * the owner.
 */
#include "features/analysis_console/presentation/debug/model_selectors.h"

#include "features/analysis_console/state/model/analysis_model_providers.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSelectorMaxWidth = 280;

// Returns the inner layout and not the column, so clearing the body on a rebuild leaves the
// caption in place.
QVBoxLayout* selectorColumn(QWidget* owner, const QString& label)
{
    owner->setMaximumWidth(kSelectorMaxWidth);
    auto* column = columnLayout(owner, {0, 0, 0, 0}, 2);
    column->addWidget(themedLabel(label, sizeLook(11, 500, hintColor())));
    auto* body = new QVBoxLayout;
    column->addLayout(body);
    return body;
}

QString defaultModelText()
{
    return tolvane::tr(QStringLiteral("analysis.debug.model_selector.use_default_model"), QStringLiteral("使用默认模型"));
}

QLabel* statusText(const QString& text, bool failed)
{
    return themedLabel(text, sizeLook(failed ? 9 : 13, 400, [failed](const ThemeData& theme) {
        return failed ? statusVisualOf(theme).error : statusVisualOf(theme).warning;
    }));
}

// `entryOf` turns a model into a pair of id and text, which lets both model types share this code.
// The box is not connected here; `showChoices` does that.
template <class List, class Entry>
QComboBox* modelCombo(const List& models, const std::optional<QString>& selected, Entry entryOf)
{
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("analysis_debug_model_choice"));
    applyInputLook(box);
    // The default entry carries an invalid `QVariant` as its id, which is how `showChoices` tells
    // it from a real model.
    box->addItem(defaultModelText(), QVariant());
    for (const auto& model : models) {
        const auto [id, text] = entryOf(model);
        box->addItem(text, id);
    }
    if (selected)
        box->setCurrentIndex(qMax(0, box->findData(*selected)));
    return box;
}

} // namespace

DebugModelSelector::DebugModelSelector(ProviderContainer& scope, const QString& objectName, const QString& label,
    std::optional<QString> selected, ModelChoice onChanged, QWidget* parent)
    : QWidget(parent), scope_(scope), selected_(std::move(selected)), onChanged_(std::move(onChanged))
{
    setObjectName(objectName);
    body_ = selectorColumn(this, label);
}

bool DebugModelSelector::showListState(bool loadingFirstList, bool failed)
{
    // Each rebuild has to pass through here before it adds anything, or the new content would
    // stand below the old. Loading is tested before failure, and a false return means the body is
    // already filled.
    clearLayout(body_);
    if (loadingFirstList) {
        body_->addWidget(new CircularProgress(16, 2, QColor()), 0, Qt::AlignHCenter);
        return false;
    }
    if (failed) {
        body_->addWidget(statusText(tolvane::tr(QStringLiteral("analysis.debug.model_selector.load_failed"), QStringLiteral("加载失败")), true));
        return false;
    }
    return true;
}

void DebugModelSelector::showNoInstalledModels()
{
    body_->addWidget(statusText(tolvane::tr(QStringLiteral("analysis.debug.model_selector.no_installed_models"),
        QStringLiteral("暂无已安装模型")), false));
}

void DebugModelSelector::showChoices(QComboBox* box)
{
    // `activated` reports choices made by the user only, so the index set while the box is built
    // does not reach the owner.
    connect(box, &QComboBox::activated, this, [this, box](int index) {
        const QVariant id = box->itemData(index);
        // Stored before the callback runs, so a rebuild from then on selects the new choice. The
        // default entry's invalid id becomes `nullopt`.
        selected_ = id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
        onChanged_(selected_);
    });
    body_->addWidget(box);
}

SpacyModelSelector::SpacyModelSelector(ProviderContainer& scope, std::optional<QString> selected, ModelChoice onChanged,
    QWidget* parent)
    : DebugModelSelector(scope, QStringLiteral("analysis_debug_spacy_model"),
          tolvane::tr(QStringLiteral("analysis.debug.model_selector.spacy_model"), QStringLiteral("spaCy 模型")),
          std::move(selected), std::move(onChanged), parent)
{
    // The listener covers later changes, and the direct call below fills the body from the state
    // at hand.
    watch_ = scope_.listen(analysisModelsProvider, this, [this] { rebuild(); });
    rebuild();
}

void SpacyModelSelector::rebuild()
{
    const auto& models = scope_.read(analysisModelsProvider).state();
    // Loading counts only while there is no value yet, so a refresh keeps the present list on show
    // instead of the ring. An error hides the list even if an older value exists.
    if (!showListState(models.isLoading() && !models.hasValue(), models.hasError()))
        return;
    QList<AnalysisModel> downloaded;
    // `value()` is read only after `showListState` has ruled out an error and a first load.
    for (const AnalysisModel& model : models.value()) {
        if (model.isDownloaded())
            downloaded.append(model);
    }
    if (downloaded.isEmpty()) {
        showNoInstalledModels();
        return;
    }
    showChoices(modelCombo(downloaded, selected_, [](const AnalysisModel& model) {
        // An active model named "m" whose formatted size is "S" reads "✓ m (S)"; an inactive one
        // reads "m (S)".
        return std::pair{QVariant(model.modelId), (model.isActive ? QStringLiteral("✓ ") : QString())
                + model.effectiveDisplayName() + QStringLiteral(" (") + model.formattedSize() + QLatin1Char(')')};
    }));
}

FastTextModelSelector::FastTextModelSelector(ProviderContainer& scope, std::optional<QString> selected,
    ModelChoice onChanged, QWidget* parent)
    : DebugModelSelector(scope, QStringLiteral("analysis_debug_fasttext_model"),
          tolvane::tr(QStringLiteral("analysis.debug.model_selector.fasttext_model"), QStringLiteral("FastText 模型")),
          std::move(selected), std::move(onChanged), parent)
{
    watch_ = scope_.listen(fastTextModelsProvider, this, [this] { rebuild(); });
    rebuild();
}

void FastTextModelSelector::rebuild()
{
    const auto& models = scope_.read(fastTextModelsProvider).state();
    if (!showListState(models.isLoading() && !models.hasValue(), models.hasError()))
        return;
    // Works on the installed models only, so a list that has entries but no installed one still
    // ends in the "no installed models" note.
    const QList<FastTextModel> installed = installedFastTextModels(models.value());
    if (installed.isEmpty()) {
        showNoInstalledModels();
        return;
    }
    showChoices(modelCombo(installed, selected_, [](const FastTextModel& model) {
        return std::pair{QVariant(model.id), (model.isActive ? QStringLiteral("✓ ") : QString()) + model.name
                + QStringLiteral(" (") + model.formattedSize() + QLatin1Char(')')};
    }));
}

} // namespace tolvane
