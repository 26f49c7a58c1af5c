#include "about_dialog.h"

#include "book_web.h"
#include "reader_settings.h"

#include "platform/qt/dialog_geometry.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace reader {
namespace {

// The width also fixes the width of the whole built-in dialog, so the band reaches from edge to
// edge.
constexpr QSize kHeaderSize{430, 77};
constexpr int kLogoSide = 28;

// Drawn at the screen's pixel density (`pixelRatio`), so its text is as sharp
// as the window's at any scale.
QPixmap headerBand(const ReaderSettings& settings, const QPixmap& background, qreal pixelRatio) {
    QPixmap band(kHeaderSize * pixelRatio);
    band.setDevicePixelRatio(pixelRatio);
    band.fill(Qt::white);
    QPainter painter(&band);
    if (!background.isNull()) {
        painter.drawPixmap(0, 0, background);  // anchored at its top-left corner
        return band;
    }
    QLinearGradient shade(0, 0, kHeaderSize.width(), 0);
    shade.setColorAt(0, QColor(0x2c, 0x4a, 0x7a));
    shade.setColorAt(1, QColor(0x6f, 0x93, 0xc4));
    const QRect area(QPoint(), kHeaderSize);
    painter.fillRect(area, shade);
    QFont font = painter.font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area.adjusted(18, 0, -18, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(settings.bookName, Qt::ElideRight,
                                                      kHeaderSize.width() - 36));
    return band;
}

// Web and mail addresses as links; anything else as plain text.
QLabel* addressLabel(const QString& address, const QString& scheme, QWidget* parent) {
    auto* label = new QLabel(parent);
    // An empty label is returned rather than null, so the form row remains in place with nothing
    // beside its caption.
    if (address.isEmpty()) return label;
    QString target = address;
    // An address without a colon gets the given scheme, but only in the link's target; the visible
    // text stays as the author wrote it.
    if (!target.contains(QLatin1Char(':'))) target.prepend(scheme);
    // Both parts are escaped, otherwise a quote or angle bracket in the address would end the
    // attribute or be read as markup.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(target.toHtmlEscaped(), address.toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label only reports a click, and the handler opens the link if isExternalUrl accepts it.
    // Having the label as context ends the connection together with it.
    QObject::connect(label, &QLabel::linkActivated, label, [label](const QString& link) {
        const QUrl url(link);
        if (isExternalUrl(url)) openExternally(url, label);
    });
    return label;
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Without this, QLabel would guess the format, and a title containing tags could be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// Takes the top-left corner without scaling. A picture of 40 x 20 becomes 28 x 20, and one that is
// smaller both ways keeps its size.
QPixmap logoPicture(const QPixmap& picture) {
    return picture.copy(0, 0, std::min(picture.width(), kLogoSide),
                        std::min(picture.height(), kLogoSide));
}

AboutDialog::AboutDialog(const ReaderSettings& settings, const QPixmap& header, const QPixmap& logo,
                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("About"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);

    auto* band = new QLabel(this);
    band->setPixmap(headerBand(settings, header, devicePixelRatioF()));
    band->setFixedSize(kHeaderSize);
    layout->addWidget(band);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(14, 8, 14, 0);
    auto* logoFrame = new QLabel(this);
    logoFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    logoFrame->setFixedSize(kLogoSide + 2, kLogoSide + 2);
    logoFrame->setAlignment(Qt::AlignCenter);
    if (!logo.isNull()) logoFrame->setPixmap(logoPicture(logo));
    body->addWidget(logoFrame, 0, Qt::AlignTop);

    auto* details = new QFormLayout;
    details->setLabelAlignment(Qt::AlignLeft);
    details->addRow(tr("Title:"), plainLabel(settings.bookName, this));
    details->addRow(tr("Book ID:"), plainLabel(settings.guid, this));
    details->addRow(tr("Publisher:"), plainLabel(settings.publisher, this));
    details->addRow(tr("Home page:"),
                    addressLabel(settings.homePage, QStringLiteral("http://"), this));
    details->addRow(tr("E-mail:"), addressLabel(settings.email, QStringLiteral("mailto:"), this));
    body->addLayout(details, 1);
    layout->addLayout(body);

    auto* comments = new QPlainTextEdit(settings.otherInfo, this);
    comments->setReadOnly(true);
    comments->setFrameStyle(QFrame::NoFrame);
    comments->setStyleSheet(QStringLiteral("background: #f0f0f0"));
    comments->setFixedHeight(80);
    auto* commentsRow = new QHBoxLayout;
    commentsRow->setContentsMargins(14, 0, 14, 0);
    commentsRow->addWidget(comments);
    layout->addLayout(commentsRow);

    layout->addWidget(platform::etchedLine(this));

    const QString copyright = settings.copyright.isEmpty()
                                  ? tr("All rights reserved by the author.")
                                  : settings.copyright;
    auto* copyrightRow = new QHBoxLayout;
    copyrightRow->setContentsMargins(14, 0, 14, 0);
    copyrightRow->addWidget(plainLabel(copyright, this), 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    copyrightRow->addWidget(buttons);
    layout->addLayout(copyrightRow);

    setFixedWidth(kHeaderSize.width());
}

AboutPageDialog::AboutPageDialog(const ReaderSettings& settings, platform::OfflineWeb& web,
                                 QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("About"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWebEngineView* view = web.createView(this);
    layout->addWidget(view);
    // The author's size is just the starting size; unlike the built-in box, this window can be
    // resized.
    resize(settings.aboutPageSize);
    view->load(bookUrl(settings.aboutPage));
}

}  // namespace reader
