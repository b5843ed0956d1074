#pragma once

// A search answer or request that broke one of the search rules. Its text is the fixed rule text;
// the user sees it only as the public message of an internal error.

#include <stdexcept>

namespace tolvane {

class SearchStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tolvane
