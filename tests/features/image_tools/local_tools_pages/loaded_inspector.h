#pragma once

// Starts loading `path` into an inspector page and runs the event loop until that load has ended.

#include "testing/coro/run_to_end.h"

#include <QString>

#include <gtest/gtest.h>

namespace tolvane::test {

template <class Page>
void load(Page& page, const QString& path)
{
    ASSERT_TRUE(page.loadImage(path));
    ASSERT_TRUE(testing::runToEnd(page.run()));
}

} // namespace tolvane::test
