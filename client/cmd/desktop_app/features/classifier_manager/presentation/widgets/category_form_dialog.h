#pragma once

// The add/edit category dialog over the category form state: label rows, the embedding model
// (only whitelisted providers), sample texts and the share switch. It closes with true only after
// the form was saved; validation and save failures stay in its error banner.
//
//   scope.read(categoryFormProvider).reset();
//   ResponsiveDialog* dialog = openCategoryFormDialog(window, scope, std::nullopt, std::nullopt);
//   if (co_await AppDialog::answerOf(dialog) == true) ...

#include "features/classifier_manager/domain/classifier_models.h"

#include <optional>

class QWidget;

namespace tolvane {

class ProviderContainer;
class ResponsiveDialog;

ResponsiveDialog* openCategoryFormDialog(QWidget* parent, ProviderContainer& scope, std::optional<CategoryEntry> entry,
    std::optional<int> editIndex);

} // namespace tolvane
