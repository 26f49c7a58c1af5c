/*
 * Carries out the UI requests with Qt: message boxes, file and folder dialogs, starting programs
 * or documents, and the progress window. Text arrives in the local 8-bit encoding and is converted
 * for Qt; chosen paths go back the same way, with native separators. The message, file and folder
 * dialogs block in exec() until the user has finished. An empty result from a file or folder
 * dialog means that it was cancelled or nothing was selected.
 */
#include "platform/qt/qt_ui_backend.h"

#include "platform/qt/file_filter.h"
#include "platform/qt/local_text.h"
#include "platform/shell_copy.h"
#include "platform/ui_console.h"
#include "progress_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

namespace {

QWidget* widgetOf(WindowHandle handle) { return static_cast<QWidget*>(handle); }

QMessageBox::StandardButtons standardButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only by a value outside the enum, which gets a plain OK box.
    return QMessageBox::Ok;
}

// The first button is the default one, as in a Windows message box.
QMessageBox::StandardButton firstButton(MessageButtons buttons) {
    return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel ? QMessageBox::Ok
                                                                                : QMessageBox::Yes;
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

MessageAnswer answerOf(int button, MessageButtons buttons) {
    switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    // A result that is none of the four buttons gets the default answer for the button set.
    default: return defaultAnswer(buttons);
    }
}

// Qt collapses runs of blanks in filter names; the type list is given the
// caller's texts back so that "图标文件   (*.ico)" shows as written. The
// details are hidden so that Qt reads the chosen filter by position.
void applyFilter(QFileDialog& dialog, const std::string& filter) {
    const QList<FileTypeFilter> entries = parseFileFilter(fromLocalText(filter));
    // Without a usable entry the dialog keeps Qt's own filter.
    if (entries.isEmpty()) return;
    QStringList qtFilters;
    for (const FileTypeFilter& entry : entries) qtFilters << entry.qtFilter;
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(qtFilters);
    // The list is found by the name Qt gives it inside the widget dialog, so the native dialog
    // must be off by now and the filters set, as they fill the list. If it isn't found, Qt's form
    // of the texts stays. Changing the item texts does not disturb the choice, which goes by
    // position.
    if (auto* typeList = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (qsizetype i = 0; i < entries.size() && i < typeList->count(); ++i)
            typeList->setItemText(static_cast<int>(i), entries[i].text);
    }
}

// The widget-based dialog keeps the exact texts and works the same on every
// desktop; it opens centred over its owner.
std::optional<std::string> runFileDialog(const FileDialogRequest& request,
                                         QFileDialog::AcceptMode mode) {
    QFileDialog dialog(widgetOf(request.owner));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Saving has to accept a name that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!request.title.empty()) dialog.setWindowTitle(fromLocalText(request.title));
    applyFilter(dialog, request.filter);
    // Added to a name typed without an extension: "notes" with "txt" becomes "notes.txt".
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(fromLocalText(request.defaultExtension));
    if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The folder is set before the file name, so that the name is selected within it.
    if (!request.initialFolder.empty()) dialog.setDirectory(fromLocalText(request.initialFolder));
    if (!request.fileName.empty()) dialog.selectFile(fromLocalText(request.fileName));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return toLocalText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

// A document is a local path, or a web or mail address handed on as it is.
QUrl documentUrl(const QString& document) {
    // A path such as /books/a.pdf has no scheme and becomes a file URL. The same happens to text
    // with a scheme other than the three below.
    const QUrl url(document, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"mailto"))
        return url;
    return QUrl::fromLocalFile(document);
}

}  // namespace

MessageAnswer QtUiBackend::messageBox(const MessageRequest& request) {
    QString text = fromLocalText(request.text);
    // Windows line ends are reduced to the single line feed that Qt uses, so no carriage return
    // stays in the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(qtIcon(request.icon), fromLocalText(request.caption), text,
                    standardButtons(request.buttons), widgetOf(request.owner));
    // Qt would otherwise guess the format and could take a message containing tags for rich text.
    box.setTextFormat(Qt::PlainText);
    if (!request.details.empty()) box.setDetailedText(fromLocalText(request.details));
    box.setDefaultButton(firstButton(request.buttons));
    return answerOf(box.exec(), request.buttons);
}

std::optional<std::string> QtUiBackend::openFile(const FileDialogRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtUiBackend::saveFile(const FileDialogRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptSave);
}

// A folder list with the prompt above it; the list is the widget form of
// Qt's own file dialog, embedded.
std::optional<std::string> QtUiBackend::browseFolder(const FolderDialogRequest& request) {
    QDialog frame(widgetOf(request.owner));
    frame.setWindowTitle(fromLocalText(request.title));
    auto* column = new QVBoxLayout(&frame);
    if (!request.prompt.empty()) {
        auto* prompt = new QLabel(fromLocalText(request.prompt), &frame);
        prompt->setTextFormat(Qt::PlainText);
        prompt->setWordWrap(true);
        column->addWidget(prompt);
    }
    auto* folders = new QFileDialog(&frame);
    // A QFileDialog is a window of its own by default; as a plain widget it can sit in the frame's
    // layout.
    folders->setWindowFlags(Qt::Widget);
    folders->setOption(QFileDialog::DontUseNativeDialog);
    folders->setOption(QFileDialog::ShowDirsOnly);
    folders->setFileMode(QFileDialog::Directory);
    if (!request.initialFolder.empty()) folders->setDirectory(fromLocalText(request.initialFolder));
    column->addWidget(folders);
    // The embedded dialog's own buttons finish only that dialog. Passing its result to done()
    // closes the frame with the same result, which exec() below then returns.
    QObject::connect(folders, &QFileDialog::finished, &frame, &QDialog::done);

    if (frame.exec() != QDialog::Accepted || folders->selectedFiles().isEmpty())
        return std::nullopt;
    // The list is a child of the frame and still alive here, so its selection can be read after
    // the frame has closed.
    return toLocalText(QDir::toNativeSeparators(folders->selectedFiles().constFirst()));
}

// A program is started detached with its arguments as a list, so one containing blanks stays a
// single argument. Other kinds go to the desktop's handler for the address or file. The result
// tells whether the start worked, not how the program ended.
bool QtUiBackend::shellStart(const ShellStartRequest& request) {
    const QString path = fromLocalText(request.path);
    if (request.kind == ShellStartKind::Program) {
        QStringList arguments;
        for (const std::string& argument : request.arguments) arguments << fromLocalText(argument);
        return QProcess::startDetached(path, arguments);
    }
    return QDesktopServices::openUrl(documentUrl(path));
}

bool QtUiBackend::shellCopy(const ShellCopyRequest& request) {
    return copyFileIntoFolder(*this, request);
}

std::unique_ptr<ProgressWindow> QtUiBackend::createProgressWindow(
    const ProgressWindowRequest& request) {
    return createQtProgressWindow(request);
}

// Null when no window of this application is active.
WindowHandle QtUiBackend::activeWindow() { return QApplication::activeWindow(); }

}  // namespace platform
