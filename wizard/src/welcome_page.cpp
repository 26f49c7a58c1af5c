#include "wizard_frame.h"
#include "wizard_pages.h"

namespace wizard {

void WelcomePage::addControls(TemplateLayout& layout) {
    layout.text(tr("开始进行 eBook 创建，单击[下一步]。"), {51, 25, 136, 8});
    layout.bullet({42, 28, 3, 3});
    layout.text(tr("终止该向导，单击[取消]。"), {51, 39, 113, 8});
    layout.bullet({42, 41, 3, 3});
}

void WelcomePage::onSetActive() {
    showPageTexts({tr("Quillbind 向导 - 欢迎使用"), tr("欢迎使用 Quillbind 向导"),
                   tr("该向导将帮助你一步一步的创建你的 eBook。"), false, tr("取消")});
    frame().enableNext(true);
}

}  // namespace wizard
