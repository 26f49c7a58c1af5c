#include "previews/about_previews.h"

#include "base/page_rules.h"

#include "platform/path.h"
#include "platform/qt/dialog_geometry.h"
#include "platform/qt/local_text.h"
#include "platform/qt/offline_web.h"
#include "platform/ui.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

constexpr QSize kAboutPreviewSize(430, 306);
constexpr int kHeaderHeight = 77;
// The size used for a dimension that the width and height texts do not supply.
constexpr QSize kAboutDlgUserSize(411, 280);

// The built-in header: a band with an open book and the word "eBook".
QPixmap builtInHeader() {
    QPixmap picture(kAboutPreviewSize.width(), kHeaderHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, picture.width(), 0);
    band.setColorAt(0, QColor(0x1C, 0x4E, 0x9C));
    band.setColorAt(1, QColor(0xFF, 0xFF, 0xFF));
    // The band stops 6 pixels short of the picture's height, 77 - 6 = 71, which leaves a white
    // strip along the bottom.
    painter.fillRect(QRect(0, 0, picture.width(), kHeaderHeight - 6), band);
    // An open book: two pages and a spine.
    painter.setPen(QPen(QColor(0x9C, 0x3A, 0x22), 2));
    painter.setBrush(QColor(0xFA, 0xF3, 0xDC));
    // Both pages contain the edge from (52, 26) to (52, 58). Its outline, drawn by both polygons,
    // is the spine, and the outer edges stand 6 pixels higher.
    painter.drawPolygon(QPolygon({{24, 20}, {52, 26}, {52, 58}, {24, 52}}));
    painter.drawPolygon(QPolygon({{80, 20}, {52, 26}, {52, 58}, {80, 52}}));
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text box starts at x = 100, clear of the book, whose right edge is at 80. Its height
    // matches the band's, so the word is centred on the band and not on the whole picture.
    painter.drawText(QRect(100, 0, 320, kHeaderHeight - 6), Qt::AlignVCenter,
                     QStringLiteral("eBook"));
    return picture;
}

// The built-in logo: a 28 by 28 book.
QPixmap builtInLogo() {
    QPixmap picture(28, 28);
    // A new pixmap has undefined contents, so it is cleared before painting; transparent lets the
    // frame's background show around the book.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x5A, 0x20, 0x12), 1));
    painter.setBrush(QColor(0x9C, 0x3A, 0x22));
    painter.drawRoundedRect(QRectF(5, 3, 18, 22), 2, 2);
    painter.fillRect(QRectF(9, 7, 10, 3), QColor(0xF4, 0xE1, 0xA6));
    return picture;
}

QLabel* valueLabel(const QString& text, const char* name, bool link = false) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    // The texts come from the project's fields. Plain text shows characters such as < and & as
    // typed, where Qt's automatic detection could take them for markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A link is a matter of looks here: underlined and blue, but still selectable text that opens
    // nothing when clicked.
    if (link) {
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(palette);
    }
    return label;
}

}  // namespace

QString TFormAboutPreview::defaultCopyright() {
    return tr("版权所有 (C) 本书作者。保留所有权利。");
}

TFormAboutPreview::TFormAboutPreview(QWidget* owner, const editor::BookDetails& details,
                                     const QString& backgroundImage)
    : QDialog(owner, platform::kDialogFlags | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("TFormAboutPreview"));
    setWindowTitle(tr("关于"));
    setFixedSize(kAboutPreviewSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);

    QWidget* band = platform::whiteBand(this);
    band->setFixedHeight(kHeaderHeight);
    auto* header = new QLabel(band);
    header->setObjectName(QStringLiteral("ImageHeader"));
    header->setGeometry(0, 0, kAboutPreviewSize.width(), kHeaderHeight);
    header->setAlignment(Qt::AlignCenter);
    header->setPixmap(builtInHeader());
    if (!backgroundImage.isEmpty()) {
        header->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const QImage picture = QImageReader(backgroundImage).read();
        if (!picture.isNull()) header->setPixmap(QPixmap::fromImage(picture));
    }
    column->addWidget(band);

    auto* body = new QGridLayout;
    body->setContentsMargins(10, 6, 10, 0);
    auto* logoFrame = new QFrame;
    logoFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    logoFrame->setFixedSize(30, 30);
    auto* logo = new QLabel(logoFrame);
    logo->setGeometry(1, 1, 28, 28);
    logo->setPixmap(builtInLogo());
    body->addWidget(logoFrame, 0, 0, Qt::AlignTop);

    auto* values = new QGridLayout;
    values->setVerticalSpacing(1);
    const struct {
        QString caption;
        QLabel* value;
    } lines[] = {
        {tr("名称:"), valueLabel(details.title, "LabelTitle")},
        {tr("ID："), valueLabel(details.id, "LabelId")},
        {tr("作者:"), valueLabel(details.author, "LabelAuthor")},
        {tr("主页:"), valueLabel(details.homepage, "LabelHomePage", true)},
        {QStringLiteral("Email:"), valueLabel(details.email, "LabelEmail", true)},
        {tr("日期:"),
         valueLabel(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), "LabelDate")},
    };
    for (int line = 0; line < int(std::size(lines)); ++line) {
        values->addWidget(new QLabel(lines[line].caption), line, 0);
        values->addWidget(lines[line].value, line, 1);
    }
    values->setColumnStretch(1, 1);
    body->addLayout(values, 0, 1);

    auto* comments = new QPlainTextEdit(details.comments);
    comments->setObjectName(QStringLiteral("MemoComments"));
    comments->setReadOnly(true);
    comments->setFrameShape(QFrame::NoFrame);
    comments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    comments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    comments->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette grey = comments->palette();
    grey.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    comments->setPalette(grey);
    body->addWidget(comments, 1, 1);
    body->setRowStretch(1, 1);
    body->setColumnStretch(1, 1);
    column->addLayout(body, 1);

    column->addWidget(platform::etchedLine(this));
    QLabel* copyright = valueLabel(
        details.copyright.isEmpty() ? defaultCopyright() : details.copyright, "LabelCopyright");
    copyright->setContentsMargins(10, 0, 10, 0);
    column->addWidget(copyright);

    platform::centreOverOwner(this, owner);
}

TFormAboutDlgUser::TFormAboutDlgUser(QWidget* owner, const QString& widthText,
                                     const QString& heightText, const QString& contentFile,
                                     const QString& sourceFolder)
    : QDialog(owner, platform::kDialogFlags),
      view_((new platform::OfflineWeb(std::make_unique<platform::FolderWebContent>(sourceFolder),
                                      this))
                ->createView(this)) {
    setObjectName(QStringLiteral("TFormAboutDlgUser"));
    setWindowTitle(tr("关于"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // The page takes the keys while it has the focus; Esc still closes the
    // dialog, as it closes every other.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QDialog::reject);

    QSize size = kAboutDlgUserSize;
    const editor::AboutDialogSize given = editor::aboutDialogSize(
        platform::toLocalText(widthText), platform::toLocalText(heightText));
    if (given.width) size.setWidth(*given.width);
    if (given.height) size.setHeight(*given.height);
    resize(size);
    platform::centreOverOwner(this, owner);
    if (given.badText) {
        platform::showMessage(owner, "'" + *given.badText + "' is not a valid integer value",
                              "Quillbind", platform::MessageButtons::Ok,
                              platform::MessageIcon::Error);
        return;
    }
    // The page as the book will hold it: its path below the source folder.
    const std::optional<std::string> inBook =
        sourceFolder.isEmpty()
            ? std::nullopt
            : platform::pathBelowFolder(
                  platform::toLocalText(QFileInfo(sourceFolder).absoluteFilePath()),
                  platform::toLocalText(QFileInfo(contentFile).absoluteFilePath()));
    if (!inBook) {
        view_->setHtml(
            QStringLiteral("<p>%1</p>").arg(tr("这个文件不在源文件夹中，电子书里不会有它。")));
        return;
    }
    view_->setUrl(platform::bookUrl(QLatin1Char('/') +
                                    QDir::fromNativeSeparators(platform::fromLocalText(*inBook))));
}
