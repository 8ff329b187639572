#include "window/form1.h"

#include "chart/chart_menu.h"
#include "recog/random.h"
#include "theory_page/theory_page.h"
#include "widgets/control_help.h"
#include "widgets/series_colors.h"
#include "window/form1_help.h"

#include <QLocale>
#include <QSpinBox>
#include <QTabBar>

#include <algorithm>
#include <exception>
#include <limits>
#include <new>

namespace {

QFont pixelFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    // The layout was designed for a narrow bitmap font; a slightly condensed sans-serif keeps
    // captions such as "Sample Count:" inside the room the layout gives them.
    font.setStretch(pixels <= 13 ? 90 : QFont::Unstretched);
    return font;
}

// Pixels left between a caption and the control to its right.
constexpr int LabelGap = 2;
// The narrowest a caption is condensed to, in percent of its font's normal width.
constexpr int NarrowestStretch = 60;

using series_colors::Lime;
using series_colors::Red;
using series_colors::Violet;
using series_colors::Yellow;

} // namespace

TForm1::TForm1(QWidget* parent, std::unique_ptr<Reporter> reporter,
               std::optional<std::uint32_t> seed)
    : QWidget(parent)
    , reporter_(std::move(reporter))
    , seedOption_(seed) {
    if (!reporter_) {
        reporter_ = std::make_unique<MessageBoxReporter>(this);
    }
    setupUi(this);
    setupControls();
    setupCharts();
    connectCommands();
    FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::setupControls() {
    setFont(pixelFont(11));
    for (QLabel* symbol : {Label12, Label11, Label10, Label13}) {
        symbol->setFont(pixelFont(64));
    }
    Label12->setEnclosed({mu1X, mu1Y});
    Label11->setEnclosed({S1_11, S1_12, S1_21, S1_22});
    Label10->setEnclosed({mu2X, mu2Y});
    Label13->setEnclosed({S2_11, S2_12, S2_21, S2_22});
    fitLabels();
    Edit1 = UpDown1->findChild<QLineEdit*>();
    Edit15 = UpDown2->findChild<QLineEdit*>();
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit15->setObjectName(QStringLiteral("Edit15"));
    control_help::apply(*this, form1_help::entries());
    Label4->setBuddy(UpDown1);
    Label9->setBuddy(UpDown2);
    Splitter1->setSizes({170, 269});
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    TabSheet4 = new TheoryPage(PageControl1);
    PageControl1->addTab(TabSheet4, QStringLiteral("Theory"));
    PageControl1->setCurrentWidget(TabSheet2);
    PageControl2->setCurrentWidget(TabSheet3);
    // Tab goes round the edit boxes, buttons and text boxes of the page shown; the tab strips
    // take the focus when clicked, and Ctrl+Tab turns the pages from anywhere on them.
    for (const QTabWidget* pages : {PageControl1, PageControl2}) {
        pages->tabBar()->setFocusPolicy(Qt::ClickFocus);
    }
    showStartNumbersInLocale();
    page2Start_ = readStartModel();
}

void TForm1::fitLabels() {
    for (QLabel* label :
         {Label1, Label2, Label3, Label4, Label5, Label6, Label9, Label14, Label15}) {
        const QRect rows = label->geometry();
        int room = std::numeric_limits<int>::max();
        for (const QWidget* sibling :
             label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect other = sibling->geometry();
            if (sibling != label && other.left() > rows.left() && other.top() <= rows.bottom() &&
                other.bottom() >= rows.top()) {
                room = std::min(room, other.left() - LabelGap - rows.left());
            }
        }
        // "Sample Count:" is wider than the room the layout gives it in most fonts: its font
        // is condensed a little further, to the widest stretch at which the whole caption
        // fits. Every stretch tried loads a font, so the search starts where the width, nearly
        // proportional to the stretch, says it fits (a caption 10% too wide at 90 starts at
        // 81) and steps from there.
        QFont font = label->font();
        const int widest = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
        const int wanted = label->sizeHint().width();
        if (wanted > room && widest > NarrowestStretch) {
            const auto widthAt = [label, &font](int stretch) {
                font.setStretch(stretch);
                label->setFont(font);
                return label->sizeHint().width();
            };
            int stretch = std::clamp(widest * room / wanted, NarrowestStretch, widest - 1);
            if (widthAt(stretch) > room) {
                while (stretch > NarrowestStretch && widthAt(stretch - 1) > room) {
                    --stretch;
                }
                stretch = std::max(stretch - 1, NarrowestStretch);
            } else {
                while (stretch + 1 < widest && widthAt(stretch + 1) <= room) {
                    ++stretch;
                }
            }
            font.setStretch(stretch);
            label->setFont(font);
        }
        const QSize hint = label->sizeHint();
        label->resize(std::min(hint.width(), room), hint.height());
    }
}

void TForm1::showStartNumbersInLocale() {
    const QString separator = QLocale().decimalPoint();
    for (const QWidget* panel : {Panel1, Panel4, Panel6}) {
        // The spinners' own edit boxes are not direct children and show whole numbers.
        for (QLineEdit* edit : panel->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
            edit->setText(edit->text().replace(u'.', separator));
        }
    }
}

void TForm1::setupCharts() {
    const QColor buttonFace = palette().color(QPalette::Button);
    for (TChart* chart : {Chart1, Chart2}) {
        chart->updateSettings([&buttonFace](ChartSettings& s) {
            s.panelColor = buttonFace;
            s.panelBorder = PanelBorder::Raised;
            s.panelBorderWidth = 1;
        });
    }
    LineSeries1 =
        Chart2->addSeries(SeriesKind::Line, QStringLiteral("Box Muller Type Random Variable"), Red);
    LineSeries3 = Chart2->addSeries(
        SeriesKind::Line, QStringLiteral("Tarvel Language Built-in Randg Math Library Function"),
        Yellow);
    Series1 =
        Chart1->addSeries(SeriesKind::Bar, QStringLiteral("Box Muller Type Random Variable"), Red);
    Series3 = Chart1->addSeries(
        SeriesKind::Bar, QStringLiteral("Tarvel Language Built-in Randg Math Library Function"),
        Yellow);
    for (TChartSeries* bars : {Series1, Series3}) {
        bars->updateLook([](SeriesLook& l) { l.barOutline = false; });
    }

    // White, or the palette's base colour on a dark desktop.
    const QColor paper = chart_colors::paper(Chart3->palette());
    Chart3->updateSettings([&paper](ChartSettings& s) { s.panelColor = paper; });
    // A double-click on Chart3 opens its editor; on the page-1 charts it undoes a zoom.
    Chart3->setResetZoomOnDoubleClick(false);
    Chart3->Title().setLines({QStringLiteral("Constellation")});
    Chart3->Title().setFont(pixelFont(13, true));
    Chart3->Title().setColor(Qt::black);
    Chart3->Foot().setLines({QStringLiteral("cx")});
    Chart3->updateSettings([](ChartSettings& s) { s.legendStyle = LegendStyle::Series; });
    struct PointSeries {
        QPointer<TChartSeries>* field;
        const char* title;
        QColor color;
        MarkerStyle marker;
        int size;
    };
    const PointSeries points[] = {
        {&csrX1, "Correctly Classified X1", Red, MarkerStyle::Circle, 2},
        {&csrX2, "Correctly Classified X2", Lime, MarkerStyle::Diamond, 2},
        {&csrX1_un, "Uncorrectly Classified X1", Red, MarkerStyle::Diamond, 3},
        {&csrX2_un, "Uncorrectly Classified X2", Lime, MarkerStyle::Circle, 3},
        {&csrBoundary, "Decision Boundary", Violet, MarkerStyle::Cross, 3},
    };
    for (const PointSeries& p : points) {
        TChartSeries* series =
            Chart3->addSeries(SeriesKind::Point, QString::fromLatin1(p.title), p.color);
        series->updateLook([&p](SeriesLook& l) {
            l.markerStyle = p.marker;
            l.markerSize = p.size;
            l.marksArrowLength = 0;
        });
        *p.field = series;
    }
    csrBoundary->updateLook([](SeriesLook& l) {
        l.ownMarkerColors = true;
        l.markerPenColor = Red;
        l.markerFillColor = Red;
    });

    // Every chart of the window, the Theory page's included, has the context menu and reports
    // a failed export in the window's error box; the window's own charts offer their editor.
    // The Theory page makes its charts when it is first shown.
    attachChartMenus(findChildren<TChart*>());
    connect(TabSheet4, &TheoryPage::panelsMade, this,
            [this] { attachChartMenus(TabSheet4->findChildren<TChart*>()); });
    ChartMenu::attach(*Chart3).setEditHandler(
        [this] { runCommand(&TForm1::Chart3DblClick, Chart3); });
    for (TChart* chart : {Chart1, Chart2}) {
        ChartMenu::attach(*chart).setEditHandler([this, chart] { editorOf(chart)->Execute(); });
    }
}

void TForm1::attachChartMenus(const QList<TChart*>& charts) {
    for (TChart* chart : charts) {
        ChartMenu::attach(*chart).dialogs().reportError = [this](const QString& text) {
            reporter_->showError(text);
        };
    }
}

TChartEditor* TForm1::editorOf(const TChart* chart) {
    TChartEditor** editor = chart == Chart3   ? &ChartEditor1
                            : chart == Chart1 ? &chart1Editor_
                            : chart == Chart2 ? &chart2Editor_
                                              : nullptr;
    if (editor == nullptr) {
        return nullptr;
    }
    if (*editor == nullptr) {
        TChart* const bound = chart == Chart3 ? Chart3 : chart == Chart1 ? Chart1 : Chart2;
        *editor = new TChartEditor(bound, this);
        if (bound != Chart3) {
            (*editor)->setObjectName(chart->objectName() + QStringLiteral("Editor"));
        }
        (*editor)->context().reportError = [this](const QString& text) {
            reporter_->showError(text);
        };
    }
    return *editor;
}

void TForm1::connectCommands() {
    const auto wire = [this](QPushButton* button, void (TForm1::*handler)(QObject*)) {
        connect(button, &QPushButton::clicked, this,
                [this, button, handler] { runCommand(handler, button); });
    };
    wire(Button1, &TForm1::Button1Click);
    wire(Button2, &TForm1::Button2Click);
    wire(Button3, &TForm1::Button3Click);
    wire(Button4, &TForm1::Button4Click);
    connect(Chart3, &TChart::doubleClicked, this,
            [this] { runCommand(&TForm1::Chart3DblClick, Chart3); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { updateTheoryPage(); });
    connect(TabSheet4, &TheoryPage::showing, this, &TForm1::updateTheoryPage);
    connect(TabSheet4, &TheoryPage::usePage2Requested, this, &TForm1::useOnPage2);
}

void TForm1::runCommand(void (TForm1::*handler)(QObject*), QObject* sender) {
    try {
        (this->*handler)(sender);
    } catch (const std::bad_alloc&) {
        reporter_->showError(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        reporter_->showError(QString::fromUtf8(error.what()));
    }
    updateTheoryPage();
}

TheoryInputs TForm1::theoryInputs() const {
    TheoryInputs inputs;
    inputs.TwoClass = lastTwoClass_;
    inputs.TwoClassRuns = twoClassRuns_;
    inputs.TestedPoint = lastTestedPoint_;
    inputs.Page2Start = page2Start_;
    if (lastTwoClass_ && twoClassSamplesHeld_) {
        inputs.Samples = {X1Samples, X2Samples, true};
    }
    if (lastGenerate_) {
        inputs.Generators.Run = theory::GeneratorRun{BoxMullerValues, RandgValues,
                                                     lastGenerate_->Mean, lastGenerate_->StdDev};
        inputs.Generators.Complete = lastGenerate_->Complete;
        if (lastHistogram_) {
            inputs.Generators.Histogram =
                theory::HistogramRun{*lastHistogram_, BoxMullerCounts, RandgCounts};
        }
    }
    return inputs;
}

void TForm1::updateTheoryPage() {
    if (PageControl1->currentWidget() != TabSheet4) {
        return;
    }
    const QString separator = QLocale().decimalPoint();
    if (!theoryStale_ && separator == theorySeparator_) {
        return;
    }
    TabSheet4->showFigures(theoryInputs());
    theoryStale_ = false;
    theorySeparator_ = separator;
}

std::string TForm1::decimalSeparator() {
    return QLocale().decimalPoint().toStdString();
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    if (seedOption_) {
        UniformState = *seedOption_;
    } else {
        SeedFromClock();
    }
    startSeed_ = UniformState;
    TabSheet4->showStartSeed(startSeed_, startSeedFromClock());
}
