#pragma once
// The six pictures of the table-of-contents tree, drawn here at 16 by 16, and
// the rule that picks one for a page.

#include <QIcon>

namespace editor {

enum class TocPicture {
    Page,
    PageWithoutLink,
    ClosedFolder,
    ClosedFolderWithoutLink,
    OpenFolder,
    OpenFolderWithoutLink,
};

// A page without subpages is a page; one with subpages a folder, open while
// it is expanded. Each has a variant for an empty link.
TocPicture tocPicture(bool hasChildren, bool expanded, bool hasLink);

const QIcon& tocPictureIcon(TocPicture picture);

}  // namespace editor
