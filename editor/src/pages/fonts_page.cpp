/*
 * Lays out a font list with an add and a remove button, all three disabled, and a hint that sends
 * the author to @font-face rules in the book's stylesheets. The page takes no part in filling or
 * storing, so it has no bindings and keeps no pointers to its controls.
 */
#include "pages/fonts_page.h"

#include "base/page_widgets.h"

#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

FontsPage::FontsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : SettingsPage(key, heading, host, parent) {
    QVBoxLayout* column = pageColumn(*this);
    QFormLayout* form = section(column);
    auto* fonts = new QListWidget;
    fonts->setObjectName(QStringLiteral("tvEmbededFonts"));
    QPushButton* add = pushButton(tr("添加..."), "BtnAddFont");
    QPushButton* remove = pushButton(tr("删除"), "BtnDeleteFont");
    auto* buttons = new QWidget;
    auto* buttonColumn = new QVBoxLayout(buttons);
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->addWidget(add);
    buttonColumn->addWidget(remove);
    // The stretch takes the spare height, so both buttons stay at the top beside the list.
    buttonColumn->addStretch();
    addRow(form, tr("内嵌字体"), fonts, row({fonts, buttons}));
    setGroupEnabled({fonts, add, remove}, false);
    column->addWidget(
        hint(tr("eBook 查看器使用你的样式表所带的字体：把字体文件放在 eBook "
                "源文件夹中，并在样式表中用 @font-face 引用它们。")));
    column->addStretch();
}

}  // namespace editor
