/*
 * Turns the project's XML into a ContentsTree and answers lookups on it. readTableOfContents
 * parses the text, and addEntries walks the elements breadth first and feeds ContentsTree::add,
 * which depends on that order to keep siblings side by side. Lookups that need reading order walk
 * the same rows depth first. Captions, links and paths are handed out as views into the shared
 * pool, so a view must not be kept across a later add, which may move the pool.
 */
#include "table_of_contents.h"

#include "book_web.h"
#include "platform/host.h"
#include "platform/qt/local_text.h"
#include "reader_settings.h"
#include "vocabulary/project_file_words.h"

#include <QHash>
#include <QSet>

#include <tinyxml2.h>

#include <utility>

namespace reader {
namespace {

QString attributeText(const tinyxml2::XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? platform::fromLocalText(value) : QString();
}

// The book paths of links. Most entries of a long table lead into a few
// pages, each at a different anchor: a page's path is worked out once.
class LinkPaths {
public:
    QString pathOf(const QString& link) {
        // Without a '#', indexOf gives -1 and left(-1) returns the whole string, so such a link is
        // its own key. "/a.htm#x" and "/a.htm#y" share the key "/a.htm".
        const QString page = link.left(link.indexOf(QLatin1Char('#')));
        auto known = paths_.constFind(page);
        if (known == paths_.constEnd())
            known = paths_.insert(page, bookPathOf(resolveTocLink(page)));
        return *known;
    }

private:
    QHash<QString, QString> paths_;
};

// Every child element is an entry, whatever its name. The tree takes them
// level by level: `elements[i]` is the element of row i.
void addEntries(ContentsTree& tree, const tinyxml2::XMLElement& toc) {
    std::vector<const tinyxml2::XMLElement*> elements;
    LinkPaths paths;
    const auto addChildren = [&](const tinyxml2::XMLElement& parent, int parentRow) {
        for (auto* child = parent.FirstChildElement(); child; child = child->NextSiblingElement()) {
            const QString link = attributeText(*child, vocabulary::attribute::kUrl);
            tree.add(parentRow, attributeText(*child, vocabulary::attribute::kText), link,
                     paths.pathOf(link), child->FirstChildElement() != nullptr);
            elements.push_back(child);
        }
    };
    addChildren(toc, ContentsTree::kTop);
    // The list grows while it is walked, so its size is read anew on each turn and elements are
    // fetched by index; push_back would invalidate an iterator. Row numbers match positions in
    // `elements` because add and push_back go in step from an empty tree.
    for (std::size_t row = 0; row < elements.size(); ++row)
        addChildren(*elements[row], static_cast<int>(row));
}

}  // namespace

// A parent stores only its first child's index and a count, so its children must arrive in one
// unbroken run. With top rows 0 and 1, the children of row 0 become 2 and 3, and those of row 1
// start at 4. Only the assertions notice another order.
int ContentsTree::add(int parent, QStringView caption, QStringView link, QStringView path,
                      bool group) {
    const int index = size();
    if (parent == kTop) {
        Q_ASSERT(topCount_ == index);
        ++topCount_;
    } else {
        // This reference is finished with before the push_back below, which may move the rows.
        Row& up = rows_[parent];
        if (up.childCount == 0) up.firstChild = index;
        Q_ASSERT(up.firstChild + up.childCount == index);
        ++up.childCount;
    }
    // The offset is the pool's size before the append, so the new row's texts start exactly there.
    rows_.push_back(Row{parent, 0, 0, static_cast<int>(pool_.size()),
                        static_cast<int>(caption.size()), static_cast<int>(link.size()),
                        static_cast<int>(path.size()), group});
    pool_.append(caption).append(link).append(path);
    return index;
}

int ContentsTree::childCount(int parent) const {
    return parent == kTop ? topCount_ : rows_[parent].childCount;
}

int ContentsTree::child(int parent, int row) const {
    if (row < 0 || row >= childCount(parent)) return -1;
    // The top level starts at row 0, so it needs no stored first index. If row 0 has its children
    // at 2 and 3, child(0, 1) is 2 + 1 = 3.
    return (parent == kTop ? 0 : rows_[parent].firstChild) + row;
}

int ContentsTree::rowOf(int index) const {
    const int up = parent(index);
    return index - (up == kTop ? 0 : rows_[up].firstChild);
}

QStringView ContentsTree::caption(int index) const {
    const Row& row = rows_[index];
    return QStringView(pool_).sliced(row.text, row.captionSize);
}

QStringView ContentsTree::link(int index) const {
    const Row& row = rows_[index];
    return QStringView(pool_).sliced(row.text + row.captionSize, row.linkSize);
}

QStringView ContentsTree::path(int index) const {
    const Row& row = rows_[index];
    return QStringView(pool_).sliced(row.text + row.captionSize + row.linkSize, row.pathSize);
}

// With top rows 0 and 1 and rows 2 and 3 under row 0, the visits go 0, 2, 3, 1. An explicit stack
// keeps deep tables from using up the call stack.
template <typename Visit>
int ContentsTree::findInReadingOrder(Visit&& visit) const {
    // Depth first: [next, end) of every level open on the way down.
    std::vector<std::pair<int, int>> open{{0, topCount_}};
    while (!open.empty()) {
        auto& [next, end] = open.back();
        if (next == end) {
            open.pop_back();
            continue;
        }
        // The step is stored in the stack before any children are pushed, since emplace_back may
        // move the stack and leave `next` and `end` dangling.
        const int index = next++;
        if (visit(index)) return index;
        if (const Row& row = rows_[index]; row.childCount > 0)
            open.emplace_back(row.firstChild, row.firstChild + row.childCount);
    }
    return -1;
}

int ContentsTree::firstLeadingTo(QStringView bookPath) const {
    // Grouping rows have an empty path too, and would match an empty question.
    if (bookPath.isEmpty()) return -1;
    return findInReadingOrder([&](int index) {
        const QStringView candidate = path(index);
        // Folding case keeps the length: a cheap test first.
        return candidate.size() == bookPath.size() &&
               candidate.compare(bookPath, Qt::CaseInsensitive) == 0;
    });
}

std::vector<QString> ContentsTree::pathsInReadingOrder() const {
    std::vector<QString> paths;
    QSet<QString> listed;
    QStringView previous;  // neighbours mostly lead into one page
    findInReadingOrder([&](int index) {
        const QStringView candidate = path(index);
        if (!candidate.isEmpty() && candidate != previous) {
            previous = candidate;
            // `previous` only spares a copy for neighbours; the set catches pages that come back
            // later. Both compare case exactly, unlike firstLeadingTo.
            if (QString each = candidate.toString(); !listed.contains(each)) {
                listed.insert(each);
                paths.push_back(std::move(each));
            }
        }
        // Never stopping the walk is what makes it reach each row.
        return false;
    });
    return paths;
}

QUrl resolveTocLink(const QString& link) {
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty()) return {};
    const QUrl asUrl(trimmed);
    if (isExternalUrl(asUrl)) return asUrl;
    // The fragment is split off first so that only the path is normalised: "sub\B.htm#x" becomes
    // "book:/sub/B.htm" and then gets the fragment "x".
    const qsizetype hash = trimmed.indexOf(QLatin1Char('#'));
    QUrl url = bookUrl(normaliseBookPath(trimmed.left(hash)));
    if (hash >= 0) url.setFragment(trimmed.mid(hash + 1));
    return url;
}

ContentsTree readTableOfContents(const std::string& documentXml) {
    ContentsTree tree;
    {
        // The document lives in this inner block so that it is destroyed before the memory is
        // handed back below.
        tinyxml2::XMLDocument document;
        if (documentXml.empty() ||
            document.Parse(documentXml.data(), documentXml.size()) != tinyxml2::XML_SUCCESS)
            return tree;
        const tinyxml2::XMLElement* root = document.RootElement();
        if (const tinyxml2::XMLElement* toc =
                root ? root->FirstChildElement(vocabulary::element::kToc) : nullptr)
            addEntries(tree, *toc);
    }
    // The parsed document of a long table takes several times the rows'
    // memory; once it is gone, the allocator would keep that memory for
    // the process's whole life.
    constexpr std::size_t kLargeDocument = std::size_t{1} << 20;
    if (documentXml.size() >= kLargeDocument) platform::returnFreeMemory();
    return tree;
}

}  // namespace reader
