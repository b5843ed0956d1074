#pragma once

// The model drop-downs of the debug cards: "使用默认模型" (no model) first, then the downloaded
// spaCy models or the installed fastText models; a progress ring while the list loads and
// "加载失败" when it failed.

#include "core/state/subscription.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

using ModelChoice = std::function<void(std::optional<QString>)>;

class SpacyModelSelector : public QWidget {
    Q_OBJECT
public:
    SpacyModelSelector(ProviderContainer& scope, std::optional<QString> selected, ModelChoice onChanged,
        QWidget* parent = nullptr);

private:
    void rebuild();

    ProviderContainer& scope_;
    std::optional<QString> selected_;
    ModelChoice onChanged_;
    QVBoxLayout* body_;
    Subscription watch_;
};

class FastTextModelSelector : public QWidget {
    Q_OBJECT
public:
    FastTextModelSelector(ProviderContainer& scope, std::optional<QString> selected, ModelChoice onChanged,
        QWidget* parent = nullptr);

private:
    void rebuild();

    ProviderContainer& scope_;
    std::optional<QString> selected_;
    ModelChoice onChanged_;
    QVBoxLayout* body_;
    Subscription watch_;
};

} // namespace tolvane
