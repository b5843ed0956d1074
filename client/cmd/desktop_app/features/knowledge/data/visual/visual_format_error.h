#pragma once

// A visual reply or argument that breaks a rule; its fixed English text is for logs and failure
// states, screens show their own translated texts. It does not cancel the scope.

#include <stdexcept>

namespace tolvane {

class VisualFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tolvane
