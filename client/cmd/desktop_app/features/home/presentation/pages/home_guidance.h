#pragma once

// The home page's guidance cards, wired to the app state and to navigation: the first-task card
// follows the shared progress, and its steps lead to the areas that do the work.

#include "features/home/presentation/pages/home_page.h"

namespace tolvane {

class FirstTaskPathCard;
class ProviderContainer;

// Where each first-task step leads; the ask step carries the example question to prefill.
struct HomeFirstTaskRoutes {
    static QString import();
    static QString search();
    static QString ask();
    static QString saveResult();
};

FirstTaskPathCard* buildFirstTaskCard(ProviderContainer& scope, const HomePage::Go& go);

}  // namespace tolvane
