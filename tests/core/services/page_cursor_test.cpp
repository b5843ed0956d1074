// Following a paged list's tokens: reading ends at an empty token, at a token handed out before
// and at the page bound, and only the bound is a list cut short.

#include "core/services/page_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tolvane;

namespace {

struct Reading {
    int pagesRead = 0;
    std::vector<std::string> tokensSent;
    bool cutShort = false;
};

// Reads with a bound of `maxPages` from a server that hands out `tokens` in turn, one per page.
Reading readAll(int maxPages, const std::vector<std::string>& tokens)
{
    PageCursor cursor(maxPages);
    Reading reading;
    bool more = true;
    while (more) {
        reading.tokensSent.push_back(cursor.token());
        const std::string next = reading.pagesRead < int(tokens.size()) ? tokens[reading.pagesRead] : std::string();
        ++reading.pagesRead;
        more = cursor.advance(next);
    }
    reading.cutShort = cursor.cutShort();
    return reading;
}

std::vector<std::string> numbered(int count)
{
    std::vector<std::string> tokens;
    for (int i = 1; i <= count; ++i)
        tokens.push_back("t" + std::to_string(i));
    return tokens;
}

}  // namespace

TEST(PageCursor, StopsAtTheEndAtARepeatAndAtTheBoundAndOnlyTheBoundCutsTheListShort)
{
    // A server whose last allowed page hands back a token it gave before: a loop, fully read.
    std::vector<std::string> loopingAtTheBound = numbered(2);
    loopingAtTheBound.push_back("t1");

    // A server that would go on for good with new tokens.
    const std::vector<std::string> endless = numbered(50);

    struct Case {
        const char* name;
        int maxPages;
        std::vector<std::string> tokens;
        int pagesRead;
        bool cutShort;
    };
    const Case cases[] = {
        {"a last page without a token", 3, {"t1", ""}, 2, false},
        {"a repeat before the bound", 5, {"t1", "t2", "t1"}, 3, false},
        {"a repeat on the last page allowed", 3, loopingAtTheBound, 3, false},
        {"a token on the last page allowed", 3, endless, 3, true},
        {"a last page allowed without a token", 3, {"t1", "t2", ""}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = readAll(c.maxPages, c.tokens);
        EXPECT_EQ(reading.pagesRead, c.pagesRead);
        EXPECT_EQ(reading.cutShort, c.cutShort);
        EXPECT_EQ(reading.tokensSent.front(), "");
    }
    EXPECT_EQ(readAll(5, {"t1", "t2", "t1"}).tokensSent, (std::vector<std::string>{"", "t1", "t2"}))
        << "a repeated token is never sent again";
}
