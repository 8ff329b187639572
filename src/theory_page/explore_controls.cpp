/*
 * Builds the grid of controls for a model of two classes and keeps it in step with whatever model
 * it is handed. A user's edit leaves only as a signal; the other widgets catch up when showModel
 * is called with the resulting model. While showing, the number boxes and the slider are silenced
 * so that a shown value does not come back as an edit, but the drop-down is not, because its index
 * change is what refreshes the lesson label. The `fields` table sets one row order that the grid,
 * boxes_ and the lookups by field share.
 */
#include "theory_page/explore_controls.h"

#include "theory/presets.h"
#include "theory_page/model_spin_box.h"
#include "theory_page/theory_widgets.h"
#include "widgets/control_help.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

#include <cmath>

namespace {

using theory::ClassField;

// The texts of a control: what it is called, its tooltip and its longer description.
struct ControlTexts {
    QString name;
    QString tip;
    QString description;
};

void describe(QWidget* widget, const QString& objectName, const ControlTexts& texts) {
    control_help::introduce(*widget, objectName, texts.name, texts.tip, texts.description);
}

struct FieldInfo {
    ClassField field;
    const char* key;    // in object names: "ExploreMeanX1"
    const char* symbol; // the row's caption
    const char* what;   // in the texts: "the mean of x"
};

// The position here is the second index into boxes_, and the grid row is that position plus 2. The
// list must fill all FieldCount entries: a missing one would be zero-initialised and leave null
// text pointers for the constructor to read.
const FieldInfo fields[ExploreControls::FieldCount] = {
    {ClassField::MeanX, "MeanX", "μx", "the mean of x"},
    {ClassField::MeanY, "MeanY", "μy", "the mean of y"},
    {ClassField::VarianceX, "VarianceX", "σx²", "the variance of x"},
    {ClassField::VarianceY, "VarianceY", "σy²", "the variance of y"},
    {ClassField::Covariance, "Covariance", "σxy", "the covariance of x and y"},
};

// A step of 1, 2 or 5 times a power of ten, the largest not above `about`: arrows that change
// the last digits a person reads, whatever the magnitude.
double roundStep(double about) {
    // Written as a negation so that NaN is caught too, along with zero and negative numbers, for
    // which the logarithm below gives no usable exponent.
    if (!(about > 0) || !std::isfinite(about)) {
        return 0.1;
    }
    // For 0.37 the logarithm is about -0.43, its floor -1 and the power 0.1; 0.5 is too large and
    // 0.2 fits, so the step is 0.2.
    const double power = std::pow(10.0, std::floor(std::log10(about)));
    // Larger factor first, so the first that fits is the largest; when neither does, the bare
    // power of ten is the answer.
    for (const double factor : {5.0, 2.0}) {
        if (factor * power <= about) {
            return factor * power;
        }
    }
    return power;
}

// Scales the arrows to the spread of the class: a mean moves by about a tenth of its standard
// deviation, a variance by about a tenth of itself. With a variance of 9 the mean gets
// roundStep(0.3), which is 0.2, and the variance gets roundStep(0.9), which is 0.5. A variance of
// zero ends in roundStep's fallback of 0.1.
double stepFor(const theory::ExploredClass& c, ClassField field) {
    switch (field) {
    case ClassField::MeanX:
        return roundStep(std::sqrt(c.VarianceX) / 10);
    case ClassField::MeanY:
        return roundStep(std::sqrt(c.VarianceY) / 10);
    case ClassField::VarianceX:
        return roundStep(c.VarianceX / 10);
    case ClassField::VarianceY:
        return roundStep(c.VarianceY / 10);
    // The root of the product of the variances is the largest size a covariance can have, so at
    // least twenty steps lie between zero and that limit. A product that overflows to infinity
    // gives the fallback step.
    case ClassField::Covariance:
        return roundStep(std::sqrt(c.VarianceX * c.VarianceY) / 20);
    }
    return 0.1;
}

// The slider moves in thousandths when dragged; its arrow keys step a hundredth, its page keys a
// tenth, round numbers a student can follow.
constexpr int SliderSteps = 1000;
// In slider units: 10 of 1000 is 0.01, the same step as the arrows of the prior's spin box.
constexpr int SliderArrowStep = 10;
constexpr int SliderPageStep = 100;

} // namespace

// The controls are created without a parent and get this widget as theirs when the grid takes
// them. The lesson label is not added to the grid, so it gets its parent from the layout that
// later receives it.
ExploreControls::ExploreControls(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ExploreControls"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);

    presets_ = new QComboBox;
    describe(presets_, QStringLiteral("ExplorePresets"),
             {QStringLiteral("Textbook case"),
              QStringLiteral("Sets the explored model to a textbook case"),
              QStringLiteral("Sets both classes and the priors of the explored model to a "
                             "textbook case; each gives the kind of boundary its name says.")});
    presets_->setPlaceholderText(QStringLiteral("Textbook cases"));
    // As narrow as fourteen characters, the longer names cut, so that the controls and the chart
    // leave the figures their width in the smallest window.
    presets_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    presets_->setMinimumContentsLength(14);
    for (const theory::ExplorePreset& preset : theory::explore_presets()) {
        presets_->addItem(
            QString::fromUtf8(preset.Name.data(), static_cast<qsizetype>(preset.Name.size())));
    }
    // Index -1 makes the box show its placeholder. It is set before the connections below because
    // showLesson uses lesson_, which does not exist yet at this point.
    presets_->setCurrentIndex(-1);
    auto* presetLabel = new QLabel(QStringLiteral("&Case:"));
    presetLabel->setBuddy(presets_);
    grid->addWidget(presetLabel, 0, 0);
    grid->addWidget(presets_, 0, 1, 1, 2);
    // The activated signal comes only from a user's choice, including choosing the same entry
    // again, so resetting the index in showModel never reports a preset as chosen. The lesson
    // hangs on currentIndexChanged instead, since it must follow both kinds of change.
    connect(presets_, &QComboBox::activated, this, &ExploreControls::presetChosen);
    connect(presets_, &QComboBox::currentIndexChanged, this, &ExploreControls::showLesson);
    // Laid out by the panel, in the column of texts that scrolls: a sentence that comes and goes
    // beside the model chart would change the window's minimum size.
    lesson_ = theory_widgets::wrappingLabel(QStringLiteral("ExploreLesson"));
    lesson_->setVisible(false);

    for (int c = 0; c < 2; ++c) {
        auto* header = new QLabel(QStringLiteral("Class %1").arg(c + 1));
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 1, c + 1);
    }
    for (int row = 0; row < FieldCount; ++row) {
        const FieldInfo& info = fields[row];
        auto* caption = new QLabel(QString::fromUtf8(info.symbol));
        grid->addWidget(caption, row + 2, 0);
        for (int c = 0; c < 2; ++c) {
            auto* box = new ModelSpinBox;
            const QString what = QString::fromUtf8(info.what);
            const QString owner = QStringLiteral("class %1").arg(c + 1);
            describe(box,
                     QStringLiteral("Explore%1%2").arg(QString::fromLatin1(info.key)).arg(c + 1),
                     {QStringLiteral("Class %1 %2").arg(c + 1).arg(QString::fromUtf8(info.symbol)),
                      QStringLiteral("%1 of %2 in the explored model")
                          .arg(what.at(0).toUpper() + what.mid(1), owner),
                      QStringLiteral("Sets %1 of %2 in the explored model; the chart and every "
                                     "figure follow at once. Type a number with the locale's "
                                     "decimal separator or step with the arrows.")
                          .arg(what, owner)});
            const int classIndex = c + 1;
            const ClassField field = info.field;
            // The class number and the field are captured by value because the loop variables are
            // gone by the time the signal fires.
            connect(box, &QDoubleSpinBox::valueChanged, this, [this, classIndex, field](double v) {
                Q_EMIT fieldEdited(classIndex, field, v);
            });
            // Storage counts classes from 0, while the signals, the object names and spinBox count
            // them from 1.
            boxes_[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)] = box;
            grid->addWidget(box, row + 2, c + 1);
            if (c == 0) {
                caption->setBuddy(box);
            }
        }
    }

    // Row 0 holds the drop-down, row 1 the class headers and rows 2 to 6 the five fields, which
    // puts the prior in row 7, the slider in row 8 and the buttons in row 9.
    const int priorRow = FieldCount + 2;
    prior_ = new ModelSpinBox;
    describe(prior_, QStringLiteral("ExplorePrior1"),
             {QStringLiteral("P(w1)"), QStringLiteral("The prior of class 1; P(w2) = 1 - P(w1)"),
              QStringLiteral("Sets the prior probability of class 1 in the explored model; "
                             "class 2 has the rest.")});
    prior_->setSingleStep(0.01);
    priorSlider_ = new QSlider(Qt::Horizontal);
    describe(priorSlider_, QStringLiteral("ExplorePriorSlider"),
             {QStringLiteral("P(w1) slider"),
              QStringLiteral("Slides the prior of class 1 from 0.001 to 0.999"),
              QStringLiteral("Sets the prior probability of class 1 in the explored model, "
                             "dragged in steps of a thousandth, with the arrow keys in steps of "
                             "0.01 and with Page Up and Page Down of 0.1; class 2 has the "
                             "rest.")});
    // Leaves out 0 and 1000, so that dragging can never give either class a prior of exactly zero.
    priorSlider_->setRange(1, SliderSteps - 1);
    priorSlider_->setSingleStep(SliderArrowStep);
    priorSlider_->setPageStep(SliderPageStep);
    auto* priorLabel = new QLabel(QStringLiteral("P(w&1)"));
    priorLabel->setBuddy(prior_);
    prior2_ = new QLabel;
    prior2_->setObjectName(QStringLiteral("ExplorePrior2"));
    // Each prior under its class, the slider below both.
    prior2_->setAlignment(Qt::AlignCenter);
    // Needs prior_ to exist already, since the label's text is formatted by that box.
    fitPrior2();
    grid->addWidget(priorLabel, priorRow, 0);
    grid->addWidget(prior_, priorRow, 1);
    grid->addWidget(prior2_, priorRow, 2);
    grid->addWidget(priorSlider_, priorRow + 1, 1, 1, 2);
    connect(prior_, &QDoubleSpinBox::valueChanged, this, &ExploreControls::priorEdited);
    // Reports the position as a prior, 250 becoming 0.25, and leaves the spin box alone; the box
    // follows at the next showModel.
    connect(priorSlider_, &QSlider::valueChanged, this,
            [this](int step) { Q_EMIT priorEdited(static_cast<double>(step) / SliderSteps); });

    usePage2_ = new QPushButton(QStringLiteral("Use on page 2"));
    describe(usePage2_, QStringLiteral("UseOnPage2"),
             {QStringLiteral("Use on page 2"),
              QStringLiteral("Writes the explored model into the page-2 boxes and shows page 2"),
              QStringLiteral("Writes the explored model's means, covariances and priors into "
                             "the boxes of page 2, as typing would, and turns to page 2. Nothing "
                             "is generated until Generate is pressed.")});
    back_ = new QPushButton(QStringLiteral("Back to last Generate"));
    describe(back_, QStringLiteral("BackToLastGenerate"),
             {QStringLiteral("Back to last Generate"),
              QStringLiteral("Sets the explored model back to the last page-2 Generate's model"),
              QStringLiteral("Undoes every change made here: the explored model becomes the "
                             "model of the last completed page-2 Generate again.")});
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(usePage2_);
    buttons->addWidget(back_);
    buttons->addStretch(1);
    grid->addLayout(buttons, priorRow + 2, 0, 1, 3);
    connect(usePage2_, &QPushButton::clicked, this, &ExploreControls::usePage2Clicked);
    connect(back_, &QPushButton::clicked, this, &ExploreControls::backClicked);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // As page 2 orders its boxes: class 1's numbers, then class 2's, not row by row.
    const QList<QWidget*> order = tabOrder();
    // Links each control to the one before it. This comes after the grid has taken them all,
    // because setTabOrder works only between widgets of the same window.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

// Walks boxes_ class by class, which is its outer index, so the ten number boxes come out in two
// runs of five.
QList<QWidget*> ExploreControls::tabOrder() const {
    QList<QWidget*> order{presets_};
    for (const auto& boxes : boxes_) {
        for (ModelSpinBox* box : boxes) {
            order.append(box);
        }
    }
    order.append({prior_, priorSlider_, usePage2_, back_});
    return order;
}

// classIndex must be 1 or 2, since it goes into the array index unchecked. A field that the table
// does not list gives a null pointer.
ModelSpinBox* ExploreControls::spinBox(int classIndex, theory::ClassField field) const {
    for (int row = 0; row < FieldCount; ++row) {
        if (fields[row].field == field) {
            return boxes_[static_cast<std::size_t>(classIndex - 1)][static_cast<std::size_t>(row)];
        }
    }
    return nullptr;
}

namespace {

// Sets what changed only: a drag changes two numbers of one class, and every box set anew lays
// out its text again, a frame's worth of time for eleven boxes.
void showNumber(ModelSpinBox* box, double value, const theory::FieldRange& range, double step) {
    // Covers the range as well as the value: a narrower range can clamp the old value, which would
    // signal a change just as setting a value does.
    const QSignalBlocker quiet(box);
    // The range goes first because a spin box clamps a new value to the range it has at that
    // moment. Moving from a range of 0 to 1 to a value of 5 would otherwise leave 1 in the box.
    if (box->minimum() != range.Min || box->maximum() != range.Max) {
        box->setRange(range.Min, range.Max);
    }
    // The text too, when the locale's separator has changed since it was written.
    if (box->value() != value || box->text() != box->textFromValue(value)) {
        box->setValue(value);
    }
    if (box->singleStep() != step) {
        box->setSingleStep(step);
    }
}

} // namespace

// Borrows the prior box's formatting, so both priors are written in the same style and with the
// same decimal separator.
QString ExploreControls::prior2Text(double prior2) const {
    return QStringLiteral("P(w2) = %1").arg(prior_->textFromValue(prior2));
}

void ExploreControls::fitPrior2() {
    // The label is as wide as its widest text, whatever it shows, so that a new prior never
    // changes the window's minimum size; measured again only when the font changes.
    const QFontMetrics metrics = prior2_->fontMetrics();
    int widest = 0;
    // Samples of different magnitudes, the last with a three-digit exponent. They go through
    // prior2Text, so the measured width includes the words in front of the number.
    for (const double widestPrior : {0.888889, 0.000888889, 8.88889e-305}) {
        widest = std::max(widest, metrics.horizontalAdvance(prior2Text(widestPrior)));
    }
    const QMargins margins = prior2_->contentsMargins();
    // A minimum width applies to the whole label, so the room it keeps around its text is added on
    // both sides.
    prior2_->setMinimumWidth(widest + margins.left() + margins.right() + 2 * prior2_->margin());
}

void ExploreControls::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitPrior2();
    }
}

// Goes through every box even after a single edit, because a field's range and step are worked out
// from the whole class: a new variance can move the limits of the covariance and the step of the
// mean.
void ExploreControls::showModel(const theory::ExploredModel& model) {
    for (int c = 0; c < 2; ++c) {
        const theory::ExploredClass& values = c == 0 ? model.Class1 : model.Class2;
        for (int row = 0; row < FieldCount; ++row) {
            const ClassField field = fields[row].field;
            showNumber(boxes_[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)],
                       theory::field_value(values, field), theory::field_range(values, field),
                       stepFor(values, field));
        }
    }
    showNumber(prior_, model.Prior1, theory::prior_range(model.Prior1), 0.01);
    // Rounds to the nearest thousandth, so 0.33333 puts the slider at 333. A prior of 0.0004
    // rounds to 0, which the slider's range raises to 1.
    const int step = static_cast<int>(std::lround(model.Prior1 * SliderSteps));
    if (priorSlider_->value() != step) {
        // Without this the rounded position would come back as an edit and turn a prior of 0.33333
        // into 0.333.
        const QSignalBlocker quiet(priorSlider_);
        priorSlider_->setValue(step);
    }
    prior2_->setText(prior2Text(model.prior2()));
    const int shown = presets_->currentIndex();
    const auto presets = theory::explore_presets();
    // A preset stays selected only while the model equals it exactly, so the first edit that
    // changes a number deselects it. Signals stay on here: the index change runs showLesson, which
    // hides the sentence.
    if (shown >= 0 && !(presets[static_cast<std::size_t>(shown)].Model == model)) {
        presets_->setCurrentIndex(-1);
    }
}

// Takes everything from the current index and needs no argument, so it gives the same result
// whether the user or showModel moved the index.
void ExploreControls::showLesson() {
    const int shown = presets_->currentIndex();
    const auto presets = theory::explore_presets();
    if (shown < 0 || static_cast<std::size_t>(shown) >= presets.size()) {
        lesson_->clear();
        lesson_->setVisible(false);
        return;
    }
    const std::string_view name = presets[static_cast<std::size_t>(shown)].Name;
    const std::string_view lesson = presets[static_cast<std::size_t>(shown)].Lesson;
    // Lengths are passed along because a string_view need not end in a null character. Both texts
    // go into one arg call, so a percent sign with a digit in the name is not taken for a place to
    // fill.
    lesson_->setText(
        QStringLiteral("What to notice in \u201c%1\u201d: %2")
            .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                 QString::fromUtf8(lesson.data(), static_cast<qsizetype>(lesson.size()))));
    lesson_->setVisible(true);
}

void ExploreControls::setBackEnabled(bool enabled) {
    back_->setEnabled(enabled);
}
