#pragma once
// Answering modal dialogs from a test: the handler runs inside the dialog's
// own event loop, once the dialog is the active modal widget.

#include <QWidget>

#include <functional>

namespace qbtest {

// Schedules `handler` for the next modal widget that comes up. The handler
// must close it (accept, reject, click a button).
void whenModalShows(std::function<void(QWidget*)> handler);

}  // namespace qbtest
