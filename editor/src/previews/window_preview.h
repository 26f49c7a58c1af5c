#pragma once
// TFormWindowPreview: the window page's picture of the reader window's frame
// ("我的 EBook"): its border style, its caption bar and the border icons the
// reader will show. It is drawn as a child of the page; a request to close
// it is refused.

#include "project/project_settings.h"

#include <QWidget>

#include <cstdint>

class TFormWindowPreview final : public QWidget {
    Q_OBJECT

public:
    explicit TFormWindowPreview(QWidget* parent = nullptr);

    void setBorderStyle(project::BorderStyle style);
    // kBorderIcon* bits of the icons shown on the caption bar.
    void setBorderIcons(std::uint8_t icons);

    project::BorderStyle borderStyle() const { return style_; }
    std::uint8_t borderIcons() const { return hasCaptionBar() ? icons_ : 0; }
    bool hasCaptionBar() const { return style_ != project::BorderStyle::None; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    project::BorderStyle style_ = project::BorderStyle::Sizeable;
    std::uint8_t icons_ =
        project::kBorderIconClose | project::kBorderIconMinimize | project::kBorderIconMaximize;
};
