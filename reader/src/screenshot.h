#pragma once
// `--screenshot FILE.png`: once the start page has loaded, a picture of the
// reader window (or of its splash or about box) is written and the program
// ends: 0 when the picture was written, 1 otherwise.

#include <QObject>
#include <QSize>
#include <QString>

namespace reader {

class ReaderWindow;

enum class ScreenshotSubject { Window, Splash, About };

struct ScreenshotRequest {
    QString file;
    QSize size;  // invalid: the book's own size
    ScreenshotSubject subject = ScreenshotSubject::Window;
    QString search;  // searched for in the whole book before a picture of the window
};

// Starts the window for the picture and quits the application with the exit
// status when done.
void takeScreenshot(ReaderWindow& window, const ScreenshotRequest& request);

}  // namespace reader
