// The book's own icon in a self-executing book.
#include "engine_test_support.h"

namespace enginetest {
namespace {

// The yardstick for the icon cases: 744 bytes fit exactly, 500 leave a remainder and 745 are too
// many.
constexpr std::size_t kStubIconSize = 744;

// Puts a stub with a recognisable icon into the host folder and remembers where that icon lies, so
// that tests can compare the start of a finished book with the stub byte by byte.
class IconTest : public EngineTest {
protected:
    IconTest() { work.write("src/index.htm", "<html></html>"); }

    // Compiles a self-executing book with the custom icon on; `icon` is
    // written to the icon file unless empty (then the setting stays empty).
    platform::HRESULT compileWithIcon(const std::string& icon, bool selfExecutable = true) {
        ProjectBuilder project = baseProject();
        project.set("self_executable", selfExecutable ? "yes" : "no")
            .set("customize_ebook_icon", "yes");
        if (!icon.empty()) project.set("ebook_icon", work.write("book.ico", icon));
        return compile(project);
    }

    std::string book() const { return readWholeFile(output("book.exe")); }

    // The stub part of the book with the icon image's place cut out, to show
    // nothing else changed.
    std::string stubAroundIcon(const std::string& bytes) const {
        // The package follows the stub in the file, so only the first stub.size() bytes are taken.
        // The erase throws if the icon was not found in the stub.
        std::string around = bytes.substr(0, stub.size());
        return around.erase(iconPosition, kStubIconSize);
    }

    // The order of these members matters: the stub is built from the icon, the position is
    // searched in the stub, and the file is written from it.
    const std::string stubIcon = iconImage(kStubIconSize, 'o');
    const std::string stub = stubWithIcon(stubIcon);
    const std::size_t iconPosition = stub.find(stubIcon);
    const std::string stubPath = work.write("host/Lectorin.exe", stub);
};

TEST_F(IconTest, ImageOfTheSameSizeReplacesTheStubIcon) {
    ASSERT_NE(iconPosition, std::string::npos);
    const std::string image = iconImage(kStubIconSize, 'n');
    ASSERT_EQ(compileWithIcon(iconFile({image})), 0);
    EXPECT_TRUE(ui.messages().empty());
    const std::string bytes = book();
    EXPECT_EQ(bytes.substr(iconPosition, kStubIconSize), image);
    EXPECT_EQ(stubAroundIcon(bytes), stubAroundIcon(stub));
    // The package is still found behind the stub, so writing the icon did not disturb it.
    EXPECT_EQ(bookContents(output("book.exe")), folderContents(source()));
}

TEST_F(IconTest, ShorterImageLeavesTheRestOfTheOldOne) {
    const std::string image = iconImage(500, 'n');
    ASSERT_EQ(compileWithIcon(iconFile({image})), 0);
    const std::string bytes = book();
    EXPECT_EQ(bytes.substr(iconPosition, 500), image);
    // Bytes 500 to 743 still hold the old icon; the replacer does not clear them.
    EXPECT_EQ(bytes.substr(iconPosition + 500, kStubIconSize - 500), stubIcon.substr(500));
}

TEST_F(IconTest, OnlyTheFirstOfThreeImagesIsWritten) {
    const std::string first = iconImage(kStubIconSize, '1');
    // The third image has the right size but another seed, and the second is shorter, so writing
    // either of them would show.
    ASSERT_EQ(
        compileWithIcon(iconFile({first, iconImage(300, '2'), iconImage(kStubIconSize, '3')})), 0);
    EXPECT_EQ(book().substr(iconPosition, kStubIconSize), first);
}

TEST_F(IconTest, DefaultIconFromTheHostFolderWhenNoneIsSet) {
    // The shipped icon: one 32x32 image that fits a stub icon of its size.
    const std::string shipped = readWholeFile(QB_DEFAULT_ICON_FILE);
    // 22 bytes are the 6-byte header and one 16-byte entry, which proves that the file holds a
    // single image starting there.
    ASSERT_EQ(shipped.size(), 22u + 4264u);
    const std::string shippedImage = shipped.substr(22);
    const std::string stubFor32 = stubWithIcon(iconImage(4264, 'o'));
    // Overwrites the fixture's stub, so iconPosition no longer applies and the image is searched
    // for below.
    work.write("host/Lectorin.exe", stubFor32);

    ASSERT_EQ(compileWithIcon(""), 0);  // no default icon yet: silently kept
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(book().substr(0, stubFor32.size()), stubFor32);

    work.write("host/Quillbind.ico", shipped);
    ASSERT_EQ(compileWithIcon(""), 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_NE(book().find(shippedImage), std::string::npos);
}

TEST_F(IconTest, IconIsLeftAloneUnlessBothFlagsAreOn) {
    // A cursor file is refused as soon as it is read, so a silent success proves that nobody
    // looked at it.
    const std::string cursor = iconFile({iconImage(kStubIconSize, 'c')}, 2);
    ASSERT_EQ(compileWithIcon(cursor, /*selfExecutable=*/false), 0);
    EXPECT_TRUE(ui.messages().empty());

    ProjectBuilder project = baseProject();
    // This icon is valid and would fit, so only the flag can explain an unchanged stub.
    project.set("self_executable", "yes")
        .set("customize_ebook_icon", "no")
        .set("ebook_icon", work.write("book.ico", iconFile({iconImage(kStubIconSize, 'n')})));
    ASSERT_EQ(compile(project), 0);
    EXPECT_EQ(book().substr(0, stub.size()), stub);
}

// Every failure: the replacer's message, then the pipeline's; the compile
// fails, and the book made earlier stays as it was.
TEST_F(IconTest, AnIconThatCannotBeAppliedFailsTheCompileAndKeepsTheEarlierBook) {
    const std::string image = iconImage(kStubIconSize, 'n');
    std::string truncatedThird = iconFile({image, image, image});
    // One byte is missing from the third image. The compilation has to fail although only the
    // first image would be written.
    truncatedThird.resize(truncatedThird.size() - 1);
    std::string shortDirectory = iconFile({image, image});
    // The header promises two entries, but the file ends halfway through the second, after 30
    // bytes.
    shortDirectory.resize(6 + 16 + 8);
    std::string reservedSet = iconFile({image});
    reservedSet[0] = 1;
    struct Case {
        const char* name;
        std::string icon;
        std::string stubBytes;
        const char* message;
        bool captionIsExecutable;
    };
    const Case cases[] = {
        {"larger image", iconFile({iconImage(kStubIconSize + 1, 'n')}), stub,
         "No enough space for new ico file!", false},
        {"cursor file", iconFile({image}, 2), stub, "Error Reading File Header", false},
        {"reserved word set", reservedSet, stub, "Error Reading File Header", false},
        {"header cut short", std::string("\0\0\1", 3), stub, "Error Reading File Header", false},
        {"no images", iconFile({}), stub, "Icon index is invalid!", false},
        {"directory cut short", shortDirectory, stub, "Error Reading File", false},
        {"last image cut short", truncatedThird, stub, "Error Reading File", false},
        {"stub without icon", iconFile({image}), std::string("MZ not really a program"),
         "Cannot find specified icon in exe file!", true},
    };
    const std::string earlierBook = work.write("out/book.exe", "an earlier book");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        // Written anew for each case, since the last one needs a stub without an icon.
        work.write("host/Lectorin.exe", c.stubBytes);
        ASSERT_EQ(compileWithIcon(c.icon), -1);
        const auto& calls = ui.calls();
        // Must be exactly two before the calls are indexed: the replacer's message and then the
        // pipeline's.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].text, c.message);
        // The caption names the file at fault. For a bad stub that is the final book path, even
        // though the earlier book there is untouched.
        EXPECT_EQ(calls[0].caption, c.captionIsExecutable ? output("book.exe") : work / "book.ico");
        EXPECT_EQ(calls[0].icon, platform::MessageIcon::Information);
        EXPECT_EQ(calls[1].text, "Cannot set customized icon for your eBook!");
        EXPECT_EQ(calls[1].caption, "Error");
        EXPECT_EQ(calls[1].icon, platform::MessageIcon::None);
        EXPECT_EQ(readWholeFile(earlierBook), "an earlier book");
        // The earlier book is the only entry, so no half-made file stays beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(output()), fs::directory_iterator()), 1);
    }
}

// The author's icon file has gone: the book cannot have it.
TEST_F(IconTest, AMissingIconFileTheProjectNamesFailsTheCompile) {
    // Unlike an absent default icon, which is passed over silently, an icon named by the project
    // has to exist.
    ProjectBuilder project = baseProject();
    project.set("self_executable", "yes")
        .set("customize_ebook_icon", "yes")
        .set("ebook_icon", work / "gone.ico");
    EXPECT_EQ(compile(project), -1);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.calls()[1].text, "Cannot set customized icon for your eBook!");
    EXPECT_FALSE(fs::exists(output("book.exe")));
}

}  // namespace
}  // namespace enginetest
