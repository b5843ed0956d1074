#pragma once

// Small controls of the debug cards: a labelled drop-down of (value, text) entries and a
// labelled number field, each at most `maxWidth` wide.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace tolvane {

QWidget* debugDropdown(const QString& key, const QString& label, int maxWidth,
    const QList<QPair<QVariant, QString>>& entries, const QVariant& current, std::function<void(QVariant)> onChanged);

// Every edit hands over the text parsed as a whole number (white space around it ignored), or
// `fallback` when it does not parse.
QWidget* debugNumberField(const QString& key, const QString& label, const QString& helper, int maxWidth, int value,
    int fallback, std::function<void(int)> onChanged);

// The language entries of the chunk and tokenize cards; the tokenize card adds "auto_segment".
QList<QPair<QVariant, QString>> debugLanguageEntries(bool withAutoSegment);

} // namespace tolvane
