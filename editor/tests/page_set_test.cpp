// The page set: one page per key, filled and stored in order around the
// features copy.

#include "pages/page_set.h"
#include "base/page_keys.h"
#include "fake_host.h"

#include "project/project.h"

#include <gtest/gtest.h>

namespace {

using editortest::FakeHost;

// Lookup goes by the exact key text: the lower-case "project details" finds no page and yields
// null rather than some default page.
TEST(PageSet, EveryKeyHasItsPageAndUnknownKeysNone) {
    FakeHost host;
    QWidget parent;
    editor::PageSet pages(host, &parent);
    using namespace editor::page_key;
    for (const char* key : {kProjectDetails, kCompilerOptions, kFiles, kFonts, kIcon, kToc, kSplash,
                            kWindowSizeStyle, kBars, kAboutDialog, kLogo}) {
        // An assertion that stops the test, because the next line calls through this pointer.
        ASSERT_NE(pages.page(key), nullptr) << key;
        EXPECT_STREQ(pages.page(key)->key(), key);
    }
    EXPECT_EQ(pages.page("project details"), nullptr);
    // Eleven keys are listed above, so a page added to the set needs its key in that list and a
    // new count here.
    EXPECT_EQ(pages.pages().size(), 11u);
}

TEST(PageSet, FeaturesCopyGoesBothWays) {
    FakeHost host;
    QWidget parent;
    editor::PageSet pages(host, &parent);
    project::TProject project(host);
    project.settings.ebook_features = project::kFeatureBasic | project::kFeatureToc;
    pages.fillAll(project);
    EXPECT_EQ(pages.featuresCopy(), project::kFeatureBasic | project::kFeatureToc);
    // The copy differs from the project here, so the stored value can only come from the copy.
    pages.setFeaturesCopy(project::kFeatureSplash);
    pages.storeAll(project);
    EXPECT_EQ(project.settings.ebook_features, project::kFeatureSplash);
}

}  // namespace
