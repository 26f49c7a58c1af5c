#pragma once
// TFormCompilingProgress: the progress window of one compilation, and the
// engine's progress sink while it runs.

#include "engine/qbcore.h"
#include "platform/owned_com_object.h"

#include <QDialog>

#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace editor {

class TFormMain;

// The progress window of one compilation. It cannot be closed by the user:
// the compile command frees it. Its Cancel button asks first, then asks the
// engine to stop at its next file.
class TFormCompilingProgress final
    : public QDialog,
      public platform::OwnedComObject<IQBProgressSink, IID_IQBProgressSink> {
    Q_OBJECT

public:
    // Takes a reference on `engine`, released when the window is freed;
    // without an engine (an export), the caller asks cancelRequested().
    TFormCompilingProgress(TFormMain& owner, IQBCore* engine);
    ~TFormCompilingProgress() override;

    platform::HRESULT QB_STDCALL SetRange(std::int32_t count) override;
    // Shows the file, advances the bar, and processes pending events so that
    // painting and the Cancel button work during the compilation.
    platform::HRESULT QB_STDCALL Step(const char* path) override;
    // The engine waits for its workers: painting and Cancel go on.
    platform::HRESULT QB_STDCALL Reserved() override;
    // Hands the text to the main window, which shows it once it is idle.
    platform::HRESULT QB_STDCALL Message(const char* text) override;

    // After a compilation: checks the links of the saved project as
    // `qbc build` does and shows its one line ("3 个失效的链接 — 详见 qbc
    // check"). The window paints meanwhile; Cancel has nothing left to stop.
    void showLinkSummary(const std::string& projectFile);

    // Whether the user has confirmed Cancel.
    bool cancelRequested() const { return cancelRequested_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc closes nothing either.
    void reject() override {}

private:
    void cancelPressed();

    TFormMain& owner_;
    IQBCore* engine_;
    QLabel* fileLabel_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    bool cancelRequested_ = false;
};

}  // namespace editor
