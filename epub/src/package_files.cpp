/*
 * Builds the XML texts that describe a book to EPUB readers, each as a tinyxml2 tree that is
 * printed to a string. The document object owns its nodes, so each tree is completed and printed
 * before its function returns. Text and attribute values are handed over raw, because the printer
 * escapes XML's special characters. Hrefs of manifest items are %-escaped here, while those in the
 * table of contents must arrive escaped. The navigation document and the NCX walk the same entry
 * tree recursively, but treat entries without an href differently.
 */
#include "package_files.h"

#include <tinyxml2.h>

#include <cstdio>
#include <functional>
#include <map>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace epub {

namespace {

// The printer owns the buffer behind CStr(), so the text is copied into the returned string before
// the printer goes away.
std::string printed(const XMLDocument& document) {
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return printer.CStr();
}

// The new element becomes the parent's last child, so the order of calls is the order in the
// output. It is returned for adding attributes; the document still owns it.
XMLElement* addText(XMLElement* parent, const char* name, const std::string& text) {
    XMLElement* element = parent->InsertNewChildElement(name);
    element->SetText(text.c_str());
    return element;
}

// The first target at or below the entry: where the NCX sends a grouping
// entry, which has no page of its own.
std::string firstTarget(const NavEntry& entry) {
    // The entry's own href wins; otherwise the children are searched depth first, in order. An
    // empty result means that nothing in the whole subtree has a target, which ncxDocument relies
    // on to skip it.
    if (!entry.href.empty()) return entry.href;
    for (const NavEntry& child : entry.children) {
        if (std::string found = firstTarget(child); !found.empty()) return found;
    }
    return {};
}

}  // namespace

// Works byte by byte on a raw path: "a b&c.xhtml" becomes "a%20b%26c.xhtml", and a two-byte UTF-8
// letter becomes two escapes. '%' is escaped as well, so an already escaped path must not be
// passed in. '?' and '#' are escaped so that they cannot begin a query or fragment, while '/'
// stays as the separator.
std::string escapeHref(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // Where char is signed, bytes from 0x80 up are negative, and the shift below would index
        // before the start of kHex.
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                           (u >= '0' && u <= '9') ||
                           std::string_view("-._~/!$'()*+,;=@").find(c) != std::string_view::npos;
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

std::string containerDocument(const std::string& packagePath) {
    XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    XMLElement* container = document.NewElement("container");
    document.InsertEndChild(container);
    container->SetAttribute("version", "1.0");
    container->SetAttribute("xmlns", "urn:oasis:names:tc:opendocument:xmlns:container");
    XMLElement* rootfile =
        container->InsertNewChildElement("rootfiles")->InsertNewChildElement("rootfile");
    // The path is written without the %-escaping that manifest hrefs get.
    rootfile->SetAttribute("full-path", packagePath.c_str());
    rootfile->SetAttribute("media-type", "application/oebps-package+xml");
    return printed(document);
}

std::string packageDocument(const BookMetadata& metadata, const std::vector<ManifestItem>& items,
                            const std::vector<std::size_t>& spine, int coverIndex,
                            std::size_t ncxIndex) {
    XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    XMLElement* package = document.NewElement("package");
    document.InsertEndChild(package);
    package->SetAttribute("xmlns", "http://www.idpf.org/2007/opf");
    package->SetAttribute("version", "3.0");
    package->SetAttribute("unique-identifier", "book-id");
    package->SetAttribute("xml:lang", metadata.language.c_str());

    XMLElement* meta = package->InsertNewChildElement("metadata");
    meta->SetAttribute("xmlns:dc", "http://purl.org/dc/elements/1.1/");
    // The id must equal the package's unique-identifier attribute, which points to this element.
    addText(meta, "dc:identifier", metadata.identifier)->SetAttribute("id", "book-id");
    addText(meta, "dc:title", metadata.title);
    // Creator, description and rights are left out when empty; the other metadata elements are
    // written in every case.
    if (!metadata.creator.empty()) addText(meta, "dc:creator", metadata.creator);
    addText(meta, "dc:language", metadata.language);
    if (!metadata.description.empty()) addText(meta, "dc:description", metadata.description);
    if (!metadata.rights.empty()) addText(meta, "dc:rights", metadata.rights);
    addText(meta, "meta", metadata.modified)->SetAttribute("property", "dcterms:modified");
    // Manifest ids, the cover, the toc attribute and the idrefs all come from this one function,
    // so they agree as long as the indexes refer to the same items. Index 0 gives "item1"; the
    // letters in front matter because an XML id cannot start with a digit.
    const auto id = [](std::size_t index) { return "item" + std::to_string(index + 1); };
    // The test comes before the cast, since -1 as a size_t would be a huge index.
    if (coverIndex >= 0) {
        // Readers of EPUB 2 find the cover this way.
        XMLElement* cover = meta->InsertNewChildElement("meta");
        cover->SetAttribute("name", "cover");
        cover->SetAttribute("content", id(static_cast<std::size_t>(coverIndex)).c_str());
    }

    XMLElement* manifest = package->InsertNewChildElement("manifest");
    for (std::size_t i = 0; i < items.size(); ++i) {
        XMLElement* item = manifest->InsertNewChildElement("item");
        item->SetAttribute("id", id(i).c_str());
        item->SetAttribute("href", escapeHref(items[i].href).c_str());
        item->SetAttribute("media-type", items[i].mediaType.c_str());
        if (!items[i].properties.empty()) {
            item->SetAttribute("properties", items[i].properties.c_str());
        }
    }
    XMLElement* spineElement = package->InsertNewChildElement("spine");
    spineElement->SetAttribute("toc", id(ncxIndex).c_str());
    // With the spine {2, 0} the idrefs are item3 and item1. The indexes are used unchecked, so
    // each must be below items.size().
    for (const std::size_t index : spine) {
        XMLElement* itemref = spineElement->InsertNewChildElement("itemref");
        itemref->SetAttribute("idref", id(index).c_str());
        // Only the exception is written, because an itemref without the attribute counts as
        // linear.
        if (!items[index].linear) itemref->SetAttribute("linear", "no");
    }
    return printed(document);
}

std::string navigationDocument(const std::string& title, const std::string& language,
                               const std::vector<NavEntry>& toc) {
    XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    // tinyxml2 prints an unknown node between "<!" and ">", which makes this the line <!DOCTYPE
    // html>.
    document.InsertEndChild(document.NewUnknown("DOCTYPE html"));
    XMLElement* html = document.NewElement("html");
    document.InsertEndChild(html);
    html->SetAttribute("xmlns", "http://www.w3.org/1999/xhtml");
    html->SetAttribute("xmlns:epub", "http://www.idpf.org/2007/ops");
    html->SetAttribute("lang", language.c_str());
    html->SetAttribute("xml:lang", language.c_str());
    XMLElement* head = html->InsertNewChildElement("head");
    addText(head, "title", title);
    head->InsertNewChildElement("meta")->SetAttribute("charset", "utf-8");
    XMLElement* nav = html->InsertNewChildElement("body")->InsertNewChildElement("nav");
    nav->SetAttribute("epub:type", "toc");
    nav->SetAttribute("id", "toc");
    addText(nav, "h1", title);
    // A std::function, because the lambda calls itself by name. It captures by reference and is
    // used only while this function runs.
    const std::function<void(XMLElement*, const std::vector<NavEntry>&)> addList =
        [&](XMLElement* parent, const std::vector<NavEntry>& entries) {
            XMLElement* list = parent->InsertNewChildElement("ol");
            for (const NavEntry& entry : entries) {
                XMLElement* item = list->InsertNewChildElement("li");
                // A grouping entry stays plain text here, whereas the NCX sends it to its first
                // target.
                if (entry.href.empty()) {
                    addText(item, "span", entry.caption);
                } else {
                    addText(item, "a", entry.caption)->SetAttribute("href", entry.href.c_str());
                }
                // A leaf gets no inner list, as an <ol> without items is not allowed there.
                if (!entry.children.empty()) addList(item, entry.children);
            }
        };
    addList(nav, toc);
    return printed(document);
}

std::string ncxDocument(const BookMetadata& metadata, const std::vector<NavEntry>& toc) {
    XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    XMLElement* ncx = document.NewElement("ncx");
    document.InsertEndChild(ncx);
    ncx->SetAttribute("xmlns", "http://www.daisy.org/z3986/2005/ncx/");
    ncx->SetAttribute("version", "2005-1");
    ncx->SetAttribute("xml:lang", metadata.language.c_str());
    XMLElement* head = ncx->InsertNewChildElement("head");
    int depth = 0;
    // Counts levels: a leaf gives 1 + 0 = 1, and an entry with leaf children gives 1 + 1 = 2.
    const std::function<int(const std::vector<NavEntry>&)> depthOf =
        [&](const std::vector<NavEntry>& entries) {
            int deepest = 0;
            for (const NavEntry& entry : entries) {
                deepest = std::max(deepest, 1 + depthOf(entry.children));
            }
            return deepest;
        };
    // An empty table of contents would give 0, so the depth is raised to 1.
    depth = std::max(1, depthOf(toc));
    const std::pair<const char*, std::string> metas[] = {
        {"dtb:uid", metadata.identifier},
        {"dtb:depth", std::to_string(depth)},
        {"dtb:totalPageCount", "0"},
        {"dtb:maxPageNumber", "0"},
    };
    for (const auto& [name, content] : metas) {
        XMLElement* meta = head->InsertNewChildElement("meta");
        meta->SetAttribute("name", name);
        meta->SetAttribute("content", content.c_str());
    }
    addText(ncx->InsertNewChildElement("docTitle"), "text", metadata.title);
    XMLElement* navMap = ncx->InsertNewChildElement("navMap");
    // Entries that lead to the same place share their place in the reading
    // order.
    std::map<std::string, int> playOrders;
    // Numbers the ids, which must be unique even where two points share a playOrder.
    int points = 0;
    const std::function<void(XMLElement*, const std::vector<NavEntry>&)> addPoints =
        [&](XMLElement* parent, const std::vector<NavEntry>& entries) {
            for (const NavEntry& entry : entries) {
                const std::string target = firstTarget(entry);
                // Skipping the entry drops its children too, but loses no link, as none of them
                // has a target either.
                if (target.empty()) continue;  // nothing to go to
                XMLElement* point = parent->InsertNewChildElement("navPoint");
                // The map's size is read before the insertion, and emplace leaves a known target's
                // number alone. Targets a, b, a, c get 1, 2, 1, 3, without gaps. A grouping entry
                // shares the number of the child it leads to. The fragment is part of the key, so
                // two places in one page count separately.
                const int playOrder =
                    playOrders.emplace(target, static_cast<int>(playOrders.size()) + 1)
                        .first->second;
                point->SetAttribute("id", ("nav" + std::to_string(++points)).c_str());
                point->SetAttribute("playOrder", playOrder);
                addText(point->InsertNewChildElement("navLabel"), "text", entry.caption);
                point->InsertNewChildElement("content")->SetAttribute("src", target.c_str());
                // Children are added after the label and the content, the order the NCX format
                // requires within a navPoint.
                addPoints(point, entry.children);
            }
        };
    addPoints(navMap, toc);
    return printed(document);
}

}  // namespace epub
