// How long the contents panel takes to narrow a table of 25,000 entries to
// what the reader types, key by key, until the narrowed rows are drawn.
//
// usage: contents_filter_bench [ENTRIES]
// Prints one line per key: "<text typed> <entries shown> <ms>", then the
// slowest.

#include "contents_panel.h"
#include "table_of_contents.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Parts of ten chapters of sections, each section with a few topics, as a
// long manual's table is; captions of several words, as such tables have.
reader::ContentsTree manual(int entries) {
    reader::ContentsTree tree;
    const char* topics[] = {"Overview", "Lantern oil", "Wicks and flames", "Glass chimneys",
                            "Storing fuel safely"};
    const int parts = std::max(1, entries / 1000);
    std::vector<int> level;
    for (int part = 0; part < parts; ++part)
        level.push_back(tree.add(reader::ContentsTree::kTop,
                                 QStringLiteral("Part %1: Lighting").arg(part + 1), {}, {}, true));
    std::vector<int> chapters;
    for (int part : level)
        for (int chapter = 0; chapter < 10; ++chapter)
            chapters.push_back(tree.add(
                part, QStringLiteral("Chapter %1 of the lamps").arg(chapter + 1), {}, {}, true));
    std::vector<int> sections;
    for (int chapter : chapters)
        for (int section = 0; section < 20; ++section)
            sections.push_back(tree.add(chapter, QStringLiteral("Section %1").arg(section + 1),
                                        QStringLiteral("/c%1.htm").arg(chapter),
                                        QStringLiteral("/c%1.htm").arg(chapter), true));
    int page = 0;
    for (int section : sections)
        for (const char* topic : {topics[0], topics[1], topics[2], topics[3]}) {
            const QString link = QStringLiteral("/p%1.htm").arg(page++);
            tree.add(section, QString::fromUtf8(topic), link, link, false);
            if (tree.size() >= entries) return tree;
        }
    return tree;
}

int shownEntries(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    int count = model.rowCount(parent);
    for (int row = 0; row < model.rowCount(parent); ++row)
        count += shownEntries(model, model.index(row, 0, parent));
    return count;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 25000;
    reader::ContentsPanel panel;
    panel.resize(260, 700);
    panel.showTable(manual(entries));
    panel.show();
    QApplication::processEvents();
    std::printf("%d entries\n", shownEntries(panel.contentsModel()));

    const QString typed = QStringLiteral("wicks and");
    double slowest = 0;
    const auto key = [&](const QString& text) {
        QElapsedTimer timer;
        timer.start();
        panel.narrow(text);
        panel.followPage(QStringLiteral("/p7.htm"));
        panel.viewport()->repaint();
        QApplication::processEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        slowest = std::max(slowest, ms);
        std::printf("'%s' %d %.1f\n", qPrintable(text), shownEntries(panel.contentsModel()), ms);
    };
    for (qsizetype length = 1; length <= typed.size(); ++length) key(typed.left(length));
    // And back, key by key, to the whole table.
    for (qsizetype length = typed.size() - 1; length >= 0; --length) key(typed.left(length));
    std::printf("slowest key: %.1f ms\n", slowest);
    return 0;
}
