#pragma once

// The two configuration fields that read lists of other parts: the language drop-down (the
// worker's supported languages; free text while the list cannot be loaded) and the fastText
// model drop-down (installed models only).

#include "core/state/subscription.h"

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class ConfigLanguageDropdownField : public QWidget {
    Q_OBJECT
public:
    ConfigLanguageDropdownField(ProviderContainer& scope, const QString& label, QString value, const QString& help,
        bool offersAuto, std::function<void(QString)> onChanged, QWidget* parent = nullptr);

private:
    void rebuild();

    ProviderContainer& scope_;
    QString value_;
    bool offersAuto_;
    std::function<void(QString)> onChanged_;
    QVBoxLayout* body_;
    Subscription watch_;
};

class ConfigFastTextModelDropdownField : public QWidget {
    Q_OBJECT
public:
    ConfigFastTextModelDropdownField(ProviderContainer& scope, QString value, std::function<void(QString)> onChanged,
        QWidget* parent = nullptr);

private:
    void rebuild();

    ProviderContainer& scope_;
    QString value_;
    std::function<void(QString)> onChanged_;
    QVBoxLayout* body_;
    Subscription watch_;
};

} // namespace tolvane
