// Тамрело: start the window, run Form_Load, show it, and let the pupil work until
// the window is closed.

#include "application.h"

#include <QByteArray>
#include <QtGlobal>

int main(int argc, char *argv[])
{
    // The one environment variable the program touches, and it only sets it. Qt
    // 6.4 on Linux asks the accessibility bus once, when the bus appears, whether
    // a screen reader runs, and never again: a screen reader started after the
    // program (the bus starting with it, before it says it is there) would find
    // nothing. With this, Qt serves the bus whenever there is one.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArrayLiteral("1"));
    return tamrelo::ui::runProgram(argc, argv);
}
