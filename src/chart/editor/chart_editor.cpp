/*
 * Runs the modal dialog that edits a chart through a set of tab pages. The pages change the chart
 * at once, so there is nothing to apply on closing; Revert instead restores a snapshot taken when
 * the session began. beginSession takes that snapshot and endSession deletes the series detached
 * meanwhile. Execute wraps both around exec, and reload brings every page up to date after a
 * change made from outside it.
 */
#include "chart/editor/chart_editor.h"

#include "chart/editor/axis_page.h"
#include "chart/editor/export_page.h"
#include "chart/editor/general_page.h"
#include "chart/editor/legend_page.h"
#include "chart/editor/paging_page.h"
#include "chart/editor/panel_page.h"
#include "chart/editor/series_page.h"
#include "chart/editor/titles_page.h"
#include "chart/editor/view3d_page.h"
#include "chart/editor/walls_page.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

TChartEditor::TChartEditor(TChart* chart, QWidget* parent)
    : QDialog(parent)
    , chart_(chart)
    , context_(EditorContext::standard()) {
    setObjectName(QStringLiteral("ChartEditor"));
    setWindowTitle(QStringLiteral("Editing Chart"));
    setModal(true);
    // Set before the pages are built, since they receive the context in their constructors.
    context_.reportError = [this](const QString& text) {
        QMessageBox::critical(this, windowTitle(), text);
    };

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("pages"));
    // Kept in a member as well, because the editor's current series is whatever this page has
    // selected.
    seriesPage_ = new SeriesPage(*chart, context_);
    const std::pair<EditorPage*, const char*> pages[] = {
        {seriesPage_, "Series"},
        {new GeneralPage(*chart, context_), "General"},
        {new AxisPage(*chart, context_), "Axis"},
        {new TitlesPage(*chart, context_), "Titles"},
        {new LegendPage(*chart, context_), "Legend"},
        {new PanelPage(*chart, context_), "Panel"},
        {new PagingPage(*chart, context_), "Paging"},
        {new WallsPage(*chart, context_), "Walls"},
        {new View3DPage(*chart, context_), "3D"},
        {new ExportPage(*chart, context_), "Export"},
    };
    for (const auto& [page, title] : pages) {
        pages_->addTab(page, QString::fromLatin1(title));
        pageList_.append(page);
    }
    // A page shows the chart as it is now whenever it comes to the front.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        // Connected after the tabs are added, so adding them loads nothing; the cast gives null
        // when no tab is left and the index is -1.
        if (auto* page = qobject_cast<EditorPage*>(pages_->widget(index))) {
            page->load();
        }
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton* revertButton =
        buttons->addButton(QStringLiteral("&Revert"), QDialogButtonBox::ResetRole);
    revertButton->setObjectName(QStringLiteral("revert"));
    revertButton->setToolTip(
        QStringLiteral("Return the chart to how it was when the editor opened"));
    connect(revertButton, &QPushButton::clicked, this, &TChartEditor::revert);
    // Close has the reject role and so arrives as rejected; ending with accept makes exec return
    // Accepted for it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);

    beginSession();
    reload();
}

TChartEditor::~TChartEditor() {
    endSession();
}

void TChartEditor::beginSession() {
    // What an earlier session left detached goes first, so the new snapshot starts from the series
    // the chart really has.
    endSession();
    if (chart_ != nullptr) {
        session_ = chart_state::capture(*chart_);
    }
}

void TChartEditor::endSession() {
    if (chart_ != nullptr) {
        // Detached series are kept until here because Revert may need to bring them back; once
        // deleted, they are null in the snapshot.
        chart_->deleteDetachedSeries();
    }
}

void TChartEditor::revert() {
    if (chart_ == nullptr) {
        return;
    }
    // The snapshot itself is not altered, so Revert can be used again later in the same session.
    chart_state::restore(*chart_, session_);
    reload();
}

int TChartEditor::Execute() {
    // The constructor has already begun a session, but the chart may have changed since; Revert
    // should lead back to the moment the dialog opens.
    beginSession();
    reload();
    pages_->setCurrentIndex(0);
    placeBesideMainWindow();
    const int result = exec();
    endSession();
    return result;
}

void TChartEditor::reload() {
    if (chart_ == nullptr) {
        return;
    }
    for (EditorPage* page : pageList_) {
        page->load();
    }
    // Asked only after the pages have loaded, so a selection the series page still has is left
    // alone.
    if (currentSeries() == nullptr && !chart_->seriesList().isEmpty()) {
        selectSeries(0);
    }
}

TChartSeries* TChartEditor::currentSeries() const {
    return seriesPage_->currentSeries();
}

void TChartEditor::selectSeries(int row) {
    seriesPage_->selectSeries(row);
}

// Tries the right of the window, then the left, then over it. On a screen 1920 wide, a window from
// 100 to 899 and an editor 500 wide give 900 + 8 + 500 = 1408, which fits, so x is 908. The + 1 is
// there because QRect::right() is the last pixel inside.
QPoint TChartEditor::placement(const QRect& mainFrame, const QRect& available,
                               const QSize& editor) {
    constexpr int Gap = 8;
    int x = 0;
    if (mainFrame.right() + 1 + Gap + editor.width() <= available.right() + 1) {
        x = mainFrame.right() + 1 + Gap;
    } else if (mainFrame.left() - Gap - editor.width() >= available.left()) {
        x = mainFrame.left() - Gap - editor.width();
    } else {
        // No room beside the window: over its left part, where the inputs are, not the plot.
        x = std::max(available.left(), mainFrame.left());
    }
    // Lines up with the window's top, moved up if the editor would run off the bottom: on a screen
    // 1040 high, a top of 700 and a height of 600 give 440. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp requires, and puts an editor taller than
    // the screen at its top.
    const int y = std::clamp(mainFrame.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - editor.height()));
    return {x, y};
}

void TChartEditor::placeBesideMainWindow() {
    QWidget* main = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (main == nullptr || main->screen() == nullptr) {
        return;
    }
    // Placement happens before exec shows the dialog, so its size has to be settled here first.
    adjustSize();
    const QSize frame = frameGeometry().size().expandedTo(size());
    move(placement(main->frameGeometry(), main->screen()->availableGeometry(), frame));
}
