#pragma once
// The reader's web side: what the `book` URLs of its views show. The views
// themselves, and the guards that keep pages inside the book, are the
// offline web setup every program shares (platform/qt/offline_web.h).

#include "platform/qt/offline_web.h"

#include <QString>

#include <memory>

class QWebEngineProfile;

namespace reader {

class BookSource;

using platform::bookPathOf;
using platform::bookUrl;
using platform::isBookUrl;
using platform::isExternalUrl;
using platform::kLargestFile;
using platform::openExternally;

// Whether a book path names an HTML page (by its suffix, or lack of one).
bool isPagePath(const QString& bookPath);

// The pages and files of one book for its web views. A page the book lists
// but cannot give, or one larger than the HTML parse admits, is a page of the
// reader's own saying so; pages without a declared character set go out as
// UTF-8.
class BookContent final : public platform::WebContent {
public:
    explicit BookContent(const BookSource& book) : book_(book) {}
    std::optional<platform::WebReply> answer(const QString& bookPath) const override;

private:
    const BookSource& book_;
};

// Draws every page and frame the profile's views show light on dark, or as
// the book made them: a style sheet of the reader's own, laid over the
// page's, that leaves pictures as they are. Takes effect from the next page
// loaded; darkPagesNow(on) is the script that changes a page already shown.
void setDarkPages(QWebEngineProfile* profile, bool dark);
QString darkPagesNow(bool dark);

// Offers a file of the book the web view does not show (an archive, a
// document) for saving instead of dropping it.
void offerDownloadsForSaving(QWebEngineProfile* profile);

}  // namespace reader
