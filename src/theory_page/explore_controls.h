#pragma once

#include "theory/explored_model.h"

#include <QList>
#include <QWidget>

#include <array>

class ModelSpinBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// The explore controls of the Theory page's two-class tab, reachable without a mouse: a
// drop-down of textbook cases, a spin box for each number of each class (means, variances,
// covariance) and for P(w1) with a slider beside it, P(w2) = 1 - P(w1) shown, and the buttons
// "Use on page 2" and "Back to last Generate". They show the model they are given and say what
// the user changed; they change no model themselves.
class ExploreControls : public QWidget {
    Q_OBJECT
public:
    explicit ExploreControls(QWidget* parent = nullptr);

    // Shows the model: every box's value, its range (field_range) and its step, without
    // signalling a change. The preset drop-down goes back to its placeholder unless the model
    // is the preset it shows.
    void showModel(const theory::ExploredModel& model);
    // Whether "Back to last Generate" has anything to go back to.
    void setBackEnabled(bool enabled);

    static constexpr int FieldCount = 5;
    // The controls in the order Tab visits them: the drop-down, class 1's numbers, class 2's,
    // P(w1), the slider and the two buttons.
    QList<QWidget*> tabOrder() const;
    ModelSpinBox* spinBox(int classIndex, theory::ClassField field) const;
    ModelSpinBox* priorBox() const { return prior_; }
    QSlider* priorSlider() const { return priorSlider_; }
    QLabel* prior2Label() const { return prior2_; }
    QComboBox* presets() const { return presets_; }
    // What the preset shown teaches, in one sentence; hidden while the model is no preset. The
    // controls keep it up to date, the panel lays it out.
    QLabel* lessonLabel() const { return lesson_; }
    QPushButton* usePage2Button() const { return usePage2_; }
    QPushButton* backButton() const { return back_; }

Q_SIGNALS:
    // classIndex is 1 or 2.
    void fieldEdited(int classIndex, theory::ClassField field, double value);
    void priorEdited(double prior1);
    void presetChosen(int index);
    void usePage2Clicked();
    void backClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    QString prior2Text(double prior2) const;
    void showLesson();
    void fitPrior2();

    std::array<std::array<ModelSpinBox*, FieldCount>, 2> boxes_{};
    ModelSpinBox* prior_ = nullptr;
    QSlider* priorSlider_ = nullptr;
    QLabel* prior2_ = nullptr;
    QComboBox* presets_ = nullptr;
    QLabel* lesson_ = nullptr;
    QPushButton* usePage2_ = nullptr;
    QPushButton* back_ = nullptr;
};
