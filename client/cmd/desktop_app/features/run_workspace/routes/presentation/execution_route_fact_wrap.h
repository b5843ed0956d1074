#pragma once

// A list of facts, each on its own line after a small bullet dot, the text wrapping.

#include <QStringList>
#include <QWidget>

namespace tolvane {

class ExecutionRouteFactWrap : public QWidget {
    Q_OBJECT
public:
    explicit ExecutionRouteFactWrap(const QStringList& facts, QWidget* parent = nullptr);
};

}  // namespace tolvane
