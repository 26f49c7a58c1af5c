// What the offline web setup serves from a folder, and what of a mail link
// reaches the desktop. The views themselves are tried with the hostile page
// by the tests of the programs that show them (the reader and the editor).

#include "platform/qt/offline_web.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(FolderWebContent, ServesOnlyRegularFilesThatResolveInsideTheFolder) {
    QTemporaryDir dir;
    const QString source = dir.filePath("source");
    ASSERT_TRUE(QDir().mkpath(source + "/sub"));
    writeFile(source + "/about.htm", "<p>about</p>");
    writeFile(source + "/sub/picture.png", "PNG");
    writeFile(dir.filePath("secret.txt"), "secret");
    ASSERT_TRUE(QFile::link(dir.filePath("secret.txt"), source + "/outside.txt"));
    ASSERT_TRUE(QFile::link(source + "/about.htm", source + "/inside.htm"));
    ASSERT_TRUE(QFile::link("/etc", source + "/etc"));
    ASSERT_EQ(mkfifo(QFile::encodeName(source + "/pipe.htm").constData(), 0600), 0);
    // Larger than a page may be, but not than another file; sparse, so cheap.
    QFile large(source + "/large.htm");
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(platform::kLargestPage + 1));
    large.close();
    ASSERT_TRUE(QFile::copy(source + "/large.htm", source + "/large.bin"));

    const platform::FolderWebContent content(source);
    const struct {
        const char* path;
        const char* mimeType;  // null: refused
        QByteArray bytes;
    } cases[] = {
        {"/about.htm", "text/html", "<p>about</p>"},
        {"/sub/picture.png", "image/png", "PNG"},
        {"/inside.htm", "text/html", "<p>about</p>"},
        {"/outside.txt", nullptr, {}},
        {"/../secret.txt", nullptr, {}},
        {"/sub/../../secret.txt", nullptr, {}},
        {"/etc/passwd", nullptr, {}},
        {"/pipe.htm", nullptr, {}},
        {"/sub", nullptr, {}},
        {"/", nullptr, {}},
        {"/missing.htm", nullptr, {}},
        {"/large.htm", nullptr, {}},
    };
    for (const auto& c : cases) {
        const std::optional<platform::WebReply> reply = content.answer(QString::fromLatin1(c.path));
        ASSERT_EQ(reply.has_value(), c.mimeType != nullptr) << c.path;
        if (!reply) continue;
        EXPECT_EQ(reply->mimeType, c.mimeType) << c.path;
        EXPECT_EQ(reply->bytes, c.bytes) << c.path;
    }
    const std::optional<platform::WebReply> other = content.answer("/large.bin");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->bytes.size(), platform::kLargestPage + 1);

    // A folder that does not exist serves nothing, not the current folder.
    EXPECT_FALSE(platform::FolderWebContent(dir.filePath("none")).answer("/about.htm"));
}

TEST(MailLinks, KeepOnlyWhatTheNewMessageShows) {
    const struct {
        const char* link;
        const char* sent;
    } cases[] = {
        {"mailto:a@example.org", "mailto:a@example.org"},
        {"mailto:a@example.org?subject=Hi%20there&body=Text",
         "mailto:a@example.org?subject=Hi%20there&body=Text"},
        {"mailto:a@example.org?attach=/etc/passwd&subject=Hi", "mailto:a@example.org?subject=Hi"},
        {"mailto:a@example.org?Attachment=%2Fhome&BCC=spy@example.org&CC=b@example.org",
         "mailto:a@example.org?CC=b@example.org"},
        {"mailto:a@example.org?attach=x", "mailto:a@example.org"},
        {"https://example.org/?attach=x", "https://example.org/?attach=x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            platform::withoutMailActions(QUrl(c.link)).toString(QUrl::FullyEncoded).toStdString(),
            c.sent)
            << c.link;
}
