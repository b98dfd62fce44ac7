// Random identifiers: the usual version-4 text form, and a fresh value every time.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/uuid.h"

TEST(RandomUuid, HasTheVersionFourFormAndNeverRepeats) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string id = eng::randomUuid();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
}
