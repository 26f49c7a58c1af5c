#pragma once
// The text of an HTML page for searching and for the contents panel: its
// title and the words a reader sees in its body, read in the page's
// character set and parsed by the html room's bounded parse.

#include "platform/expected.h"

#include <QByteArray>
#include <QString>

namespace reader {

struct PageText {
    QString title;
    // The words of the page's content: case kept, scripts and styles left
    // out, runs of white space folded. Its furniture (navigation, sidebars,
    // search form, the page's own header and footer) is left out, unless the
    // page has nothing else to read.
    QString text;
};

// Fails, with the reason, for a page too large or nested too deeply to parse.
platform::Expected<PageText> extractPageText(const QByteArray& html);

// The page's title alone, read without parsing the body; empty when it has
// none or it cannot be parsed.
QString extractPageTitle(const QByteArray& html);

}  // namespace reader
