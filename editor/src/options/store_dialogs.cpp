/*
 * Builds the two modal-style settings dialogs in code and moves values between their controls and
 * a store owned by the caller. Each constructor fills the controls from the store, adds the shared
 * confirm row and ends with finishDialog, which needs the complete layout. Confirming copies the
 * controls into the store, saves it and accepts; cancelling only rejects, so edits live in the
 * controls until then. Both dialogs keep a reference to their store, which must outlive them.
 */
#include "options/store_dialogs.h"

#include "base/link_caption.h"

#include "platform/qt/dialog_geometry.h"
#include "platform/qt/fonts.h"
#include "platform/qt/local_text.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {
namespace {

// The context of the texts the two dialogs share, in the translations.
struct StoreDialogs {
    Q_DECLARE_TR_FUNCTIONS(editor::StoreDialogs)
};

// A fixed dialog of at least `clientSize`, centred on its owner.
void finishDialog(QDialog& dialog, QWidget* owner, QSize clientSize) {
    // The order matters: activating the layout brings the size hint up to date, the hint decides
    // the fixed size, and centring needs the final size.
    dialog.layout()->activate();
    // The larger width and the larger height are taken separately: with 314 x 159 asked for and a
    // hint of 330 x 150, the dialog becomes 330 x 159.
    dialog.setFixedSize(clientSize.expandedTo(dialog.minimumSizeHint()));
    platform::centreOverOwner(&dialog, owner);
}

// The dialog's foot: "确定" and "取消" as link captions, right-aligned.
QLayout* confirmRow(QDialog& dialog, const std::function<void()>& confirm) {
    auto* ok = new LinkCaption(StoreDialogs::tr("确定"), Glyph::Ok, &dialog);
    ok->setObjectName(QStringLiteral("LinkOk"));
    auto* cancel = new LinkCaption(StoreDialogs::tr("取消"), Glyph::Cancel, &dialog);
    cancel->setObjectName(QStringLiteral("LinkCancel"));
    // The dialog is the context object, so the connection ends with it and the callback, which
    // captures the dialog, cannot run after it is gone.
    QObject::connect(ok, &LinkCaption::activated, &dialog, confirm);
    QObject::connect(cancel, &LinkCaption::activated, &dialog, &QDialog::reject);
    // The row has no parent yet; it gets one when the caller adds it to the dialog's layout.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

Qt::WindowFlags dialogFlags() { return platform::kDialogFlags | Qt::MSWindowsFixedSizeDialogHint; }

}  // namespace

TFormOptions::TFormOptions(TQBOptions& options, QWidget* owner)
    : QDialog(owner, dialogFlags()), options_(options) {
    setObjectName(QStringLiteral("TFormOptions"));
    setWindowTitle(tr("选项"));
    setFont(platform::chineseDialogFont());

    auto* startup = new QGroupBox(tr("启动"), this);
    // Radio buttons with the same parent exclude one another, so the three need no button group as
    // long as all are children of this box.
    radioNew_ = new QRadioButton(tr("创建一个空 eBook 方案"), startup);
    radioNew_->setObjectName(QStringLiteral("RadioNew"));
    radioNewWizard_ = new QRadioButton(tr("使用 eBook 向导创建一个 eBook"), startup);
    radioNewWizard_->setObjectName(QStringLiteral("RadioNewWizard"));
    // Kept only as a local: confirm takes this choice to be the one left when neither of the other
    // two is checked. A further button would need a member and a branch of its own there.
    auto* radioLastOpened = new QRadioButton(tr("载入上次打开的 eBook 方案"), startup);
    radioLastOpened->setObjectName(QStringLiteral("RadioLastOpened"));
    auto* column = new QVBoxLayout(startup);
    for (QRadioButton* radio : {radioNew_, radioNewWizard_, radioLastOpened})
        column->addWidget(radio);

    // A new StartupAction needs a case here as well as a branch in confirm; without the case no
    // button is checked, and confirm would then store LastOpened.
    switch (options.startup) {
    case StartupAction::New: radioNew_->setChecked(true); break;
    case StartupAction::NewWizard: radioNewWizard_->setChecked(true); break;
    case StartupAction::LastOpened: radioLastOpened->setChecked(true); break;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(startup);
    layout->addStretch();
    layout->addLayout(confirmRow(*this, [this] { confirm(); }));
    finishDialog(*this, owner, QSize(314, 159));
}

void TFormOptions::confirm() {
    if (radioNew_->isChecked()) {
        options_.startup = StartupAction::New;
    } else if (radioNewWizard_->isChecked()) {
        options_.startup = StartupAction::NewWizard;
    } else {
        options_.startup = StartupAction::LastOpened;
    }
    // Saved before accept, so the stored settings are already written when the caller learns that
    // the dialog was confirmed.
    options_.save();
    accept();
}

TFormProjectDefaultSetting::TFormProjectDefaultSetting(TProjectDefaultSetting& defaults,
                                                       QWidget* owner)
    : QDialog(owner, dialogFlags()), defaults_(defaults) {
    setObjectName(QStringLiteral("TFormProjectDefaultSetting"));
    setWindowTitle(tr("方案默认设置"));
    setFont(platform::chineseDialogFont());

    // The fields start as children of the dialog; adding them to a form layout moves them into the
    // group box that the layout belongs to.
    const auto edit = [this](const char* name, const std::string& value) {
        auto* field = new QLineEdit(platform::fromLocalText(value), this);
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };

    auto* author = new QGroupBox(tr("作者信息"), this);
    editAuthor_ = edit("EditAuthor", defaults.author);
    editHomePage_ = edit("EditHomePage", defaults.homepage);
    editEMail_ = edit("EditEMail", defaults.email);
    editCopyright_ = edit("EditCopyright", defaults.copyright);
    auto* authorForm = new QFormLayout(author);
    authorForm->addRow(tr("作者"), editAuthor_);
    authorForm->addRow(tr("主页"), editHomePage_);
    authorForm->addRow(QStringLiteral("Email:"), editEMail_);
    authorForm->addRow(tr("版权"), editCopyright_);

    auto* compiler = new QGroupBox(tr("编译程序选项"), this);
    editTargetDirectory_ = edit("EditTargetDirectory", defaults.target_directory);
    auto* browse = new QPushButton(tr("浏览..."), compiler);
    browse->setObjectName(QStringLiteral("BtnBrowseTargetDirectory"));
    // Enter in a field of the dialog must not open the folder browser.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] { browseTargetDirectory(); });
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(editTargetDirectory_, 1);
    targetRow->addWidget(browse);
    // These two exclude each other through their shared parent. Only this one is a member, since
    // its state alone gives the boolean that confirm stores: unchecked means the better ratio.
    radioFasterSpeed_ = new QRadioButton(tr("最快压缩速度"), compiler);
    radioFasterSpeed_->setObjectName(QStringLiteral("RadioFasterSpeed"));
    auto* radioBetterRatio = new QRadioButton(tr("最好压缩比率"), compiler);
    radioBetterRatio->setObjectName(QStringLiteral("RadioBetterRatio"));
    (defaults.faster_compress_speed ? radioFasterSpeed_ : radioBetterRatio)->setChecked(true);
    auto* compressRow = new QHBoxLayout;
    compressRow->addWidget(radioFasterSpeed_);
    compressRow->addWidget(radioBetterRatio);
    compressRow->addStretch();
    chkSelfExecutable_ = new QCheckBox(tr("创建自解压 eBook"), compiler);
    chkSelfExecutable_->setObjectName(QStringLiteral("ChkSelfExecutable"));
    chkSelfExecutable_->setChecked(defaults.self_executable);
    auto* compilerForm = new QFormLayout(compiler);
    // Adding the row to the form also gives the target field its final parent, the compiler box.
    compilerForm->addRow(tr("目标目录"), targetRow);
    compilerForm->addRow(QString(), compressRow);
    compilerForm->addRow(QString(), chkSelfExecutable_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(author);
    layout->addWidget(compiler);
    layout->addStretch();
    layout->addLayout(confirmRow(*this, [this] { confirm(); }));
    finishDialog(*this, owner, QSize(457, 276));
}

void TFormProjectDefaultSetting::browseTargetDirectory() {
    // Starts from the text in the field, which may be an edit not yet confirmed, rather than from
    // the stored directory.
    const QString current = editTargetDirectory_->text();
    platform::FolderDialogRequest request;
    request.owner = this;
    request.title = platform::toLocalText(tr("浏览文件夹"));
    // QDir takes an empty path for the current directory, which exists, so emptiness is tested
    // first. A path that does not exist is not passed on either, and the request keeps its default
    // initial folder.
    if (!current.isEmpty() && QDir(current).exists())
        request.initialFolder = platform::toLocalText(current);
    // A cancelled browse yields no value and leaves the field alone. A chosen folder changes only
    // the field; the store gets it in confirm.
    if (const auto folder = platform::ui().browseFolder(request))
        editTargetDirectory_->setText(platform::fromLocalText(*folder));
}

void TFormProjectDefaultSetting::confirm() {
    // The texts are taken as they stand, with no check: an empty author or a target directory that
    // does not exist is stored too.
    defaults_.author = platform::toLocalText(editAuthor_->text());
    defaults_.homepage = platform::toLocalText(editHomePage_->text());
    defaults_.email = platform::toLocalText(editEMail_->text());
    defaults_.copyright = platform::toLocalText(editCopyright_->text());
    defaults_.target_directory = platform::toLocalText(editTargetDirectory_->text());
    defaults_.faster_compress_speed = radioFasterSpeed_->isChecked();
    defaults_.self_executable = chkSelfExecutable_->isChecked();
    // Comes after all the copies, since save writes the store as it is at that moment.
    defaults_.save();
    accept();
}

}  // namespace editor
