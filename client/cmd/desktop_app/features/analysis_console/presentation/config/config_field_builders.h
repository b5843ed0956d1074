#pragma once

// The field views of the configuration cards. Each shows one value and hands every change by
// the user to its callback; none checks bounds (the help texts are advice).

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

class ProviderContainer;

// Text read as a whole number on every change (not a number: 0; outside 32 bits: ignored).
QWidget* configIntField(const QString& label, std::int32_t value, const QString& help,
    std::function<void(std::int32_t)> onChanged);
QWidget* configDoubleField(const QString& label, double value, const QString& help,
    std::function<void(double)> onChanged);
QWidget* configBoolField(const QString& label, bool value, const std::optional<QString>& description,
    std::function<void(bool)> onChanged);
// A drop-down of (value, text) entries with `shown` selected; picking passes the entry's value.
QWidget* configChoiceField(const QString& label, const QString& help, const QList<QPair<QVariant, QString>>& entries,
    const QVariant& shown, std::function<void(QVariant)> onChanged);
// A read-only path and a folder button, either opening the platform's picker titled "选择" +
// label, and, while a path is set, a clear button.
QWidget* configDirectoryField(ProviderContainer& scope, const QString& label, const QString& value, const QString& help,
    std::function<void(QString)> onChanged);

// The label and muted help line above a field.
QWidget* configFieldLabel(const QString& label);
QWidget* configHelpText(const QString& help);

} // namespace tolvane
