#pragma once
// The dialogs of the program options and the project defaults. Each shows the
// store's current values; "确定" copies the controls into the store and saves
// it at once, "取消" closes without touching it.

#include "options/stores.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace editor {

class TFormOptions : public QDialog {
    Q_OBJECT

public:
    TFormOptions(TQBOptions& options, QWidget* owner);

private:
    void confirm();

    TQBOptions& options_;
    QRadioButton* radioNew_;
    QRadioButton* radioNewWizard_;
};

class TFormProjectDefaultSetting : public QDialog {
    Q_OBJECT

public:
    TFormProjectDefaultSetting(TProjectDefaultSetting& defaults, QWidget* owner);

private:
    void browseTargetDirectory();
    void confirm();

    TProjectDefaultSetting& defaults_;
    QLineEdit* editAuthor_;
    QLineEdit* editHomePage_;
    QLineEdit* editEMail_;
    QLineEdit* editCopyright_;
    QLineEdit* editTargetDirectory_;
    QRadioButton* radioFasterSpeed_;
    QCheckBox* chkSelfExecutable_;
};

}  // namespace editor
