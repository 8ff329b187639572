// The context menu every chart has: what it offers, and that copying and exporting through it
// give what the chart shows, through the same save dialogs the editor's Export page opens.
#include "chart_fixture.h"

#include "chart/chart_export.h"
#include "chart/chart_menu.h"
#include "chart/chart_saving.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Works the context menu with synthetic mouse and key events, and compares the clipboard and the
// written files with what chart_export makes of the same chart. The fixture swaps the three dialog
// callbacks for lambdas, so no modal dialog blocks a test. A test sets answer, calls choose(),
// then reads the recorded lists and the temporary folder. The answer must be set before an export
// entry is chosen, because calling an empty std::function throws. The lists grow over the whole
// test, except offered, which keeps the latest filters only.
class ChartMenuTest : public ChartTest {
protected:
    // The base SetUp comes first, since it makes the chart. A failed ASSERT in here makes gtest
    // skip the test body, so no test runs without a folder to write to.
    void SetUp() override {
        ChartTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        TChartSeries* line = chart->addSeries(SeriesKind::Line, QStringLiteral("Line"), Qt::red);
        for (int i = 0; i < 20; ++i) {
            // Gives values from -5.25 to 4.75, for example 21 % 11 - 5.25 = 4.75 at i = 3.
            // Quarters are exact in binary and short in decimal, which the comparison with the CSV
            // text relies on.
            line->addXY(i, (i * 7) % 11 - 5.25);
        }
        TChartSeries* bars = chart->addSeries(SeriesKind::Bar, QStringLiteral("Bars"), Qt::blue);
        bars->addXY(3, 2.5);
        bars->addXY(8, -1);
        settle();
        attached = &ChartMenu::attach(*chart);
        // The dialogs answer as the test says, and record what they were asked.
        attached->dialogs().chooseSaveFile = [this](QWidget*, const QString& caption,
                                                    const QString& name, const QStringList& filters,
                                                    const QString&) {
            // The request is recorded before the answer is given, so a cancelled dialog still
            // leaves its caption and proposed name.
            captions.append(caption);
            proposedNames.append(name);
            offered = filters;
            return answer(filters);
        };
        attached->dialogs().reportError = [this](const QString& text) {
            errors.append(text);
        };
        attached->dialogs().confirm = [this](QWidget*, const QString& question) {
            questions.append(question);
            // Agrees to whatever is asked, so a question never stops a save.
            return true;
        };
    }

    // Right-clicks the middle of the plot and returns the menu that opened.
    QMenu* openMenu() {
        const QPoint at = chart->layoutRects().plot.center();
        // Press and release fall on the same point, which makes this a click and not a drag.
        mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        for (QMenu* menu : chart->findChildren<QMenu*>(QStringLiteral("chartContextMenu"))) {
            // A closed menu can remain a child of the chart until its deferred deletion is
            // delivered, so only the visible one counts.
            if (menu->isVisible()) {
                return menu;
            }
        }
        return nullptr;
    }

    // Chooses the entry as a person does, which closes the menu.
    void choose(const char* entry) {
        // A failed ASSERT leaves this helper only; the calling test goes on after it.
        QMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        // Looked up by object name, so a change to the visible text does not break the tests that
        // choose entries.
        auto* action = menu->findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr) << entry;
        action->trigger();
        menu->close();
        // processEvents does not deliver deferred deletions when no event loop is running, so they
        // are sent by hand. The null receiver means the events of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }

    // Separators are left out, so the lists compared hold just the texts, in menu order.
    static QStringList entries(const QMenu* menu) {
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts.append(action->text());
            }
        }
        return texts;
    }

    // The menu is a child of the chart and dies with it in TearDown.
    ChartMenu* attached = nullptr;
    QTemporaryDir dir;
    // Gets the filters offered and returns the path and filter picked. A default SaveChoice stands
    // for a cancelled dialog.
    std::function<ChartDialogs::SaveChoice(const QStringList&)> answer;
    QStringList captions;
    QStringList proposedNames;
    QStringList offered;
    QStringList errors;
    QStringList questions;
};

TEST_F(ChartMenuTest, OffersZoomCopyAndExportAndEditingOnlyWhereItsOwnerOffersIt) {
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(
        entries(menu),
        (QStringList{QStringLiteral("Reset zoom"), QStringLiteral("Copy picture"),
                     QStringLiteral("Export picture\u2026"), QStringLiteral("Export data\u2026")}));
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    int edits = 0;
    // Set on a menu already attached: the extra entry shows the next time the menu opens.
    attached->setEditHandler([&edits] { ++edits; });
    EXPECT_TRUE(attached->offersEditing());
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(entries(menu).constLast(), QStringLiteral("Edit chart\u2026"));
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    choose("editChart");
    // The menu was also opened once without a choice, so a count of 1 shows that opening alone
    // does not start an edit.
    EXPECT_EQ(edits, 1);
}

TEST_F(ChartMenuTest, AChartHasOneMenuAndAChartWithoutOneOpensNoneAndCopiesNothing) {
    EXPECT_EQ(&ChartMenu::attach(*chart), attached);
    EXPECT_EQ(ChartMenu::of(*chart), attached);
    EXPECT_EQ(chart->findChildren<ChartMenu*>().size(), 1);

    // A second chart that never gets a menu. The mouse() helper sends to the fixture's chart, so
    // QTest delivers the clicks here.
    TChart bare;
    bare.resize(300, 200);
    bare.show();
    settle();
    EXPECT_EQ(ChartMenu::of(bare), nullptr);
    // The chart still announces the right click, at the point clicked in its own coordinates; what
    // is absent is something to open a menu.
    QSignalSpy asked(&bare, &TChart::contextMenuRequested);
    const QPoint at = bare.layoutRects().plot.center();
    QTest::mousePress(&bare, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(&bare, Qt::RightButton, Qt::NoModifier, at);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked[0][0].toPoint(), at);
    EXPECT_EQ(bare.findChild<QMenu*>(), nullptr);
    // A marker text: any copy made by Ctrl+C would replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(&bare, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(ChartMenuTest, TheMenuKeyOpensItOverThePlot) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                            chart->mapToGlobal(QPoint(0, 0)));
    QCoreApplication::sendEvent(chart.get(), &event);
    auto* menu = chart->findChild<QMenu*>(QStringLiteral("chartContextMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // An unaccepted context menu event would travel on to the parent widget.
    EXPECT_TRUE(event.isAccepted());
    menu->close();
}

TEST_F(ChartMenuTest, CopyPictureAndCtrlCPutTheChartOnTheClipboard) {
    QString error;
    // Both pictures are brought to RGB32, since images of different formats do not compare equal
    // even when they look alike.
    const QImage expected =
        QImage::fromData(
            chart_export::pictureBytes(*chart, chart_export::PictureFormat::Png, {}, error))
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << error.toStdString();
    for (int way = 0; way < 2; ++way) {
        // Cleared on each pass, so the shortcut can't pass on the picture the menu entry left
        // behind.
        QGuiApplication::clipboard()->clear();
        if (way == 0) {
            choose("copyPicture");
        } else {
            QTest::keyClick(chart.get(), Qt::Key_C, Qt::ControlModifier);
        }
        const QImage copied =
            QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(copied.size(), chart->size()) << way;
        EXPECT_TRUE(copied == expected) << way;
    }
}

TEST_F(ChartMenuTest, ExportPictureWritesWhatTheExportPageWouldInTheFormatChosen) {
    // An extension that was typed wins over the filter: filter 0 turns "shown" into shown.png but
    // leaves "shown.jpg" a JPG. Without one, the filter supplies it, as for "vector" with filter
    // 3.
    const struct {
        const char* typed;
        int filter; // of chart_export::pictureFilters()
        const char* written;
        const char* format; // for QImage, or "" for the vector formats
    } rows[] = {
        {"shown", 0, "shown.png", "PNG"},
        {"shown.jpg", 0, "shown.jpg", "JPG"},
        {"vector", 3, "vector.svg", ""},
        {"page.pdf", 1, "page.pdf", ""},
    };
    for (const auto& row : rows) {
        const QString typed = dir.filePath(QString::fromLatin1(row.typed));
        // Holds references to this turn's row and name, so it may only be called before the turn
        // ends.
        answer = [&](const QStringList& filters) {
            return ChartDialogs::SaveChoice{typed, filters[row.filter]};
        };
        choose("exportPicture");
        const QString written = dir.filePath(QString::fromLatin1(row.written));
        ASSERT_TRUE(QFileInfo::exists(written)) << row.written;
        EXPECT_EQ(offered, chart_export::pictureFilters());
        EXPECT_EQ(captions.constLast(), QStringLiteral("Save Picture"));
        // For the vector formats only the file's existence is checked.
        if (*row.format != '\0') {
            const QImage image(written, row.format);
            EXPECT_EQ(image.size(), chart->size()) << row.written;
        }
    }
    // The PNG is the picture the export code makes of the chart at its own size.
    QString error;
    // The later rows wrote under other names, so shown.png is still the first row's file. Both
    // sides were decoded from PNG, so they compare without a conversion.
    const QImage expected = QImage::fromData(
        chart_export::pictureBytes(*chart, chart_export::PictureFormat::Png, {}, error));
    EXPECT_TRUE(QImage(dir.filePath(QStringLiteral("shown.png"))) == expected);
    EXPECT_TRUE(errors.isEmpty());
}

// The dialogs propose a name made of the chart's title and the format chosen last, so that
// a student who saves three charts does not get three "untitled" files.
TEST_F(ChartMenuTest, TheDialogsProposeTheChartsTitleWithTheChosenFormatsExtension) {
    chart->Title().setLines({QStringLiteral("Bayes risk against P(w1)")});
    answer = [](const QStringList&) {
        return ChartDialogs::SaveChoice{};
    };
    choose("exportPicture");
    choose("exportData");
    EXPECT_EQ(proposedNames, (QStringList{QStringLiteral("Bayes risk against P(w1).png"),
                                          QStringLiteral("Bayes risk against P(w1).csv")}));
    // The next picture dialog proposes the format chosen last.
    answer = [&](const QStringList& filters) {
        // This one really saves, which is what makes the SVG format the one remembered. The
        // cancelled dialogs after it keep proposing .svg.
        return ChartDialogs::SaveChoice{dir.filePath(QStringLiteral("vector")), filters[3]};
    };
    choose("exportPicture");
    answer = [](const QStringList&) {
        return ChartDialogs::SaveChoice{};
    };
    choose("exportPicture");
    EXPECT_EQ(proposedNames.constLast(), QStringLiteral("Bayes risk against P(w1).svg"));

    // Titles that no file name can hold as they stand.
    const struct {
        QStringList title;
        const char* proposed;
    } rows[] = {
        {{QStringLiteral("Error: a/b \\ c?"), QStringLiteral("second line")},
         "Error a b c second line.svg"},
        {{QStringLiteral("...hidden.")}, "hidden.svg"},
        {{QStringLiteral("*?")}, "chart.svg"},
    };
    // In the first title the slash turns into a space, runs of spaces shrink to one and the two
    // lines are joined by a space. The second loses the dots at both ends, and the third has
    // nothing left, so "chart" stands in.
    for (const auto& row : rows) {
        chart->Title().setLines(row.title);
        choose("exportPicture");
        EXPECT_EQ(proposedNames.constLast(), QString::fromUtf8(row.proposed));
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ChartMenuTest, ExportDataWritesThePointsAsTheFilterLaysThemOut) {
    const QString blocks = dir.filePath(QStringLiteral("points"));
    answer = [&](const QStringList& filters) {
        return ChartDialogs::SaveChoice{blocks, filters[0]};
    };
    choose("exportData");
    EXPECT_EQ(offered, (QStringList{ChartSaving::BlocksFilter, ChartSaving::TableFilter}));
    QFile file(blocks + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_EQ(csv, chart_export::seriesCsv(*chart, chart_export::CsvLayout::Blocks));
    // What the chart shows, point by point: the first block is the line's.
    const QStringList lines = csv.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 22);
    EXPECT_EQ(lines[0], QStringLiteral("\"Line\""));
    const TChartSeries* line = chart->seriesList().constFirst();
    for (int i = 0; i < line->count(); ++i) {
        // Formatted with six significant digits, enough for these values: point 3 reads "3,4.75".
        EXPECT_EQ(lines[2 + i], QStringLiteral("%1,%2").arg(line->xValue(i)).arg(line->yValue(i)));
    }

    const QString table = dir.filePath(QStringLiteral("table.csv"));
    answer = [&](const QStringList& filters) {
        return ChartDialogs::SaveChoice{table, filters[1]};
    };
    choose("exportData");
    QFile tableFile(table);
    ASSERT_TRUE(tableFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(tableFile.readAll()),
              chart_export::seriesCsv(*chart, chart_export::CsvLayout::Table));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ChartMenuTest, ACancelledDialogWritesNothingAndAFailureSaysWhyAndLeavesNoFile) {
    answer = [](const QStringList&) {
        return ChartDialogs::SaveChoice{};
    };
    choose("exportPicture");
    choose("exportData");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(errors.isEmpty());

    const QString missing = dir.filePath(QStringLiteral("no such folder/chart.png"));
    answer = [&](const QStringList& filters) {
        return ChartDialogs::SaveChoice{missing, filters[0]};
    };
    choose("exportPicture");
    // Just the start of the message is compared, as the reason after the path depends on the
    // system.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot write \"%1\": ").arg(missing)))
        << errors[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A name that gets its extension only now and so meets an existing file is asked about.
    QFile existing(dir.filePath(QStringLiteral("taken.csv")));
    // Opening for writing and closing at once leaves an empty file in the way.
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    answer = [&](const QStringList& filters) {
        return ChartDialogs::SaveChoice{dir.filePath(QStringLiteral("taken")), filters[0]};
    };
    choose("exportData");
    // Questions add up over the whole test, so a count of 1 also shows that the cancelled and the
    // failed exports asked nothing.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("taken.csv")));
}

} // namespace
