/*
 * Edits either the chart's title or its footer through one shared set of controls, with a combo
 * box choosing which of the two they show and change. Choosing an entry runs load(), which copies
 * that text's state into the controls; a change in a control goes back to the text chosen at that
 * moment. Filling the controls fires their change signals too, so load() holds loading_ while it
 * works and applyFont() does nothing meanwhile.
 */
#include "chart/editor/titles_page.h"

#include "chart/editor/color_button.h"

#include <QFontComboBox>
#include <QFormLayout>
#include <QPlainTextEdit>

using namespace editor_widgets;

namespace {

enum class WhichText { Title, Foot };

} // namespace

TitlesPage::TitlesPage(TChart& chart, const EditorContext& context)
    : EditorPage(chart, context, "titlesPage") {
    choice_ = enumCombo<WhichText>({{"Title", WhichText::Title}, {"Foot", WhichText::Foot}},
                                   "textChoice");
    lines_ = named(new QPlainTextEdit, "textLines");
    lines_->setAccessibleName(QStringLiteral("Text"));
    lines_->setTabChangesFocus(true);
    font_ = named(new QFontComboBox, "textFont");
    size_ = spinBox(4, 96, "textSize");
    size_->setSuffix(QStringLiteral(" px"));
    bold_ = checkBox("Bold", "textBold");
    italic_ = checkBox("Italic", "textItalic");
    color_ = new ColorButton(QStringLiteral("Color..."), QStringLiteral("textColor"), context_);
    alignment_ = enumCombo<Qt::AlignmentFlag>(
        {{"Left", Qt::AlignLeft}, {"Center", Qt::AlignHCenter}, {"Right", Qt::AlignRight}},
        "textAlignment");
    visible_ = checkBox("Visible", "textVisible");
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Text of:"), choice_);
    form->addRow(QStringLiteral("Lines:"), lines_);
    form->addRow(QStringLiteral("Font:"), font_);
    form->addRow(QStringLiteral("Size:"), size_);
    form->addRow(bold_);
    form->addRow(italic_);
    form->addRow(QStringLiteral("Color:"), color_);
    form->addRow(QStringLiteral("Alignment:"), alignment_);
    form->addRow(visible_);

    // load() writes to the other controls, so this is connected only once they all exist.
    connect(choice_, &QComboBox::currentIndexChanged, this, &TitlesPage::load);
    connect(lines_, &QPlainTextEdit::textChanged, this, whenEdited([this] {
                const QString text = lines_->toPlainText();
                // split would turn an empty string into a list of one empty line, so an empty
                // editor is stored as no lines at all. A trailing line break still counts: "A\n"
                // gives "A" and an empty line.
                currentText().setLines(text.isEmpty() ? QStringList()
                                                      : text.split(QLatin1Char('\n')));
            }));
    connect(font_, &QFontComboBox::currentFontChanged, this, [this] { applyFont(); });
    connect(size_, &QSpinBox::valueChanged, this, [this] { applyFont(); });
    connect(bold_, &QCheckBox::toggled, this, [this] { applyFont(); });
    connect(italic_, &QCheckBox::toggled, this, [this] { applyFont(); });
    connect(color_, &ColorButton::picked, this,
            [this](const QColor& c) { currentText().setColor(c); });
    connect(alignment_, &QComboBox::currentIndexChanged, this, whenEdited([this](int) {
                currentText().setAlignment(currentEnum<Qt::AlignmentFlag>(alignment_));
            }));
    connect(visible_, &QCheckBox::toggled, this,
            whenEdited([this](bool on) { currentText().setVisible(on); }));
}

// Looked up anew on each call, so the handlers need not be reconnected when the choice changes.
TChartText& TitlesPage::currentText() const {
    return currentEnum<WhichText>(choice_) == WhichText::Foot ? chart_.Foot() : chart_.Title();
}

void TitlesPage::applyFont() {
    // Without this, switching from a 20 px title to a 12 px footer would write 20 px into the
    // footer as soon as load() set the family, as the size box still holds the title's value.
    if (loading_.active()) {
        return;
    }
    // Starting from the text's present font keeps attributes that have no control here, such as
    // underlining.
    QFont font = currentText().font();
    font.setFamily(font_->currentFont().family());
    font.setPixelSize(size_->value());
    font.setBold(bold_->isChecked());
    font.setItalic(italic_->isChecked());
    currentText().setFont(font);
}

void TitlesPage::load() {
    const LoadingFlag::Guard guard(loading_);
    const TChartText& text = currentText();
    lines_->setPlainText(text.lines().join(QLatin1Char('\n')));
    const QFont font = text.font();
    font_->setCurrentFont(font);
    // pixelSize() is -1 for a font whose size was set in points; QFontInfo then gives the size in
    // pixels.
    size_->setValue(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
    bold_->setChecked(font.bold());
    italic_->setChecked(font.italic());
    color_->setColor(text.color());
    const Qt::Alignment align = text.alignment();
    // The flags are tested bit by bit because an alignment can carry a vertical part too:
    // AlignRight with AlignVCenter selects Right. With neither left nor right set, Center is
    // shown.
    selectEnum(alignment_, align & Qt::AlignLeft    ? Qt::AlignLeft
                           : align & Qt::AlignRight ? Qt::AlignRight
                                                    : Qt::AlignHCenter);
    visible_->setChecked(text.isVisible());
}
