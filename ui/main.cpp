// Тамрело: start the window, run Form_Load, show it, and let the pupil work until
// the window is closed.

#include "application.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tamrelo::ui::setUpApplication();

    tamrelo::ui::MainWindow window;
    window.load();
    window.show();
    return QApplication::exec();
}
