// The consent requirement of an import: every state, purpose and boundary number, unknown ones
// reading as unspecified, targets kept in the order received.

#include "features/knowledge/domain/import_data_processing_requirement.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace kb = brivanta::facade::knowledge;

// Each message is filled through casts, so numbers without a named enum value reach the converter
// too.
TEST(ImportDataProcessingRequirementConversion, EveryNumberAndTheUnknownOnes)
{
    // 6 is one past the last known state and must read like 0, never as a consent that was given.
    const std::pair<int, ImportDataProcessingConsentState> states[] = {
        {0, ImportDataProcessingConsentState::unspecified},
        {1, ImportDataProcessingConsentState::notRequired},
        {2, ImportDataProcessingConsentState::pending},
        {3, ImportDataProcessingConsentState::approved},
        {4, ImportDataProcessingConsentState::rejected},
        {5, ImportDataProcessingConsentState::invalidated},
        {6, ImportDataProcessingConsentState::unspecified},
    };
    for (const auto& [wire, state] : states) {
        kb::ImportDataProcessingRequirement message;
        message.set_state(static_cast<kb::ImportDataProcessingConsentState>(wire));
        EXPECT_EQ(convertImportDataProcessingRequirement(message).state, state) << wire;
    }

    // Each row holds the purpose and boundary numbers, then the values expected for them. The two
    // fields fall back independently: {7, 4} loses its purpose but keeps cloud, and {1, 9} keeps
    // textEmbedding but loses its boundary. A target with an unknown number is still kept in the
    // list.
    const std::tuple<int, int, ImportDataProcessingPurpose, DataProcessingBoundary> targets[] = {
        {1, 1, ImportDataProcessingPurpose::textEmbedding, DataProcessingBoundary::localDevice},
        {2, 2, ImportDataProcessingPurpose::vlmOcr, DataProcessingBoundary::lan},
        {0, 3, ImportDataProcessingPurpose::unspecified, DataProcessingBoundary::dhtP2p},
        {7, 4, ImportDataProcessingPurpose::unspecified, DataProcessingBoundary::cloud},
        {1, 0, ImportDataProcessingPurpose::textEmbedding, DataProcessingBoundary::unspecified},
        {1, 9, ImportDataProcessingPurpose::textEmbedding, DataProcessingBoundary::unspecified},
    };
    // One message collects all the rows, so position i in the result must match row i; this is
    // what checks the order.
    kb::ImportDataProcessingRequirement message;
    for (const auto& [purposeWire, boundaryWire, purpose, boundary] : targets) {
        auto* target = message.add_targets();
        target->set_purpose(static_cast<kb::ImportDataProcessingPurpose>(purposeWire));
        target->set_boundary(static_cast<brivanta::facade::llm::DataProcessingBoundary>(boundaryWire));
        target->set_provider_id("p-" + std::to_string(purposeWire));
    }
    const auto converted = convertImportDataProcessingRequirement(message);
    // A longer result would make the loop below read past the end of the rows, so a wrong size
    // ends the test here.
    ASSERT_EQ(converted.targets.size(), qsizetype(std::size(targets)));
    for (qsizetype i = 0; i < converted.targets.size(); ++i) {
        EXPECT_EQ(converted.targets[i].purpose, std::get<2>(targets[i])) << i;
        EXPECT_EQ(converted.targets[i].boundary, std::get<3>(targets[i])) << i;
    }
    // The first row's purpose number is 1, hence "p-1".
    EXPECT_EQ(converted.targets[0].providerId, "p-1");
}

} // namespace
} // namespace tolvane
