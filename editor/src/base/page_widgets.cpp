#include "base/page_widgets.h"

#include <algorithm>

#include "base/settings_page.h"

#include "platform/path.h"
#include "platform/qt/local_text.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace editor {
namespace {

// The context of this file's texts in the translations.
struct PageWidgets {
    Q_DECLARE_TR_FUNCTIONS(editor::PageWidgets)
};

}  // namespace

namespace {

// Returning the concrete widget type lets the factories create, name and return a control in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// "&Name:" -> "Name"; colons of either width end a caption.
QString accessibleText(QString text) {
    text.remove(QLatin1Char('&'));
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
    return text.trimmed();
}

}  // namespace

QLineEdit* lineEdit(const char* name) { return named(new QLineEdit, name); }

QPushButton* pushButton(const QString& text, const char* name) {
    return named(new QPushButton(text), name);
}

QPushButton* browseButton(const char* name) { return pushButton(PageWidgets::tr("浏览..."), name); }

QCheckBox* checkBox(const QString& text, const char* name) {
    return named(new QCheckBox(text), name);
}

QRadioButton* radioButton(const QString& text, const char* name) {
    return named(new QRadioButton(text), name);
}

// Radio buttons exclude each other by parent unless they are grouped, so a group is needed for
// separate choices under one parent, or for one choice spread over several. The owner deletes the
// group, not the buttons.
void makeExclusive(std::initializer_list<QAbstractButton*> buttons, QObject* owner) {
    auto* group = new QButtonGroup(owner);
    for (QAbstractButton* button : buttons) group->addButton(button);
}

QPushButton* linkButton(const QString& text, const char* name) {
    QPushButton* link = pushButton(text, name);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral(
        "QPushButton { color: palette(link); text-decoration: underline; border: none;"
        " padding: 1px 2px; text-align: left; }"
        "QPushButton:focus { outline: 1px dotted; }"));
    // The Maximum policy keeps the link from growing beyond its text, so empty space beside it
    // does not react to clicks.
    link->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return link;
}

// The buddy makes the caption's mnemonic key move the focus to the field. Screen readers get the
// same caption without the ampersand and the closing colon.
QLabel* caption(const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    field->setAccessibleName(accessibleText(text));
    return label;
}

QLabel* hint(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// The margins are zero so that a row lines up with single fields in the same form.
QWidget* row(std::initializer_list<QWidget*> widgets) {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        widget->setParent(holder);
        layout->addWidget(widget);
    }
    return holder;
}

// The stretch at the end takes the spare width, which keeps the widgets together at the left. The
// cast holds because row installs a QHBoxLayout.
QWidget* packedRow(std::initializer_list<QWidget*> widgets) {
    QWidget* holder = row(widgets);
    static_cast<QHBoxLayout*>(holder->layout())->addStretch();
    return holder;
}

QVBoxLayout* pageColumn(SettingsPage& page) { return new QVBoxLayout(&page); }

// An empty title gives a plain area without frame or margins instead of a group box. The growth
// policy is set explicitly because its default depends on the style.
QFormLayout* section(QVBoxLayout* column, const QString& title) {
    QWidget* area = title.isEmpty() ? new QWidget : new QGroupBox(title);
    auto* form = new QFormLayout(area);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    if (title.isEmpty()) form->setContentsMargins(0, 0, 0, 0);
    column->addWidget(area);
    return form;
}

// When shown is given, it goes into the form in place of the field, for example a row with the
// field and a browse button. The caption still belongs to the field, so its mnemonic reaches the
// input and not the row.
QLabel* addRow(QFormLayout* form, const QString& captionText, QWidget* field, QWidget* shown) {
    QLabel* label = caption(captionText, field);
    form->addRow(label, shown ? shown : field);
    return label;
}

PreviewPicture::PreviewPicture(const char* name, QSize frame, Fit fit) : fit_(fit) {
    setObjectName(QString::fromLatin1(name));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    // The frame width depends on the shape set just before. It is added on both sides so that the
    // picture itself gets the full requested size: a 1-pixel frame turns 100 x 80 into 102 x 82.
    const int border = 2 * frameWidth();
    setFixedSize(frame + QSize(border, border));
}

void PreviewPicture::refresh(const std::string& path) {
    if (path.empty()) return clear();
    const QString file = platform::fromLocalText(path);
    if (!QFileInfo(file).isFile()) return;
    const QImage image = QImageReader(file).read();
    if (image.isNull()) return;
    const QSize room = contentsRect().size();
    if (image.width() <= room.width() && image.height() <= room.height())
        setPixmap(QPixmap::fromImage(image));
    else if (fit_ == Fit::CutTopLeft)
        setPixmap(QPixmap::fromImage(image.copy(QRect(QPoint(0, 0), room))));
    else
        setPixmap(
            QPixmap::fromImage(image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The position starts at the minimum without writing to the buddy, whose text stays as it is until
// setPosition or a step. The arrow buttons take no focus, so typing can go on in the field, and
// they repeat while held down.
UpDown::UpDown(const char* name, QLineEdit* buddy, int minimum, int maximum)
    : buddy_(buddy), minimum_(minimum), maximum_(maximum), position_(minimum) {
    setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        connect(button, &QToolButton::clicked, this, [this, delta = delta] { step(delta); });
        layout->addWidget(button);
    }
    buddy_->installEventFilter(this);
}

// minimum must not exceed maximum, as std::clamp requires. The text is rewritten even when the
// position stays the same, so the field shows the clamped number.
void UpDown::setPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    buddy_->setText(QString::number(position_));
}

// Up and Down are consumed even while the control is disabled and step does nothing; other keys go
// on to the line edit.
bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A number typed into the field takes precedence over the stored position: after typing 7, one
// step up gives 8. If the text is no number, the step starts from the last position.
void UpDown::step(int delta) {
    if (!isEnabled()) return;
    bool isNumber = false;
    const int shown = buddy_->text().trimmed().toInt(&isNumber);
    setPosition((isNumber ? shown : position_) + delta);
}

void setGroupEnabled(std::initializer_list<QWidget*> group, bool enabled) {
    for (QWidget* widget : group) widget->setEnabled(enabled);
}

// The text is not trimmed here, so a field holding only blanks does not count as empty.
std::string dialogFolder(const QLineEdit* field, const std::string& whenEmpty) {
    const std::string path = fieldText(field);
    return path.empty() ? whenEmpty : platform::removeFileName(path);
}

// The copy is made within the same expression, while the string returned by fieldText still
// exists.
std::string trimmedPath(const QLineEdit* field) {
    return std::string(platform::trimBlanks(fieldText(field)));
}

std::string fieldText(const QLineEdit* field) { return platform::toLocalText(field->text()); }

std::optional<std::string> chooseFolder(platform::WindowHandle owner, const QString& prompt,
                                        const std::string& initialFolder) {
    platform::FolderDialogRequest request;
    request.owner = owner;
    request.title = platform::toLocalText(PageWidgets::tr("浏览文件夹"));
    request.prompt = platform::toLocalText(prompt);
    request.initialFolder = initialFolder;
    return platform::ui().browseFolder(request);
}

}  // namespace editor
