#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>

// A large mathematical label such as "μ1[ ]" whose brackets stand around edit boxes: the symbol
// is drawn left of the boxes and the brackets are drawn as tall as the boxes they enclose, so
// the page reads like the matrix it stands for. The label's text stays what it shows, for
// screen readers.
class SymbolLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The sibling widgets that stand between the brackets.
    void setEnclosed(const QList<QWidget*>& widgets);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPointer<QWidget>> enclosed_;
};
