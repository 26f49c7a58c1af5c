#pragma once
// Fixtures of the reader tests: a small book made on the fly (pages, a
// picture, a table of contents) written as a book file by the package
// writer, and helpers that wait on the web view.

#include "reader_settings.h"

#include "platform/ui_test.h"
#include "web_probe.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <map>
#include <memory>
#include <string>

namespace reader {
class ReaderWindow;
}

namespace testing_support {

// The UI hooks every test of the process talks to.
platform::TestUiBackend& testUi();

// A book's source folder: index.htm links to sub/page2.htm and shows
// img/dot.png; sub/page2.htm links back; about.htm is a custom about page.
class SampleBook {
public:
    SampleBook();

    QString folder() const { return dir_.filePath(QStringLiteral("source")); }
    void addFile(const QString& bookPath, const QByteArray& bytes);

    // The reader configuration a compilation would give, changed by `extra`
    // (an empty value removes a key).
    reader::ConfigPairs config(const std::map<std::string, std::string>& extra = {}) const;
    static std::string tocDocument();

    // Writes the book file (behind `stub` when given) and returns its path.
    QString writeBook(const reader::ConfigPairs& config, const QByteArray& stub = {},
                      const QString& name = QStringLiteral("sample.ebk")) const;
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

using webprobe::evaluate;
using webprobe::pollFor;
// Shows the window (without splash) and waits until its start page loaded.
bool startAndWait(reader::ReaderWindow& window, int timeoutMs = 20000);
bool waitForUrl(reader::ReaderWindow& window, const QString& bookPath, int timeoutMs = 10000);

}  // namespace testing_support
