#include "application.h"

#include "main_window.h"
#include "message_box_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace tamrelo::ui {

namespace {

// Qt presents a plain top-level QWidget to screen readers as a "filler"; the
// window is a frame, so that a reader announces it by its caption as a window.
QAccessibleInterface *windowAccessible(const QString & /*className*/, QObject *object)
{
    if (auto *window = dynamic_cast<MainWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

} // namespace

void setUpApplication()
{
    QAccessible::removeFactory(windowAccessible);
    QAccessible::installFactory(windowAccessible);
    QAccessible::removeFactory(messageBoxAccessible);
    QAccessible::installFactory(messageBoxAccessible);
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
