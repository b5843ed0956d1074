#pragma once

#include <QObject>

namespace tolvane::test {

// Holds scripted in-process answers until the test opens it.
class AnswerGate : public QObject {
    Q_OBJECT
public:
    bool isOpen() const { return open_; }
    void open()
    {
        open_ = true;
        emit opened();
    }

signals:
    void opened();

private:
    bool open_ = false;
};

} // namespace tolvane::test
