#pragma once
// The reader's icon lives in its own executable, as icon resource 1 (in the
// ".rsrc" section here), where the compiler puts a book's own icon into a
// self-executing book. The reader shows whatever image it finds there.

#include <QIcon>
#include <QString>

namespace reader {

// The icon resource 1 of the executable at `path`; a null icon without one.
QIcon iconOfExecutable(const QString& path);

}  // namespace reader
