/*
 * Checks which services ScreenServices::find hands to a screen and which missing ones it logs. Two
 * tests run on a bare TestLoop, where the required services are missing, and count the errors in
 * its log; the third runs on a full ScreenFixture and compares the found pointers with the
 * fixture's own services. The log keeps its entries for the whole test, so a count covers the
 * lookups made so far.
 */
#include "screens/screen_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screens/screen_fixture.h"
#include "support/temp_folder.h"
#include "support/test_loop.h"

namespace {

using game::ScreenServices;

// Matches part of a message, so the text around it may change without breaking the tests.
bool names(const std::vector<std::string>& errors, const std::string& part) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
}

TEST(ScreenServices, AMissingRequiredServiceIsAnErrorNamingTheScreenAndTheService) {
    testing_support::TestLoop test;
    platform::Element& screen = test.root().add_child<platform::Element>("Probe");
    const ScreenServices found = ScreenServices::find(screen, "Probe", {.themes = true, .questions = true});
    EXPECT_EQ(found.themes(), nullptr);
    EXPECT_EQ(found.questions(), nullptr);
    const auto errors = test.logged().errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(names(errors, "Probe: der Dienst ThemeManager fehlt"));
    EXPECT_TRUE(names(errors, "Probe: der Dienst QuestionManager fehlt"));
    found.play("select.mp3");  // silent without the sound service, and no fault
}

TEST(ScreenServices, ServicesTheScreenCanDoWithoutAreMissedQuietly) {
    testing_support::TestLoop test;
    platform::Element& screen = test.root().add_child<platform::Element>("Probe");
    ScreenServices::find(screen, "Probe", {.themes = true});
    EXPECT_EQ(test.logged().errors().size(), 1u) << "only the theme service was asked for";
    ScreenServices::find(screen, "Probe", {});
    // Still one: the empty request added nothing to the error from the first lookup.
    EXPECT_EQ(test.logged().errors().size(), 1u);
}

TEST(ScreenServices, FindsTheProgramsServicesAndClicksInTheCurrentTheme) {
    testing_support::TempFolder user;
    testing_support::ScreenFixture app(BQ_DATA_DIR, user.path());
    platform::Element& screen = app.loop().root().add_child<platform::Element>("Probe");
    const ScreenServices found = ScreenServices::find(screen, "Probe", {.themes = true, .questions = true});
    EXPECT_EQ(found.themes(), &app.themes());
    EXPECT_EQ(found.questions(), &app.questions());
    EXPECT_EQ(found.sound(), &app.sound());
    EXPECT_TRUE(app.logged().errors().empty());
    // Drops the sounds started up to here, so that back() below can only see what play() starts.
    app.forget_played();
    found.play("select.mp3");
    ASSERT_FALSE(app.played().empty());
    EXPECT_EQ(app.played().back(), "select.mp3");
}

}  // namespace
