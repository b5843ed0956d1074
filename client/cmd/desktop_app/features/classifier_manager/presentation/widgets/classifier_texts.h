#pragma once

// Shared pieces of the classifier screens: a translated text with its default, the label chips
// and the date shown for a review item.

#include "features/classifier_manager/domain/classifier_models.h"

#include "core/i18n/tr.h"

class QWidget;

namespace tolvane {

// The labels as small chips in a wrapping row, each showing its display path (as plain text).
QWidget* labelChips(const QList<LabelNode>& labels);
// A small chip holding one text.
QWidget* textChip(const QString& text);
// "yyyy-MM-dd HH:mm" of the value as it is, without a change of time zone.
QString formatReviewDate(const QDateTime& value);

} // namespace tolvane
