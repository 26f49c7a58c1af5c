// The page set: one page per key, filled and stored in order around the
// features copy.

#include "page_set.h"
#include "page_keys.h"

#include "project/project.h"

#include <gtest/gtest.h>

namespace {

class FakeHost final : public editor::PageHost, public project::IProjectUI {
public:
    platform::WindowHandle dialogOwner() const override { return nullptr; }
    std::string sourceFolder() const override { return {}; }
    bool splashOnScreen() const override { return false; }

    platform::HRESULT QB_STDCALL QueryInterface(const platform::IID&, void** object) override {
        *object = nullptr;
        return platform::E_NOINTERFACE;
    }
    platform::ULONG QB_STDCALL AddRef() override { return 1; }
    platform::ULONG QB_STDCALL Release() override { return 1; }
    void QB_STDCALL ProjectLoaded(project::TProject*) override {}
    bool QB_STDCALL WriteToc(tinyxml2::XMLDocument*, tinyxml2::XMLElement*) override {
        return true;
    }
};

TEST(PageSet, EveryKeyHasItsPageAndUnknownKeysNone) {
    FakeHost host;
    QWidget parent;
    editor::PageSet pages(host, &parent);
    using namespace editor::page_key;
    for (const char* key : {kProjectDetails, kCompilerOptions, kFiles, kFonts, kIcon, kToc, kSplash,
                            kWindowSizeStyle, kBars, kAboutDialog, kLogo}) {
        ASSERT_NE(pages.page(key), nullptr) << key;
        EXPECT_STREQ(pages.page(key)->key(), key);
    }
    EXPECT_EQ(pages.page("project details"), nullptr);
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
    pages.setFeaturesCopy(project::kFeatureSplash);
    pages.storeAll(project);
    EXPECT_EQ(project.settings.ebook_features, project::kFeatureSplash);
}

}  // namespace
