// Shows the wizard on one of its pages, filled with a sample book's values,
// until it is closed: for reading its windows over the accessibility bus
// (scripts/accessibility-test.sh), as a screen reader meets each page.
//
// usage: qbwizard_show PAGE   (0: welcome ... 5: finish)

#include "platform/qt/translations.h"
#include "wizard_frame.h"
#include "wizard_state.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::installTranslations(platform::productLanguage());
    wizard::WizardFrame frame(nullptr);
    const int page = argc == 2 ? std::atoi(argv[1]) : -1;
    if (page < 0 || page >= frame.pageCount()) {
        std::fprintf(stderr, "usage: qbwizard_show PAGE (0 to %d)\n", frame.pageCount() - 1);
        return 2;
    }
    wizard::WizardState& state = wizard::wizardState();
    state.sourceFolder = "/home/author/books/lamps";
    state.title = "Lamps";
    state.iconFile = "/home/author/icons/book.ico";
    state.showSplash = 1;
    state.splashImage = "/home/author/books/lamps/splash.gif";
    state.startPage = "/home/author/books/lamps/index.htm";
    state.outputFolder = "/home/author/output";
    frame.goToPage(page);
    return frame.run() < -1 ? 1 : 0;
}
