// Checks made before anything is written, and the name of the book file.
#include "engine_test_support.h"

#include "package/zpk_reader.h"

using package::ZpkReader;

namespace enginetest {
namespace {

using platform::MessageIcon;

class ValidationTest : public EngineTest {};

// One refused setting: `value` goes into `element`, and the compilation must answer with exactly
// one message box showing `message` and `icon`.
struct ValidationCase {
    const char* name;
    const char* element;  // set to `value` in the base project
    // An empty string is a marker, not a value under test: the loop puts a path below a plain file
    // in its place, known only at run time.
    const char* value;
    const char* message;  // "%s" stands for the value
    MessageIcon icon;
};

TEST_F(ValidationTest, EachUnusableSettingIsRefusedWithItsMessage) {
    const ValidationCase cases[] = {
        {"blank source", "ebook_directory", " \t ", "eBook Source Directory is invalid!",
         MessageIcon::None},
        {"blank output", "target_directory", "\r\n", "Output Folder is invalid!",
         MessageIcon::None},
        {"blank name", "ebk_filename", "  ", "eBook filename is invalid!", MessageIcon::None},
        // A book file name names a file in the output folder, never a path.
        {"name climbing out", "ebk_filename", "../../x", "eBook filename is invalid!",
         MessageIcon::None},
        {"name in a sub-folder", "ebk_filename", "sub/book", "eBook filename is invalid!",
         MessageIcon::None},
        {"name with a backslash", "ebk_filename", "sub\\book", "eBook filename is invalid!",
         MessageIcon::None},
        {"full path as name", "ebk_filename", "/tmp/book", "eBook filename is invalid!",
         MessageIcon::None},
        {"parent folder as name", "ebk_filename", "..", "eBook filename is invalid!",
         MessageIcon::None},
        {"output below a file", "target_directory", "", "Cannot create output folder %s",
         MessageIcon::Information},
    };
    // A folder cannot be made below a regular file, so blocker + "/out" makes creating the output
    // folder fail.
    const std::string blocker = work.write("blocker", "a file, not a folder");
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages of the case before would otherwise be counted in the size check below.
        ui.clear();
        ProjectBuilder project = baseProject();
        const std::string value = *c.value ? c.value : blocker + "/out";
        project.set(c.element, value);
        EXPECT_EQ(compile(project), -1);
        std::string expected = c.message;
        // Only "Cannot create output folder %s" has the placeholder; the other messages are
        // compared as they stand.
        if (auto at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, value);
        // The lines below index the first call, so a missing message has to end the test here.
        ASSERT_EQ(ui.calls().size(), 1u);
        EXPECT_EQ(ui.calls()[0].text, expected);
        EXPECT_EQ(ui.calls()[0].caption, "Error");
        EXPECT_EQ(ui.calls()[0].icon, c.icon);
        EXPECT_EQ(ui.calls()[0].owner, parentWindow);
        // The refusal comes before any progress is reported.
        EXPECT_TRUE(sink.events.empty());
    }
}

// The output path has two levels that do not exist yet, and every setting carries blanks that must
// not end up in a path or in the book's name.
TEST_F(ValidationTest, SurroundingBlanksAreIgnoredAndOutputFolderIsCreated) {
    work.write("src/index.htm", "<html></html>");
    ProjectBuilder project = baseProject();
    project.set("ebook_directory", "  " + source() + "\t")
        .set("target_directory", " " + output("two/levels") + " ")
        .set("ebk_filename", " book ");
    ASSERT_EQ(compile(project), 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(fs::exists(output("two/levels/book.ebk")));
}

// An extension is kept only when it is the one of the book's kind, in any case: "book.EXE" stays,
// while "book.ebk" as an executable becomes "book.ebk.exe".
TEST_F(ValidationTest, BookFileNameGetsTheExtensionOfItsKind) {
    const std::string stub = stubWithIcon(iconImage(128, 's'));
    work.write("host/lectorin.exe", stub);
    work.write("src/index.htm", "<html></html>");
    struct NamingCase {
        const char* fileName;
        bool selfExecutable;
        const char* expected;
    };
    const NamingCase cases[] = {
        {"book", true, "book.exe"},          {"book.EXE", true, "book.EXE"},
        {"book.ebk", true, "book.ebk.exe"},  {"book.htm", true, "book.htm.exe"},
        {"book", false, "book.ebk"},         {"book.Ebk", false, "book.Ebk"},
        {"book.exe", false, "book.exe.ebk"}, {"book..v2", false, "book..v2.ebk"},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.fileName);
        ProjectBuilder project = baseProject();
        project.set("ebk_filename", c.fileName)
            .set("self_executable", c.selfExecutable ? "yes" : "no");
        EXPECT_EQ(compile(project), 0);
        EXPECT_TRUE(fs::exists(output(c.expected)));
        // Taking away the expected file leaves the folder empty for the next case, and lets the
        // check after the loop catch a file made under any other name.
        fs::remove(output(c.expected));
    }
    EXPECT_TRUE(fs::is_empty(output()));
}

TEST_F(ValidationTest, EmptyTitleBecomesMyNewBook) {
    work.write("src/index.htm", "<html></html>");
    ProjectBuilder project = baseProject();
    project.set("title", "");
    ASSERT_EQ(compile(project), 0);
    ZpkReader reader;
    ASSERT_TRUE(reader.open(output("book.ebk")));
    // The value is read through the returned pointer next, so a missing entry must stop the test
    // first.
    ASSERT_NE(reader.configValue("bookname"), nullptr);
    EXPECT_EQ(*reader.configValue("bookname"), "My New Book");
}

}  // namespace
}  // namespace enginetest
