/*
 * Creates the application before the window and returns the event loop's exit code.
 */
#include "main/application.h"
#include "main/form1.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TForm1 Form1;
    Form1.move(227, 128);
    Form1.show();
    return TApplication::exec();
}
