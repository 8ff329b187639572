// The series a chart owns: which edits of the list its listeners hear of, and how the list is
// put back to a snapshot's (the editor's Revert).
#include "chart_fixture.h"

#include "chart/chart_state.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

// Starts each test with three series, A, B and C, each holding the single point (1, 1), so the
// expected titles and points can be written out by hand.
class SeriesCollectionTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        for (const char* title : {"A", "B", "C"}) {
            chart->addSeries(SeriesKind::Point, QString::fromLatin1(title), Qt::red)->addXY(1, 1);
        }
        settle();
    }

    // Looks the row up in the list as it stands now: after a move or a detach the same row is
    // another series, so the tests keep pointers before they edit.
    TChartSeries* series(int row) const { return chart->seriesList()[row]; }
};

// The rows run in turn on one chart, so each expected list builds on the rows above it: moving A
// from 0 to 2 gives B C A, and the later rows start from there. A row put in between changes what
// the rest must expect.
TEST_F(SeriesCollectionTest, ListenersHearOfEveryEditOfTheListAndOfNothingRefused) {
    TChart other;
    // A live series owned by another chart: a valid pointer that the tested chart must refuse.
    TChartSeries& elsewhere =
        *other.addSeries(SeriesKind::Line, QStringLiteral("Not listed"), Qt::blue);
    const struct {
        const char* name;
        std::function<void(TChart&)> edit;
        int heard;
        const char* listed;
    } rows[] = {
        {"move down", [](TChart& c) { c.moveSeries(0, 2); }, 1, "B C A"},
        {"move to itself", [](TChart& c) { c.moveSeries(1, 1); }, 0, "B C A"},
        {"move past the end", [](TChart& c) { c.moveSeries(0, 3); }, 0, "B C A"},
        {"move from before the start", [](TChart& c) { c.moveSeries(-1, 0); }, 0, "B C A"},
        {"clone", [](TChart& c) { c.cloneSeries(c.seriesList()[0]); }, 1, "B C A Copy of B"},
        {"clone one not listed", [&elsewhere](TChart& c) { c.cloneSeries(&elsewhere); }, 0,
         "B C A Copy of B"},
        {"detach", [](TChart& c) { c.detachSeries(c.seriesList()[3]); }, 1, "B C A"},
        {"detach one not listed", [&elsewhere](TChart& c) { c.detachSeries(&elsewhere); }, 0,
         "B C A"},
        {"remove one not listed", [&elsewhere](TChart& c) { c.removeSeries(&elsewhere); }, 0,
         "B C A"},
        {"remove", [](TChart& c) { c.removeSeries(c.seriesList()[1]); }, 1, "B A"},
        {"add", [](TChart& c) { c.addSeries(SeriesKind::Bar, QStringLiteral("D"), Qt::red); }, 1,
         "B A D"},
    };
    for (const auto& row : rows) {
        // A new spy for each row, so its count starts at 0.
        QSignalSpy heard(chart.get(), &TChart::seriesListChanged);
        row.edit(*chart);
        EXPECT_EQ(heard.count(), row.heard) << row.name;
        EXPECT_EQ(chartTitles().join(QLatin1Char(' ')), QString::fromLatin1(row.listed))
            << row.name;
    }
    // Only the copy of B waits here: the refused detach added nothing, and the removed C is not
    // kept as a detached series.
    EXPECT_EQ(chart->detachedSeries().size(), 1);
}

TEST_F(SeriesCollectionTest, KeepingSeriesTakesDetachedOnesBackAndDeletesTheRest) {
    // A QPointer turns null when its object is deleted, which is how the test sees the copy go
    // without touching freed memory.
    QPointer<TChartSeries> a(series(0));
    QPointer<TChartSeries> b(series(1));
    QPointer<TChartSeries> c(series(2));
    chart->detachSeries(b);
    QPointer<TChartSeries> copy(chart->cloneSeries(a));
    ASSERT_FALSE(b->plottable()->visible());
    // Set up after the detach and the clone, so the one signal counted is that of keepSeries,
    // though it reorders, takes back and deletes.
    QSignalSpy heard(chart.get(), &TChart::seriesListChanged);
    chart->keepSeries({c, b, a});
    EXPECT_EQ(heard.count(), 1);
    EXPECT_EQ(chartTitles(),
              (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_TRUE(chart->detachedSeries().isEmpty());
    EXPECT_TRUE(b->plottable()->visible());
    EXPECT_FALSE(b->isDetached());
    EXPECT_TRUE(copy.isNull());
    // Drawn in the list's order: the last listed on top.
    const QCPLayer* layer = a->plottable()->layer();
    EXPECT_LT(layer->children().indexOf(c->plottable()), layer->children().indexOf(a->plottable()));
    settle();
    EXPECT_EQ(chart->legendElement().entries().size(), 3);
}

// Deleted in the editor, a source is only detached, so that Revert can bring it back; the
// commands may still write into it. Its followers must not keep a copy that no longer follows.
TEST_F(SeriesCollectionTest, AFollowerOfADetachedSourceShowsItsOwnPointsUntilTheStateReturns) {
    TChartSeries* source = series(0);
    TChartSeries* follower = series(1);
    follower->addXY(5, 50);
    ASSERT_TRUE(follower->setDataSource(source));
    // Taken while the link exists. The points are not put back with it: after the restore the
    // follower shows (9, 9), which the source got while detached.
    const chart_state::State before = chart_state::capture(*chart);
    chart->detachSeries(source);
    source->clear();
    source->addXY(9, 9);
    settle();
    EXPECT_EQ(follower->dataSource(), nullptr);
    EXPECT_EQ(pointsOf(*follower), (Points{{1, 1}, {5, 50}}));
    chart_state::restore(*chart, before);
    settle();
    EXPECT_EQ(follower->dataSource(), source);
    EXPECT_EQ(pointsOf(*follower), (Points{{9, 9}}));
}

TEST_F(SeriesCollectionTest, DeletingDetachedSeriesLeavesTheListAlone) {
    QPointer<TChartSeries> b(series(1));
    chart->detachSeries(b);
    QSignalSpy heard(chart.get(), &TChart::seriesListChanged);
    chart->deleteDetachedSeries();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(heard.count(), 0);
    EXPECT_EQ(chartTitles(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
}

} // namespace
