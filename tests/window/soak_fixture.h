#pragma once

// The soak test's window, its random source and what it remembers between actions. The actions
// and checks live in four files: soak_test.cpp (the loop, the inputs and the four commands),
// soak_chart_actions.cpp (chart editor, zoom, window, export), soak_explore_actions.cpp (the
// Theory page's explored model, dragged on its chart), soak_theory.cpp (every control and figure
// of the Theory page) and soak_checks.cpp (what must hold after every action).
#include "support/chart_contrast.h"
#include "support/form_fixture.h"

#include "chart/chart_export.h"
#include "chart/chart_state.h"

#include <QTemporaryDir>

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using Points = std::vector<std::pair<double, double>>;

// The points a series holds itself, whatever it shows (a data source's points are shown in
// place of its own, which are kept aside and still written by the commands).
Points ownPointsOf(const TChartSeries& series);

// The nine series the commands write into, in this order.
enum Slot { Line1, Line3, Bars1, Bars3, X1, X2, X1Wrong, X2Wrong, Boundary, SlotCount };

class SoakTest : public FormTest {
public:
    // The window's state before and after a command (soak_test.cpp).
    struct Snapshot;

protected:
    void SetUp() override;
    void TearDown() override;
    // A new window and the sequence of `seed` from its start, as a fresh run of the test has.
    void restart(unsigned seed);
    // Runs that many actions of the sequence, checking after each; on a failure prints the
    // seed, the action number and the last actions, and stops.
    void runActions(int count);

    // ---- Random choices ---------------------------------------------------------------------
    template <class T> T pick(std::initializer_list<T> items) {
        std::uniform_int_distribution<std::size_t> d(0, items.size() - 1);
        return *(items.begin() + static_cast<std::ptrdiff_t>(d(random)));
    }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool chance(int percent) { return below(100) < percent; }
    // The index of one of the weights, each as likely as its share of their sum.
    int pickWeighted(std::initializer_list<int> weights) {
        return weightedIndex(weights.begin(), weights.end());
    }
    int pickWeighted(const std::vector<int>& weights) {
        return weightedIndex(weights.begin(), weights.end());
    }
    template <class It> int weightedIndex(It first, It last) {
        int roll = below(std::accumulate(first, last, 0));
        int index = 0;
        for (It weight = first; weight != last; ++weight, ++index) {
            if (roll < *weight) {
                break;
            }
            roll -= *weight;
        }
        return index;
    }

    // ---- Actions ----------------------------------------------------------------------------
    // Each action says what it does (for the log printed on a failure) and which error texts it
    // may cause; any other error shown is a failure.
    void note(std::string text);
    void allowError(std::function<bool(const QString&)> expected);

    QString randomText();
    int randomCount();
    void preset();
    QLineEdit* randomEdit();

    void inputAction();
    void commandAction();
    void editorAction();
    void zoomAction();
    void windowAction();
    void exportAction();
    void sessionAction();
    // The Theory page's explored model, dragged on its chart (soak_explore_actions.cpp).
    void exploreAction();
    // Any named control of the Theory page, driven by its kind (soak_theory.cpp).
    void theoryAction();

    // Editor actions grouped by page.
    void seriesListAction();
    void seriesLookAction();
    void dataSourceAction();
    void axisAction();
    void chartPagesAction();
    void titlesAction();
    void revertAction();
    void openEditorModally();

    // Zoom and mouse on one chart.
    void zoomOn(TChart* chart);
    void mouse(TChart* chart, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held);
    void drag(TChart* chart, QPoint from, QPoint to, Qt::MouseButton button);
    QPoint randomPointIn(const TChart* chart);
    void showPageOf(const TChart* chart);

    // The Theory page: shown after commands and between actions, its controls driven by their
    // kind (soak_theory.cpp).
    void showTheoryPage();
    bool theoryPageShown() const;
    void driveTheoryControl(QWidget& control, const std::string& prefix);
    // Waits for work the page runs on other threads, which a control shows (a row says which).
    void waitForTheoryPage();
    // Gives the controls the values the rows start them from.
    void startTheoryControls();

    // Export through the editor's Export page and directly.
    void exportPicture();
    void exportData();
    void exportUnwritable();
    void exportPageOneChart();
    // Copy picture, Export picture... or Export data... from the context menu of any chart of
    // the window, the Theory page's included.
    void exportThroughMenu();
    void printThroughPreview();
    void copyToClipboard();
    void randomPictureOptions();
    QString freshPath(const QString& name) const;

    // ---- Checks -----------------------------------------------------------------------------
    // What must hold after every action.
    void checkInvariants();
    void checkAlive();
    void checkLedger();
    void checkLayout(const TChart& chart);
    void checkAxes(const TChart& chart);
    void checkEditorMirrorsChart();
    void checkTheoryPage();
    void checkErrors();
    // After a command: what it wrote, or what a failure left.
    void checkAfterCommand(int button, const Snapshot& before, const QStringList& newErrors);
    // Takes the command's result into the ledger.
    void recordLedger();
    // Export checks: a complete file of the format, or an error naming path and reason.
    void checkPictureFile(const QString& path, chart_export::PictureFormat format,
                          const QSize& pixels);
    void checkPdfFile(const QString& path);
    void checkWriteError(const QString& path, const char* reason);

    TChartSeries* slot(Slot which) const;
    TChartEditor& editor() const { return *form->editorOf(form->Chart3); }
    template <typename T> T* widget(const char* name) const {
        T* child = editor().findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            throw std::runtime_error(std::string("no editor control named ") + name);
        }
        return child;
    }
    // A click as the accessibility "press" action gives it, wherever the control's page is.
    void press(const char* name) { widget<QAbstractButton>(name)->click(); }

    std::mt19937 random{20261215u};
    unsigned seed = 20261215u;
    // Drawn for this run (GAUSSBAYES_SOAK_SEED=fresh) rather than named.
    bool freshSeed = false;
    int action = 0;

    // What the commands wrote into each series, as the series must still hold it.
    std::array<Points, SlotCount> ledger;
    // The main window's minimum size and hint as built: no action may change them.
    QSize minimumSize;
    QSize minimumSizeHint;
    // The Theory page was made since the last check: its own minimum joins the window's then.
    bool theoryPageMade = false;
    // The state of Chart3 when the editor's session began, as Revert must restore it.
    chart_state::State sessionStart;
    // The desktop's palette when the test began: each run starts on it, and the test leaves it.
    QPalette lightPalette = QApplication::palette();
    // Exports go here.
    QTemporaryDir folder;
    int files = 0;

    // What the current action may show in the error box.
    std::vector<std::function<bool(const QString&)>> allowedErrors;
    // The last actions, printed when one fails.
    std::deque<std::string> history;
    std::string current;
    // Every action of the run, with the errors it showed, when `keepLog` is set.
    bool keepLog = false;
    std::vector<std::string> log;

    // The editor's dialogs: the next save dialog's answer, the filters it offered, the
    // questions asked and the last answer, the chart a print preview was asked for.
    std::function<EditorContext::SaveChoice(const QStringList& filters)> saveChoice;
    QStringList offeredFilters;
    QStringList questions;
    bool answer = true;
    TChart* previewed = nullptr;

    // The samples per class of the last page-2 Generate that completed, which the Theory page
    // must be showing the figures of.
    std::optional<int> twoClassSamples;
    // GAUSSBAYES_SOAK_THEORY_TAB: the tab of the Theory page turned to whenever the soak shows
    // the page (the ThreadSanitizer run turns to "Learning", whose curves run on worker
    // threads), and how many computations of the learning curves ended during the run.
    QString theoryTab;
    int learningComputations = 0;
    QMetaObject::Connection learningWatch;

    // How often each kind of action ran, printed at the end.
    std::array<int, 9> kinds{};
    int clicks[5] = {};
    std::map<std::string, int> outcomes; // a command's error kind (or "ok") -> how often
    int exportsWritten = 0;
    int exportsRefused = 0;
};
