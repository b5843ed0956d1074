#pragma once

// One case tab of the support page: its cases as rows, a spinner while the first load runs, the
// load's failure with a retry, or the empty line. Each view is built once and each case keeps its
// row (by its id and whether it was read, which its sign shows); a load, a tab or a switch of
// language sets them in place.
//
//   auto* mine = new SupportCaseList(QStringLiteral("support_mine_tab"), retry, open);
//   mine->show(cases, loading, error);

#include "core/widgets/layout/keyed_widgets.h"

#include "brivanta/facade/support/support.pb.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class SupportCaseRow;

class SupportCaseList : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(const brivanta::facade::support::SupportCase&)>;

    SupportCaseList(const QString& key, std::function<void()> retry, Open open, QWidget* parent = nullptr);
    ~SupportCaseList() override;

    void show(const QList<brivanta::facade::support::SupportCase>& cases, bool loading, const QString& error);

private:
    QWidget* loading_;
    QWidget* failure_;
    QLabel* failureText_;
    QWidget* empty_;
    QWidget* rows_;
    QVBoxLayout* rowColumn_;
    Open open_;
    std::unique_ptr<KeyedWidgets<brivanta::facade::support::SupportCase, SupportCaseRow>> cases_;
};

} // namespace tolvane
