#pragma once

// A failed knowledge call whose text names the step ("批量提交失败: …", "取消导入失败: …")
// followed by the public failure's safe message; the raw transport text never reaches it.

#include <stdexcept>
#include <string>

namespace tolvane {

class KnowledgeCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tolvane
