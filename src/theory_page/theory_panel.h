#pragma once

#include <QList>
#include <QWidget>

class QScrollArea;
class QSplitter;

// One tab of the Theory page: a column of texts and tables that scrolls vertically, beside a
// chart (or a group of charts and controls) that takes the rest of the width. The column gets
// the width its contents ask for when the tab is first shown; later the splitter is the user's.
class TheoryPanel : public QWidget {
    Q_OBJECT
public:
    QScrollArea* textArea() const { return text_; }
    QSplitter* splitter() const { return splitter_; }

protected:
    explicit TheoryPanel(QWidget* parent = nullptr);

    // Builds the tab: the widgets top to bottom in the text column (objectName textName), the
    // right-hand part beside it, both in a splitter named splitterName.
    void arrange(const QList<QWidget*>& textWidgets, const QString& textName, QWidget* right,
                 const QString& splitterName);
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Gives the column its share of the width: its width at the first show, or nine twentieths
    // of a wider window.
    void placeSplitter(bool firstShow);
    // The width the splitter shares between the column and the right-hand part.
    int splitterRoom() const;
    QScrollArea* text_ = nullptr;
    QSplitter* splitter_ = nullptr;
    bool splitterPlaced_ = false;
    // The user moved the splitter: the window's size no longer decides the column's width.
    bool splitterMovedByUser_ = false;
    int baseColumnWidth_ = 0;
};
