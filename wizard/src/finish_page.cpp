#include "wizard_frame.h"
#include "wizard_pages.h"

namespace wizard {

void FinishPage::addControls(TemplateLayout& layout) {
    layout.text(tr("单击[完成]关闭向导窗口。"), {53, 25, 115, 8});
    layout.bullet({43, 28, 3, 3});
    layout.text(tr("你可以通过在主工具栏上的编译按钮来编译这个 eBook 了。"), {53, 37, 225, 8});
    layout.bullet({43, 40, 3, 3});
}

void FinishPage::onSetActive() {
    showPageTexts({tr("Quillbind 向导 - 完成!"), tr("你已经准备好编译你的 eBook 了!"), QString(),
                   true, tr("完成")});
    // The Back caption keeps this form when the user goes back.
    frame().setBackCaption(tr("<< 返回"));
    frame().enableNext(false);
}

bool FinishPage::onFinish() {
    // IQBWizard::Run documents 1 for closing on this page and -1 otherwise.
    frame().setWizardResult(1);
    return true;
}

}  // namespace wizard
