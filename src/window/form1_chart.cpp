// The chart editor of the scatter chart.
#include "window/form1.h"

void TForm1::Chart3DblClick(QObject* /*Sender*/) {
    editorOf(Chart3)->Execute();
}
