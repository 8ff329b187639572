// Page "2 Dimensional Multivariate Gaussian": Generate and Test.
#include "main/form1.h"

void TForm1::Button3Click(QObject* /*Sender*/) {}

void TForm1::Button4Click(QObject* /*Sender*/) {}
