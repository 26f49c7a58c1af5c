#pragma once
// The wizard's frame: a modal dialog with a white header band (bold title,
// description, icon), the page area and the Back / Next / finish-or-cancel
// buttons, walking through its pages in order.

#include <QDialog>
#include <QIcon>
#include <QString>

#include <vector>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace platform {
class DialogUnits;
}

namespace wizard {

class IWizardPage;

// What the frame offers its pages, in slot order.
class IWizardFrame {
public:
    virtual void setCaption(const QString& caption) = 0;
    virtual void setHeaderTitle(const QString& title) = 0;
    virtual void setHeaderDescription(const QString& description) = 0;
    virtual void setHeaderIcon(const QIcon& icon) = 0;
    virtual void goToPage(int index) = 0;
    // The page the next Back or Next goes to instead of its neighbour.
    virtual void setPendingPage(int index) = 0;
    virtual void enableNext(bool enabled) = 0;
    virtual void enableBack(bool enabled) = 0;
    virtual void enableFinish(bool enabled) = 0;
    virtual void addPage(IWizardPage* page) = 0;
    // Asks the current page's onFinish and, when it agrees, closes the frame
    // with the wizard's result.
    virtual void finish() = 0;
    virtual void setFinishCaption(const QString& caption) = 0;
    virtual void setNextCaption(const QString& caption) = 0;
    virtual void setBackCaption(const QString& caption) = 0;
    // The value Run returns; -1 until a page sets it.
    virtual void setWizardResult(int result) = 0;

protected:
    ~IWizardFrame() = default;
};

class WizardFrame final : public QDialog, public IWizardFrame {
    Q_OBJECT

public:
    // Builds the frame with the welcome page, the four steps and the finish
    // page, and shows the first one.
    explicit WizardFrame(QWidget* owner);

    // Centres the frame over its owner, runs it modally and returns the result.
    int run();

    void back();
    void next();

    int currentIndex() const { return current_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    IWizardPage* page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }

    void setCaption(const QString& caption) override;
    void setHeaderTitle(const QString& title) override;
    void setHeaderDescription(const QString& description) override;
    void setHeaderIcon(const QIcon& icon) override;
    void goToPage(int index) override;
    void setPendingPage(int index) override;
    void enableNext(bool enabled) override;
    void enableBack(bool enabled) override;
    void enableFinish(bool enabled) override;
    void addPage(IWizardPage* page) override;
    void finish() override;
    void setFinishCaption(const QString& caption) override;
    void setNextCaption(const QString& caption) override;
    void setBackCaption(const QString& caption) override;
    void setWizardResult(int result) override;

protected:
    // Esc and the close box run finish, like the finish-or-cancel button.
    void reject() override;

private:
    QWidget* buildHeader(const platform::DialogUnits& units);
    QLayout* buildButtons(const platform::DialogUnits& units);
    void createPages();
    int takePendingOr(int neighbour);

    QLabel* headerTitle_ = nullptr;
    QLabel* headerDescription_ = nullptr;
    QLabel* headerIcon_ = nullptr;
    QWidget* pageArea_ = nullptr;
    QStackedLayout* pageStack_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* finish_ = nullptr;
    int headerIconSize_ = 0;

    std::vector<IWizardPage*> pages_;
    int current_ = -1;
    int pending_ = -1;
    int result_ = -1;
};

}  // namespace wizard
