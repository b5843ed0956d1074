#pragma once

// One review item in a dialog: submitter, labels, model, submit time and every sample text, with
// Approve and Reject. A vote keeps the dialog open: it then shows the outcome and Close; a failed
// vote leaves the buttons for another try.
//
//   ResponsiveDialog* dialog = openReviewDetailDialog(this, scope, item);
//   co_await AppDialog::answerOf(dialog);

#include "features/classifier_manager/domain/classifier_models.h"

class QWidget;

namespace tolvane {

class ProviderContainer;
class ResponsiveDialog;

ResponsiveDialog* openReviewDetailDialog(QWidget* parent, ProviderContainer& scope, const ReviewItem& item);

} // namespace tolvane
