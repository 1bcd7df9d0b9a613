// Included before everything in the unit tests built for Node.js. Node has no fork(), so
// GoogleTest has no death tests there: a test that needs one is skipped, not failed.
#pragma once

#define EXPECT_EXIT(statement, predicate, regex) GTEST_SKIP() << "no death tests under Node.js"
#define ASSERT_EXIT(statement, predicate, regex) GTEST_SKIP() << "no death tests under Node.js"
