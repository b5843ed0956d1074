#include "core/log/log_error.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

#include <stdexcept>
#include <vector>

using namespace tolvane;

namespace {

struct PlainFailure {};

TEST(SafeLogErrorType, PrintsAllowedTypeNamesOnly)
{
    struct Case {
        LogError error;
        QString expected;
    };
    const std::runtime_error runtime("text never printed");
    const std::exception& asBase = runtime;
    const Case cases[] = {
        {runtime, "std.runtime_error"},
        {asBase, "std.runtime_error"},  // the dynamic type
        {std::vector<int>{}, "std.vector<int, std.allocator<int> >"},
        {PlainFailure{}, "UnknownError"},  // "(anonymous namespace)" holds parentheses
        {LogError::named("GrpcPublicFailure"), "GrpcPublicFailure"},
        {LogError::named("Bad(Type)"), "UnknownError"},
        {LogError::named(QString(160, 'A')), QString(160, 'A')},
        {LogError::named(QString(161, 'A')), "UnknownError"},
        {LogError::named(""), "UnknownError"},
        {LogError::named("Trailing\n"), "UnknownError"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safeLogErrorType(c.error), c.expected) << c.error.typeName().toStdString();
    }
}

TEST(SafeLogErrorType, NamesTheExceptionHeldByAPointer)
{
    EXPECT_EQ(safeLogErrorType(std::make_exception_ptr(std::out_of_range("x"))), "std.out_of_range");
    EXPECT_EQ(safeLogErrorType(std::make_exception_ptr(42)), "int");
}

}  // namespace
