#pragma once

// Counts the file-status calls (stat, lstat, statx and their 64-bit forms) on paths that contain
// a marker, by whether the thread that made them is the one that started the watch (a test's UI
// thread) or another. The test program's own definitions of those calls stand in front of the C
// library's: they count and pass the call on. For tests that hold file checks off the UI thread.
//
//   test::StatCallWatch watch(dir.path().toStdString());
//   ... run the code under test, wait for it ...
//   EXPECT_EQ(watch.onStartingThread(), 0);
//   EXPECT_GT(watch.onOtherThreads(), 0);   // the checks did run, on a worker
//
// One watch at a time. It holds no Qt type, so that it can stand in front of Qt's own calls.

#include <string>

namespace tolvane::test {

class StatCallWatch {
public:
    explicit StatCallWatch(std::string marker);
    ~StatCallWatch();
    StatCallWatch(const StatCallWatch&) = delete;
    StatCallWatch& operator=(const StatCallWatch&) = delete;

    int onStartingThread() const;
    int onOtherThreads() const;
};

}  // namespace tolvane::test
