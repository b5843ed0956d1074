#pragma once

// Work on each of a list of inputs, a few under way at a time, handed over in the inputs' order:
// the caller awaits the next in turn while the ones after it go on. Checking thousands of files
// this way takes the time of the slowest share, not of their sum, and the caller still takes
// each result in the order the user gave the files. A task whose caller is gone runs to its end
// unheard.
//
//   TasksInOrder<QString, PdfFileCheck> checks(paths, 8, [](QString path) { return checkPdfPages(std::move(path)); });
//   while (checks.hasNext()) {
//       auto checking = checks.next();
//       const PdfFileCheck checked = co_await std::move(checking);
//       if (!self) co_return;
//       ...
//   }

#include <QCoro/QCoroTask>
#include <QList>

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

namespace tolvane {

template <class Input, class Value>
class TasksInOrder {
public:
    // At most `atOnce` (at least one) under way, the one handed over counted until the next is asked.
    TasksInOrder(QList<Input> inputs, int atOnce, std::function<QCoro::Task<Value>(Input)> start)
        : inputs_(std::move(inputs)), atOnce_(std::max(1, atOnce)), start_(std::move(start))
    {
        fill();
    }
    TasksInOrder(const TasksInOrder&) = delete;
    TasksInOrder& operator=(const TasksInOrder&) = delete;

    bool hasNext() const { return handed_ < inputs_.size(); }

    // The task of the next input in turn; only while hasNext().
    QCoro::Task<Value> next()
    {
        // The task handed over before has been awaited by now: its place goes to the next input.
        fill();
        QCoro::Task<Value> task = std::move(running_.front());
        running_.pop_front();
        ++handed_;
        return task;
    }

private:
    void fill()
    {
        while (started_ < inputs_.size() && qsizetype(running_.size()) < atOnce_) {
            running_.push_back(start_(inputs_.at(started_)));
            ++started_;
        }
    }

    QList<Input> inputs_;
    int atOnce_;
    std::function<QCoro::Task<Value>(Input)> start_;
    std::deque<QCoro::Task<Value>> running_;
    qsizetype started_ = 0;
    qsizetype handed_ = 0;
};

}  // namespace tolvane
