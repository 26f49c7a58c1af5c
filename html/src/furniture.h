#pragma once
// Which parts of a page are its furniture rather than its content: its
// <head>, a navigation, a sidebar, a search form, or the page's own header or
// footer (<nav>, <aside>, <header> and <footer> outside a section, and the
// elements of role navigation, complementary, banner, contentinfo or
// search). One rule for every reader of the room: the headings of the table
// of contents, the links that set the reading order, and the text of search.

#include <gumbo.h>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace html {

// Whether the space-separated list `words` (a rel or role attribute) holds
// one of `wanted`, letter case ignored.
bool listsWord(const char* words, std::initializer_list<std::string_view> wanted);

// Follows a walk of the tree: enter() and leave() for every node it visits,
// in the walk's order, tell whether the node entered last lies in furniture.
class FurnitureTracker {
public:
    void enter(const GumboNode& node);
    void leave(const GumboNode& node);
    bool inFurniture() const { return furniture_ > 0; }

private:
    struct OpenElement {
        bool furniture = false;
        bool sectioning = false;
    };
    std::vector<OpenElement> open_;  // every element from the root to the one entered
    int furniture_ = 0;
    int sections_ = 0;
};

}  // namespace html
