#pragma once

// The authority the search state suites search under, and the text of an error they were given.

#include "features/search/state/search_authority.h"

#include <exception>
#include <string>

namespace tolvane::test {

inline const SearchAuthority kAuthority{{QStringLiteral("profile-1"), 1}, 3, QStringLiteral("space-1")};

inline std::string whatOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

} // namespace tolvane::test
