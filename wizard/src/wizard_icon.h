#pragma once

#include <QIcon>

namespace wizard {

// The wizard's icon (window and header): a closed book with a quill, drawn at
// every size it is asked for.
QIcon wizardIcon();

}  // namespace wizard
