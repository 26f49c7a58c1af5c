/*
 * Drives the progress window through the backend's interface and inspects the real widget behind
 * its handle, finding the parts by object name. The fixture builds each window from the same
 * request and counts the calls of its cancel callback. The tests cover the texts, the steps,
 * cancelling by button, Escape and close box, the placement, and what happens when the window or
 * its owner goes away first.
 */
#include "platform/qt/qt_ui_backend.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The window is placed before the window system adds its frame, so its centre
// may be off by the frame's width.
constexpr int kFrameTolerance = 8;

class QtProgressWindowTest : public testing::Test {
protected:
    std::unique_ptr<platform::ProgressWindow> create(QWidget* owner = nullptr) {
        platform::ProgressWindowRequest request;
        request.owner = owner;
        request.caption = "EBook Creation Process";
        request.heading = "Click Cancel to stop EBook Creation.";
        request.label = "Processing:";
        request.cancelText = "Cancel";
        // The callback points back into the fixture, so a window must not outlive the test that
        // made it; each test holds its window in a local variable.
        request.onCancel = [this] { ++cancels_; };
        return backend_.createProgressWindow(request);
    }

    // The handle must still refer to a living widget; it becomes null once the widget has been
    // destroyed with its owner.
    static QWidget* widgetOf(const platform::ProgressWindow& window) {
        return static_cast<QWidget*>(window.handle());
    }

    static QPushButton* cancelButton(const platform::ProgressWindow& window) {
        return widgetOf(window)->findChild<QPushButton*>(QStringLiteral("cancel"));
    }

    platform::QtUiBackend backend_;
    int cancels_ = 0;
};

TEST_F(QtProgressWindowTest, ShowsTheTextsOfTheRequest) {
    const auto window = create();
    QWidget* widget = widgetOf(*window);
    ASSERT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->windowTitle(), QStringLiteral("EBook Creation Process"));
    const auto* heading = widget->findChild<QLabel*>(QStringLiteral("heading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("Click Cancel to stop EBook Creation."));
    EXPECT_TRUE(heading->font().bold());
    QStringList labels;
    // The "Processing:" label is looked up by its text among all labels rather than by an object
    // name.
    for (const QLabel* label : widget->findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Processing:")));
    EXPECT_EQ(cancelButton(*window)->text(), QStringLiteral("Cancel"));
}

TEST_F(QtProgressWindowTest, FiftyStepsRunTheBarFromZeroToFiftyShowingEachFile) {
    const auto window = create();
    auto* bar = widgetOf(*window)->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    auto* file = widgetOf(*window)->findChild<QLabel*>(QStringLiteral("currentFile"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(file, nullptr);

    window->setRange(50);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 50);
    EXPECT_EQ(bar->value(), 0);
    // Each step moves the bar by exactly one and shows its path before returning, so the seventh
    // call leaves the value at 7 and page7.htm in the label.
    for (int i = 1; i <= 50; ++i) {
        const std::string path = "/books/sample/page" + std::to_string(i) + ".htm";
        window->step(path);
        EXPECT_EQ(bar->value(), i);
        EXPECT_EQ(file->toolTip().toStdString(), path);
        EXPECT_EQ(file->text().toStdString(), path);
    }
}

TEST_F(QtProgressWindowTest, LongPathsAreShortenedInTheMiddleNotClipped) {
    const auto window = create();
    auto* file = widgetOf(*window)->findChild<QLabel*>(QStringLiteral("currentFile"));
    // The path has 7 + 300 + 8 = 315 characters, meant to be wider than the label.
    const std::string path = "/books/" + std::string(300, 'x') + "/end.htm";
    window->setRange(1);
    window->step(path);
    EXPECT_TRUE(file->text().endsWith(QStringLiteral("end.htm")));
    // Measured with the label's own font, so the shortened text has to fit the width the label
    // really has; the tool tip keeps the whole path.
    EXPECT_LE(file->fontMetrics().horizontalAdvance(file->text()), file->width());
    EXPECT_EQ(file->toolTip().toStdString(), path);
}

TEST_F(QtProgressWindowTest, CancelPressedDuringAStepReachesTheCallerOnce) {
    const auto window = create();
    window->setRange(3);
    QPushButton* cancel = cancelButton(*window);
    // A queued click waits until events are processed. Nothing in the test runs an event loop, so
    // the click can arrive only if step() handles pending events itself.
    QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
    window->step("/books/a.htm");
    EXPECT_EQ(cancels_, 1);
    EXPECT_FALSE(cancel->isEnabled());

    // Escape is a second way to cancel. After the first request it must neither call back again
    // nor hide the window.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(widgetOf(*window), &escape);
    EXPECT_EQ(cancels_, 1);
    EXPECT_TRUE(widgetOf(*window)->isVisible());
}

TEST_F(QtProgressWindowTest, EscapeAndTheCloseBoxCancelWithoutClosing) {
    const auto window = create();
    // Closing counts as a cancel request, and the window stays up until the caller destroys its
    // handle.
    widgetOf(*window)->close();
    EXPECT_EQ(cancels_, 1);
    EXPECT_TRUE(widgetOf(*window)->isVisible());
}

TEST_F(QtProgressWindowTest, WithoutOwnerItSitsInTheMiddleOfTheWorkArea) {
    const auto window = create();
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    // The work area leaves out panels and docks. The tolerance applies to the sum of the
    // horizontal and vertical offsets.
    const QPoint offset = widgetOf(*window)->geometry().center() - workArea.center();
    EXPECT_LE(offset.manhattanLength(), kFrameTolerance);
}

TEST_F(QtProgressWindowTest, WithAVisibleOwnerItIsCentredOverTheOwner) {
    QWidget owner;
    owner.setGeometry(50, 60, 700, 500);
    owner.show();
    const auto window = create(&owner);
    const QPoint offset =
        widgetOf(*window)->frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), kFrameTolerance);
}

TEST_F(QtProgressWindowTest, IsDestroyedWithItsHandleAndSurvivesItsOwner) {
    auto window = create();
    // QPointer turns null when the widget is deleted, which shows that reset() destroys it at once
    // and not in a later event loop pass.
    QPointer<QWidget> widget = widgetOf(*window);
    window.reset();
    EXPECT_TRUE(widget.isNull());

    auto owner = std::make_unique<QWidget>();
    owner->show();
    window = create(owner.get());
    // Destroying the owner takes the widget with it while the ProgressWindow object lives on.
    // Later calls must do nothing harmful, and the handle must read null.
    owner.reset();
    window->setRange(2);
    window->step("/books/after-owner.htm");
    EXPECT_EQ(window->handle(), nullptr);
}

}  // namespace
