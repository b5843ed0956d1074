#pragma once

// The model drop-downs of the debug cards: "使用默认模型" (no model) first, then the downloaded
// spaCy models or the installed fastText models; a progress ring while the list loads and
// "加载失败" when it failed.

#include "core/state/subscription.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

using ModelChoice = std::function<void(std::optional<QString>)>;

// The labelled column, the load states and the combo's choice that both selectors share; a
// subclass lists its models.
class DebugModelSelector : public QWidget {
protected:
    DebugModelSelector(ProviderContainer& scope, const QString& objectName, const QString& label,
        std::optional<QString> selected, ModelChoice onChanged, QWidget* parent);

    // Clears the body and shows the ring while the first list loads or the failure line; true
    // when the list is there to show.
    bool showListState(bool loadingFirstList, bool failed);
    void showNoInstalledModels();
    // Shows `box` and reports each choice made in it.
    void showChoices(QComboBox* box);

    ProviderContainer& scope_;
    std::optional<QString> selected_;
    Subscription watch_;

private:
    ModelChoice onChanged_;
    QVBoxLayout* body_;
};

class SpacyModelSelector : public DebugModelSelector {
    Q_OBJECT
public:
    SpacyModelSelector(ProviderContainer& scope, std::optional<QString> selected, ModelChoice onChanged,
        QWidget* parent = nullptr);

private:
    void rebuild();
};

class FastTextModelSelector : public DebugModelSelector {
    Q_OBJECT
public:
    FastTextModelSelector(ProviderContainer& scope, std::optional<QString> selected, ModelChoice onChanged,
        QWidget* parent = nullptr);

private:
    void rebuild();
};

} // namespace tolvane
