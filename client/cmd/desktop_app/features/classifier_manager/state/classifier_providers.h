#pragma once

// The classifier screens' providers. All three holders follow the routing scope: a change of
// profile or space rebuilds them (the lists are fetched again, the form starts empty).
//
//   Subscription watch = scope.listen(classifierListProvider, this, [this] { rebuild(); });
//   scope.invalidate(classifierListProvider);   // fetch again

#include "features/classifier_manager/state/category_form_notifier.h"
#include "features/classifier_manager/state/classifier_list_notifier.h"
#include "features/classifier_manager/state/review_items_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

// ClassifierGrpcService::instance() unless a scope overrides it.
extern const Provider<const ClassifierGrpcService*> classifierServiceProvider;
extern const NotifierProvider<ClassifierListNotifier> classifierListProvider;
extern const NotifierProvider<ReviewItemsNotifier> reviewItemsProvider;
extern const NotifierProvider<CategoryFormNotifier> categoryFormProvider;

} // namespace tolvane
