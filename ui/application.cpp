#include "application.h"

#include "main_window.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace tamrelo::ui {

void setUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tamrelo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("bg.tamrelo.Tamrelo"));
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
}

int runProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication();

    MainWindow window;
    window.load();
    window.show();
    return QApplication::exec();
}

} // namespace tamrelo::ui
